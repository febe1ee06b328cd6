-- The buyers the desk offers, the batch of the merged demo order and its day's counter.
insert into pricetable (id_key, f, pricename, price, zhangtao, xiangmu) values
  ('11001', 8, '采购小王', '', '演示账套', '演示项目'),
  ('11002', 8, '采购小李', '', '演示账套', '演示项目');
insert into pricetable (id_key, f, pricename, hy, SCPID, moneyuser, zhangtao, xiangmu, addtime) values
  ('11003', 113, '配货单2026/12/1', '广州十三行', '2026/12/1', '20261201', '演示账套', '演示项目', '2026-12-01 10:20:00');
insert into pricetable (id_key, f, pricename, price, SCPID, proid, ddan, zhangtao, xiangmu, addtime, updatetime) values
  ('11004', 1121, '1006', '配货', '2026/12/1', 1, '10007', '演示账套', '演示项目', '2026-12-01 10:20:00', '2026-12-01 10:20:00');
