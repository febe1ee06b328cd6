create table if not exists xinyu (
  id_key text, pid_key text, ischild integer, pid integer, worktype text, atype text, atype2 text,
  zhangtao text, xiangmu text, userid text, jiedanren text, delf integer default 0, del integer,
  bak integer, ghstk integer, yesyear integer, addtime text default (datetime('now','localtime')),
  updatetime text,
  taobaodanhao text, shopscr text, pname text, kehurealname text, pcontent text, zip text, zippy text,
  kdname text, dotxt text, pbank2 text, thdh text, txt2 text, Purchase text, pro2 text, pro3 text,
  SC text, ptype text, tel text, email text,
  pinpai text, prodname text, Prodsx text, jss numeric, pscr numeric, Prodyf numeric, price numeric,
  pro1 text, txt1 text, iscg text, cgname text,
  okmoney integer, pday integer, fhok0 integer, fhok integer, s5 integer, xf integer, bh integer,
  fhdate text, fhtime text, fhdating text, Delivery text, fh text, moneyuser text, rumoney numeric,
  txt5 text, iskddh text, iskddh_hh text, istel_hh text, taobaofh integer, timing text, cgtype text,
  js_wd text, js_sd numeric, js_jj numeric, js_fc numeric, js_js1 numeric, js_js2 numeric,
  p12 text, p13 text, p21 text, p23 text, p31 text, p32 text, q1 text, q2 text, q3 text, zf text,
  biao text, fkuser text, more integer, more1 integer, gm integer, bfkd text, cfkd text
);
