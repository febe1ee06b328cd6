-- A work reminder of the demo administrator: every day at 9:00.
insert into worktx (txtime, h, m, sj, userid, pl, musicurl, isok) values ('9:00', '9', '00', '查看今日订单', 'admin', 0, '/VodeUp/ring.mp3', '开');
