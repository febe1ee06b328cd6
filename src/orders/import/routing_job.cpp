#include "orders/import/routing_job.h"
#include "orders/import/routing_rules.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/sql.h"
#include "core/ui/pause.h"
#include "platform/ado/each_row.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace routing {

void Pass::stepPause() const {
    if (pause) pause();
    else ui::pause(1000);
}

namespace {

// ---- statement pieces; every value goes through sql::quote / likeContains ----

QString like(const QString& col, const QString& x) { return col + QStringLiteral(" like ") + sql::likeContains(x); }
QString notLike(const QString& col, const QString& x) { return col + QStringLiteral(" not like ") + sql::likeContains(x); }
QString remarksContain(const QString& x) {
    return QLatin1Char('(') + like(QStringLiteral("remark"), x) + QStringLiteral(" or ") + like(QStringLiteral("customerremark"), x) + QLatin1Char(')');
}
QString remarksLack(const QString& x) {
    return QLatin1Char('(') + notLike(QStringLiteral("remark"), x) + QStringLiteral(" and ") +
           notLike(QStringLiteral("customerremark"), x) + QLatin1Char(')');
}
const QString& notVoid() {
    static const QString s = notLike(QStringLiteral("ptype"), QStringLiteral("废")) + QStringLiteral(" and ") +
                             notLike(QStringLiteral("issd"), QStringLiteral("废"));
    return s;
}
// Not void and no waybill yet.
const QString& routable() {
    static const QString s = notVoid() + QStringLiteral(" and (isnull(PostID,'')='' or ") +
                             like(QStringLiteral("PostID"), QStringLiteral("问题单")) + QStringLiteral(")");
    return s;
}
// Neither remark asks to keep the courier.
const QString& noKeepText() {
    static const QString s = remarksLack(QStringLiteral("更改面单")) + QStringLiteral(" and ") + remarksLack(QStringLiteral("售后换货"));
    return s;
}
const QString kHasRemark = QStringLiteral("(isnull(remark,'')<>'' or isnull(customerremark,'')<>'')");
const QString kNoRemark = QStringLiteral("isnull(remark,'')='' and isnull(customerremark,'')=''");
const QString kOrders = QStringLiteral("update G_Trade_TradeList set ");

// An indexed column in a test over the new orders, written as Pass::reach asks.
QString col(const Pass& p, const char* name) {
    return p.reach == Pass::Reach::Table ? QLatin1Char('+') + QLatin1String(name) : QString::fromLatin1(name);
}

// Id lists for "in (...)", a bounded number a statement, bound as values: the
// statement text is the same for every full chunk, so it compiles once.
constexpr int kChunk = 900;
template <class F>
void inChunks(const std::vector<qint64>& ids, F f) {
    for (size_t i = 0; i < ids.size(); i += kChunk) {
        QString marks;
        QVariantList values;
        size_t end = qMin(ids.size(), i + kChunk);
        for (size_t k = i; k < end; ++k) {
            marks += k > i ? QStringLiteral(",?") : QStringLiteral("?");
            values << ids[k];
        }
        f(marks, values);
    }
}

QString ruleName(int id) { return QStringLiteral("规则%1").arg(id); }

// ---- automatic voids ----

QString anyOf(const QStringList& parts);

struct VoidRule {
    int rule;
    const char* listColumn;
    QString logLine;
    // The condition for one list entry (empty: skip the entry), its issd and note.
    std::function<QString(const QString& entry, QString& issd, QString& note)> build;
    // Entries that an index finds (buyer nicks) run one statement each, the
    // condition's one "?" bound to the trimmed entry, so the statement compiles
    // once; the others, which each need a pass over the new orders, share one.
    bool perEntry = false;
};

// Entry by entry, in list order, each entry voids the new orders it matches, so
// an order takes the note of the first entry that matches it. One statement whose
// CASE tests the entries in list order does the same.
void runVoid(Pass& p, const VoidRule& v) {
    p.logLine(v.logLine);
    p.stepPause();
    QString isdo = ruleText(p.shop, v.rule, "isdo");
    QString kd = ruleText(p.shop, v.rule, "kd");
    if (!isOn(isdo) || kd == QLatin1String("|")) return;
    QString list = ruleText(p.shop, v.rule, v.listColumn);
    QString shops = shopIds(ruleText(p.shop, v.rule, "shopid"), ruleName(v.rule));
    const QString stamp = QStringLiteral("  操作时间：") + core::nowStamp();
    QStringList conds, notes, issds;
    QVariantList entries;
    for (const QString& entry : words(list)) {
        QString issd, note;
        QString cond = v.build(entry, issd, note);
        if (cond.isEmpty()) continue;
        conds << QLatin1Char('(') + cond + QLatin1Char(')');
        if (v.perEntry) {
            notes << QStringLiteral("\r\n") + note + stamp;
            issds << issd;
            entries << entry.trimmed();
        } else {
            notes << sql::quote(QStringLiteral("\r\n") + note + stamp);
            issds << sql::quote(issd);
        }
    }
    const QString voidType = QStringLiteral(", TradeStatus=0, ptype=") + sql::quote(QStringLiteral("批量取消订单并作废订单"));
    const QString inShops = QStringLiteral(" and ") + col(p, "shopid") + QStringLiteral(" in (") + shops + QLatin1Char(')');
    const QString fresh = QStringLiteral(" where ") + col(p, "TradeStatus") + QStringLiteral("=2 and ");
    auto run = [&](qsizetype from, qsizetype n) {
        QString note = notes[from], issd = issds[from], where = conds[from];
        if (n > 1) {
            note = QStringLiteral("(case");
            issd = QStringLiteral("(case");
            for (qsizetype i = from; i < from + n; ++i) {
                note += QStringLiteral(" when ") + conds[i] + QStringLiteral(" then ") + notes[i];
                issd += QStringLiteral(" when ") + conds[i] + QStringLiteral(" then ") + issds[i];
            }
            note += QStringLiteral(" end)");
            issd += QStringLiteral(" end)");
            where = anyOf(conds.mid(from, n));
        }
        p.shop.Execute(kOrders + QStringLiteral("remark=isnull(remark,'')+") + note + voidType + QStringLiteral(", issd=") + issd +
                       fresh + where + inShops);
    };
    ado::Transaction tx(p.shop);
    if (v.perEntry) {
        // the note and the reason bound as well (converted, so "+" joins texts on either back end)
        for (qsizetype i = 0; i < conds.size(); ++i)
            p.shop.Execute(kOrders + QStringLiteral("remark=isnull(remark,'')+convert(nvarchar(max), ?)") + voidType +
                               QStringLiteral(", issd=?") + fresh + conds[i] + inShops,
                           {notes[i], issds[i], entries[i]});
    } else {
        for (qsizetype i = 0; i < conds.size(); i += 50) run(i, qMin<qsizetype>(50, conds.size() - i));
    }
    tx.commit();
}

QString amountCondition(int rule, const QString& entry, const char* op) {
    // the typed amount, exact, is what the totals are compared with
    const std::optional<core::Amount> amount = core::Amount::parse(entry);
    if (!amount) throw ado::Error(ruleName(rule) + QStringLiteral(" 的金额不是数字：") + entry);
    return QStringLiteral("alltotal") + QLatin1String(op) + amount->toPlain() + QStringLiteral(" and ") + notVoid();
}

// ---- courier assignment: area lists of the express rule rows ----

bool listCounts(const QString& list) { return list.size() > 2; }

QStringList areaElements(QString list) {
    list.remove(QStringLiteral("||"));
    QStringList out;
    for (const QString& e : list.split(QLatin1Char('|')))
        if (!e.isEmpty()) out << e;
    return out;
}

QString anyOf(const QStringList& parts) {
    if (parts.isEmpty()) return {};
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString provinceList(const QString& list) {
    QStringList parts;
    for (const QString& e : areaElements(list)) parts << like(QStringLiteral("Province"), e);
    return anyOf(parts);
}

// Elements "province-part-part": Province holds the head, the address column every part.
QString pairList(const QString& list, const QString& column) {
    QStringList parts;
    for (const QString& e : areaElements(list)) {
        QStringList bits = e.split(QLatin1Char('-'));
        QStringList tests;
        if (!bits[0].isEmpty()) tests << like(QStringLiteral("Province"), bits[0]);
        for (int i = 1; i < bits.size(); ++i)
            if (!bits[i].isEmpty()) tests << like(column, bits[i]);
        if (!tests.isEmpty()) parts << QLatin1Char('(') + tests.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return anyOf(parts);
}

struct ExpressRow {
    int id = 0;
    int logisticId = 0;
    QString kd, shopid, nr, kdname;
    std::array<QString, 3> okkd, kd123, ems;
    int ismax = 0, isems = 0, isly = 1;
};

const std::array<QString, 3> kAddressColumns = {QStringLiteral("City"), QStringLiteral("Town"), QStringLiteral("adr")};

std::vector<ExpressRow> expressRows(ado::Connection& shop, const QString& narrowing) {
    std::vector<ExpressRow> out;
    ado::Recordset rs(QStringLiteral("select * from kd where ptype=0 and ") + narrowing + QStringLiteral(" order by id"), shop);
    while (!rs.eof()) {
        ExpressRow r;
        r.id = rs[QStringLiteral("id")].toInt();
        r.logisticId = rs[QStringLiteral("LogisticID")].toInt();
        r.kd = rs.text(QStringLiteral("kd"));
        r.shopid = rs.text(QStringLiteral("shopid"));
        r.nr = rs.text(QStringLiteral("nr"));
        r.kdname = rs.text(QStringLiteral("kdname"));
        for (int i = 0; i < 3; ++i) {
            QString n = QString::number(i + 1);
            r.okkd[i] = rs.text(QStringLiteral("okkd") + n);
            r.kd123[i] = rs.text(QStringLiteral("kd") + n);
            r.ems[i] = rs.text(i == 0 ? QStringLiteral("ems") : QStringLiteral("ems") + n);
        }
        r.ismax = rs[QStringLiteral("ismax")].toInt();
        r.isems = rs[QStringLiteral("isems")].toInt();
        r.isly = rs[QStringLiteral("isly")].isNull() ? 1 : rs[QStringLiteral("isly")].toInt();
        out.push_back(r);
        rs.MoveNext();
    }
    return out;
}

QString regionCondition(const ExpressRow& r) {
    QStringList parts;
    if (r.ismax == 1) {
        if (r.nr != QStringLiteral("大批量内容") && r.nr.contains(QLatin1String("||")) && r.nr.contains(QLatin1Char('-')) &&
            listCounts(r.nr))
            parts << pairList(r.nr, kAddressColumns[0]);
    } else {
        if (listCounts(r.kd)) parts << provinceList(r.kd);
        for (int i = 0; i < 3; ++i) {
            if (listCounts(r.okkd[i])) parts << pairList(r.okkd[i], kAddressColumns[i]);
            if (listCounts(r.kd123[i])) parts << pairList(r.kd123[i], kAddressColumns[i]);
        }
    }
    parts.removeAll(QString());
    return anyOf(parts);
}

QString remoteExclusion() {
    QStringList t;
    for (const char* col : {"adr", "Town"})
        for (const char* w : {"村", "镇", "县"}) t << notLike(QString::fromLatin1(col), QString::fromUtf8(w));
    return QLatin1Char('(') + t.join(QStringLiteral(" and ")) + QLatin1Char(')');
}

// ---- later steps ----

QHash<int, StepHook>& laterHooks() {
    static QHash<int, StepHook> h;
    return h;
}

} // namespace

void setLaterStep(LaterStep step, StepHook hook) { laterHooks().insert(int(step), std::move(hook)); }

QString laterStepLogLine(LaterStep step) {
    switch (step) {
    case LaterStep::Exchange: return QStringLiteral("[4]等1秒操作,换货单生成.. ");
    case LaterStep::FreightTopUp: return QStringLiteral("[5]等1秒操作,补运费发货....... ");
    case LaterStep::ReturnRecheck: return QStringLiteral("[6]等1秒操作,退货反检测....... ");
    }
    return {};
}

void readRules(Pass& p) {
    PassRules& r = p.rules;
    r = PassRules{};
    r.r12 = ruleText(p.shop, 12, "isdo");
    if (!isOn(r.r12)) return;
    r.r7isdo = ruleText(p.shop, 7, "isdo");
    r.r7kd = ruleText(p.shop, 7, "kd");
    r.r7shop = ruleText(p.shop, 7, "shopid");
    r.r7n = ruleValue(p.shop, 7, "n").toDouble();
    r.r8isdo = ruleText(p.shop, 8, "isdo");
    r.r8shop = ruleText(p.shop, 8, "shopid");
    r.r9isdo = ruleText(p.shop, 9, "isdo");
    r.r9shop = ruleText(p.shop, 9, "shopid");
    r.r18 = words(ruleText(p.shop, 18, "kd"));
    r.r19 = words(ruleText(p.shop, 19, "kd"));
    r.r11isdo = ruleText(p.shop, 11, "isdo");
    r.r11kd = ruleText(p.shop, 11, "kd");
    if (p.reach == Pass::Reach::Auto) {
        p.reach = Pass::Reach::Index;
        if (p.shop.backend() == ado::Backend::Sqlite) {
            // Both counts read an index only. At a quarter, reading the whole table in
            // key order already costs less than reaching the new orders at random.
            const qint64 fresh = p.shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=2")).toLongLong();
            const qint64 all = p.shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList")).toLongLong();
            if (fresh > 0 && fresh * 4 >= all) p.reach = Pass::Reach::Table;
            p.mostlyNew = fresh > 0 && fresh * 2 >= all;
        }
    }
}

bool runPass(Pass& p) {
    readRules(p);
    if (!isOn(p.rules.r12)) return false;
    ado::BatchCheckpoint batch(p.shop);
    autoVoids(p);
    shippedMark(p);
    screenOrders(p);
    assignCouriers(p);
    for (LaterStep s : {LaterStep::Exchange, LaterStep::FreightTopUp, LaterStep::ReturnRecheck}) {
        p.logLine(laterStepLogLine(s));
        p.stepPause();
        if (auto hook = laterHooks().value(int(s))) hook(p);
    }
    return true;
}

void autoVoids(Pass& p) {
    const QString head = QStringLiteral("订单已作废| 批量操作：");
    runVoid(p, {24, "kd", QStringLiteral("[2-1]等1秒操作,留言自动作废........ "),
                [&](const QString& w, QString& issd, QString& note) -> QString {
                    issd = QStringLiteral("订单已作废:原因: ") + w;
                    note = head + QStringLiteral("留言自动作废  原因: ") + w;
                    return remarksContain(w);
                }});
    runVoid(p, {31, "nr", QStringLiteral("[2-2]等1秒操作,旺旺号自动作废........ "),
                [&](const QString& nick, QString& issd, QString& note) -> QString {
                    QString n = nick.trimmed();
                    if (n.isEmpty()) return QString();
                    issd = QStringLiteral("订单已作废:原因: 旺旺号自动作废");
                    note = head + QStringLiteral("旺旺号自动作废  原因: ") + nick;
                    return QStringLiteral("TradeNick=? and ") + notVoid();
                },
                true});
    struct Amount { int rule; const char* op; const char* log; const char* sign; const char* issd; };
    const Amount amounts[] = {
        {36, "=", "[2-3]等1秒操作,按成交价格自动作废(=)........ ", " ", "(=)"},
        {37, ">", "[2-4]等1秒操作,'按成交价格自动作废(>)........ ", " >", "(>)"},
        {38, "<", "[2-4]等1秒操作,'按成交价格自动作废(<)........ ", " <", "(<)"},
    };
    for (const Amount& a : amounts) {
        runVoid(p, {a.rule, "kd", QString::fromUtf8(a.log),
                    [&](const QString& amount, QString& issd, QString& note) -> QString {
                        if (amount.trimmed().isEmpty()) return QString();
                        issd = QStringLiteral("订单已作废:原因: 按成交价格自动作废") + QString::fromUtf8(a.issd);
                        note = head + QStringLiteral("按成交价格自动作废  原因:按成交价") + QString::fromUtf8(a.sign) + amount;
                        return amountCondition(a.rule, amount, a.op);
                    }});
    }
}

void shippedMark(Pass& p) {
    p.logLine(QStringLiteral("[2-4]等1秒操作,'自动点发货........ "));
    p.stepPause();
    if (!isOn(p.rules.r8isdo)) return;
    QString shops = shopIds(p.rules.r8shop, ruleName(8));
    p.shop.Execute(kOrders + QStringLiteral("bstockout=1, TradeStatus=11, fahuo1=") +
                   sql::quote(QStringLiteral("<font  color=#FF0000>(已点发)</font>")) +
                   QStringLiteral(" where TradeStatus=5 and isnull(PostID,'')<>'' and ") +
                   notLike(QStringLiteral("issd"), QStringLiteral("发货完成")) + QStringLiteral(" and ") +
                   notLike(QStringLiteral("issd"), QStringLiteral("已包装等快递取件")) + QStringLiteral(" and shopid in (") + shops +
                   QLatin1Char(')'));
}

void screenOrders(Pass& p) {
    const PassRules& r = p.rules;
    const QString shops = shopIds(r.r7shop, ruleName(7));
    ado::Transaction tx(p.shop);

    // The selection, its ids kept for the whole step in key order: the id lists
    // below then reach the orders in that order, and the rows this step adds
    // (log rows, placeholder lines) follow it. Until the first order changes, the
    // selection is also read again as a subquery, by statements that each take
    // every selected order at once.
    // Gift by keyword: a case-sensitive test on the buyer's and the seller's remark.
    const QString selection = QStringLiteral(" from G_Trade_TradeList where ") + col(p, "TradeStatus") + QStringLiteral("=2 and ") +
                              routable() + QStringLiteral(" and ") + col(p, "shopid") + QStringLiteral(" in (") + shops + QLatin1Char(')');
    const QStringList giftWords = words(r.r7kd);
    std::vector<qint64> ids, gifts;
    ado::eachRow(p.shop, QStringLiteral("select TradeID, customerremark, remark") + selection, {},
            [&](const QVariantList& q) {
                qint64 id = q[0].toLongLong();
                ids.push_back(id);
                if (giftWords.isEmpty()) return;
                const QString t = q[1].toString() + q[2].toString();
                for (const QString& w : giftWords)
                    if (t.contains(w, Qt::CaseSensitive)) { gifts.push_back(id); break; }
            });
    if (ids.empty()) { tx.commit(); return; }
    std::sort(ids.begin(), ids.end());
    std::sort(gifts.begin(), gifts.end());

    // One log row per selected order.
    p.shop.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) select TradeID, ") + sql::quote(text::logPtxt0) +
                   QLatin1Char(',') + sql::quote(text::logPtxt) + QLatin1Char(',') + sql::quote(core::nowStamp()) + QLatin1Char(',') +
                   sql::quote(p.userId) + selection + QStringLiteral(" order by TradeID"));

