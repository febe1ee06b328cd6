-- The product categories (root 289) and a dozen products, some kept in own stock
-- with their colour-by-size variants.
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (289, 0, '产品分类', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (300, 289, '女装', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (301, 300, '连衣裙', '红,黑,白', 'S,M,L', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (302, 300, 'T恤', '白,灰', 'M,L,XL', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (310, 289, '鞋靴', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (311, 310, '运动鞋', '黑,白', '38,39,40,41', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (447, 289, '包装', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (448, 447, '纸箱', '原色', '小,大', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (449, 289, '其他', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (450, 449, '配件', '默认', '均码', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (486, 289, '网店采集', '', '', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (487, 486, '采集商品', '全有', '全有', 0);
insert into Class (Classid, ParentID, ClassName, ys, cm, delf) values (488, 486, '待整理', '', '', 0);

-- own-stock products with their variants (stock on the variants, the total on the parent)
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl)
values ('demo1001', '0', 1001, '1001', '夏季碎花连衣裙', 'LY-101', '红,黑', 'S,M', 18, 45.5, '1', 300, 301, 'SC300', '/pic/digi/demo1001_sml2.jpg', 'http://127.0.0.1/item/101', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1001');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, pichh, rk, rk2)
values ('demo1002', 'demo1001', 1002, '1002', 'LY-101红S', 'LY-101', '红', 'S', 5, '1', 300, 301, 'SC300', '/pic/digi/demo1001_sml2.jpg', 'http://127.0.0.1/item/101', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1001', '1001红', 0, 1),
       ('demo1003', 'demo1001', 1003, '1003', 'LY-101红M', 'LY-101', '红', 'M', 6, '1', 300, 301, 'SC300', '/pic/digi/demo1001_sml2.jpg', 'http://127.0.0.1/item/101', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1001', '1001红', 0, 1),
       ('demo1004', 'demo1001', 1004, '1004', 'LY-101黑S', 'LY-101', '黑', 'S', 3, '1', 300, 301, 'SC300', '/pic/digi/demo1001_sml2.jpg', 'http://127.0.0.1/item/101', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1001', '1001黑', 0, 1),
       ('demo1005', 'demo1001', 1005, '1005', 'LY-101黑M', 'LY-101', '黑', 'M', 4, '1', 300, 301, 'SC300', '/pic/digi/demo1001_sml2.jpg', 'http://127.0.0.1/item/101', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1001', '1001黑', 0, 1);
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, gjsh)
values ('demo1006', '0', 1006, '1006', '纯棉圆领T恤', 'TX-202', '白', 'M,L', 12, 19.9, '1', 300, 302, 'SC300', '/pic/digi/demo1006_sml2.jpg', 'http://127.0.0.1/item/202', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1006', '已审核');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, pichh, rk, rk2)
values ('demo1007', 'demo1006', 1007, '1007', 'TX-202白M', 'TX-202', '白', 'M', 7, '1', 300, 302, 'SC300', '/pic/digi/demo1006_sml2.jpg', 'http://127.0.0.1/item/202', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1006', '1006白', 0, 1),
       ('demo1008', 'demo1006', 1008, '1008', 'TX-202白L', 'TX-202', '白', 'L', 5, '1', 300, 302, 'SC300', '/pic/digi/demo1006_sml2.jpg', 'http://127.0.0.1/item/202', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1006', '1006白', 0, 1);
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl)
values ('demo1009', '0', 1009, '1009', '轻便跑步鞋', 'YD-303', '黑', '39,40', 9, 88, '1', 310, 311, 'SC310', '/pic/digi/demo1009_sml2.jpg', 'http://127.0.0.1/item/303', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1009');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, pichh, rk, rk2)
values ('demo1010', 'demo1009', 1010, '1010', 'YD-303黑39', 'YD-303', '黑', '39', 4, '1', 310, 311, 'SC310', '/pic/digi/demo1009_sml2.jpg', 'http://127.0.0.1/item/303', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1009', '1009黑', 0, 1),
       ('demo1011', 'demo1009', 1011, '1011', 'YD-303黑40', 'YD-303', '黑', '40', 5, '1', 310, 311, 'SC310', '/pic/digi/demo1009_sml2.jpg', 'http://127.0.0.1/item/303', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1009', '1009黑', 0, 1);
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl)
values ('demo1012', '0', 1012, '1012', '快递纸箱', 'ZX-01', '原色', '小', 200, 0.8, '1', 447, 448, 'SC447', '/pic/digi/demo1012_sml2.jpg', 'http://127.0.0.1/item/401', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1012');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, pichh, rk, rk2)
values ('demo1013', 'demo1012', 1013, '1013', 'ZX-01原色小', 'ZX-01', '原色', '小', 200, '1', 447, 448, 'SC447', '/pic/digi/demo1012_sml2.jpg', 'http://127.0.0.1/item/401', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1012', '1012原色', 0, 1);
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl)
values ('demo1014', '0', 1014, '1014', '手机挂绳', 'PJ-09', '默认', '均码', 30, 1.5, '1', 449, 450, 'SC449', '/pic/digi/demo1014_sml2.jpg', 'http://127.0.0.1/item/901', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1014');
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl, pichh, rk, rk2)
values ('demo1015', 'demo1014', 1015, '1015', 'PJ-09默认均码', 'PJ-09', '默认', '均码', 30, '1', 449, 450, 'SC449', '/pic/digi/demo1014_sml2.jpg', 'http://127.0.0.1/item/901', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1014', '1014默认', 0, 1);
-- drop-ship products: no variants, the maker ships
insert into bproduc (id_key, pid_key, ProdIdnum, ProdId, ProdName, prod2, ys, cm, Quantity, PriceOrigin, tejia, LarCode, haoping, Model, ImgPrev, downloadurl, showurl)
values ('demo1016', '0', 1016, '1016', '雪纺长裙', 'CS-550', '蓝,粉', 'M,L', 50, 62, '0', 300, 301, 'SC300', '/pic/digi/demo1016_sml2.jpg', 'http://127.0.0.1/item/550', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1016'),
       ('demo1017', '0', 1017, '1017', '帆布鞋', 'FB-77', '白', '38,39', 20, 35, '0', 310, 311, 'SC310', '/pic/digi/demo1017_sml2.jpg', 'http://127.0.0.1/item/77', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1017'),
       ('demo1018', '0', 1018, '1018', '网店采集商品', 'TB-1', '全有', '全有', 0, 0, '0', 486, 487, 'SC486', 'pic/digi/demo1018.jpg', 'http://127.0.0.1/item/tb1', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1018'),
       ('demo1019', '0', 1019, '1019', '亚麻衬衫', 'CS-88', '白', 'L', 8, 58, '0', 300, 302, 'SC300', '/pic/digi/demo1019_sml2.jpg', 'http://127.0.0.1/item/88', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1019'),
       ('demo1020', '0', 1020, '1020', '休闲板鞋', 'BX-12', '黑', '40', 6, 72, '0', 310, 311, 'SC310', '/pic/digi/demo1020_sml2.jpg', 'http://127.0.0.1/item/12', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1020'),
       ('demo1021', '0', 1021, '1021', '收纳袋', 'SN-3', '灰', '中', 15, 5, '0', 449, 450, 'SC449', '/pic/digi/demo1021_sml2.jpg', 'http://127.0.0.1/item/3', 'http://127.0.0.1/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=demo1021');
-- a publish entry
insert into Performance (id_key, ptype, userid, userqx, pcontent2, orders, State, Credit, ok, pid)
values ('demopub1', '产品发布', 'admin', '夏季新品', '碎花连衣裙上新', 1, 'SC300', 300, 301, 301);
