-- Stock categories of the stock overview: first level under 931, leaves under them.
insert into Class (Classid, ParentID, ClassName, RootID) values (931, 0, '库存分类', 0);
insert into Class (Classid, ParentID, ClassName, RootID) values (93101, 931, '服装', 0);
insert into Class (Classid, ParentID, ClassName, RootID) values (9310101, 93101, '上衣', 0);
insert into Class (Classid, ParentID, ClassName, RootID) values (9310102, 93101, '裤子', 0);
insert into Class (Classid, ParentID, ClassName, RootID) values (93102, 931, '配饰', 0);
insert into Class (Classid, ParentID, ClassName, RootID) values (9310201, 93102, '帽子', 0);
