-- Plans and pay: budget, achievement and profit lines of the demo task, the
-- task's plan texts, a plan entry and pay records of two staff members.
insert into softworker (atype, ppid, id_key, pname, starttime, overtime, okmoney, moneyuser, userid, pbank2, pbank, ok, addtime)
select '经费', id, '2026121000000101', '盘点人工', '2026-12-10 00:00:00', '2026-12-12 00:00:00', 600, 'admin', 'admin', '工作任务', '完成', 1, '2026-12-10 09:10:00'
from Performance where id_key = '2026121500000001';
insert into softworker (atype, ppid, id_key, pname, starttime, overtime, okmoney, moneyuser, userid, pbank2, ok, addtime)
select '经费', id, '2026121000000102', '包装材料', '2026-12-11 00:00:00', '2026-12-15 00:00:00', 900, 'admin', 'admin', '工作任务', 0, '2026-12-10 09:20:00'
from Performance where id_key = '2026121500000001';
insert into softworker (atype, ppid, id_key, pname, okmoney, addtime)
select '业绩', id, '2026121500000103', '清出滞销款', 3200, '2026-12-15 17:00:00' from Performance where id_key = '2026121500000001';
insert into softworker (atype, ppid, id_key, pname, okmoney, addtime)
select '利润', id, '2026121500000104', '滞销款回款', 800, '2026-12-15 17:10:00' from Performance where id_key = '2026121500000001';
insert into softworker (atype, ppid, id_key, pcontent, pcontent2, userid, updatetime)
select '计划总结', id, '2026121000000105', '先盘点后清仓', '按时完成，清出滞销款', 'admin', '2026-12-15 18:00:00'
from Performance where id_key = '2026121500000001';
insert into softworker (atype, id_key, pname, UserId, addtime)
values ('发布任务', '2026120100000106', '十二月工作计划', 'admin', '2026-12-01 08:00:00');
insert into Performance (ptype, userid, pcontent2, lj, money, pname, State, addtime)
values ('员工工资发放', 'admin', '演示管理员', '工资', 5000, '十一月工资', '应发', '2026-12-05 10:00:00'),
       ('员工工资发放', 'admin', '演示管理员', '办公', 120.5, '打印纸', '欠款', '2026-12-06 10:00:00'),
       ('员工工资发放', 'staff01', '演示员工', '工资', 3000, '十一月工资', '欠款已清', '2026-12-05 10:05:00'),
       ('员工工资发放', 'staff01', '演示员工', '公司存款', 1000, '备用金', null, '2026-12-07 10:00:00');
