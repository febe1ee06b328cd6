-- Price lists, buyers (f 8), purchase batches (f 110, 113) and the day's product
-- counters (f 1121) of the merged purchases.
create table if not exists pricetable (
  id integer primary key autoincrement,
  id_key text, f integer, pricename text, price text, hy text, moneyuser text, SCPID text,
  proid integer default 0, ddan text, zhangtao text, xiangmu text, updatetime text,
  addtime text default (datetime('now','localtime')), delf integer default 0
);
create index if not exists ix_pricetable_f_scpid on pricetable (f, SCPID);
create index if not exists ix_pricetable_id_key on pricetable (id_key);
