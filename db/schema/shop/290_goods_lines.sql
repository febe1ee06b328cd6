-- Order and bill lines: the not-arrived and received quantities of stock bill
-- lines, and the outside ERP's shipped flag (0 = not yet shipped; no window sets it).
alter table G_Trade_GoodsList add column nocgcount integer;
alter table G_Trade_GoodsList add column rkcount integer;
alter table G_Trade_GoodsList add column fhflag integer default 0;
