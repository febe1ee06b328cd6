-- The module tree of the module record list: installation data the program only
-- reads. A module's url ("w.asp?wt=" + kind) names the Performance kind it lists.
create table if not exists Rc_moduleinfo (
  moduleid integer primary key,
  modulename text,
  parentid integer default 0,
  orders decimal(19,4) default 0,
  url text
);
create index if not exists ix_moduleinfo_parent on Rc_moduleinfo (parentid, orders);
