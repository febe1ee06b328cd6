-- Word lists, product names and target groups of the demo administrator.
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-功能', '保暖');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-名称', '连衣裙');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-款式', '修身');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-风格', '韩版');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-材质', '纯棉');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-个性', '气质');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-季节', '春装');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-性别', '女');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-名称2', '长裙');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-款式2', '收腰');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-材质2', '雪纺');
insert into softworker (userid, atype, pname) values ('admin', '宝贝起名-功能2', '显瘦');
insert into softworker (userid, atype, pname) values ('admin', '产品名称-推广', '连衣裙');
insert into softworker (userid, atype, pname) values ('admin', '产品人群-推广', '年轻女性');
insert into softworker (userid, atype, pname, pbank) values ('admin', '产品人群-搜飙', '春季连衣裙', '1200');
insert into softworker (userid, atype, pname, pbank) values ('admin', '产品人群-稳定', '连衣裙 女', '860');
insert into softworker (userid, atype, pname, pcontent) values ('admin', '快捷用语要求', '首页推荐', '要求首页推荐位，图片 800x800。');
