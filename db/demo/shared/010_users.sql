-- The demo administrator: user "admin", password "admin888" (digest below). Unrestricted,
-- so the demo signs in on any computer (no binding to the first adapter address).
insert into buser (UserId, id_key, username, UserPassword, usertype, isboss, Rolename, bumen, departname, Status,
                   netok1, netok2, netok3, shopqx, pcnetid, Usersfz, UserQuestion, zhangtao, xiangmu, delf)
values ('admin', '2026121631200001', '演示管理员', '7FEF6171469E80D32C0559F88B377245', '系统用户', 1, '总裁', '老板', '公司', '无限制',
        '开通', '开通', '开通', '1,2,0', '0', '2026121631200001', 'no', '演示账套', '演示项目', 0);
insert into usertype (usertype, delf, f) values ('系统用户', 0, 0);
insert into Rc_departinfo (departid, departname) values (1, '销售部');
insert into Rc_departinfo (departid, departname) values (2, '发货部');
insert into Rc_departinfo (departid, departname) values (3, '售后部');
insert into Rc_RoleInfo (RoleID, RoleName) values (1, '总裁');
insert into Rc_RoleInfo (RoleID, RoleName) values (2, '经理');
insert into Rc_RoleInfo (RoleID, RoleName) values (3, '员工');
