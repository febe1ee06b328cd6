-- Settings rows of the merged purchase: the purchase sources.
create table if not exists pstable (
  id integer primary key autoincrement,
  id_key text, psid text, atype text, zip text, pscr text, zhangtao text, xiangmu text, moneyuser text,
  delf integer default 0, addtime text default (datetime('now','localtime'))
);
