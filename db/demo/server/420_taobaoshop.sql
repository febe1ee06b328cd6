-- Two marketplace shop accounts of the demo administrator (demo passwords).
insert into taobaoshop (userid, shoptype, shopname, shoppwd) values
  ('admin', 'taobao', '演示店铺', 'demo-pass'),
  ('admin', 'taobao', '演示旗舰店', 'demo-pass2');
