-- The demo account set: its shop database is the demo shop database on this machine.
insert into shjia (name, username, msdataname, msdatauser, msdatapwd, ip, szshi, sign, pc, UserLastIP, logo2,
                   tel, homepage, Oicq, logins, flag)
values ('演示账套', 'admin', 'wdgj31', '', '', '同主服务器ip', '同主服务器ip', '账套数据库存在主服务器上/本地局域网登录',
        'http://127.0.0.1:80', 'http://127.0.0.1:80', '静态指定', 'http://127.0.0.1:80', 'http://127.0.0.1:80', '静态指定', 0, 1);
-- fixed server-address rows (the media and upload servers' are base addresses,
-- scheme included: the media windows put their paths behind them)
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1380, 0, '服务器地址', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1381, 1380, '媒体服务器', 'http://127.0.0.1', 'http://127.0.0.1');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1382, 1380, '数据服务器', '127.0.0.1', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1383, 1380, '上传服务器', 'http://127.0.0.1', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1384, 1380, 'WEB服务器', '127.0.0.1', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1385, 1380, 'WEB服务器2', '127.0.0.1', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1386, 1380, '典当服务器', '127.0.0.1', '');
-- buttons of the quick desktop launcher
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (989, 0, '网店后台', 'http://127.0.0.1/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (990, 0, '官方网站', 'http://127.0.0.1/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (991, 0, '论坛', 'http://127.0.0.1/bbs/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (992, 0, '公告', 'http://127.0.0.1/news/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (993, 0, '帮助', 'http://127.0.0.1/help/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (994, 0, '下载', 'http://127.0.0.1/download/', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (995, 0, '升级', 'http://127.0.0.1/update/', '');
-- settings rows
insert into shopsetup (ID, qqonline) values (1, 0);
insert into shopsetup (ID, siteurl, remai, newstitle1, sitekeywords, adm_post, yzm_skin, IIS, sitedescription, adm_address,
                       pei1, pei2, usertype1, usertype2, reg, updatetime)
values (8, 'http://127.0.0.1/', 'http://127.0.0.1/', 'editor/', 'http://127.0.0.1/', '关闭', 'http://127.0.0.1/', '80',
        '网店管理系统', '3.0', '8:30:00', '23:58:00', '关闭', '关闭', '', '2026-12-16 00:00:00');
insert into shopsetup (ID, sitekeywords, per_page_num, tree_num) values (9, '', 0, 0);
insert into shopsetup (ID, qqonline) values (13, 1);
-- the demo trade and project of the account set
insert into xiangmu (ztname, boss, hy, xmname, typename, id_key, f) values ('演示账套', 'admin', '电子商务', NULL, NULL, '2026121631200002', 0);
insert into xiangmu (ztname, boss, hy, xmname, typename, id_key, f) values ('演示账套', 'admin', '电子商务', '演示项目', '网店', '2026121631200003', 1);
insert into hangye (hyname, f, qx) values ('电子商务', 0, NULL);
insert into hangye (hyname, f, qx) values ('电子商务', 1, '订单管理');
insert into hangye (hyname, f, qx) values ('电子商务', 1, '库存管理');
insert into mbtable (mbname) values ('网店');