    // Lines whose goods is missing or has no goods code go; the rest are counted.
    // Counts by position in ids. The lines come in key order (the store walks the
    // selection's keys in order), so the position mostly moves on by one; any
    // other order is found by bisection.
    std::vector<int> kept(ids.size()), m18(ids.size()), m19(ids.size());
    size_t cursor = 0;
    auto at = [&](qint64 id) {
        for (size_t k = cursor; k < cursor + 2 && k < ids.size(); ++k)
            if (ids[k] == id) return cursor = k;
        const size_t k = size_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
        if (k < ids.size() && ids[k] == id) cursor = k;
        return k < ids.size() && ids[k] == id ? k : ids.size();
    };
    QHash<QString, int> codes18, codes19;
    for (const QString& c : r.r18) codes18[c]++;
    for (const QString& c : r.r19) codes19[c]++;
    std::vector<qint64> dropped;
    // When the new orders are most of the store, every line is read in key order and
    // those of other orders are passed over: cheaper than finding the selection's
    // lines by their order one at a time.
    ado::eachRow(p.shop,
            QStringLiteral("select l.RecID, l.TradeID, g.GoodsNO from G_Trade_GoodsList l left join G_Goods_GoodsList g on g.GoodsID=l.GoodsID") +
                (p.mostlyNew ? QString() : QStringLiteral(" where l.TradeID in (select TradeID") + selection + QLatin1Char(')')), {},
            [&](const QVariantList& q) {
                const size_t i = at(q[1].toLongLong());
                if (i == ids.size()) return;
                if (q[2].isNull()) { dropped.push_back(q[0].toLongLong()); return; }
                const QString code = q[2].toString();
                kept[i]++;
                if (auto it = codes18.constFind(code); it != codes18.cend()) m18[i] += it.value();
                if (auto it = codes19.constFind(code); it != codes19.cend()) m19[i] += it.value();
            });
    std::sort(dropped.begin(), dropped.end());
    inChunks(dropped, [&](const QString& list, const QVariantList& values) {
        p.shop.Execute(QStringLiteral("delete from G_Trade_GoodsList where RecID in (") + list + QLatin1Char(')'), values);
    });

