-- Stock demo: suppliers, warehouses with shelves and positions, stock figures of
-- the first demo variants and the log of the confirmed purchase receipt 5002.
insert into G_Cfg_providerlist (providerid, linkman, providername, tel, adr) values
  (1, '王经理', '东方服装厂', '13900000011', '杭州市纺织路8号'),
  (2, '李老板', '南方辅料行', '13900000022', '广州市布匹街2号');
insert into G_Cfg_WareHouseList (WarehouseID, WarehouseName) values (1002, '总仓'), (1003, '门店仓');
insert into G_Cfg_ShelfList (ShelfID, WarehouseID, ShelfName, nX, nY, nZ) values
  (1, 1002, 'A货架', 1, 1, 4), (2, 1002, 'B货架', 1, 2, 4), (3, 1003, 'C货架', 2, 1, 3);
insert into G_Cfg_PositionsList (PositionsID, ShelfID, PositionsName) values
  (1, 1, 'a101'), (2, 1, 'a102'), (3, 1, 'a201'), (4, 2, 'b101'), (5, 3, 'c101');
update G_Goods_GoodsSpec set kc = 0, jhkc = 5 where SpecID in (1, 2);
update G_Goods_GoodsSpec set kc = 8, jhkc = 10 where SpecID = 3;
update G_Goods_GoodsSpec set kc = 1, jhkc = 2 where SpecID = 4;
insert into kcfh_log (dingdanhao, GoodsID, SpecID, fhsum, huohao, huohaocm, shopname, fhtime, fhren) values
  ('[采购入库开单]20261202', 3, 3, 8, 'A003', '黑色M', '采购入库开单', '2026-12-02 10:00:00', 'u1'),
  ('[采购入库开单->已入库]20261202', 3, 3, 8, 'A003', '黑色M', '采购入库开单->已入库=> 入库操作！', '2026-12-02 11:00:00', 'u1');
