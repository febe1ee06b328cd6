-- Module record list: a module tree (top rows and their modules) and records of two kinds.
insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (1, '销售记录', 0, 1, '');
insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (2, '客户资料', 0, 2, '');
insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (11, '本月销售', 1, 1, 'w.asp?wt=sells');
insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (12, '年度汇总', 1, 2, 'w.asp?wt=sellsyear');
insert into Rc_moduleinfo (moduleid, modulename, parentid, orders, url) values (21, '客户档案', 2, 1, 'custfile');
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录1', 'admin', datetime('now','localtime','-6 days'));
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录2', 'admin', datetime('now','localtime','-5 days'));
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录3', 'admin', datetime('now','localtime','-4 days'));
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录4', 'admin', datetime('now','localtime','-3 days'));
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录5', 'admin', datetime('now','localtime','-2 days'));
insert into Performance (ptype, title, userid, addtime) values ('sells', '销售记录6', 'admin', datetime('now','localtime','-1 days'));
insert into Performance (ptype, title, userid, addtime) values ('custfile', '客户档案1', 'admin', datetime('now','localtime','-3 days'));
insert into Performance (ptype, title, userid, addtime) values ('custfile', '客户档案2', 'admin', datetime('now','localtime','-2 days'));
insert into Performance (ptype, title, userid, addtime) values ('custfile', '客户档案3', 'admin', datetime('now','localtime','-1 days'));
-- Marks of the customer list's tree.
insert into usertype (usertype, delf, f) values ('全部', 0, 2);
insert into usertype (usertype, delf, f) values ('已搜索', 0, 2);
insert into usertype (usertype, delf, f) values ('已短信', 0, 2);
insert into usertype (usertype, delf, f) values ('待电话', 0, 2);
insert into usertype (usertype, delf, f) values ('已更新', 0, 2);
insert into usertype (usertype, delf, f) values ('无人接', 0, 2);
