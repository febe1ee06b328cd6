-- Synchronised tables: each row carries id_key (the row across databases), userid
-- (its owner), userqx (the role it is addressed to) and updatetime (its change time);
-- the synchronisation copies rows by these. The loader adds a column only where the
-- table lacks it. A later table joins by having the four columns (docs/arch/sync.md).
alter table buser add column userqx text;
alter table hangye add column id_key text;
alter table hangye add column userid text;
alter table hangye add column userqx text;
alter table hangye add column updatetime text;
alter table userquanxian add column userid text;
alter table userquanxian add column updatetime text;
alter table usertype add column id_key text;
alter table usertype add column userid text;
alter table usertype add column userqx text;
alter table usertype add column updatetime text;
alter table xiangmu add column userqx text;
alter table xiangmu add column updatetime text;
alter table softworker add column userqx text;
alter table gdtable add column userqx text;
alter table gdtable add column updatetime text;
alter table bproduc add column userid text;
alter table bproduc add column userqx text;
alter table bproduc add column updatetime text;
alter table Class add column userid text;
alter table Class add column userqx text;
alter table Class add column updatetime text;
alter table user_netupdate add column userqx text;
alter table user_netupdate add column updatetime text;
alter table userip add column userqx text;
alter table Product add column userqx text;
-- rows are looked up by id_key on every copy
create index if not exists ix_buser_id_key on buser (id_key);
create index if not exists ix_hangye_id_key on hangye (id_key);
create index if not exists ix_userquanxian_id_key on userquanxian (id_key);
create index if not exists ix_usertype_id_key on usertype (id_key);
create index if not exists ix_xiangmu_id_key on xiangmu (id_key);
create index if not exists ix_softworker_id_key on softworker (id_key);
create index if not exists ix_gdtable_id_key on gdtable (id_key);
create index if not exists ix_class_id_key on Class (id_key);
create index if not exists ix_user_netupdate_id_key on user_netupdate (id_key);
create index if not exists ix_userip_id_key on userip (id_key);
