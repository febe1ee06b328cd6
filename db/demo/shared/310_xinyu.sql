-- Store orders of the demo account set: orders to ship in two categories with their
-- lines, an exchange and a return, one order already merged into a batch with its
-- shipping list, and a return record. Keys stay below 90000.
insert into xinyu (id_key, ischild, pid, worktype, atype, atype2, zhangtao, xiangmu, userid, taobaodanhao, shopscr, pname,
                   kehurealname, pcontent, kdname, Purchase, pro2, pro3, SC, js_sd, okmoney, pday, ghstk, more1, js_js2, iscg, moneyuser)
values ('10001', 0, 1, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000001', '演示网店', 'buyer_lin',
        '林小姐', '林小姐，上海市徐汇区漕溪北路1号 13800000001', '申通快递', '总部', '1002,1003', '0', 'SC300', 120, 0, 0, 0, 1, 29, '未采购', '无数据'),
       ('10002', 0, 2, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000002', '演示网店', 'buyer_zhao',
        '赵先生', '赵先生，北京市朝阳区建国路8号 13800000002', '圆通快递', '总部', '1007', '0', 'SC300', 59, 0, 0, 0, 0, 0, '未采购', '无数据'),
       ('10003', 0, 3, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000003', '演示网店', 'buyer_lin',
        '林小姐', '林小姐，上海市徐汇区漕溪北路1号 13800000001', '申通快递', '总部', '1004', '0', 'SC300', 80, 0, 0, 0, 1, -5, '未采购', '无数据'),
       ('10004', 0, 4, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000004', '演示网店', 'buyer_wu',
        '吴女士', '吴女士，杭州市西湖区文三路5号 13800000004', '韵达快递', '总部', '0', '0', 'SC310', 260, 0, 0, 0, 0, 0, '未采购', '无数据'),
       ('10005', 0, 5, '换货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000005', '演示网店', 'buyer_he',
        '何先生', '何先生，广州市天河区体育西路3号 13800000005', '中通快递', '总部', '1005', '0', 'SC300', 75, 1, 0, 0, 0, 0, '已采购', '无数据'),
       ('10006', 0, 6, '退货的客户', '门店客户', '可发货', '演示账套', '演示项目', 'admin', '3101000006', '演示网店', 'buyer_qian',
        '钱女士', '钱女士，南京市鼓楼区中山路2号 13800000006', '顺丰快递', '总部', '1008', '0', 'SC300', 59, 1, 0, 0, 0, 0, '已采购', '无数据');
-- the lines of the orders (the exchange and the return ship without new lines)
insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, taobaodanhao, prodname, Prodsx, email, pro1, jss, SC, txt1, iscg)
values ('10011', 1, '产品购买清单', '门店客户', '下单完成,待发货', '演示账套', '演示项目', '3101000001', '夏季碎花连衣裙', '红 S', '1001', '1002', 1, 'SC300', 'LY-101', '未采购'),
       ('10012', 1, '产品购买清单', '门店客户', '下单完成,待发货', '演示账套', '演示项目', '3101000001', '夏季碎花连衣裙', '红 M', '1001', '1003', 1, 'SC300', 'LY-101', '未采购'),
       ('10013', 1, '产品购买清单', '门店客户', '下单完成,待发货', '演示账套', '演示项目', '3101000002', '纯棉圆领T恤', '白 M', '1006', '1007', 2, 'SC300', 'TX-202', '未采购'),
       ('10014', 1, '产品购买清单', '门店客户', '下单完成,待发货', '演示账套', '演示项目', '3101000003', '夏季碎花连衣裙', '黑 S', '1001', '1004', 1, 'SC300', 'LY-101', '未采购'),
       ('10015', 1, '产品购买清单', '门店客户', '下单完成,待发货', '演示账套', '演示项目', '3101000004', '轻便跑步鞋', '黑 40', '1009', '1011', 1, 'SC310', 'YD-301', '未采购');
-- an order merged earlier into batch 20261201 with its shipping list and entry
insert into xinyu (id_key, ischild, pid, worktype, atype, atype2, zhangtao, xiangmu, userid, taobaodanhao, shopscr, pname, kehurealname,
                   kdname, pro2, pro3, SC, js_sd, js_js1, js_js2, okmoney, fhok0, xf, ptype, tel, cgname, Delivery, Purchase, iscg,
                   moneyuser, fhdate, more1, addtime)
values ('10007', 0, 7, '今天要发货的客户', '门店客户', '合并采购完成，等发货!', '演示账套', '演示项目', 'admin', '3101000007', '演示网店', 'buyer_sun',
        '孙先生', '申通快递', '1006', '0', 'SC300', 99, 45.5, 53.5, 1, 1, 0, '合并采购', '广州十三行', '采购小王', 'admin', 'admin', '已采购',
        '20261201', '2026/12/1', 0, '2026-12-01 10:20:00');
insert into xinyu (id_key, worktype, fh, taobaodanhao, pname, SC, moneyuser, zhangtao, xiangmu, txt1, addtime)
values ('10008', '发货清单', '广州十三行', '广州十三行', '网货代发2026/12/1', '2026/12/1', '20261201', '演示账套', '演示项目', '下午四点前发出', '2026-12-01 10:20:00');
insert into xinyu (id_key, pid_key, taobaodanhao, pname, kehurealname, kdname, txt5, moneyuser, pbank2, zf, timing, addtime)
values ('10009', '10008', '3101000007', 'buyer_sun', '孙先生', '申通快递', '10007', '20261201', '268800001234', '取消疑难件', '12-02 09:00', '2026-12-01 10:20:00');
-- a parcel sent back by a buyer
insert into xinyu (id_key, worktype, atype, zhangtao, xiangmu, userid, pname, kdname, txt1, taobaodanhao, txt2, txt5, cgtype)
values ('10010', '退件记录', '门店客户', '演示账套', '演示项目', 'admin', 'buyer_zhao', '圆通快递', 'YT9000000001', '3101000002',
        '赵先生 13800000002', '尺码偏小，请换M码', '代发');
