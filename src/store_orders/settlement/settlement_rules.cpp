/*
 * Holds the settlement rules as plain functions that run no query and touch no window. The list
 * functions return a Statement, SQL text plus its values, built from shared condition helpers;
 * each helper adds its values while it returns its text, so values must be appended in the order
 * of their question marks. The other functions decide from what they are given: the steps between
 * settlement states, a user's rights, the table of mark buttons, and the reading of stored waybill
 * texts.
 */
#include "store_orders/settlement/settlement_rules.h"
#include "core/page_urls.h"
#include "core/sql.h"
#include "core/sql_bound.h"

namespace settlement {

namespace {
// Shared by the row lists below, so their results have the same columns in the same order.
const QString kColumns = QStringLiteral("shopscr, taobaodanhao, id_key, js_wd, js_sd, js_jj, js_fc, js_js1, addtime");
// Used for the kinds offered in the search; the queries spell this text out themselves, so a
// change here has to be made there as well.
const QString kToShip = QStringLiteral("今天要发货的客户");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Appends two values, account set first. Call it at the point where its text enters the statement,
// or the values slip against the question marks.
QString scopeCondition(const Scope& s, QVariantList& params) {
    params << s.accountSet << s.project;
    return QStringLiteral("zhangtao=? and xiangmu=?");
}
// The settlement tree's rows: store orders to ship and exchanges since the desk's start day.
QString treeRows(const Scope& s, const QString& state, QVariantList& params) {
    // The state's value, if it has one, comes before the two scope values. The start day is fixed
    // in the text and not bound.
    QString where = QStringLiteral("delf=0 and atype='门店客户' and addtime>='2010-11-03' and worktype in ('今天要发货的客户','换货的客户') and ");
    where += stateCondition(state, params);
    where += QStringLiteral(" and ") + scopeCondition(s, params);
    return where;
}
} // namespace

// Listed in the order of progress; stepBack walks the same chain the other way.
QStringList states() { return {kUnpaid, kPaid, kSettling, kSettled}; }

// An order with nothing stored counts as unpaid; stateCondition makes the same choice in SQL.
QString stateOf(const QString& stored) { return stored.isEmpty() ? kUnpaid : stored; }

// Goes back one state at a time. The unpaid state and an unknown text give nullopt, as there is
// nothing to return to.
std::optional<QString> stepBack(const QString& state) {
    if (state == kPaid) return kUnpaid;
    if (state == kSettling) return kPaid;
    if (state == kSettled) return kSettling;
    return std::nullopt;
}

// Unpaid covers three stored forms and binds no value; the other states bind one. The null test is
// needed because a comparison with null never matches in SQL, and the brackets keep the "or" from
// reaching the conditions joined on with "and".
QString stateCondition(const QString& state, QVariantList& params) {
    if (state == kUnpaid) return QStringLiteral("(js_wd in ('未到款','') or js_wd is null)");
    params << state;
    return QStringLiteral("js_wd=?");
}

// The ratio multiplies as it stands, so 30 percent is 0.3: received 100, price 60 gives 12.
// Received 50 against 60 gives -3, a negative share.
core::Amount shareAmount(core::Amount received, core::Amount price, core::Amount ratio) { return ratio * (received - price); }

// The day is a half-open range, from today up to but not including tomorrow, so times late in the
// evening still count. On the last day of a month the upper limit is the first of the next.
Statement todaysOrders(const Scope& s, const QDate& today) {
    Statement st;
    st.sql = QStringLiteral("select ") + kColumns +
             QStringLiteral(" from xinyu where delf=0 and worktype='今天要发货的客户' and ghstk=0 and pday<6 and ") + scopeCondition(s, st.params) +
             QStringLiteral(" and atype='门店客户' and addtime>=? and addtime<? order by addtime desc");
    // Appended after the scope values, because the two addtime marks stand behind the scope
    // condition.
    st.params << today.toString(kDayFormat) << today.addDays(1).toString(kDayFormat);
    return st;
}

// The newest 20 orders from the last 30 days, with no upper limit on the time.
Statement recentOrders(const Scope& s, const QDate& today) {
    Statement st;
    st.sql = QStringLiteral("select top 20 ") + kColumns +
             QStringLiteral(" from xinyu where delf=0 and worktype='今天要发货的客户' and ghstk=0 and pday<6 and ") + scopeCondition(s, st.params) +
             QStringLiteral(" and atype='门店客户' and addtime>=? order by addtime desc");
    st.params << today.addDays(-30).toString(kDayFormat);
    return st;
}

Statement stateList(const Scope& s, const QString& state) {
    Statement st;
    st.sql = QStringLiteral("select ") + kColumns + QStringLiteral(" from xinyu where ") + treeRows(s, state, st.params) +
             QStringLiteral(" order by addtime desc");
    return st;
}

// Uses the same treeRows condition as stateList, so the count and the list select by the same
// rule.
Statement stateCount(const Scope& s, const QString& state) {
    Statement st;
    st.sql = QStringLiteral("select count(*) from xinyu where ") + treeRows(s, state, st.params);
    return st;
}

// The second kind is not looked up as a stored worktype: searchStatement turns it into orders to
// ship with okmoney=0.
QStringList searchKinds() {
    return {kToShip, QStringLiteral("今天要采购的客户"), QStringLiteral("无货发客户"), QStringLiteral("换货的客户"), QStringLiteral("退货的客户")};
}

// Each name must equal one in searchStatement's table, character for character, or the search
// gives no statement.
QStringList searchFields() {
    return {QStringLiteral("客户单号"), QStringLiteral("旺旺号"), QStringLiteral("姓名"), QStringLiteral("电话或其他"),
            QStringLiteral("采购订单号"), QStringLiteral("发货快递单号"), QStringLiteral("产品货号"), QStringLiteral("厂家")};
}

// The field chooses the columns and fixed conditions, the kind chooses the worktype condition.
// Values go in as the search text for each column, then the kind if it is bound, then the scope.
std::optional<Statement> searchStatement(const Scope& s, const QString& kind, const QString& field, const QString& text) {
    struct FieldDef {
        const char* name;
        QStringList columns;   // any of them contains the text
        bool delf, atype, bak, byYear;
    };
    // The flags differ between fields on purpose of the query: 旺旺号 and 采购订单号 carry no delf=0
    // condition, so they also find rows the other fields leave out.
    static const QList<FieldDef> defs{
        {"客户单号", {QStringLiteral("taobaodanhao")}, true, false, true, true},
        {"旺旺号", {QStringLiteral("pname")}, false, true, true, true},
        {"姓名", {QStringLiteral("kehurealname")}, true, true, true, true},
        {"电话或其他", {QStringLiteral("pcontent")}, true, true, true, true},
        {"采购订单号", {QStringLiteral("ptype")}, false, false, true, true},
        {"发货快递单号", {QStringLiteral("pbank2"), QStringLiteral("thdh"), QStringLiteral("txt2")}, true, false, true, true},
        {"产品货号", {QStringLiteral("pro2"), QStringLiteral("pro3")}, true, true, false, false},
        {"厂家", {QStringLiteral("tel")}, true, true, false, false},
    };
    const FieldDef* def = nullptr;
    for (const FieldDef& d : defs)
        if (QString::fromUtf8(d.name) == field.trimmed()) def = &d;
    // An unknown field ends here, so the caller must test the result before using it.
    if (!def) return std::nullopt;

    Statement st;
    QStringList where;
    QStringList any;
    const ado::Bound like = sql::contains(text);   // bound for each column, before the values that follow
    // 发货快递单号 looks in three columns, so the pattern's values are added three times. Several
    // columns are put in brackets, which keeps the "or" apart from the conditions that follow.
    for (const QString& c : def->columns) {
        any << c + QStringLiteral(" like ") + like.text;
        st.params += like.values;
    }
    where << (any.size() == 1 ? any.front() : QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    if (def->delf) where << QStringLiteral("delf=0");
    if (def->atype) where << QStringLiteral("atype='门店客户'");
    where << QStringLiteral("ghstk=0");
    if (def->bak) where << QStringLiteral("bak=0");
    // This covers the four listed worktypes, not every one that may be stored.
    if (kind == QStringLiteral("默认为所有类型")) {
        where << QStringLiteral("worktype in ('今天要发货的客户','退货的客户','换货的客户','无货发客户')");
    } else if (kind == QStringLiteral("今天要采购的客户")) {
        where << QStringLiteral("worktype='今天要发货的客户' and okmoney=0 and pday<6");
    } else {
        where << QStringLiteral("worktype=?");
        st.params << kind.trimmed();
    }
    where << scopeCondition(s, st.params);
    st.sql = QStringLiteral("select ") + kColumns + QStringLiteral(" from xinyu where ") + where.join(QStringLiteral(" and ")) +
             (def->byYear ? QStringLiteral(" order by yesyear desc") : QStringLiteral(" order by addtime desc"));
    return st;
}

QString listPageUrl(const QString& siteUrl, const QString& firm, const QString& group) {
    return *core::webPageUrlOn(siteUrl, core::WebPage::SettlementList, {firm, group, QStringLiteral("淘宝网购")});
}

// ---- rights ----
bool afterSalesRight(const Who& w) { return w.userId.contains(QStringLiteral("售后")) || w.role == QLatin1String("BOSS"); }
// The underscore in the user id text is matched literally. This right is wider than waybillRight,
// which looks at the role alone.
bool dispatchRight(const Who& w) {
    return w.userId.contains(QStringLiteral("发_货")) || w.role == QLatin1String("BOSS") || w.role.contains(QStringLiteral("发货"));
}
bool waybillRight(const Who& w) { return w.role.contains(QStringLiteral("发货")) || w.role == QLatin1String("BOSS"); }
bool financeRight(const Who& w) { return w.role.contains(QStringLiteral("财务")) || w.role == QLatin1String("BOSS"); }
bool closingRight(const Who& w) {
    return w.role.contains(QStringLiteral("发货")) || w.role == QLatin1String("BOSS") || w.role.contains(QStringLiteral("经理"));
}
bool managerRight(const Who& w) { return w.role.contains(QStringLiteral("经理")) || w.role == QLatin1String("BOSS"); }

// The switch has no default, so a compiler can warn when a new Right is not handled; a value
// outside the enum is refused.
bool hasRight(Right r, const Who& w) {
    switch (r) {
    case Right::None: return true;
    case Right::AfterSales: return afterSalesRight(w);
    case Right::Dispatch: return dispatchRight(w);
    case Right::Waybill: return waybillRight(w);
    case Right::Finance: return financeRight(w);
    case Right::Closing: return closingRight(w);
    case Right::Manager: return managerRight(w);
    }
    return false;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<MarkButton>& plainMarkButtons() {
    static const Mark p12{"p12", "问题单", "已解决"}, p13{"p13", "VIP客户", "取消VIP客户"}, p21{"p21", "补发的客户", "非补发的客户"},
        p31{"p31", "退货的客户", "取消退货的客户"}, p23{"p23", "换货的客户", "取消换货的客户"}, p32{"p32", "维权的客户", "取消维权的客户"},
        q1{"q1", "跟单的客户", "取消跟单的客户"}, q2{"q2", "电话客户", "取消电话客户"}, q3{"q3", "重发的客户", "取消重发的客户"},
        zf{"zf", "疑难件", "取消疑难件"}, dotxt{"dotxt", "加急件", "取消加急件"}, biaoFirm{"biao", "退款的厂家", "取消退款的厂家"};
    // Rows of a pair share one mark; the flag is true under 是 and false under 取消 or 否. Only
    // Command5 and Command17 ask for the after-sales right. Numbers left out, such as Command23,
    // have their own methods in otherdo.
    static const QList<MarkButton> buttons{
        {"Command1", "是", p12, true, "因需要问题单生成！！！", Right::None},
        {"Command2", "取消", p12, false, " 问题单 问题 已经解决！！！", Right::None},
        {"Command3", "是", p13, true, "  因需要将客户设置为 VIP客户 ！！！", Right::None},
        {"Command4", "取消", p13, false, "  因需要将客户  VIP 取消  ！！！", Right::None},
        {"Command5", "是", p21, true, "  因少发货需要补发。。。 ！！！", Right::AfterSales},
        {"Command7", "是", p31, true, "  特殊售后：退货的客户 ！！！", Right::None},
        {"Command8", "取消", p31, false, "  特殊售后：退货的客户 取消成功 ！！！", Right::None},
        {"Command9", "是", p23, true, "  特殊售后：换货的订单 ！！！", Right::None},
        {"Command10", "取消", p23, false, "  特殊售后：换货的订单 取消成功 ！！！", Right::None},
        {"Command11", "是", p32, true, "  特殊售后：维权的客户 ！！！", Right::None},
        {"Command12", "取消", p32, false, "  特殊售后：取消维权的客户 操作成功 ！！！", Right::None},
        {"Command13", "是", q1, true, "  因特别需要。需要跟单。。。。。。 ！！！", Right::None},
        {"Command14", "取消", q1, false, "   取消需要跟单。。。。。。 ！！！", Right::None},
        {"Command15", "是", q2, true, "  因需要将客户设置为 电话客户 ！！！", Right::None},
        {"Command16", "否", q2, false, "  因需要将客户  电话客 取消  ！！！", Right::None},
        {"Command17", "是", q3, true, "  因特别需要。需要重发。。。。。。 ！！！", Right::AfterSales},
        {"Command21", "是", zf, true, "  因特别需要。需疑难件。操作成功。。。。。 ！！！", Right::None},
        {"Command22", "取消", zf, false, "   取消疑难件 操作成功!!!。。。。。。 ！！！", Right::None},
        {"Command26", "是", dotxt, true, "  因特别需要。需加急件。。。。。。 ！！！", Right::None},
        {"Command27", "取消", dotxt, false, "  因特别需要。取消加急件。。。。。。 ！！！", Right::None},
        {"Command31", "是", biaoFirm, true, "  特殊售后：退款的厂家 ！！！", Right::None},
    };
    return buttons;
}

// A stored waybill reads carrier:number, and the first colon divides it: "A:123" gives "A". A text
// without a colon has no carrier.
QString carrierOf(const QString& stored) {
    if (stored.isEmpty() || stored == QStringLiteral("无数据")) return {};
    const int colon = stored.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : stored.left(colon);
}

// With "A:123" stored and in the box, and carrier B now chosen, this returns "123"; keeping the
// old prefix would lead to "B:A:123".
QString waybillOf(const QString& box, const QString& stored, const QString& carrier) {
    QString t = box.trimmed();
    // the reload shows the whole stored value: take it apart again, so a carrier is stored once
    for (const QString& c : {carrierOf(stored), carrier}) {
        // An empty carrier would make the prefix a bare colon and cut it off a number that begins
        // with one.
        if (c.isEmpty()) continue;
        const QString prefix = c + QLatin1Char(':');
        if (t.startsWith(prefix)) {
            t = t.mid(prefix.size()).trimmed();
            // At most one prefix is removed, the stored carrier's being tried first.
            break;
        }
    }
    return t;
}

// An empty result means the report may go ahead. A database null in txt2 must arrive as a null
// QString, because an empty text that isn't null counts as an exchange already sent.
QString reportRefusal(const QString& worktype, const QString& thdh, const QString& txt2) {
    const bool exchange = worktype == QStringLiteral("换货的客户");
    if (exchange && thdh == QStringLiteral("无数据")) return QStringLiteral("货还没有退回，无法进行上报操作！！！");
    if (exchange && !txt2.isNull() && txt2 != QStringLiteral("无数据")) return QStringLiteral("换货已经发出，无需进行上报操作！！！");
    if (worktype == QStringLiteral("退货的客户")) return QStringLiteral("退货订单，无需进行上报操作！！！");
    return {};
}

// Month and day are not padded: 7 March 2030 gives "203037". With a four-digit year the length
// runs from six to eight characters, so these stamps don't sort by day as text.
QString dayStamp(const QDate& d) { return QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day()); }

} // namespace settlement
