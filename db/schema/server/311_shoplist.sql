-- One row per page request of the desk: the keys of the orders the page renders.
create table if not exists ShopList (
  id integer primary key autoincrement,
  id_key text, htmlid text, addtime text default (datetime('now','localtime'))
);
