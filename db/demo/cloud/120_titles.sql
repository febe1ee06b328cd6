-- Promotion categories, one promotion plan and two investment records (one finished).
insert into Class (ParentID, ClassName) values (1056, '直通车');
insert into Class (ParentID, ClassName) values (1056, '淘宝客');
insert into Class (ParentID, ClassName) values (1056, '活动报名');
insert into Performance (ptype, userid, title, State, month2, shijian, title2, title5, title16)
values ('宝贝推广计划', 'admin', '直通车春季连衣裙', '连衣裙', '开仓关键词推广', '淘宝', '张经理', '100', 'LYQ-001');
insert into Performance (ptype, userid, title, title2, title5, id_key, zhangtao)
values ('tz-chongwushop', 'admin', '进行中', '宠物用品店铺投资', '店铺推广', '2026121610000001', '2026-12-16');
insert into Performance (ptype, userid, title, title2, title5, id_key, zhangtao)
values ('tz-chongwushop', 'admin', '已完结', '宠物食品投资', '直通车', '2026121510000001', '2026-12-15');
