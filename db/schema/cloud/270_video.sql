-- The TV server's video entries: written by the TV server's upload pages, only
-- read by the client. classid is the folder (a Performance folder row's pid).
create table if not exists article (
  articleid integer primary key autoincrement,
  classid integer default 0, title text, pname text, DefaultPic text, server_ip text,
  authorname text, UpdateTime text default (datetime('now','localtime'))
);
create index if not exists ix_article_class_time on article (classid, UpdateTime);
create index if not exists ix_article_time on article (UpdateTime);
