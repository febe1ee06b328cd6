-- Money accounts: movements are found by their group and account names, and the
-- money diaries' lines by their parent's key.
create index if not exists ix_performance_bigclass on Performance (bigclass, smallclass);
create index if not exists ix_softworker_pid_key on softworker (pid_key);
-- The movement lists read newest strdate first, a page at a time.
create index if not exists ix_performance_strdate on Performance (ptype, strdate);
