-- The settlement desk's state counts and lists: by account set, project and state,
-- then the time the order was added.
create index if not exists ix_xinyu_settlement on xinyu (zhangtao, xiangmu, js_wd, addtime);
