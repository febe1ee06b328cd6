-- Shop database: the outside ERP's order, goods and courier tables, the routing
-- rule table and the order log. Keys of the ERP tables are taken as the largest
-- value plus one, so they are plain integer primary keys (max() is an index seek).

-- Routing rule table: rule rows by fixed id, express rule rows with ptype 0.
create table if not exists kd (
  id integer primary key,
  ptype integer default 1,
  isdo text default '否',
  kd text default '|',
  shopid text default '0',
  n real default 0,
  nr text default '',
  kdname text,
  LogisticID integer default 0,
  okkd1 text default '', okkd2 text default '', okkd3 text default '',
  kd1 text default '', kd2 text default '', kd3 text default '',
  ems text default '', ems2 text default '', ems3 text default '',
  ismax integer default 0,
  isems integer default 0,
  isly integer default 1
);
create index if not exists ix_kd_ptype on kd (ptype, id);

-- Best freight price per region.
create table if not exists kdmoney (
  id integer primary key autoincrement,
  kdname text,
  bestmoeny real
);

-- Couriers of the outside ERP; 1015 is the post courier.
create table if not exists G_Cfg_LogisticList (
  LogisticID integer primary key,
  Name text,
  bAutoSendType integer default 0
);

create table if not exists G_Cfg_ShopList (
  ShopID integer primary key,
  ShopName text
);

-- Shop orders (and stock bills in the server copy).
create table if not exists G_Trade_TradeList (
  TradeID integer primary key,
  TradeNO text, TradeNO2 text, TradeNick text,
  TradeStatus integer default 0,
  TradeType text default '零售业务',
  RegTime text default (datetime('now','localtime')),
  ptype text default '', ptypescr text, issd text default '',
  thh text default '', thhmesssage text default '',
  remark text default '', customerremark text default '',
  shopid integer default 0,
  LogisticID integer default 0,
  PostID text default '',
  PrintExpress integer default 0, printpos integer default 0,
  sndto text, tel text, Province text default '', City text default '', Town text default '', adr text default '',
  zip text, CustomerID integer default 0,
  chargetype text default '担保交易', accountid integer default 1013, WareHouseID integer default 1002,
  ispeihuo integer default 0, id_pid text,
  bstockout integer default 0, fahuo1 text default '',
  fahuodate text, predate text default '1900-01-01',
  alltotal real default 0,
  proths text, thdh text
);
-- Only the first index here holds TradeStatus: a routing pass moves many orders
-- between states, and each index holding the status is rewritten too (the
-- console's count index, 031, holds it last, where the move stays in place).
create index if not exists ix_trade_status on G_Trade_TradeList (TradeStatus, RegTime);
create index if not exists ix_trade_shop on G_Trade_TradeList (shopid);
create index if not exists ix_trade_logistic on G_Trade_TradeList (LogisticID);
create index if not exists ix_trade_nick on G_Trade_TradeList (TradeNick);
create index if not exists ix_trade_no2 on G_Trade_TradeList (TradeNO2);
create index if not exists ix_trade_pid on G_Trade_TradeList (ispeihuo);

-- Order lines.
create table if not exists G_Trade_GoodsList (
  RecID integer primary key autoincrement,
  TradeID integer,
  GoodsID integer,
  SpecID integer,
  SellCount real default 0,
  SellPrice real default 0,
  remark text
);
create index if not exists ix_tradegoods_trade on G_Trade_GoodsList (TradeID);

-- Order log.
create table if not exists gdtxt (
  id integer primary key autoincrement,
  pid text,
  ptxt0 text,
  ptxt text,
  pdate text,
  douser text
);
create index if not exists ix_gdtxt_pid on gdtxt (pid, pdate);

-- Marketplace orders downloaded by the outside ERP.
create table if not exists G_API_TradeList (
  BillID integer primary key autoincrement,
  TradeNO text,
  TradeID integer default 0,
  curStatus integer default 0,
  SynStatus integer default 0,
  TradeStatus text, isok text,
  RegTime text default (datetime('now','localtime')),
  TradeTime text,
  CustomerID text, CustomerName text, Phone text,
  Province text, City text, Town text, adr text,
  shopid integer default 0,
  customerremark text, remark text
);
create index if not exists ix_apitrade_no on G_API_TradeList (TradeNO);
create index if not exists ix_apitrade_trade on G_API_TradeList (TradeID);

-- Goods, variants, pictures and the colour/size vocabulary.
create table if not exists G_Goods_GoodsList (
  GoodsID integer primary key,
  GoodsNO text, GoodsName text, PyCode text,
  CommisionPara integer default 0, bMultiSpec integer default 0, bNegativeStock integer default 0,
  NewTime text,
  ths integer default 0, t_zl integer default 0, t_fch integer default 0, t_sc integer default 0,
  t_ys integer default 0, t_cm integer default 0, t_qh integer default 0, t_bhs integer default 0,
  t_qt integer default 0
);
create index if not exists ix_goods_no on G_Goods_GoodsList (GoodsNO);
create index if not exists ix_goods_name on G_Goods_GoodsList (GoodsName);

create table if not exists G_Goods_GoodsSpec (
  SpecID integer primary key,
  GoodsID integer,
  SpecCode text,
  SpecName text,
  kc real,
  jhkc real
);
create index if not exists ix_goodsspec_goods on G_Goods_GoodsSpec (GoodsID, SpecCode);

create table if not exists G_Goods_Pic (
  PicID integer primary key autoincrement,
  GoodsID integer,
  SpecID integer,
  PicIndex text,
  PicName text
);
create index if not exists ix_goodspic_goods on G_Goods_Pic (GoodsID, SpecID);

create table if not exists G_Cfg_SpecList (
  id integer primary key autoincrement,
  SpecType integer,
  SpecName text,
  SpecCode real,
  OrderPos integer
);
create index if not exists ix_speclist_name on G_Cfg_SpecList (SpecType, SpecName);
create index if not exists ix_speclist_pos on G_Cfg_SpecList (OrderPos);

-- Customers: made with imported orders; the customer windows keep their statistics and marks.
create table if not exists G_Customer_CustomerList (
  CustomerID integer primary key,
  tel text, CustomerName text, NickName text,
  Province text, City text, Town text, adr text,
  regtime text default (datetime('now','localtime')), ptype text, shopid integer, lasttradedate text,
  tradecount integer default 0, profittotal decimal(19,4) default 0, projg decimal(19,4) default 0, prohh text,
  stat text, stat2 text, stat3 text
);
