-- The video categories of "我的视频" (children of 993, one with a second level)
-- and videos filed under the first level (the site's fixed key "veidos_" + the site name).
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (99301, 993, '产品展示', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (99302, 993, '使用教程', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (9930201, 99302, '入门篇', '', '');
insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_127.0.0.1', '产品展示', '新款外套.mp4', 'demo/coat.mp4', '15M', '2026-12-05 10:00:00');
insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_127.0.0.1', '产品展示', '春季新品.mp4', 'demo/spring.mp4', '22M', '2026-12-06 10:00:00');
insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_127.0.0.1', '使用教程', '退换货说明.mp4', 'demo/returns.mp4', '8M', '2026-12-07 10:00:00');
