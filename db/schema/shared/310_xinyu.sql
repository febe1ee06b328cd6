-- Store orders of the older kind and every row the desks hang on them: heads and
-- their lines (ischild), shipping lists and their entries, return records and the
-- question heads; worktype tells the kind of a row.
create table if not exists xinyu (
  id_key text, pid_key text, ischild integer default 0, pid integer, worktype text, atype text, atype2 text,
  zhangtao text, xiangmu text, userid text, jiedanren text,
  delf integer default 0, del integer default 0, bak integer default 0, ghstk integer default 0, yesyear integer,
  addtime text default (datetime('now','localtime')), updatetime text,
  taobaodanhao text, shopscr text, pname text, kehurealname text, pcontent text, zip text, zippy text,
  kdname text, dotxt text, pbank2 text, thdh text, txt2 text, Purchase text, pro2 text, pro3 text,
  SC text, ptype text, tel text, email text,
  pinpai text, prodname text, Prodsx text, jss numeric default 0, pscr numeric default 0, Prodyf numeric default 0,
  price numeric default 0, pro1 text, txt1 text, iscg text, cgname text,
  okmoney integer default 0, pday integer default 0, fhok0 integer default 0, fhok integer default 0, s5 integer default 0,
  xf integer default 0, bh integer default 0, fhdate text, fhtime text, fhdating text, Delivery text, fh text,
  moneyuser text, rumoney numeric default 0, txt5 text, iskddh text, iskddh_hh text, istel_hh text,
  taobaofh integer default 0, timing text, cgtype text,
  js_wd text default '未到款', js_sd numeric default 0, js_jj numeric default 0, js_fc numeric default 0,
  js_js1 numeric default 0, js_js2 numeric default 0,
  p12 text, p13 text, p21 text, p23 text, p31 text, p32 text, q1 text, q2 text, q3 text, zf text, biao text,
  fkuser text, more integer default 0, more1 integer default 0, gm integer default 0, bfkd text, cfkd text
);
