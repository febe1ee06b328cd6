-- Returned parcels scanned in by the warehouse (written by the return-scan page);
-- the routing job matches unmatched rows (isok 'no') and marks them 'ok'.
create table if not exists thh (
  id integer primary key autoincrement,
  wldh text default '',
  dh text default '',
  datea text,
  userid text default '',
  ren text default '',
  isok text default 'no'
);
create index if not exists ix_thh_open on thh (isok, datea);
create index if not exists ix_thh_wldh on thh (wldh, id);
