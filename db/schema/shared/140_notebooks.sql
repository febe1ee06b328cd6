-- Tree notebooks: trees are read by owner and kind, entries and item rows by their parent.
create index if not exists ix_performance_user_ptype on Performance (userid, ptype);
create index if not exists ix_performance_pid on Performance (pid);
