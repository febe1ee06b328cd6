-- The change log: entries written outside the system name a changed row by table
-- and id_key; upf 0 pending, 1 copied. Also a synchronised table itself.
create table if not exists log_netupdate (
  id integer primary key autoincrement,
  tablename text, id_key text, upf integer default 0,
  userid text, userqx text, updatetime text default (datetime('now','localtime'))
);
create index if not exists ix_log_netupdate_id_key on log_netupdate (id_key);
