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
  id_key text, pid integer default 0, pid_key text default '0', ppid integer default 0, ptype text, ok integer default 0,
  Credit integer default 0, userid text, zhangtao text, xiangmu text,
  pname text, title text, title2 text, title3 text, title4 text, title5 text, title6 text, title7 text, title8 text,
  title9 text, title10 text, title11 text, title12 text, title13 text, title14 text, title15 text, title16 text,
  title17 text, title18 text, title19 text,
  pcontent text, pcontent2 text, pcontent3 text, context text, lj text, State text, month2 text, shijian text,
  bigclass text, smallclass text, bz text, bzurl text, pics text, pbank text, userqx text, dateflag text,
  money decimal(19,4) default 0, money1 decimal(19,4), money2 decimal(19,4), money3 decimal(19,4) default 0,
  money4 decimal(19,4), dj decimal(19,4) default 0,
  lrwj decimal(19,4), shwj decimal(19,4), wxwj1 decimal(19,4), wxwj2 decimal(19,4), wxwj3 decimal(19,4), wxwj4 decimal(19,4),
  lrkd decimal(19,4), shkd decimal(19,4), wjkd1 decimal(19,4), wjkd2 decimal(19,4), wjkd3 decimal(19,4), wjkd4 decimal(19,4),
  wxkd1 decimal(19,4), wxkd2 decimal(19,4), wxkd3 decimal(19,4), wxkd4 decimal(19,4),
  orders integer default 0, addtime text default (datetime('now','localtime')), addtime2 text, updatetime text,
  strdate text default (datetime('now','localtime')), pdate text, enddate text,
  starttime text, overtime text, delf integer default 0, tflag integer default 0
);
create index if not exists ix_performance_ptype on Performance (ptype, lj);
create index if not exists ix_performance_pid on Performance (pid, Credit);
create index if not exists ix_performance_credit on Performance (Credit);
create index if not exists ix_performance_lj on Performance (lj);
create index if not exists ix_performance_zhangtao on Performance (zhangtao);
create index if not exists ix_performance_id_key on Performance (id_key);
-- Clock and rest records.
create table if not exists dk (
  id integer primary key autoincrement,
  id_key text, UserId text, ptype text, pname text, state text,
  addtime text default (datetime('now','localtime')), delf integer default 0
);
create index if not exists ix_dk_user on dk (UserId, addtime);
