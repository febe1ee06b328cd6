-- Money accounts of the demo administrator: the classes of the ledger's demo get
-- their record keys; the shared classes "信用卡" and "虚拟账户", a second bank
-- account, some deposits and a transfer; money diaries with their lines.
update Performance set id_key = '2026121700' || id where ptype in ('存储设置大类', '存储设置小类') and id_key is null;
insert into Performance (ptype, id_key, title, title6, zhangtao, userid, bz) values ('存储设置大类', '2026121701001', '信用卡', '2026121631200001', '演示账套', 'admin', '');
insert into Performance (ptype, id_key, title, title6, zhangtao, userid, bz) values ('存储设置大类', '2026121701002', '虚拟账户', '2026121631200001', '演示账套', 'admin', '支付宝与微信');
insert into Performance (ptype, id_key, title, title6, title8, zhangtao, userid, pcontent) values ('存储设置小类', '2026121701003', '招商信用卡', '2026121631200001', '信用卡', '演示账套', 'admin', '账单日每月5日');
insert into Performance (ptype, id_key, title, title6, title8, zhangtao, userid) values ('存储设置小类', '2026121701004', '虚拟账户', '2026121631200001', '虚拟账户', '演示账套', 'admin');
insert into Performance (ptype, id_key, title, title6, title8, zhangtao, userid, pcontent) values ('存储设置小类', '2026121701005', '建设银行', '2026121631200001', '银行卡', '演示账套', 'admin', '工资卡');
insert into Performance (ptype, id_key, bigclass, smallclass, pname, money, zhangtao, title, userid, title8)
values ('公司财务结算', '2026121701101', '银行卡', '工商银行', '{外部存款}期初余额', 5000, '演示账套', '存入款', 'admin', '银行卡/工商银行');
insert into Performance (ptype, id_key, bigclass, smallclass, pname, money, zhangtao, title, userid, title8)
values ('公司财务结算', '2026121701102', '银行卡', '建设银行', '{外部存款}工资', 8000, '演示账套', '存入款', 'admin', '银行卡/建设银行');
insert into Performance (ptype, id_key, bigclass, smallclass, pname, money, zhangtao, title, userid, title8)
values ('公司财务结算', '2026121701103', '银行卡', '工商银行', '{内部转款:转入 <-银行卡/建设银行}备用', 1000, '演示账套', '存入款', 'admin', '银行卡/工商银行');
insert into Performance (ptype, id_key, bigclass, smallclass, pname, money, zhangtao, title, userid, title8)
values ('公司财务结算', '2026121701103', '银行卡', '建设银行', '{内部转款:转出->银行卡/工商银行}：备用', -1000, '演示账套', '存入款', 'admin', '银行卡/建设银行');
insert into Performance (ptype, id_key, bigclass, smallclass, pname, money, zhangtao, title, userid, title8)
values ('公司财务结算', '2026121701104', '虚拟账户', '虚拟账户', '{外部存款}支付宝充值', 300, '演示账套', '存入款', 'admin', '虚拟账户/虚拟账户');
-- Money diaries: a cash diary with an income and two expense lines, a loan diary,
-- a user-defined area with one sub-diary and its lines, bank records and a work plan.
insert into softworker (id_key, pid_key, atype, pname, userid, delf, addtime) values ('2026121702001', '0', '现金日记', '十二月现金', 'admin', 0, '2026-12-01 09:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702011', '2026121702001', '卖旧货', 200, '收入', 'admin', '2026-12-02 10:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702012', '2026121702001', '午饭', -35.5, '支出', 'admin', '2026-12-03 12:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702013', '2026121702001', '打车', -42, '支出', 'admin', '2026-12-04 18:00:00');
insert into softworker (id_key, pid_key, atype, pname, userid, delf, addtime) values ('2026121702002', '0', '现金借出日记管理', '借给朋友', 'admin', 0, '2026-12-05 09:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702021', '2026121702002', '借出', -500, '支出', 'admin', '2026-12-05 10:00:00');
insert into softworker (id_key, pid_key, atype, pname, userid, delf, addtime) values ('2026121702003', '0', '用户自定义区', '装修', 'admin', 0, '2026-12-06 09:00:00');
insert into softworker (id_key, pid_key, pname, userid, addtime) values ('2026121702031', '2026121702003', '材料', 'admin', '2026-12-06 10:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702032', '2026121702031', '瓷砖', -1200, '支出', 'admin', '2026-12-07 10:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, userid, addtime) values ('2026121702033', '2026121702031', '地板', -800, '支出', 'admin', '2026-12-08 10:00:00');
insert into softworker (id_key, pid_key, worktype, pname, okmoney, bz, pbank2, userid, delf, addtime) values ('2026121702041', '0', '银行记录', '工资入账', 8000, '收入', '6222000011112222', 'admin', 0, '2026-12-10 09:00:00');
insert into softworker (id_key, pid_key, worktype, pname, okmoney, bz, pbank2, userid, delf, addtime) values ('2026121702042', '0', '银行记录', '房租', -2500, '支出', '6222000011112222', 'admin', 0, '2026-12-11 09:00:00');
insert into softworker (id_key, pid_key, atype, pname, userid, delf, addtime) values ('2026121702004', '0', '现金日记', '我的工作计划', 'admin', 0, '2026-12-09 09:00:00');
insert into softworker (id_key, pid_key, pname, okmoney, bz, pbank2, userid, addtime) values ('2026121702051', '2026121702004', '进修课程', -680, '支出', '我的工作计划', 'admin', '2026-12-09 10:00:00');
