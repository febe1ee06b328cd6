-- The order console's lists run in RegTime order (nodes 10 and 12 by shipping
-- date) and their day conditions run as ranges on these columns. Neither holds
-- TradeStatus: a routing pass moves many orders between states.
create index if not exists ix_trade_regtime on G_Trade_TradeList (RegTime);
create index if not exists ix_trade_fahuo on G_Trade_TradeList (fahuodate);
-- The console's tree counts group every order by the columns their conditions
-- test: read from this index, a fifth of the table's width, instead of the table.
-- TradeStatus comes last, so an order moved between states keeps its place among
-- orders of its key order (a routing pass writes the index in sequence).
create index if not exists ix_trade_counts on G_Trade_TradeList (ptype, issd, thh, PostID, remark, customerremark, TradeStatus);
