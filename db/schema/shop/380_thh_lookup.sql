-- Scanned numbers looked up by the pieces of a text: the lengths stored
-- (wldhlen) bound the pieces, the number in ASCII capitals (wldhu) is what the
-- order window's check compares. SQL Server holds the same as computed columns:
--   alter table thh add wldhlen as len(wldh), wldhu as upper(wldh)
-- with the same two indexes.
alter table thh add column wldhlen integer generated always as (length(wldh)) virtual;
alter table thh add column wldhu text generated always as (upper(wldh)) virtual;
create index if not exists ix_thh_wldhlen on thh (wldhlen);
create index if not exists ix_thh_wldhu on thh (wldhu, id);
