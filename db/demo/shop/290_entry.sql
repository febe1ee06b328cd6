-- Order entry demo: two downloaded marketplace orders not taken over yet (for
-- "原始单生成"), and two shipped orders whose customers registered their return
-- parcels (the return history block), scanned in by the warehouse: 290 a return,
-- 291 an exchange (for "退货查询").
insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus, TradeStatus, TradeTime, CustomerID, CustomerName, Phone, Province, City, Town, adr, shopid, customerremark, remark)
  values ('T2026009001', 0, 0, 0, '等待卖家发货', '2026-12-16 10:20:00', '买家9001', '收货人9001', '13900009001', '浙江', '杭州', '西湖区', '文三路9001号', 1, '请发顺丰', '已核对地址');
insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus, TradeStatus, TradeTime, CustomerID, CustomerName, Phone, Province, City, Town, adr, shopid, customerremark, remark)
  values ('T2026009002', 0, 0, 0, '等待卖家发货', '2026-12-16 11:05:00', '买家9002', '收货人9002', '13900009002', '江苏', '苏州', '姑苏区', '人民路9002号', 2, '', '');
insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, TradeStatus, TradeType, RegTime, ptype, issd, thh, remark, customerremark, shopid, LogisticID, PostID, sndto, tel, Province, City, Town, adr, thhmesssage)
  values (290, 'JY1206131529.5', 'T2026000290', '买家290', 11, '零售业务', '2026-12-01 09:00:00', '退货', '交易已结束', '', '', '', 1, 1001, 'DF2900000001', '收货人290', '13900000290', '浙江', '杭州', '', '人民路290号',
  '  <br><br><br><br><font  color=#0000FF>--------[：system information: 客户提交 退货信息 提交时间：2026-12-10 09:00:00 ]----------</font> <br><br>退回产品详情：a.产品：A001  快递公司：顺丰 物流单号：SF2900000001');
insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, TradeStatus, TradeType, RegTime, ptype, issd, thh, remark, customerremark, shopid, LogisticID, PostID, sndto, tel, Province, City, Town, adr, thhmesssage)
  values (291, 'JY1206131530', 'T2026000291', '买家291', 11, '零售业务', '2026-12-01 09:30:00', '换货', '交易已结束', '', '', '', 2, 1002, 'NF2910000001', '收货人291', '13900000291', '江苏', '南京', '', '人民路291号',
  '  <br><br><br><br><font  color=#0000FF>--------[：system information: 客户提交 退货信息 提交时间：2026-12-10 10:00:00 ]----------</font> <br><br>退回产品详情：a.产品：A002 换M码  快递公司：圆通 物流单号：YT2910000001');
insert into thh (wldh, dh, datea, userid, ren, isok) values ('SF2900000001', 'SF2900000001', '2026-12-12 14:00:00', 'admin', '退回A001一件，吊牌完好', 'ok');
insert into thh (wldh, dh, datea, userid, ren, isok) values ('YT2910000001', 'YT2910000001', '2026-12-12 14:05:00', 'admin', '退回A002一件，要求换M码', 'ok');
