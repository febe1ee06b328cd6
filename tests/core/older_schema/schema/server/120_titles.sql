-- Keyword scores of the title workshop: the cube and trend-index measures typed
-- for a keyword and the ratios derived from them (shared by all users).
create table if not exists zhaoci (
  id integer primary key autoincrement,
  gjc text, mfsszs real, mfcjzs real, mfzhl real, mfdjl real, zssszs real, zscjzs real,
  zszhl real, pm text, zhbi real, ssbi real, chjiabi real
);
