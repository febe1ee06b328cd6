-- The server media console: its categories (children of 1073), the order switch
-- of the favourite videos (949) and av entries in the categories, some of them
-- favourites and pinned.
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (1073, 0, 'av分类', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (107301, 1073, '音乐现场', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (107302, 1073, '电影片段', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (107303, 1073, '教程', '', '');
insert into Class (Classid, ParentID, ClassName, LinkUrl, Readme) values (949, 0, '收藏视频排序', '关闭', '');
insert into Performance (id_key, pid_key, pname, pics, State, addtime, title9, title19) values ('av_127.0.0.1', '音乐现场', '现场演出.mp4', 'demo/live.mp4', '20M', '2026-12-10 10:00:00', '加入收藏夹', '置顶');
insert into Performance (id_key, pid_key, pname, pics, State, addtime, title9) values ('av_127.0.0.1', '音乐现场', '现场彩排.MOV', 'demo/rehearsal.mov', '18M', '2026-12-11 10:00:00', '加入收藏夹');
insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('av_127.0.0.1', '电影片段', '片段一.mp4', 'demo/clip1.mp4', '9M', '2026-12-12 10:00:00');
insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('av_127.0.0.1', '教程', '入门歌曲.mp3', 'demo/lesson.mp3', '3M', '2026-12-13 10:00:00');
