-- Users and their pick lists; the cloud and the server database both hold them.
create table if not exists buser (
  usernum integer primary key autoincrement,
  UserId text, id_key text, username text, UserPassword text,
  usertype text default '系统用户', isboss integer default 0, Rolename text, bumen text,
  departname text, userstype text, userver text, Status text,
  netok1 text, netok2 text, netok3 text, shopqx text, pcnetid text, Usersfz text,
  UserQuestion text, HomePhone text, CompPhone text, UserQQ text, UserMail text, UserICQ text,
  Province text, Country text, zhangtao text, xiangmu text,
  addtime text default (datetime('now','localtime')), SignDate text default (datetime('now','localtime')),
  updatetime text, delf integer default 0, online integer default 0,
  rjdate text, jhdate text, cwdate text, sjdate text, gj text, fav text, guan text, usertypetwo text,
  pid_userid text, pid_key text, serverip text, serveradder text
);
create index if not exists ix_buser_userid on buser (UserId);
create table if not exists usertype (id integer primary key autoincrement, usertype text, delf integer default 0, f integer default 0);
create table if not exists Rc_departinfo (departid integer primary key, departname text);
create table if not exists Rc_RoleInfo (RoleID integer primary key, RoleName text);
-- follow-up notes on records
create table if not exists gdtable (
  id integer primary key autoincrement, id_key text, userid text, gdtxt text, gdtype text, pid_key text,
  gdpid text, gdtime text default (datetime('now','localtime'))
);
