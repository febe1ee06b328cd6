-- The order window: marketplace order lines of the outside ERP (read only), the
-- returned-product records and work items its after-sales operations add, and
-- the order flag that an after-sales child order copies.
create table if not exists G_API_TradeGoods (
  RecID integer primary key autoincrement,
  BillID integer,
  GoodsID integer,
  TradeGoodsNO text,
  TradeGoodsSpec text,
  GoodsCount real default 0
);
create index if not exists ix_apigoods_bill on G_API_TradeGoods (BillID, GoodsID);

create table if not exists proths (
  id integer primary key autoincrement,
  ptxt text,
  pid text,
  questtype text,
  pidpro text,
  pdate text default (datetime('now','localtime'))
);
create index if not exists ix_proths_pid on proths (pid);

create table if not exists userwork (
  id integer primary key autoincrement,
  ptxt text,
  pid text,
  questtype text,
  pidpro text,
  pdate text,
  isok integer default 0
);
create index if not exists ix_userwork_pid on userwork (pid);

alter table G_Trade_TradeList add column [旗标] text default '';
