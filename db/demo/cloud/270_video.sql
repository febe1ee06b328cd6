-- Demo videos of the TV server's upload folder (920003) and its address row.
insert into Performance (ptype, title) values ('tvip', 'http://127.0.0.1');
insert into article (classid, title, DefaultPic, server_ip, authorname, UpdateTime) values (920003, '演示短片', 'demo/duanpian.mp4', 'http://127.0.0.1', '8M', '2026-12-08 09:00:00');
insert into article (classid, title, DefaultPic, server_ip, authorname, UpdateTime) values (920003, '演示录像', 'demo/luxiang.mov', 'http://127.0.0.1', '15M', '2026-12-09 09:00:00');
