-- The company ledger of this year: root, year, one month with its four category
-- nodes and their entries; ledger categories; money-account classes to pay from;
-- two actual expenses waiting to be posted.
insert into Performance (ptype, title, UserId, zhangtao, title10)
values ('公司财务结算根目录', strftime('%Y', 'now', 'localtime'), 'admin', '演示账套', '2026121631200001');
insert into Performance (ptype, Credit, UserId, pname, title, pid, zhangtao, title10)
select '公司财务结算', 1, 'admin', y || '-' || (y + 1), '[' || y || '-' || (y + 1) || '年度]公司', id, '演示账套', '2026121631200001'
from (select id, cast(strftime('%Y', 'now', 'localtime') as integer) as y from Performance where ptype = '公司财务结算根目录' and zhangtao = '演示账套');
insert into Performance (ptype, Credit, UserId, pname, title, pid, zhangtao, title10)
select '公司财务结算', 2, 'admin', '1-12', '[1-12月度]全年', id, '演示账套', '2026121631200001'
from Performance where ptype = '公司财务结算' and Credit = 1 and zhangtao = '演示账套';
insert into Performance (ptype, Credit, UserId, pname, title, pid, zhangtao, title10)
select '公司财务结算', c.code, 'admin', '1', '[1月份]' || c.name, m.id, '演示账套', '2026121631200001'
from Performance m,
     (select 20 as code, '网店销售' as name union all select 21, '进货' union all select 22, '破损' union all select 23, '备用金') c
where m.ptype = '公司财务结算' and m.Credit = 2 and m.zhangtao = '演示账套';
insert into Performance (ptype, Credit, pid, pname, money, lj, title8, bigclass, smallclass, title, bzurl, addtime, userid, zhangtao, title10)
select '公司财务结算', n.Credit, n.id, e.pname, e.money, e.lj, e.title8, e.big, e.small, e.title, 'http://', date('now', 'localtime'),
       'admin', '演示账套', '2026121631200001'
from Performance n join (
    select 20 as code, '销售额:一月网店' as pname, 1200.5 as money, '工作销售额' as lj, '银行卡/工商银行' as title8,
           '银行卡' as big, '工商银行' as small, '存入款' as title
    union all select 21, '进货一批', 300, '工作投资', '银行卡/工商银行', '银行卡', '工商银行', ''
    union all select 21, '快递费', 45.8, '工作投资', '预支款', '使用预支款', '预支款', ''
    union all select 22, '破损退货', 20, '其他', '银行卡/工商银行', '银行卡', '工商银行', ''
    union all select 23, '备用金', 500, '预支款', '存入预支款', '使用预支款', '预支款', '') e on e.code = n.Credit
where n.ptype = '公司财务结算' and n.Credit between 20 and 23 and n.zhangtao = '演示账套';
insert into Performance (ptype, pname, title, userid, zhangtao) values ('财务分类', '工作销售额', '2026121631200001', 'admin', '演示账套');
insert into Performance (ptype, pname, title, userid, zhangtao) values ('财务分类', '工作投资', '2026121631200001', 'admin', '演示账套');
insert into Performance (ptype, pname, title, userid, zhangtao) values ('财务分类', '生活开销', '2026121631200001', 'admin', '演示账套');
insert into Performance (ptype, pname, title, userid, zhangtao) values ('财务分类', '其他', '2026121631200001', 'admin', '演示账套');
insert into Performance (ptype, pname, title, userid, zhangtao) values ('财务分类', '其他成本', '2026121631200001', 'admin', '演示账套');
insert into Performance (ptype, title, title6, zhangtao, userid) values ('存储设置大类', '使用预支款', '2026121631200001', '演示账套', 'admin');
insert into Performance (ptype, title, title6, zhangtao, userid) values ('存储设置大类', '银行卡', '2026121631200001', '演示账套', 'admin');
insert into Performance (ptype, title, title6, title8, zhangtao, userid) values ('存储设置小类', '预支款', '2026121631200001', '使用预支款', '演示账套', 'admin');
insert into Performance (ptype, title, title6, title8, zhangtao, userid) values ('存储设置小类', '工商银行', '2026121631200001', '银行卡', '演示账套', 'admin');
insert into Performance (ptype, zhangtao, title12, bigclass, smallclass, lj, title8, userid, pname, starttime, overtime, money, pbank, delf)
values ('实际经费', '演示账套', '网店推广', '银行卡', '工商银行', '工作投资', '银行卡/工商银行', 'admin', '直通车充值',
        date('now', 'localtime'), date('now', 'localtime'), 200, '审批中', 0);
insert into Performance (ptype, zhangtao, title12, bigclass, smallclass, lj, title8, userid, pname, starttime, overtime, money, pbank, delf)
values ('实际经费', '演示账套', '网店推广', '使用预支款', '预支款', '工作投资', '预支款', 'admin', '拍摄样品',
        date('now', 'localtime'), date('now', 'localtime'), 88.8, '审批中', 0);
