-- The settlement desk's demo: the demo project's shop (its relay-login password is
-- the documented demo value "demo-shop"), orders in each settlement state, a sales
-- order waiting for the harvest and a harvested one, a counter sale, a question
-- head, and the product the counter sale's demo goods row A001 sells from.
insert into xiangmu (ztname, xmname, title, userid, id_key, f) values ('演示账套', '演示项目', '演示网店', 'demo-shop', '2026121637000001', 68);
insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, userid, taobaodanhao, shopscr, pname, kehurealname, js_wd, js_sd, js_jj, js_fc, js_js1, addtime)
values ('37001', 0, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3701000001', '演示网店', 'buyer_ma', '马先生', '已到款', 100, 60, 0.48, 19.2, '2026-12-10 09:00:00'),
       ('37002', 0, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3701000002', '演示网店', 'buyer_du', '杜女士', '结算中', 80, 50, 0.48, 14.4, '2026-12-11 09:00:00'),
       ('37003', 0, '换货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3701000003', '演示网店', 'buyer_lu', '陆先生', '已结清', 150, 90, 0.48, 28.8, '2026-12-12 09:00:00');
insert into xinyu (id_key, ischild, worktype, zhangtao, xiangmu, jiedanren, taobaodanhao, shopscr, zippy, pname, addtime)
values ('37004', 0, '销售开单', '演示账套', '演示项目', 'admin', '3701000004', '演示网店', 'Vennaro备注:', NULL, '2026-12-15 09:00:00'),
       ('37005', 0, '销售开单-已采集', '演示账套', '演示项目', 'admin', '3701000005', '演示网店', 'Vennaro备注:', 'buyer_shen', '2026-12-15 10:00:00');
insert into xinyu (id_key, prodname, jiedanren, taobaodanhao, shopscr, jss, txt1, Prodyf, pscr, zhangtao, xiangmu, worktype, atype, addtime)
values ('37006', '演示商品1', 'admin', '实体销售-admin', '实体销售', 1, 'A001', 39, 39, '演示账套', '演示项目', '今天实体销售的客户', '门店客户', '2026-12-16 15:00:00');
insert into xinyu (id_key, pname, taobaodanhao, worktype, SC, zhangtao, xiangmu, addtime)
values ('37007', '问题', '广州十三行', '问题清单', '20261216', '演示账套', '演示项目', '2026-12-16 11:00:00');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, Quantity, PriceOrigin, tejia)
values ('demo3701', '0', 3701, 'A001', '演示商品1', 20, 25, '1');
