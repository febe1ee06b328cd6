-- The purchase sources of the demo account set.
insert into pstable (id_key, psid, atype, zip, pscr, zhangtao, xiangmu, moneyuser) values
  ('12001', '合并采购', '货源', '进货货源', '广州十三行', '演示账套', '演示项目', '20261201'),
  ('12002', '合并采购', '货源', '进货货源', '杭州四季青', '演示账套', '演示项目', '');
