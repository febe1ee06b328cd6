-- Stock bookings of the server's bills. A bill lives in the server database, its
-- stock and movement log here; no transaction spans the two, so the shop side of
-- a booking is recorded here, keyed by the bill, in the transaction that writes
-- it, and `done` turns 1 once the server holds the bill's mark. A row left at 0
-- is finished (or undone) when the bill or the program opens again.
-- act 'confirm': warehouse confirmation (from the kind `fromkind` to `tokind`);
-- act 'submit': the log rows of a bill stored by "提交".
create table if not exists kc_booking (
  TradeID integer not null,
  act text not null,
  fromkind text,
  tokind text,
  fhren text,
  done integer not null default 0,
  primary key (TradeID, act)
);
create index if not exists ix_kc_booking_open on kc_booking (done);
-- The lines a confirmation booked: the quantity each bill line received, the
-- stock change it made (signed) and its log row.
create table if not exists kc_booking_line (
  id integer primary key autoincrement,
  TradeID integer not null,
  RecID integer,
  SpecID integer,
  qty integer,
  kcchange integer,
  logid integer
);
create index if not exists ix_kc_booking_line_bill on kc_booking_line (TradeID);
