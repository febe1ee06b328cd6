-- Store orders for the waybill fill and the hang tags (keys from 90001 up): two
-- orders of the demo account set with their lines; one line removed, one out of
-- stock, so the fill's rules show.
insert into xinyu (id_key, ischild, worktype, atype, atype2, zhangtao, xiangmu, delf, del, ghstk, taobaodanhao, kehurealname, pcontent, pname, kdname, addtime)
values ('90001', 0, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 0, 0, 0, 'TB2026121701', '王小丽', '王小丽，13812345678，浙江省杭州市滨江区江南大道88号', 'lili_2026', 'EMS', datetime('now','localtime','-1 hours')),
       ('90005', 0, '今天要发货的客户', '门店客户', '可发货', '演示账套', '演示项目', 0, 0, 0, 'TB2026121702', '张伟', '张伟，13987654321，江苏省南京市鼓楼区中山路1号', 'zhangwei88', '顺丰快递', datetime('now','localtime','-2 hours'));
insert into xinyu (id_key, ischild, worktype, atype2, zhangtao, xiangmu, delf, del, taobaodanhao, email, txt1, Prodsx, jss, pinpai, prodname)
values ('90002', 1, '产品购买清单', '下单完成,待发货', '演示账套', '演示项目', 0, 0, 'TB2026121701', '1002', 'LY-101', '红色 S', 1, '演示品牌', '夏季碎花连衣裙'),
       ('90003', 1, '产品购买清单', '下单完成,待发货', '演示账套', '演示项目', 0, 0, 'TB2026121701', '1016', 'CS-550', '蓝色 M', 2, '雪纺', '雪纺长裙'),
       ('90004', 1, '产品购买清单', '下单完成,待发货', '演示账套', '演示项目', 0, 0, 'TB2026121701', '1007', 'TX-202删除', '白色 M', 1, '演示品牌', '纯棉圆领T恤'),
       ('90006', 1, '产品购买清单', '下单完成,待发货', '演示账套', '演示项目', 0, 0, 'TB2026121702', '1009', 'YD-303', '黑色 40', 1, '演示品牌', '轻便跑步鞋'),
       ('90007', 1, '产品购买清单', '无货', '演示账套', '演示项目', 0, 0, 'TB2026121702', '1014', 'PJ-09', '默认', 3, '配件', '手机挂绳');
