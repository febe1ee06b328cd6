-- The video data source (1402), its play sources (children of 1387) and the
-- fixed-key videos of the video library.
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1387, 1380, '播放源', '127.0.0.1', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1402, 1380, '视频数据源', '127.0.0.1', '');
insert into Performance (id_key, pname, pics, State, addtime) values ('av_127.0.0.1', '演示视频一.mp4', 'demo/av1.mp4', '10M', '2026-12-08 10:00:00');
insert into Performance (id_key, pname, pics, State, addtime) values ('av_127.0.0.1', '演示视频二.mp4', 'demo/av2.mp4', '12M', '2026-12-09 10:00:00');
