-- Favourite links of the favourites browser: groups ("我的web") and their links
-- ("我的web_id", pid = the group's id), listed by addtime.
create table if not exists book (
  id integer primary key autoincrement,
  ptype text, title text, pid integer, pcontent text, info text,
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_book_pid on book (pid);
