-- The local databases of the synchronisation (the local SQL Server database and the
-- desktop database) hold the shared tables (db/schema/shared, loaded for this role
-- too) and the change log; shopsetup row 9 keeps this database's own cursors.
create table if not exists log_netupdate (
  id integer primary key autoincrement,
  tablename text, id_key text, upf integer default 0,
  userid text, userqx text, updatetime text default (datetime('now','localtime'))
);
create index if not exists ix_log_netupdate_id_key on log_netupdate (id_key);
