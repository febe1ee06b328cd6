-- Work reports are found by kind and day: the review list, its tree and the day lists.
create index if not exists ix_performance_ok on Performance (ok, addtime);
