-- The product catalogue: one parent row per product (pid_key '0') and, for a
-- product kept in own stock, one variant row per colour and size (pid_key = the
-- parent's id_key). The cloud and the server database both hold it.
create table if not exists bproduc (
  ProdNum integer primary key autoincrement,
  id_key text, pid_key text default '0',
  ProdIdnum integer, ProdId text, ProdName text, prod2 text,
  ys text, cm text, Quantity real default 0, PriceOrigin numeric,
  tejia text, LarCode integer, haoping integer, caping integer, Model text,
  ImgPrev text, downloadurl text, showurl text, pichh text,
  rk integer, rk2 integer, gjsh text,
  online integer default 1, delf integer default 0, propid integer default 0,
  PriceList text, MemoSpec text, taobaourl text,
  adddate text default (datetime('now','localtime'))
);
create index if not exists ix_bproduc_prodidnum on bproduc (ProdIdnum);
create index if not exists ix_bproduc_prodid on bproduc (ProdId);
create index if not exists ix_bproduc_pid_key on bproduc (pid_key);
create index if not exists ix_bproduc_larcode on bproduc (LarCode);
create index if not exists ix_bproduc_haoping on bproduc (haoping);
create index if not exists ix_bproduc_prod2 on bproduc (prod2);
create index if not exists ix_bproduc_id_key on bproduc (id_key);
