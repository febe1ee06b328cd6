// Shop tables the exchange code works on, as the shop schema defines them
// ("create ... if not exists", so they are harmless where the schema already
// has them). Plain C++ without the test framework: the benchmark uses it too.
#pragma once
#include "platform/ado/ado.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QString>

namespace exchange_fixture {

// The text is cut at every semicolon, so no default value or other literal in it may contain one.
// A table must come before its indexes, because the statements run in the order written. Keep
// "create table" in lower case at the start of a statement, as createShopTables looks for exactly
// that to add the collation. Columns without a default, such as tel, sndto or kc, are null when an
// insert leaves them out, while remark, PostID and the address columns from Province to adr are
// then empty text. SpecCode is real in G_Cfg_SpecList but text in G_Goods_GoodsSpec, so the same
// code can read 58.0 in one and 58 as part of the other.
inline const char* shopTables =
    "create table if not exists kd ( id integer primary key, ptype integer default 1, isdo text default '否', kd text default '|', shopid text default '0', n real default 0, nr text default '', kdname text, LogisticID integer default 0, okkd1 text default '', okkd2 text default '', okkd3 text default '', kd1 text default '', kd2 text default '', kd3 text default '', ems text default '', ems2 text default '', ems3 text default '', ismax integer default 0, isems integer default 0, isly integer default 1 );\n"
    "create index if not exists ix_kd_ptype on kd (ptype, id);\n"
    "create table if not exists G_Cfg_LogisticList ( LogisticID integer primary key, Name text, bAutoSendType integer default 0 );\n"
    "create table if not exists G_Cfg_ShopList ( ShopID integer primary key, ShopName text );\n"
    "create table if not exists G_Trade_TradeList ( TradeID integer primary key, TradeNO text, TradeNO2 text, TradeNick text, TradeStatus integer default 0, TradeType text default '零售业务', RegTime text default (datetime('now','localtime')), ptype text default '', ptypescr text, issd text default '', thh text default '', thhmesssage text default '', remark text default '', customerremark text default '', shopid integer default 0, LogisticID integer default 0, PostID text default '', PrintExpress integer default 0, printpos integer default 0, sndto text, tel text, Province text default '', City text default '', Town text default '', adr text default '', zip text, CustomerID integer default 0, chargetype text default '担保交易', accountid integer default 1013, WareHouseID integer default 1002, ispeihuo integer default 0, id_pid text, bstockout integer default 0, fahuo1 text default '', fahuodate text, predate text default '1900-01-01', alltotal real default 0, proths text, thdh text );\n"
    "create index if not exists ix_trade_status on G_Trade_TradeList (TradeStatus, RegTime);\n"
    "create index if not exists ix_trade_shop on G_Trade_TradeList (shopid);\n"
    "create index if not exists ix_trade_logistic on G_Trade_TradeList (LogisticID);\n"
    "create index if not exists ix_trade_nick on G_Trade_TradeList (TradeNick);\n"
    "create index if not exists ix_trade_no2 on G_Trade_TradeList (TradeNO2);\n"
    "create index if not exists ix_trade_pid on G_Trade_TradeList (ispeihuo);\n"
    "create table if not exists G_Trade_GoodsList ( RecID integer primary key autoincrement, TradeID integer, GoodsID integer, SpecID integer, SellCount real default 0, SellPrice real default 0, remark text );\n"
    "create index if not exists ix_tradegoods_trade on G_Trade_GoodsList (TradeID);\n"
    "create table if not exists G_Goods_GoodsList ( GoodsID integer primary key, GoodsNO text, GoodsName text, PyCode text, CommisionPara integer default 0, bMultiSpec integer default 0, bNegativeStock integer default 0, NewTime text, ths integer default 0, t_zl integer default 0, t_fch integer default 0, t_sc integer default 0, t_ys integer default 0, t_cm integer default 0, t_qh integer default 0, t_bhs integer default 0, t_qt integer default 0 );\n"
    "create index if not exists ix_goods_no on G_Goods_GoodsList (GoodsNO);\n"
    "create index if not exists ix_goods_name on G_Goods_GoodsList (GoodsName);\n"
    "create table if not exists G_Goods_GoodsSpec ( SpecID integer primary key, GoodsID integer, SpecCode text, SpecName text, kc real, jhkc real );\n"
    "create index if not exists ix_goodsspec_goods on G_Goods_GoodsSpec (GoodsID, SpecCode);\n"
    "create table if not exists G_Goods_Pic ( PicID integer primary key autoincrement, GoodsID integer, SpecID integer, PicIndex text, PicName text );\n"
    "create index if not exists ix_goodspic_goods on G_Goods_Pic (GoodsID, SpecID);\n"
    "create table if not exists G_Cfg_SpecList ( id integer primary key autoincrement, SpecType integer, SpecName text, SpecCode real, OrderPos integer );\n"
    "create index if not exists ix_speclist_name on G_Cfg_SpecList (SpecType, SpecName);\n"
    "create index if not exists ix_speclist_pos on G_Cfg_SpecList (OrderPos);\n"
    "create table if not exists G_Customer_CustomerList ( CustomerID integer primary key, tel text, CustomerName text, NickName text, Province text, City text, Town text, adr text );\n";

// Runs the statements straight on the store (no dialect translation needed).
inline void createShopTables(ado::Connection& shop) {
    // The connection must already be open, as the query works directly on its database handle.
    // Calling this again on a store that has lost a table adds just that table and its indexes;
    // tables still present keep their rows, columns and collation.
    QSqlQuery q(shop.db());
    // Qt's SQLite driver runs one statement per exec, hence the split. The text is read as UTF-8
    // because some defaults are Chinese, such as 否 for isdo.
    for (const QString& st : QString::fromUtf8(shopTables).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Every piece after the first begins with the line break that followed the semicolon.
        // Untrimmed, it would fail the startsWith test below and its table would compare text with
        // regard to case.
        QString s = st.trimmed();
        // What follows the last semicolon is a lone line break, which SkipEmptyParts keeps because
        // it is not empty until trimmed.
        if (s.isEmpty()) continue;
        // text compares without regard to case, as the schema loader makes it
        static const QRegularExpression text(QStringLiteral(R"(\btext\b(?!\s+collate))"), QRegularExpression::CaseInsensitiveOption);
        // For example "GoodsNO text" becomes "GoodsNO text collate nocase", so ab1 and AB1 are
        // equal in comparisons. SQLite folds only the ASCII letters this way. The pattern takes
        // text as a whole word and passes over a column that already names a collation. Index
        // statements need no change, since an index takes the collation of its column.
        if (s.startsWith(QLatin1String("create table"))) s.replace(text, QStringLiteral("text collate nocase"));
        // The first failure ends the run, with the statement added to the driver's message to show
        // which one it was. No transaction is opened here, so the tables made before it stay.
        if (!q.exec(s)) throw ado::Error(q.lastError().text() + QStringLiteral("\n") + s);
    }
}

} // namespace exchange_fixture
