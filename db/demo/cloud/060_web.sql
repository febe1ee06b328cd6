insert into book (ptype, title) values ('我的web', '常用网站');
insert into book (ptype, title, pid, pcontent, info) values ('我的web_id', '示例', 1, 'http://www.example.com', 'http://www.example.com 备注');
