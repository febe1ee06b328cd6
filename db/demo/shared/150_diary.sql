-- Diary entries of this year, on January 1st and 2nd (the second flagged for the daily reminder).
insert into Performance (ptype, title, pcontent, tflag, addtime) values ('日记管理', '日记：1月1日 嘉兴', '日记:' + char(13) + char(10) + '整理了本周的订单。', 0,
  dateadd(day, 1 - datepart(day, getdate()), dateadd(month, 1 - datepart(month, getdate()), getdate())));
insert into Performance (ptype, title, pcontent, tflag, addtime) values ('日记管理', '日记：1月2日 嘉兴', '日记:' + char(13) + char(10) + '记得续费服务器。', 1,
  dateadd(day, 2 - datepart(day, getdate()), dateadd(month, 1 - datepart(month, getdate()), getdate())));
