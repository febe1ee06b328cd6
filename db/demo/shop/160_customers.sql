-- Customer list demo: the 100 customers of the order demo registered over the last
-- 50 days, with grades, last trades, statistics from their orders and marks.
update G_Customer_CustomerList set regtime=datetime('now','localtime','-' || ((100-CustomerID)/2) || ' days'),
  lasttradedate=datetime('now','localtime','-' || ((100-CustomerID)/3) || ' days'),
  ptype=case when CustomerID % 2 = 1 then 'VIP' else '普通' end;
update G_Customer_CustomerList set
  tradecount=(select count(*) from G_Trade_TradeList t where t.TradeNick=G_Customer_CustomerList.NickName),
  profittotal=(select isnull(sum(t.alltotal),0) from G_Trade_TradeList t where t.TradeNick=G_Customer_CustomerList.NickName),
  projg=isnull((select max(t.alltotal) from G_Trade_TradeList t where t.TradeNick=G_Customer_CustomerList.NickName),0),
  shopid=(select case when count(*)=0 then 0 when min(t.shopid)=max(t.shopid) then min(t.shopid) else -1 end
          from G_Trade_TradeList t where t.TradeNick=G_Customer_CustomerList.NickName);
update G_Customer_CustomerList set stat='待电话', stat2='待电话', stat3='待电话' where CustomerID % 5 = 1;
update G_Customer_CustomerList set stat='已短信', stat2='已短信', stat3='已短信' where CustomerID % 5 = 2;
update G_Customer_CustomerList set stat2='已搜索' where CustomerID % 5 = 3;
update G_Customer_CustomerList set stat3='已更新' where CustomerID % 5 = 4;
update G_Customer_CustomerList set stat='无人接' where CustomerID % 10 = 5;
