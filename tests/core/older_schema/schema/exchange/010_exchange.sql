-- Exchange database of the outside express-printing tool: downloaded orders
-- (shou) and their lines (Item). The tool inserts the rows; the import marks
-- dr, the waybill upload writes the courier columns, the clear empties shou.
create table if not exists shou (
  id integer primary key autoincrement,
  dr integer default 0,
  [订单修改时间] text,
  [店铺ID] text,
  [物流订单号] text,
  [昵称] text,
  [姓名] text,
  [手机] text default '',
  [电话] text default '',
  [省] text default '',
  [城市] text default '',
  [区] text default '',
  [地址] text default '',
  [收货地址] text default '',
  [备注] text,
  [订单备注] text,
  [总金额] real default 0,
  [旗标] text default '',
  CK integer default 0,
  [是否打印] integer default 0,
  [快件类型] text,
  [快件号] text,
  [打印序号] integer,
  [打印批号] integer
);
create index if not exists ix_shou_pending on shou (dr, [订单修改时间], id);
create index if not exists ix_shou_no on shou ([物流订单号]);

create table if not exists Item (
  id integer primary key autoincrement,
  conno integer,
  [货品ID] text default '',
  [货号] text default '',
  [规格] text default '',
  [货品名称] text default '',
  [颜色] text default '',
  [尺码] text default '',
  [数量] real default 0,
  [图片] text default ''
);
create index if not exists ix_item_conno on Item (conno);
