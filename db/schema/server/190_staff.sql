-- Work reminders: fixed-time ("H:M") or periodic ("-1:-1", every pl seconds), rung
-- by the messenger panel for their owner while switched on ("开").
create table if not exists worktx (
  id integer primary key autoincrement,
  txtime text, h text, m text, sj text, userid text, pl numeric default 0,
  musicurl text, isok text default '开',
  addtime text default (datetime('now','localtime'))
);
create index if not exists ix_worktx_user on worktx (userid, isok);
