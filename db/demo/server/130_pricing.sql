-- Pricing tools: quick records of the demo administrator.
insert into Performance (ok, userid, ptype, pname, id_key) values (12358, 'admin', '店铺公告', '本店所有商品均为正品，欢迎选购。', '2026121731300001');
insert into Performance (ok, userid, ptype, pname, id_key) values (12358, 'admin', '发货说明', '每天下午五点前付款当天发货。', '2026121731300002');
