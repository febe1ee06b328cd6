-- Messages waiting for the administrator, and a periodic work reminder (every hour).
insert into brivelle_online (senduser, accptuser, message, addtime) values ('kefu01', 'admin', '老板，今天的退货单已经整理好了。', '2026-12-16 17:30:00');
insert into brivelle_online (senduser, accptuser, message, addtime) values ('kefu01', 'admin', '明天上午要不要补货？', '2026-12-16 17:31:00');
insert into worktx (txtime, h, m, sj, userid, pl, musicurl, isok) values ('-1:-1', '-1', '-1', '起来活动一下', 'admin', 3600, '/VodeUp/ring.mp3', '开');
