-- The chat mailbox: one row per message; the receiver's panel polls its waiting
-- rows (delf 0) and marks each delivered (delf 1). Rows are never deleted.
create table if not exists brivelle_online (
  id integer primary key autoincrement,
  senduser text, accptuser text, message text,
  addtime text default (datetime('now','localtime')),
  delf integer default 0
);
create index if not exists ix_brivelle_online_accpt on brivelle_online (accptuser, delf);
