-- Stock: the movement log (rows only added), the pick list, suppliers and the
-- warehouse, shelf and position lists of the outside ERP.
create table if not exists kcfh_log (
  id integer primary key autoincrement,
  dingdanhao text,
  GoodsID integer,
  SpecID integer,
  fhsum integer,
  huohao text,
  huohaocm text,
  shopname text,
  fhtime text,
  fhren text
);
create index if not exists ix_kcfh_log_spec on kcfh_log (SpecID, id);

create table if not exists kcphd (
  id integer primary key autoincrement,
  hh text,
  cm text,
  ssum integer
);

create table if not exists G_Cfg_providerlist (
  providerid integer primary key,
  linkman text default '',
  providername text default '',
  tel text default '',
  adr text default ''
);

create table if not exists G_Cfg_WareHouseList (
  WarehouseID integer primary key,
  WarehouseName text
);
create table if not exists G_Cfg_ShelfList (
  ShelfID integer primary key,
  WarehouseID integer,
  ShelfName text,
  nX integer, nY integer, nZ integer
);
create index if not exists ix_shelf_warehouse on G_Cfg_ShelfList (WarehouseID);
create table if not exists G_Cfg_PositionsList (
  PositionsID integer primary key,
  ShelfID integer,
  PositionsName text
);
create index if not exists ix_positions_shelf on G_Cfg_PositionsList (ShelfID);

-- Pending lines of a variant (pick list): lines not yet shipped, by variant.
create index if not exists ix_tradegoods_spec_flag on G_Trade_GoodsList (SpecID, fhflag);
