-- Diary entries are Performance rows of kind "日记管理", flagged by tflag for the
-- daily reminder; the reminder lists them by addtime.
create index if not exists ix_performance_diary on Performance (ptype, tflag, addtime);
create index if not exists ix_performance_pid_key on Performance (pid_key);
