insert into xmbbs (id_key, corvaneuser, xmname, f, title) values ('demo-bbs-1', '演示账套', '演示项目', 0, '销售经验');
insert into xmbbs (id_key, corvaneuser, xmname, f, title, connected, bbsname, autor, pid_key, tx, message)
  values ('demo-bbs-2', '演示账套', '演示项目', 1, '欢迎使用', 0, '销售经验', 'admin', 'demo-bbs-1 ', '是', '<p>请按时完成今天的订单。</p>');
