-- A company task the demo administrator gave himself and completed, and his work
-- reports: a daily and a monthly report submitted for review, one approved.
insert into Performance (id_key, ptype, pname, State, shijian, lj, enddate, xiangmu, zhangtao, month2, pcontent2, userid, addtime)
values ('2026121500000001', '公司任务发布', '整理十二月库存', '完成', 'admin', 'admin', '2026-12-15', '演示项目', '演示账套',
        '2026-12-15', '按时完成:工作任务', 'admin', '2026-12-10 09:00:00');
insert into Performance (id_key, userid, ok, dateflag, pcontent, pics, context, tflag, Credit, addtime)
values ('2026121500000002', 'admin', 189576, '2026/12/15', '盘点仓库，发出订单二十笔', '盘点仓库', '按计划完成', 1, 0, '2026-12-15 18:00:00');
insert into Performance (id_key, userid, ok, dateflag, pcontent, pics, context, tflag, Credit, addtime)
values ('2026120100000003', 'admin', 189573, '2026/12/1', '十二月计划', '上新二十款', '', 1, 0, '2026-12-01 09:30:00');
insert into Performance (id_key, userid, ok, dateflag, pcontent, pics, tflag, Credit, addtime)
values ('2026110100000004', 'admin', 189573, '2026/11/1', '十一月工作', '双十一备货', 1, 1, '2026-11-01 09:30:00');
