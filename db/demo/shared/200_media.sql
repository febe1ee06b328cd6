-- Demo songs and categories of the administrator, photos in two albums, video
-- folders with a few entries, and the words that mark video file names.
insert into usermusic (id_key, t, musicname, userid, addtime) values ('demomc1', 'do1', '国内金曲', 'admin', '2026-12-01 09:00:00');
insert into usermusic (id_key, t, musicname, userid, addtime) values ('demomc2', 'do1', '轻音乐', 'admin', '2026-12-01 09:01:00');
insert into usermusic (id_key, t, musicname, lb, userid, addtime) values ('demomc3', 'do2', '流行', 'do1国内金曲', 'admin', '2026-12-01 09:02:00');
insert into usermusic (id_key, t, musicname, lb, userid, addtime) values ('demomc4', 'do2', '钢琴', 'do1轻音乐', 'admin', '2026-12-01 09:03:00');
insert into usermusic (id_key, t, musicname, musicurl, userid, do1, do2, lb, sc, addtime) values ('demoms1', 'music', '清晨.mp3', 'demo/qingchen.mp3', 'admin', '国内金曲', '流行', '3.2M', 1, '2026-12-02 10:00:00');
insert into usermusic (id_key, t, musicname, musicurl, userid, do1, do2, lb, sc, addtime) values ('demoms2', 'music', '雨夜.mp3', 'demo/yuye.mp3', 'admin', '轻音乐', '钢琴', '4.1M', 0, '2026-12-03 10:00:00');
insert into usermusic (id_key, t, musicname, musicurl, userid, do1, do2, lb, sc, addtime) values ('demoms3', 'music', '远方.mp3', 'http://127.0.0.1/music_tavroinq_com/demo/yuanfang.mp3', 'demo2', '国内金曲', '流行', '2.8M', 0, '2026-12-04 10:00:00');
insert into Product (id_key, ptype, BigClassName, userid, username) values ('demopc1', '图片大类', '旅行', 'admin', 'admin');
insert into Product (id_key, ptype, BigClassName, SmallClassName, userid) values ('demopc2', '图片小类', '旅行', '海边', 'admin');
insert into Product (id_key, ptype, BigClassName, userid, username) values ('demopc3', '图片大类', '家庭', 'admin', 'admin');
insert into Product (id_key, ptype, BigClassName, SmallClassName, DefaultPicUrl, title, username, userid, UpdateTime) values ('demop1', '图片', '旅行', '海边', 'pic/digi/demo1_sml2.jpg', '海边日出', 'admin', 'admin', '2026-12-05 08:00:00');
insert into Product (id_key, ptype, BigClassName, SmallClassName, DefaultPicUrl, title, username, userid, UpdateTime) values ('demop2', '图片', '旅行', '海边', 'pic/digi/demo2_sml2.jpg', '沙滩', 'admin', 'admin', '2026-12-06 08:00:00');
insert into Product (id_key, ptype, BigClassName, SmallClassName, DefaultPicUrl, title, username, userid, UpdateTime) values ('demop3', '图片', '家庭', '', 'http://127.0.0.1/pic/digi/demo3_sml2.jpg', '全家福', 'admin', 'admin', '2026-12-07 08:00:00');
insert into Performance (id, ptype, title, title15, pid, userid, addtime) values (920001, '网络存储', '演示视频', '开放目录', 920001, 'admin', '2026-12-01 08:00:00');
insert into Performance (id, ptype, title, title15, pid, userid, addtime) values (920002, '网络存储', '演示音乐', '开放目录', 920002, 'admin', '2026-12-01 08:01:00');
insert into Performance (id, ptype, title, title15, pid, userid, addtime) values (920003, '网络存储', '上传目录', 'tvzhongk开放目录', 920003, 'admin', '2026-12-01 08:02:00');
insert into Performance (id, ptype, pid, pname, pics, State, title9, userid, addtime) values (920011, '网络存储-信息', 920001, '风景.mp4', 'demo/fengjing.mp4', '12M', '加入收藏夹', 'admin', '2026-12-02 09:00:00');
insert into Performance (id, ptype, pid, pname, pics, State, userid, addtime) values (920012, '网络存储-信息', 920001, '城市.MOV', 'demo/chengshi.MOV', '30M', 'admin', '2026-12-03 09:00:00');
insert into Performance (id, ptype, pid, pname, pics, State, userid, addtime) values (920013, '网络存储-信息', 920002, '晚会.flv', 'demo/wanhui.flv', '20M', 'admin', '2026-12-04 09:00:00');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1002, 0, 'flv|wmv', '', '');
