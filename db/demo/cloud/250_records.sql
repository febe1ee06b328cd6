-- Record lists: two activity sign-up records of the demo administrator and the
-- price formula of the first (its pid is the record's id).
insert into Performance (ptype, userid, title, State, month2, shijian, title2, title3, title4, title5, title6, title7, title8, title9, title10, title11, title12, title13, title14, lj)
values ('活动报名要求表', 'admin', '聚划算春季特卖', '4.8', '4.9', '月销 1200', '好评 98%', '79', '包邮', '2026-03-01', '是', '3月8日-3月15日', 'https://example.com/signup', 'https://example.com/show', '2', '89/79', '300', '48小时', '99', '促销活动');
insert into Performance (ptype, userid, title, State, shijian, title3, title4, title7, title8)
values ('活动报名要求表', 'admin', '天天特价', '4.7', '月销 300', '39', '包邮', '4月1日-4月3日', 'https://example.com/daily');
insert into Performance (ptype, userid, pid, title, money1, money2, wjkd1, lrwj, lrkd)
select '价格计算公式表', 'admin', id, title + ' 价格计算公式', 30, 5, 5, 10, 10 from Performance where ptype='活动报名要求表' and title='聚划算春季特卖';
