-- The business forum: categories (f = 0), their posts (f = 1, pid_key = the
-- category's id_key and a blank) and the company notice mark (tx = '是').
create table if not exists xmbbs (
  id integer primary key autoincrement,
  id_key text, corvaneuser text, xmname text, f integer default 0, title text,
  connected integer, bbsname text, autor text, pid_key text,
  tx text, message text, wz text,
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_xmbbs_pid_key on xmbbs (pid_key);
