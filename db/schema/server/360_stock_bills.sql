-- Stock bills: the server database's copies of the order and line tables hold
-- the bill headers (TradeType '采购管理', kind in ptype) and their lines.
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
  ispeihuo integer default 0, id_pid text
);
create index if not exists ix_bill_type on G_Trade_TradeList (TradeType, ptype);

create table if not exists G_Trade_GoodsList (
  RecID integer primary key autoincrement,
  TradeID integer,
  GoodsID integer,
  SpecID integer,
  SellCount integer default 0,
  SellPrice real default 0,
  remark text,
  nocgcount integer,
  rkcount integer,
  fhflag integer default 0
);
create index if not exists ix_billgoods_trade on G_Trade_GoodsList (TradeID, GoodsID);
