-- The task and planning ledgers order sub-categories by RootID, highest first.
alter table Class add column RootID integer default 0;