    // Statements over a part of the selection: head + id list + tail.
    struct InStatement { QString head, tail; };
    auto mark = [&](const std::vector<qint64>& which, const InStatement& st) {
        inChunks(which, [&](const QString& list, const QVariantList& values) { p.shop.Execute(st.head + list + st.tail, values); });
    };
    const InStatement giftMark{kOrders + QStringLiteral("remark=remark+") + sql::quote(QStringLiteral("送礼品")) +
                                   QStringLiteral(", thh=") + sql::quote(QStringLiteral("送礼品")) + QStringLiteral(" where TradeID in ("),
                               QStringLiteral(") and ") + notLike(QStringLiteral("remark"), QStringLiteral("送礼品")) +
                                   QStringLiteral(" and thh='' and shopid in (") + shops + QLatin1Char(')')};

    mark(gifts, giftMark);

    // Orders made only of listed goods: voided (rule 18) or made freight orders (rule 19).
    auto onlyListed = [&](const std::vector<int>& matches) {
        std::vector<qint64> out;
        for (size_t i = 0; i < ids.size(); ++i)
            if (kept[i] != 0 && matches[i] == kept[i]) out.push_back(ids[i]);
        return out;
    };
    if (ruleOn(p.shop, 18))
        mark(onlyListed(m18), {kOrders + QStringLiteral("remark=") + sql::quote(QStringLiteral("[废单]")) +
                                   QStringLiteral("+isnull(remark,''), TradeStatus=0, ptype=") +
                                   sql::quote(QStringLiteral("<font  color=#FF0000>作废</font>")) + QStringLiteral(" where TradeID in ("),
                               QStringLiteral(") and TradeStatus<>0")});
    if (ruleOn(p.shop, 19))
        mark(onlyListed(m19), {kOrders + QStringLiteral("TradeStatus=0, ptype=") +
                                   sql::quote(QStringLiteral("<font  color=#FF0000>运费单</font>")) + QStringLiteral(" where TradeID in ("),
                               QStringLiteral(") and TradeStatus<>0")});

