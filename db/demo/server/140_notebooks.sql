-- Items of the demo account notebook's categories (文具 140022, 电脑配件 140023): in stock and issued.
insert into Performance (id, ptype, pname, money, title, title8, title10, zhangtao, userid, pid, Credit) values (140101, '物品存放', '签字笔', 16, '入库', '文具', '2026121631200001', '演示账套', 'admin', 140022, 0);
insert into Performance (id, ptype, pname, money, title, title3, title8, title10, zhangtao, userid, pid, Credit) values (140102, '物品存放', '签字笔', 4, '出库', '客服部领用', '文具', '2026121631200001', '演示账套', 'admin', 140022, 140101);
insert into Performance (id, ptype, pname, money, title, title8, title10, zhangtao, userid, pid, Credit) values (140103, '物品存放', '笔记本', 30, '入库', '文具', '2026121631200001', '演示账套', 'admin', 140022, 0);
insert into Performance (id, ptype, pname, money, title, title8, title10, zhangtao, userid, pid, Credit) values (140104, '物品存放', '鼠标', 5, '入库', '电脑配件', '2026121631200001', '演示账套', 'admin', 140023, 0);
insert into Performance (id, ptype, pname, money, title, title3, title8, title10, zhangtao, userid, pid, Credit) values (140105, '物品存放', '键盘', 2, '出库', '发货部更换', '电脑配件', '2026121631200001', '演示账套', 'admin', 140023, 0);
