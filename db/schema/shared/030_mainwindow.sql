-- Tables the main window reads and writes; the cloud and the server database both hold them.
-- The login log: sign-in and re-login rows of the main window, rows of the synchronisation runs.
create table if not exists userip (
  id integer primary key autoincrement,
  userid text, id_key text, dotype text, logtype text, ip text,
  addtime text default (datetime('now','localtime')),
  updatetime text default (datetime('now','localtime'))
);
create index if not exists ix_userip_userid on userip (userid);
-- Upgrade entries: upfusername collects "|" + user id + "|" of every user who applied the entry.
create table if not exists user_netupdate (
  id integer primary key autoincrement,
  tablename text, id_key text, userid text, upfusername text default '|',
  addtime text default (datetime('now','localtime'))
);
-- The general record table: many record kinds told apart by ptype (or ok).
create table if not exists Performance (
  id integer primary key autoincrement,
  id_key text, pid integer default 0, pid_key text, ppid integer default 0, ptype text, ok integer default 0,
  title text, title2 text, title3 text, title4 text, title5 text, title6 text, title7 text, title8 text,
  money real, money1 real, money2 real, money3 real, dj real, Credit integer default 0,
  pname text, pcontent text, lj text, State text, userid text, zhangtao text, xiangmu text,
  orders integer default 0, addtime text default (datetime('now','localtime')), addtime2 text, updatetime text,
  starttime text, overtime text, delf integer default 0,
  -- tree notebooks and their item register
  pics text, context text, tflag integer, dateflag text, title9 text, title10 text, title15 text, title19 text
);
create index if not exists ix_performance_ptype on Performance (ptype, lj);
-- Clock and rest records.
create table if not exists dk (
  id integer primary key autoincrement,
  id_key text, UserId text, ptype text, pname text, state text,
  addtime text default (datetime('now','localtime')), delf integer default 0
);
create index if not exists ix_dk_user on dk (UserId, addtime);
