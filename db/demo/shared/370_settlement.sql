-- The settlement desk's demo: the demo project's shop (its relay-login password is
-- the documented demo value "demo-shop"), orders in each settlement state, a sales
-- order waiting for the harvest and a harvested one, a counter sale, a question
-- head, and the products the counter sale's demo goods rows sell from (one for
-- every goods row of the demo shop that has a goods number).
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
values ('demo3701', '0', 3701, 'A001', '演示商品1', 20, 25, '1'),
       ('demo3702', '0', 3702, 'A002', '演示商品2', 20, 25, '1'),
       ('demo3703', '0', 3703, 'A003', '演示商品3', 20, 25, '1'),
       ('demo3704', '0', 3704, 'A004', '演示商品4', 20, 25, '1'),
       ('demo3705', '0', 3705, 'A005', '演示商品5', 20, 25, '1'),
       ('demo3706', '0', 3706, 'A006', '演示商品6', 20, 25, '1'),
       ('demo3707', '0', 3707, 'A007', '演示商品7', 20, 25, '1'),
       ('demo3708', '0', 3708, 'A008', '演示商品8', 20, 25, '1'),
       ('demo3709', '0', 3709, 'A009', '演示商品9', 20, 25, '1'),
       ('demo3710', '0', 3710, 'A010', '演示商品10', 20, 25, '1'),
       ('demo3711', '0', 3711, 'A011', '演示商品11', 20, 25, '1'),
       ('demo3712', '0', 3712, 'A012', '演示商品12', 20, 25, '1'),
       ('demo3713', '0', 3713, 'A013', '演示商品13', 20, 25, '1'),
       ('demo3714', '0', 3714, 'A014', '演示商品14', 20, 25, '1'),
       ('demo3715', '0', 3715, 'A015', '演示商品15', 20, 25, '1'),
       ('demo3716', '0', 3716, 'A016', '演示商品16', 20, 25, '1'),
       ('demo3717', '0', 3717, 'A017', '演示商品17', 20, 25, '1'),
       ('demo3718', '0', 3718, 'A018', '演示商品18', 20, 25, '1'),
       ('demo3719', '0', 3719, 'A019', '演示商品19', 20, 25, '1'),
       ('demo3720', '0', 3720, 'A020', '演示商品20', 20, 25, '1'),
       ('demo3721', '0', 3721, 'YF-001', '补运费链接', 20, 25, '1');
