-- The order console's lists run in RegTime order (nodes 10 and 12 by shipping
-- date) and their day conditions run as ranges on these columns. Neither holds
-- TradeStatus: a routing pass moves many orders between states.
create index if not exists ix_trade_regtime on G_Trade_TradeList (RegTime);
create index if not exists ix_trade_fahuo on G_Trade_TradeList (fahuodate);
