-- Demo files of the cloud file list.
insert into cloud_tavorinq_com (id_key, ptype, title, pics, userid, addtime) values ('democf1', 'yccloudiis_mp3_tavorinq_com', '晨曲.mp3', 'cloud_tavorinq_com/mp3/chenqu.mp3', 'admin', '2026-12-05 10:00:00');
insert into cloud_tavorinq_com (id_key, ptype, title, pics, userid, addtime) values ('democf2', 'yccloudiis_mp3_tavorinq_com', '夜曲.mp3', 'http://127.0.0.1/cloud_tavorinq_com/mp3/yequ.mp3', 'admin', '2026-12-06 10:00:00');
