-- The media library: songs and their two-level categories (usermusic, told apart
-- by t: "music", "do1", "do2"), photos and their album classes (Product, told
-- apart by ptype). The cloud and the server database both hold them; rows are
-- matched across the two by id_key, and updatetime and userqx serve the sync.
create table if not exists usermusic (
  id integer primary key autoincrement,
  id_key text, t text, musicname text, musicurl text, userid text,
  do1 text, do2 text, lb text, sc integer default 0, delf integer default 0, userqx text,
  addtime text default (datetime('now','localtime')),
  updatetime text default (datetime('now','localtime'))
);
create index if not exists ix_usermusic_t on usermusic (t, addtime);
create index if not exists ix_usermusic_user on usermusic (userid, t);
create index if not exists ix_usermusic_id_key on usermusic (id_key);
create table if not exists Product (
  id integer primary key autoincrement,
  id_key text, ptype text, BigClassName text, SmallClassName text, DefaultPicUrl text, title text,
  username text, userid text, delf integer default 0,
  UpdateTime text default (datetime('now','localtime')),
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_product_photos on Product (username, ptype, UpdateTime);
create index if not exists ix_product_classes on Product (ptype, BigClassName);
create index if not exists ix_product_id_key on Product (id_key);
-- folder rows of the media windows (title15 "开放目录" / "tvzhongk开放目录")
create index if not exists ix_performance_title15 on Performance (title15);
