-- Program paths of the demo administrator for the main window's 软件 menu.
insert into softworker (userid, worktype, pname) values ('admin', 'ps10086', '/usr/bin/gimp');
insert into softworker (userid, worktype, pname) values ('admin', '播放器10086', '/usr/bin/vlc');
