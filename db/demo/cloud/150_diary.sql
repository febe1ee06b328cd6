-- The cloud notebook's categories, a few articles of the demo administrator.
insert into Class (Classid, ParentID, ClassName) values (1422, 0, '云存储分类');
insert into Class (ParentID, ClassName) values (1422, '信息存储');
insert into Class (ParentID, ClassName) values (1422, '学习笔记');
insert into article_tavorinq_com (ptype, userid, title, title1, pcontent, local_classname) values
  ('文化总结', 'admin', '读书的方法', '先通读一遍，再精读重点章节。', '先通读一遍，再精读重点章节。', null),
  ('投资经验', 'admin', '分散投资', '不要把鸡蛋放在同一个篮子里。', '不要把鸡蛋放在同一个篮子里。', null),
  ('tavorinq_云存储', 'admin', '网站备份', '每周日晚上备份一次数据库。', '每周日晚上备份一次数据库。', '信息存储'),
  ('tavorinq_云存储', 'admin', 'Qt 布局', '布局决定窗口的最小尺寸。', '布局决定窗口的最小尺寸。', '学习笔记');
