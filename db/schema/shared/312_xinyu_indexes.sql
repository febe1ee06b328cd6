-- The paths the store-order windows take: one row by key, an order's lines by its
-- number, the desk's lists by kind and time, a batch's rows, a shipping list's entries.
create index if not exists ix_xinyu_id_key on xinyu (id_key);
create index if not exists ix_xinyu_number on xinyu (taobaodanhao, ischild);
create index if not exists ix_xinyu_kind_time on xinyu (worktype, addtime);
create index if not exists ix_xinyu_moneyuser on xinyu (moneyuser);
create index if not exists ix_xinyu_pid_key on xinyu (pid_key);
