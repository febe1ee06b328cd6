-- The customer list pages by CustomerID. Searches select by registration day,
-- shop and a spending figure: one index holds them all, so counting a search
-- reads the index alone. The tree selects by mark; the order window and the
-- rebuild find a customer by NickName and its orders by ix_trade_nick.
create index if not exists ix_customer_regtime on G_Customer_CustomerList (regtime, shopid, profittotal, projg);
create index if not exists ix_customer_nick on G_Customer_CustomerList (NickName);
create index if not exists ix_customer_stat on G_Customer_CustomerList (stat);
