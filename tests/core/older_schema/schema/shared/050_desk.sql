-- The general item table: many small kinds of items told apart by atype or
-- worktype (program paths, plan and budget lines, phone book, word lists...).
create table if not exists softworker (
  pid integer primary key autoincrement,
  id_key text, pid_key text default '0', ppid integer, okbz integer,
  atype text, worktype text, pname text, pcontent text, pcontent2 text,
  okmoney real, moneyuser text, pbank text, pbank2 text,
  starttime text, overtime text, ok integer, orders real, title text,
  tel text, adder text, zip text, email text, okdate text, bz text,
  userid text, zhangtao text, xiangmu text,
  addtime text default (datetime('now','localtime')), updatetime text,
  delf integer default 0
);
create index if not exists ix_softworker_user_kind on softworker (userid, worktype);
create index if not exists ix_softworker_atype on softworker (atype, ppid);
