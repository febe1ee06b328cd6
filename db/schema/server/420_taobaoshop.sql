-- The users' marketplace shop accounts: login name and password (shoppwd sealed
-- as "enc1:" + base64; a value without the prefix is a plain password).
create table if not exists taobaoshop (
  id integer primary key autoincrement,
  userid text, shoptype text, shopname text, shoppwd text
);
create index if not exists ix_taobaoshop_user on taobaoshop (userid, shoptype, shopname);
