-- Account sets, settings rows, fixed category rows and the first-run tables the
-- sign-in reads; the cloud and the server database both hold them.
create table if not exists shjia (
  shjiaID integer primary key autoincrement,
  name text, username text, msdataname text, msdatauser text, msdatapwd text,
  ip text, szshi text, sign text, pc text, UserLastIP text, logo2 text,
  tel text, homepage text, Oicq text, logins integer, flag integer
);
create index if not exists ix_shjia_name on shjia (name);
create table if not exists shopsetup (
  ID integer primary key,
  siteurl text, remai text, newstitle1 text, sitekeywords text, adm_post text, yzm_skin text,
  IIS integer, sitedescription text, adm_address text, pei1 text, pei2 text,
  usertype1 text, usertype2 text, reg text, updatetime text,
  qqonline integer, per_page_num integer, tree_num integer
);
create table if not exists Class (
  Classid integer primary key autoincrement,
  AddIsChk text, delf integer default 0,
  ParentID integer default 0, ClassName text, LinkUrl text, Readme text, id_key text, cm text, ys text
);
-- trades, projects, project modules (and shops of a project) of the account sets
create table if not exists xiangmu (
  id integer primary key autoincrement,
  ztname text, boss text, hy text, xmname text, typename text, qx text, title text, userid text,
  id_key text, f integer default 0, addtime text default (datetime('now','localtime'))
);
create index if not exists ix_xiangmu_zt on xiangmu (ztname, f);
-- trades and their modules; templates
create table if not exists hangye (id integer primary key autoincrement, hyname text, f integer default 0, qx text);
create table if not exists mbtable (id integer primary key autoincrement, mbname text);
-- per-user rights rows
create table if not exists userquanxian (
  id integer primary key autoincrement,
  username text, xm text, userqx text, f integer default 0, addtime text, title text, id_key text,
  istrue integer default 1
);
