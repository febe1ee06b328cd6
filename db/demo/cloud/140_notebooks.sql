-- The demo administrator's notebooks: a folder with entries in each tree notebook.
-- 工作信息 (cg_wg8q, myeverdaywork)
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140001, '2026121714000001', '网络存储-工作信息', 'admin', '日常工作', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent, pics, context, tflag) values (140002, '2026121714000002', 'admin', '周一例会', 140001, '讨论了本周的发货安排<br/>确定了客服排班', '准备会议材料', '整理会议纪要', 0);
insert into Performance (id, id_key, UserId, title, pid, pcontent, pics, context, tflag) values (140003, '2026121714000003', 'admin', '年终盘点', 140001, '仓库盘点完成一半', '盘点A区货架', '盘点B区货架', 1);
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140004, '2026121714000004', '网络存储-工作信息', 'admin', '客户跟进', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent) values (140005, '2026121714000005', 'admin', '老客户回访', 140004, '回访了十位老客户');
-- 经验 (jhjy)
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140011, '2026121714000011', '网络存储-经验', 'admin', '店铺运营', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent) values (140012, '2026121714000012', 'admin', '节日促销', 140011, '提前两周备货，页面提前一周上线');
insert into Performance (id, id_key, UserId, title, pid, pcontent) values (140013, '2026121714000013', 'admin', '差评处理', 140011, '当天联系买家，先解决问题再谈评价');
-- 账号 (cwgl): its entries are the categories of the item register
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140021, '2026121714000021', '网络存储-账号', 'admin', '办公用品', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent) values (140022, '2026121714000022', 'admin', '文具', 140021, '文具柜在前台左侧');
insert into Performance (id, id_key, UserId, title, pid, pcontent) values (140023, '2026121714000023', 'admin', '电脑配件', 140021, '配件放在仓库二号柜');
-- 日记 (zj)
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140031, '2026121714000031', '网络存储-日记', 'admin', '创业经历', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent, pics, context, tflag) values (140032, '2026121714000032', 'admin', '开第一家网店', 140031, '第一笔订单来自老同学', '注册店铺', '上架十件商品', 0);
-- 信息 (myeverdaylife)
insert into Performance (id, id_key, ptype, UserId, title, pcontent) values (140041, '2026121714000041', '网络存储-信息', 'admin', '家庭事务', ' ');
insert into Performance (id, id_key, UserId, title, pid, pcontent, pics, context, tflag) values (140042, '2026121714000042', 'admin', '缴费提醒', 140041, '已交电费', '交水费', '交燃气费', 0);
