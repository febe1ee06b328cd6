-- Order entry demo: two downloaded marketplace orders not taken over yet (for
-- "原始单生成"). The return lookup finds the after-sales demo's scanned parcels
-- (DF9800000001: the exchange order 98).
insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus, TradeStatus, TradeTime, CustomerID, CustomerName, Phone, Province, City, Town, adr, shopid, customerremark, remark)
  values ('T2026009001', 0, 0, 0, '等待卖家发货', '2026-12-16 10:20:00', '买家9001', '收货人9001', '13900009001', '浙江', '杭州', '西湖区', '文三路9001号', 1, '请发顺丰', '已核对地址');
insert into G_API_TradeList (TradeNO, TradeID, curStatus, SynStatus, TradeStatus, TradeTime, CustomerID, CustomerName, Phone, Province, City, Town, adr, shopid, customerremark, remark)
  values ('T2026009002', 0, 0, 0, '等待卖家发货', '2026-12-16 11:05:00', '买家9002', '收货人9002', '13900009002', '江苏', '苏州', '姑苏区', '人民路9002号', 2, '', '');
