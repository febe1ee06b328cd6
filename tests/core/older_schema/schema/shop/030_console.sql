-- After-sales to-do rows (one per registered request; isok 0 while open). The
-- order console counts the open ones.
create table if not exists pday (
  id integer primary key autoincrement,
  pname text,
  ptxt text,
  pdate text default (datetime('now','localtime')),
  douser text,
  isok integer default 0
);
create index if not exists ix_pday_open on pday (isok);
