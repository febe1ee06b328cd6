-- Pricing tools: categories of futures entries, two price formulas of the demo
-- administrator and one futures entry.
insert into Class (ParentID, ClassName, LinkUrl, Readme) values (1056, '直通车', '', '');
insert into Class (ParentID, ClassName, LinkUrl, Readme) values (1056, '钻石展位', '', '');
insert into Class (ParentID, ClassName, LinkUrl, Readme) values (1056, '淘宝客', '', '');
insert into Performance (ptype, userid, title, State, money1, month2, money2, title3, wjkd1, title7, wxwj1, title11, wxkd1, title15, shwj, title16, shkd, title17, lrwj, title18, lrkd,
                         money3, money4, wjkd2, wjkd3, wjkd4, wxwj2, wxwj3, wxwj4, wxkd2, wxkd3, wxkd4)
values ('价格计算公式表', 'admin', '普通商品公式', '进货价外包装', 5, '快递费', 8, '平台扣点', 5, '推广费', 2, '售后', 1, '破损', 1, '退货', 1, '固定利润', 5, '利润率', 10,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
insert into Performance (ptype, userid, title, State, money1, title3, wjkd1, title17, lrwj, title18, lrkd,
                         money2, money3, money4, wjkd2, wjkd3, wjkd4, wxwj1, wxwj2, wxwj3, wxwj4, wxkd1, wxkd2, wxkd3, wxkd4, shwj, shkd)
values ('价格计算公式表', 'admin', '活动商品公式', '包装', 3, '活动扣点', 8, '固定利润', 2, '利润率', 5,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
insert into Performance (ptype, title) values ('期货开仓', '直通车');
