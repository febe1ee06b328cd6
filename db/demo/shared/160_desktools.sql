-- Desk tools of the demo administrator: phone-book entries, the account set's
-- contact categories, and one search category with its texts.
insert into Performance (ptype, pname, title, userid, zhangtao, addtime)
  values ('联系方式分类', '客户', '2026121631200001', 'admin', '演示账套', '2026-12-01 09:00:00');
insert into Performance (ptype, pname, title, userid, zhangtao, addtime)
  values ('联系方式分类', '供应商', '2026121631200001', 'admin', '演示账套', '2026-12-01 09:05:00');
insert into Performance (ptype, pname, title, userid, zhangtao, addtime)
  values ('联系方式分类', '快递', '2026121631200001', 'admin', '演示账套', '2026-12-01 09:10:00');
insert into softworker (id_key, userid, atype, pname, tel, adder, zip, pcontent, addtime)
  values ('2026120191000001', 'admin', '名片簿', '王小明', '13800000001', '杭州市西湖区文三路1号', '客户', '老客户，常买茶叶', '2026-12-02 10:00:00');
insert into softworker (id_key, userid, atype, pname, tel, adder, zip, pcontent, addtime)
  values ('2026120191000002', 'admin', '名片簿', '李记包装', 'QQ 10001', '义乌市国际商贸城', '供应商', '纸箱与胶带', '2026-12-03 11:00:00');
insert into softworker (id_key, userid, atype, pname, tel, adder, zip, pcontent, addtime)
  values ('2026120191000003', 'admin', '名片簿', '张师傅', '13900000003', '城东快递网点', '快递', '每天下午四点取件', '2026-12-04 12:00:00');
insert into Performance (ok, lj, userid, id_key, zhangtao, xiangmu)
  values (1236, '常用网址', 'admin', '2026120191000010', '演示账套', '演示项目');
insert into Performance (ok, pname, ptype, userid, id_key)
  values (12353, '物流查询页：http://127.0.0.1/track/', '常用网址', 'admin', '2026120191000011');
insert into Performance (ok, pname, ptype, userid, id_key)
  values (12353, '供应商报价单放在公司文件库的报价文件夹', '常用网址', 'admin', '2026120191000012');
