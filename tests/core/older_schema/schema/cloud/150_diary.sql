-- Articles of the three article notebooks ("文化总结", "投资经验", "tavorinq_云存储").
-- The database fills both keys: id is the identity, and articleid (the cloud
-- notebook's key) always equals it; the system writes neither.
create table if not exists article_tavorinq_com (
  id integer primary key autoincrement,
  articleid integer generated always as (id) virtual,
  ptype text, userid text, title text, title1 text, title2 text, pcontent text,
  local_classname text, State text, shijian text,
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_article_kind on article_tavorinq_com (userid, ptype, addtime);
create index if not exists ix_article_articleid on article_tavorinq_com (articleid);
