-- Record lists: rows of each kind the seven record-list windows list, and plans
-- of the demo administrator for the plan lists window.
insert into Performance (ptype, title, State, month2, shijian, title2, title3) values ('work-chongwushop-szjh', '临街铺面', '按月', '1号', '2026-03-01', '张先生', '3000');
insert into Performance (ptype, title, State, title2) values ('2026收租记录', '仓库二楼', '按季', '李女士');
insert into Performance (ptype, title, State, title2, title3) values ('work-chongwushop-zcfz', '货车贷款', '负债', '银行', '86000');
insert into Performance (ptype, title, title6, title7, title8, lj, zhangtao) values ('存储设置小类', '预支款', 'qz', '2026-03-01', '现金', '预支款账户', 'morrigen');
insert into Performance (ptype, title, title6, title7, title8, lj, zhangtao) values ('存储设置小类', '招商银行', '无数据', '2026-03-02', '银行卡', '招行卡', 'morrigen');
insert into Performance (ptype, title2, lj, id_key, pname, money, dj) values ('work-chongwushop-gztz', '三月货款', '货款', '2026030101', '店铺回款', 12000, 12000);
insert into Performance (ptype, title5, title2, lj, id_key, pname, title3, money, money1) values ('work-chongwushop-shxf', '2026-03-02', '快递费', '物流', '2026030201', '月结', '顺丰', 860, 860);
insert into Performance (ptype, id_key, title, title2, pname, dj, money3, money) values ('人生账户', '2026家庭账户', '进行中', '家庭', '日常开销', 5000, 1200, 3800);
insert into Performance (ptype, title2, title4, money1, money3, money) values ('个人主页记帐', '午餐', '现金', 0, 35, 35);
insert into Performance (ptype, userid, title5, id_key, pname, money, money1, lj, orders) values ('work-chongwushop-meitian', 'admin', '09:00', '盘点库存', '仓库', 0, 0, '日常', 1);
insert into Performance (ptype, userid, title5, id_key, pname, money, money1, lj, orders) values ('work-chongwushop-myjh', 'admin', '2026-03-15', '货车还款', '第12期', 3500, 42000, '还款', 1);
insert into Performance (ptype, userid, title5, id_key, pname, money, money1, lj, orders) values ('work-chongwushop-meinian', 'admin', '2026', '开第二家店', '选址', 0, 80000, '发展', 1);
insert into Performance (ptype, userid, title5, id_key, pname, money, money1, lj, orders) values ('work-chongwushop-rsjh', 'admin', '2026-06', '家庭旅行', '暑假', 8000, 0, '家庭', 1);
insert into Performance (ptype, userid, title5, id_key, pname, money, money1, lj, orders) values ('work-chongwushop-szjh', 'admin', '每月1号', '临街铺面', '押一付三', 3000, 36000, '收租', 1);
