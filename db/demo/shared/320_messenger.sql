-- The messenger's demo: a second user (kefu01, password kefu888) and friend links
-- both ways, an open tip of the administrator and an open company task of kefu01.
insert into buser (UserId, id_key, username, UserPassword, usertype, isboss, Rolename, bumen, departname, Status,
                   netok1, netok2, netok3, shopqx, pcnetid, Usersfz, UserQuestion, zhangtao, xiangmu, delf)
values ('kefu01', '2026121632000001', '客服小王', '3636BAE5B7360EEF83C559918549B18A', '系统用户', 0, '员工', '售后部', '公司', '无限制',
        '开通', '', '', '1,2', '0', '2026121632000001', 'no', '演示账套', '演示项目', 0);
insert into buser (id_key, pid_key, UserId, usertype, pid_userid)
values ('2026121632000002', '2026121632000001', 'kefu01', '我的好友', 'admin');
insert into buser (id_key, pid_key, UserId, usertype, pid_userid)
values ('2026121632000003', '2026121631200001', 'admin', '我的好友', 'kefu01');
insert into Performance (id_key, userid, ok, money, dateflag, pics, tflag, Credit, addtime)
values ('2026121632000004', 'admin', 10001, 0, '2026/12/16', '给老客户寄新品目录', 1, 0, '2026-12-16 09:00:00');
insert into Performance (id_key, ptype, pname, State, lj, enddate, xiangmu, zhangtao, month2, addtime)
values ('2026121632000005', '公司任务发布', '核对本周退货单', '否', 'kefu01', '2026-12-20', '演示项目', '演示账套',
        '等待完成', '2026-12-16 10:00:00');