    // Orders left without lines get the placeholder line.
    std::vector<qint64> empty;
    for (size_t i = 0; i < ids.size(); ++i)
        if (kept[i] == 0) empty.push_back(ids[i]);
    if (!empty.empty()) {
        QVariant g = p.shop.Scalar(QStringLiteral("select top 1 GoodsID from G_Goods_GoodsList where GoodsName=") +
                                   sql::quote(text::placeholderGoodsName) + QStringLiteral(" order by GoodsID"));
        qint64 goodsId;
        QVariant variantRow;
        if (!g.isValid() || g.isNull()) {
            goodsId = p.shop.Scalar(QStringLiteral("select isnull(max(GoodsID),0)+1 from G_Goods_GoodsList")).toLongLong();
            p.shop.Execute(QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (") +
                           QString::number(goodsId) + QLatin1Char(',') + sql::quote(text::placeholderGoodsNo) + QLatin1Char(',') +
                           sql::quote(text::placeholderGoodsName) + QLatin1Char(')'));
        } else {
            goodsId = g.toLongLong();
            variantRow = p.shop.Scalar(QStringLiteral("select top 1 SpecID from G_Goods_GoodsSpec where GoodsID=") + QString::number(goodsId) +
                                 QStringLiteral(" order by SpecID"));
        }
        qint64 variantId;
        if (!variantRow.isValid() || variantRow.isNull()) {
            variantId = p.shop.Scalar(QStringLiteral("select isnull(max(SpecID),0)+1 from G_Goods_GoodsSpec")).toLongLong();
            p.shop.Execute(QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) values (") + QString::number(variantId) +
                           QLatin1Char(',') + QString::number(goodsId) + QLatin1Char(',') + sql::quote(text::placeholderVariantName) +
                           QLatin1Char(')'));
        } else {
            variantId = variantRow.toLongLong();
        }
        mark(empty, {QStringLiteral("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) select TradeID, 0, ") +
                         QString::number(goodsId) + QLatin1Char(',') + QString::number(variantId) +
                         QStringLiteral(" from G_Trade_TradeList where TradeID in ("),
                     QStringLiteral(") order by TradeID")});
        if (ruleOn(p.shop, 35))
            mark(empty, {kOrders + QStringLiteral("TradeStatus=11, TradeType=") + sql::quote(QStringLiteral("代理发货")) +
                             QStringLiteral(", issd=") + sql::quote(QStringLiteral("代理发货")) + QStringLiteral(" where TradeID in ("),
                         QStringLiteral(") and TradeStatus<>0")});
    }

    // Gift by number of kept lines.
    if (isOn(r.r7isdo)) {
        std::vector<qint64> many;
        for (size_t i = 0; i < ids.size(); ++i)
            if (kept[i] >= r.r7n) many.push_back(ids[i]);
        mark(many, giftMark);
    }
    tx.commit();
}

void assignCouriers(Pass& p) {
    p.logLine(QStringLiteral("[3]等1秒操作,按快递自动分件部分,订单较多请销等........ "));
    p.stepPause();
    ado::Connection& c = p.shop;
    const QString r32isdo = ruleText(c, 32, "isdo");
    const QStringList r32words = isOn(r32isdo) ? words(ruleText(c, 32, "nr")) : QStringList();
    const QString post = QString::number(kPostCourier);
    ado::Transaction tx(c);
    std::optional<ado::IndexSetAside> statusIndex;
    if (p.mostlyNew) statusIndex.emplace(c, QStringLiteral("ix_trade_status"));
    // The cheap and selective tests come first in each condition; the routable
    // test, the same for all, last.
    auto update = [&](const QString& set, const QString& where) {
        c.Execute(kOrders + set + QStringLiteral(" where ") + where + QStringLiteral(" and ") + routable());
    };
    const QString and_ = QStringLiteral(" and ");
    const QString status = col(p, "TradeStatus"), courier = col(p, "LogisticID"), shopid = col(p, "shopid");
    const QString fresh = status + QStringLiteral("=2 and ");

    // 2. Post words in the remarks.
    // (the post courier's orders are few: its index finds them)
    update(QStringLiteral("TradeStatus=5"), fresh + QStringLiteral("LogisticID=") + post + and_ + kNoRemark);
    QStringList postWords;
    for (const QString& w : r32words) postWords << remarksContain(w);
    for (const char* w : {"平邮", "E邮", "EMS"}) postWords << remarksContain(QString::fromUtf8(w));
    // The post words unless "不要" is written too, and "e邮"/"ems" in any case: one
    // statement, as the orders the first test takes are no longer new for the second.
    update(QStringLiteral("LogisticID=") + post + QStringLiteral(", TradeStatus=5"),
           fresh + kHasRemark + QStringLiteral(" and ((") + anyOf(postWords) + and_ + remarksLack(QStringLiteral("不要")) +
               QStringLiteral(") or ") + remarksContain(QStringLiteral("e邮")) + QStringLiteral(" or ") +
               remarksContain(QStringLiteral("ems")) + QLatin1Char(')'));

    // 3. Region rows. Visited one by one in ascending id, each would route the orders
    // still new, so the lowest matching id wins: one statement whose CASE tests the
    // rows in that order does the same in a single pass over the orders. The last
    // EMS lists that count are kept.
    std::array<QString, 3> emsLists;
    QStringList regionWhens, regionAny;
    for (const ExpressRow& r : expressRows(c, QStringLiteral("kd<>'|'"))) {
        for (int i = 0; i < 3; ++i)
            if (listCounts(r.ems[i])) emsLists[i] = r.ems[i];
        QString region = regionCondition(r);
        if (region.isEmpty()) continue;
        if (r.isems == 1) region = QLatin1Char('(') + region + and_ + remoteExclusion() + QLatin1Char(')');
        regionWhens << QStringLiteral("when ") + region + QStringLiteral(" then %1").arg(r.logisticId);
        regionAny << region;
    }
    if (!regionWhens.isEmpty())
        update(QStringLiteral("LogisticID=(case ") + regionWhens.join(QLatin1Char(' ')) + QStringLiteral(" end), TradeStatus=5"),
               fresh + QStringLiteral("LogisticID<>") + post + and_ + anyOf(regionAny) + and_ + noKeepText());

    // 4. EMS regions and "平邮".
    QStringList ems{remarksContain(QStringLiteral("平邮"))};
    for (int i = 0; i < 3; ++i)
        if (!emsLists[i].isEmpty()) ems << pairList(emsLists[i], kAddressColumns[i]);
    ems.removeAll(QString());
    // 5. Post words of rule 11. Both set the post courier on open orders that have
    // another: one statement takes the orders either test picks.
    if (isOn(p.rules.r11isdo)) {
        QStringList any;
        for (const QString& w : words(p.rules.r11kd)) any << remarksContain(w);
        if (!any.isEmpty()) ems << QLatin1Char('(') + kHasRemark + and_ + anyOf(any) + QLatin1Char(')');
    }
    const QString open25 = status + QStringLiteral(" in (2,5) and LogisticID<>") + post;
    update(QStringLiteral("LogisticID=") + post, open25 + and_ + anyOf(ems) + and_ + noKeepText());

    // 6. Whole shops; for a shop several rows list, the highest id wins.
    for (const ExpressRow& r : expressRows(c, QStringLiteral("shopid<>'0'"))) {
        QString shops = shopIds(r.shopid, QStringLiteral("快递规则 ") + r.kdname);
        // orders that have this courier already are not rewritten
        update(QStringLiteral("LogisticID=%1").arg(r.logisticId),
               open25 + QStringLiteral(" and LogisticID<>%1 and ").arg(r.logisticId) + shopid + QStringLiteral(" in (") + shops +
                   QStringLiteral(") and ") +
                   noKeepText());
    }

    // 7. Courier names written in the remarks. Row by row the highest matching id
    // would win (nothing here depends on the courier set before): one CASE that
    // tests the rows from the highest id down does the same.
    QStringList nameWhens, nameAny;
    for (const ExpressRow& r : expressRows(c, QStringLiteral("isly=0"))) {
        if (r.kdname.isEmpty()) continue;
        QString named = QLatin1Char('(') + remarksContain(r.kdname);
        for (const QString& w : r32words) named += and_ + remarksLack(r.kdname + w) + and_ + remarksLack(w + r.kdname);
        named += QLatin1Char(')');
        nameWhens.prepend(QStringLiteral("when ") + named + QStringLiteral(" then %1").arg(r.logisticId));
        nameAny << named;
    }
    if (!nameWhens.isEmpty())
        update(QStringLiteral("LogisticID=(case ") + nameWhens.join(QLatin1Char(' ')) + QStringLiteral(" end)"),
               status + QStringLiteral(" in (2,5) and ") + kHasRemark + and_ + anyOf(nameAny) + and_ + noKeepText());

    // 8. Rule 33: what is still without a courier goes by post.
    if (ruleOn(c, 33))
        update(QStringLiteral("LogisticID=") + post + QStringLiteral(", TradeStatus=5"),
               fresh + courier + QStringLiteral("=0 and ") + noKeepText());

    // 9./10. Rule 40's buyer nicks go to the auto-send courier, whose orders in the
    // print area lose their lines. Without such a courier neither runs.
    const int autoSend = autoSendCourier(c);
    if (autoSend != 0) {
        QString isdo40 = ruleText(c, 40, "isdo");
        QString kd40 = ruleText(c, 40, "kd");
        if (isOn(isdo40) && kd40 != QLatin1String("|")) {
            QString nr = ruleText(c, 40, "nr");
            QString shops = shopIds(ruleText(c, 40, "shopid"), ruleName(40));
            // One statement a nick: each is an index seek on the buyer nick (the
            // nick bound, so the statement compiles once).
            for (const QString& nick : words(nr)) {
                QString n = nick.trimmed();
                if (n.isEmpty()) continue;
                c.Execute(kOrders + QStringLiteral("LogisticID=%1, TradeStatus=5 where TradeNick=?").arg(autoSend) +
                              QStringLiteral(" and ") + status + QStringLiteral(" in (2,5) and ") + notVoid() + and_ + shopid +
                              QStringLiteral(" in (") + shops + QLatin1Char(')'),
                          {n});
            }
        }
        c.Execute(QStringLiteral("delete from G_Trade_GoodsList where TradeID in (select TradeID from G_Trade_TradeList where LogisticID=%1"
                                 " and TradeStatus=5)").arg(autoSend));
    }

    // 11. Rule 9: orders with a courier and a remark go to print or wait.
    if (isOn(p.rules.r9isdo)) {
        QString shops = shopIds(p.rules.r9shop, ruleName(9));
        update(QStringLiteral("TradeStatus=5"),
               fresh + QStringLiteral("LogisticID<>0 and ") + kHasRemark + and_ + shopid + QStringLiteral(" in (") + shops + QLatin1Char(')'));
    } else {
        update(QStringLiteral("TradeStatus=2"), status + QStringLiteral("=5 and LogisticID<>0 and ") + kHasRemark);
    }

    // 12. Print signal.
    if (ruleOn(c, 16)) raisePrintReminder(c);
    if (statusIndex) statusIndex->done();
    tx.commit();
}

} // namespace routing
