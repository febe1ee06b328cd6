-- Entries of the demo question head 37007: one open, one done.
insert into news (id_key, pid_key, NewsTitle, NewsContain, online, Source, Publisher, zhangtao, xiangmu, addtime)
values ('37101', '37007', '连衣裙红色M码色差较大', '连衣裙红色M码色差较大，请厂家确认批次。', 6, '未完成', '问题', '演示账套', '演示项目', '2026-12-16 11:05:00'),
       ('37102', '37007', '上周少发两件已补', '上周少发两件已补。', 6, '完成', '问题', '演示账套', '演示项目', '2026-12-16 11:10:00');
