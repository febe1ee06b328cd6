-- The cloud file list (the table bears the cloud database's name): written by
-- the upload server's pages, only read by the client.
create table if not exists cloud_tavorinq_com (
  id integer primary key autoincrement,
  id_key text, ptype text, title text, pics text, userid text,
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_cloud_files_addtime on cloud_tavorinq_com (addtime);
