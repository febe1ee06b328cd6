-- After-sales demo: order 98 shipped and exchanged (a quality fault, so no freight
-- is due) with its held-back child 99; order 97 shipped and returned. The warehouse
-- has scanned both parcels, so a routing pass finishes the exchange and re-checks
-- the return.
update kd set isdo='是', n=3650 where id=21;
update kd set isdo='是' where id=26;
update G_Trade_TradeList set TradeStatus=11, ptype='换货质量问题', issd='换货中,等待客户退货', ispeihuo=99, LogisticID=1003,
  PostID='BC9800000001', thhmesssage='<br>退回产品详情：演示商品1 黑色M 快递公司：东方快递 物流单号：DF9800000001' where TradeID=98;
update G_Trade_TradeList set TradeStatus=0, ptype='[2026-12-01 16:38:00]售后预换货清单', issd='售后预换清单', TradeNick='买家098',
  remark='', customerremark='预换货' where TradeID=99;
update G_Trade_TradeList set TradeStatus=11, ptype='退货', issd='退货中,等待客户退货', LogisticID=1015, PostID='EMS9700000001',
  thhmesssage='<br>退回产品详情：演示商品3 快递公司：邮政EMS 物流单号：em9700000001' where TradeID=97;
insert into thh (wldh, dh, datea, userid, ren, isok) values ('DF9800000001', 'DF98 | 00000001', '2026-12-05 10:00:00', 'admin', '退回1件，包装完好', 'no');
insert into thh (wldh, dh, datea, userid, ren, isok) values ('EM9700000001', 'EM9700000001', '2026-12-16 09:30:00', 'admin', '退回1件', 'no');
