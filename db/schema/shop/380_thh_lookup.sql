-- Scanned numbers looked up by the pieces of a text: the lengths stored bound
-- the pieces a check seeks in the index on wldh. SQL Server holds the same as a
-- computed column: alter table thh add wldhlen as len(wldh), with the same index.
alter table thh add column wldhlen integer generated always as (length(wldh)) virtual;
create index if not exists ix_thh_wldhlen on thh (wldhlen);
