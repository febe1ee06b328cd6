-- Entries under the question and answer heads (xinyu rows of kind 问题清单):
-- open ("未完成") until marked done ("完成"). userid and userqx are the columns the
-- data synchronisation copies every shared table by.
create table if not exists news (
  id integer primary key autoincrement,
  id_key text, pid_key text, NewsTitle text, NewsContain text,
  online integer default 0, Source text, Publisher text,
  zhangtao text, xiangmu text, userid text, userqx text, delf integer default 0,
  addtime text default (datetime('now','localtime')), updatetime text
);
create index if not exists ix_news_pid_key on news (pid_key, Source);
create index if not exists ix_news_id_key on news (id_key);
