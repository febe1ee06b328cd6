/*
 * Applies one chosen operation to an order: it offers operation texts by department, looks the
 * chosen text up in a table, and carries out that row in a database transaction. A Submit reads
 * the order once, refuses bad input before writing, gathers column changes in a SourceRow, writes
 * them with one update, logs, and then makes a replacement order or links a converted one where
 * the row asks for it. The stored row must be updated before the replacement is made, because the
 * new order is copied from it in SQL. The offered lists and the table share the same texts, and an
 * operation is found by exact match.
 */
#include "orders/editing/further_ops.h"
#include "core/session.h"
#include "core/sql.h"
#include "orders/entry/order_record.h"
#include "orders/order_window/order_rules.h"

#include <QHash>
#include <QPair>
#include <vector>

namespace editing {

namespace {

// Holds the replaceable time source. An empty function means the system clock, which now() tests
// before calling it.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}

const QString kCrLf = QStringLiteral("\r\n");
// Shared by two cases in submit(): an id that is not a number, and a number with no order row.
const QString kNotFound = QStringLiteral("操作失败！订单不存在！");

} // namespace

// Passing an empty function brings back the system clock.
void setClock(std::function<QDateTime()> now) { clock() = std::move(now); }
// Each call reads the clock afresh, so two texts of one submit can differ by a second. Where
// stamps must agree, take one and reuse it, as replacement() does with its stamp.
QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }
QString timeText() { return order_window::generalDateTime(now()); }
// Unlike timeText(), which is for reading, this fixed year-first form is what gets bound to date
// columns such as pdate and RegTime.
QString nowValue() { return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Keeps what stands before the first space, so the time of day is dropped. A text without a space
// comes back whole.
QString shortDate(const QVariant& stored) { return order_window::generalDateTime(stored).section(QLatin1Char(' '), 0, 0); }

// Works on its own copy of the text and drops 预 inside the listed markers, so 售后预补发清单 becomes
// 售后补发清单. A 预 elsewhere in the text stays.
QString withoutPreMarkers(QString text) {
    // longest first: "售后预换货清单" before "预换清单"
    static const QStringList markers{QStringLiteral("售后预补发清单"), QStringLiteral("售后预换货清单"), QStringLiteral("售后预换清单"),
                                     QStringLiteral("预手工建单"), QStringLiteral("预操作清单"), QStringLiteral("预换清单"), QStringLiteral("预操作")};
    // The marker is copied before remove(), since remove() changes the string it is called on and
    // the list is const.
    for (const QString& m : markers) text.replace(m, QString(m).remove(QStringLiteral("预")));
    return text;
}

// ---- the lists ----

const QStringList& ownerOperations() {
    // Each text here must equal a text in table() to the character, exclamation marks included;
    // otherwise handlerOf() finds nothing and the submit is refused.
    static const QStringList l{
        QStringLiteral("改为状态->正常"), QStringLiteral("要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!"), QStringLiteral("改为状态->换货"),
        QStringLiteral("改为状态->退货"), QStringLiteral("未发"), QStringLiteral("无物流信息"), QStringLiteral("无货作退款处理"),
        QStringLiteral("客户不要了作不发货退款处理"), QStringLiteral("需补发"), QStringLiteral("疑难"), QStringLiteral("物流丢件"),
        QStringLiteral("加急"), QStringLiteral("跟单"), QStringLiteral("仓库问题件"), QStringLiteral("查底"), QStringLiteral("需电话"),
        QStringLiteral("错判!"), QStringLiteral("介入"), QStringLiteral("维权/投诉"), QStringLiteral("需退款"), QStringLiteral("追回"),
        QStringLiteral("成功"), QStringLiteral("还款"), kConvert, QStringLiteral("生成新单：售后换货"),
        QStringLiteral("生成新单：售后换货(原订单)"), QStringLiteral("生成新单：售后补发"), QStringLiteral("生成新单：售后补发(原订单)"),
        QStringLiteral("生成新单：改地址不发货"), QStringLiteral("生成新单：改产品信息不发货"), QStringLiteral("生成新单：改面单不发货"),
        kReturnedResend, QStringLiteral("取消订单并作废订单XXXX!!!!!!!!!!!!!!"), QStringLiteral("交易结束"),
        QStringLiteral("取消加急等XXXX!!!!!!!!!!!!!"), QStringLiteral("API发货重置"), QStringLiteral("还原为->预操作订单"),
        QStringLiteral("还原为->未打印新单"), QStringLiteral("强行进入打单区-不保留原单号-打印"), QStringLiteral("返回打印区修改"),
        QStringLiteral("(print)更改面单并重新打单"), QStringLiteral("发货完成"), QStringLiteral("退货已收到-换货处理完成"),
        QStringLiteral("错发货完成"), QStringLiteral("先虚假发货"), QStringLiteral("还原为->未发货正常单")};
    return l;
}

const QStringList& afterSalesUnshipped() {
    static const QStringList l{QStringLiteral("要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!"), QStringLiteral("加急"),
                               QStringLiteral("客户不要了作不发货退款处理"), QStringLiteral("跟单"), QStringLiteral("仓库问题件"),
                               QStringLiteral("查底"), QStringLiteral("需电话"), QStringLiteral("取消订单并作废订单XXXX!!!!!!!!!!!!!!")};
    return l;
}

const QStringList& afterSalesShipped() {
    static const QStringList l{QStringLiteral("疑难"), QStringLiteral("物流丢件"), QStringLiteral("无物流信息"), QStringLiteral("跟单"),
                               QStringLiteral("仓库问题件"), QStringLiteral("查底"), QStringLiteral("需电话"), QStringLiteral("需补发"),
                               QStringLiteral("错判!"), QStringLiteral("介入"), QStringLiteral("维权/投诉"), QStringLiteral("需退款"),
                               QStringLiteral("追回"), QStringLiteral("成功"), QStringLiteral("关闭")};
    return l;
}

// Picks the operations by department and order state. A department other than the three named gets
// an empty list, and the owner's list does not depend on the state at all.
QStringList offeredOperations(const QString& dept, const QVariant& status, const QVariant& issd, const QVariant& ptype) {
    auto isNull = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
    // A null value contains nothing, so a null column makes each test that looks for a text false.
    auto has = [&](const QVariant& v, const char* text) { return !isNull(v) && v.toString().contains(QString::fromUtf8(text)); };
    // Null and 0 both count as no status, and so does text that does not convert to a number.
    const bool statusSet = !isNull(status) && status.toLongLong() != 0;
    // Reprinting a waybill needs a status and both texts present, with 废 in neither. Status 5 with
    // 未发货 and 正常 offers it; a kind of 废单 正常 offers nothing.
    if (dept == QStringLiteral("配货")) {
        if (statusSet && !isNull(issd) && !isNull(ptype) && !has(issd, "废") && !has(ptype, "废"))
            return {QStringLiteral("(print)更改面单并重新打单")};
        return {};
    }
    if (dept == QStringLiteral("售后")) {
        QStringList out;
        // The unshipped choices need a status as well as the text, while the shipped ones below
        // depend on the text alone.
        if (statusSet && (has(issd, "未发货") || has(issd, "订单正常，准备发货中"))) out << afterSalesUnshipped();
        // This is a substring test, so 错发货完成 also matches 发货完成 and gets the shipped list. The two
        // tests are independent, and a text matching both gets both lists joined.
        if (has(issd, "已包装等快递取件") || has(issd, "发货完成")) out << afterSalesShipped();
        return out;
    }
    if (dept == QStringLiteral("老板")) return ownerOperations();
    return {};
}

// ---- the table: every offered text and its handler ----

namespace {

// The text stays a narrow UTF-8 literal and is turned into a QString by index() and
// handledOperations().
struct Entry {
    const char* text;
    Handler handler;
};

// Ties each operation text to what Submit does for it. index() keeps pointers into this vector, so
// it must stay static and unchanged once built.
const std::vector<Entry>& table() {
    using I = InPlace;
    // Rows that give just an InPlace value have no kindText and so change the order without making
    // a new one. The kind texts start with a space and 交易] because replacement() puts 生成[ and the
    // date in front of them.
    static const std::vector<Entry> t{
        {"还原为->预操作订单", {I::PreOrder}},
        {"强行进入打单区-不保留原单号-打印", {I::ForcePrint}},
        {"返回打印区修改", {I::BackToPrint}},
        {"(print)更改面单并重新打单", {I::Rewaybill}},
        {"取消加急等XXXX!!!!!!!!!!!!!", {I::CancelUrgent}},
        {"退货已收到-换货处理完成", {I::ExchangeDone}},
        {"改成售后换货单", {I::Convert}},
        {"还原为->未发货正常单", {I::UnshippedNormal}},
        {"还原为->未打印新单", {I::UnprintedNew}},
        {"无货作退款处理", {I::NoGoods}},
        {"API发货重置", {I::ApiReset}},
        {"发货完成", {I::Shipped}},
        {"错发货完成", {I::WrongShipped}},
        {"先虚假发货", {I::FakeShipped}},
        {"交易结束", {I::Ended}},
        {"改为状态->正常", {I::Normal}},
        {"取消订单并作废订单XXXX!!!!!!!!!!!!!!", {I::Cancel}},
        {"要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!", {I::WarehouseChange}},
        {"生成新单：售后换货", {I::Exchange, QStringLiteral(" 交易]售后：换货单"), {}, false, true}},
        {"生成新单：售后换货(原订单)", {I::Exchange, QStringLiteral(" 交易]售后：换货单(原订单)"), {}, true, true}},
        {"生成新单：售后补发", {I::Reship, QStringLiteral(" 交易]售后：补发单")}},
        {"维权/投诉", {I::ProblemMark}}, {"错判!", {I::ProblemMark}}, {"介入", {I::ProblemMark}},
        {"需退款", {I::ProblemMark}}, {"疑难", {I::ProblemMark}}, {"加急", {I::ProblemMark}},
        {"仓库问题件", {I::ProblemMark}}, {"需电话", {I::ProblemMark}}, {"追回", {I::ProblemMark}},
        {"需补发", {I::ProblemMark}}, {"物流丢件", {I::ProblemMark}}, {"跟单", {I::ProblemMark}},
        {"客户不要了作不发货退款处理", {I::VoidForNew}},
        {"生成新单：改产品信息不发货",
         {I::VoidForNew, QStringLiteral(" 交易]售后：改产品信息新单"), QStringLiteral("废单:改产品信息新单"), false, false, true}},
        {"生成新单：改地址不发货",
         {I::VoidForNew, QStringLiteral(" 交易]售后：改地址新单"), QStringLiteral("废单:售后改地址"), true, false, true}},
        {"生成新单：改面单不发货", {I::VoidForNew, QStringLiteral(" 交易]售后：改面单新单"), QStringLiteral("废单:改面单不发货"), true}},
        {"生成新单：售后补发(原订单)",
         {I::VoidForNew, QStringLiteral(" 交易]售后：售后补发(原订单)"), QStringLiteral("废单:售后补发(原订单)"), true}},
        {"生成新单：原件已退回需重发", {I::VoidForNew, QStringLiteral(" 交易]售后：原件退回需重发"), QStringLiteral("废单:原件退回需重发"), true}},
        // texts offered with no rule of their own: the reason becomes the kind
        {"改为状态->换货", {I::Kind}}, {"改为状态->退货", {I::Kind}}, {"未发", {I::Kind}}, {"无物流信息", {I::Kind}},
        {"查底", {I::Kind}}, {"成功", {I::Kind}}, {"还款", {I::Kind}}, {"关闭", {I::Kind}},
    };
    return t;
}

// Built once from table(). If a text stood there twice, the later row would win here, while
// handledOperations() would list it twice.
const QHash<QString, const Handler*>& index() {
    static const QHash<QString, const Handler*> h = [] {
        QHash<QString, const Handler*> out;
        for (const Entry& e : table()) out.insert(QString::fromUtf8(e.text), &e.handler);
        return out;
    }();
    return h;
}

} // namespace

// Gives null for an unknown text, so callers must test the result before using it.
const Handler* handlerOf(const QString& operation) { return index().value(operation, nullptr); }

QStringList handledOperations() {
    QStringList out;
    for (const Entry& e : table()) out << QString::fromUtf8(e.text);
    return out;
}

// The same kindText test decides in Submit::run() whether replacement() is called, so the two must
// change together.
bool generatesOrder(const QString& operation) {
    const Handler* h = handlerOf(operation);
    return h && !h->kindText.isEmpty();
}

ReasonList reasonsFor(ado::Connection& shop, const QString& operation) {
    // For other operations the operation text itself is the one reason, already filled in.
    // Submitting 加急 unchanged therefore stores 加急 as the reason.
    if (operation != kReturnedResend) return {{operation}, operation};
    ReasonList out;
    for (const QVariantList& r : shop.Select(QStringLiteral("select Name, LogisticID from G_Cfg_LogisticList")).rows)
        out.items << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString();
    // The first carrier is preselected; with no carriers in the table both the list and the text
    // stay empty.
    if (!out.items.isEmpty()) out.text = out.items.front();
    return out;
}

// ---- the submit ----

namespace {

using order_window::vals;

// The source row as read at the start, with the changes of this submit that
// one update writes (step 3).
class SourceRow {
public:
    explicit SourceRow(ado::Rows r) : rows_(std::move(r)) {}
    // Must be checked before get(), which takes the first row whenever the column is known.
    bool exists() const { return !rows_.rows.empty(); }
    // A pending change hides the value that was read, so later steps of a submit see earlier ones.
    // A column that is neither changed nor in the row gives an invalid value.
    QVariant get(const QString& col) const {
        for (const auto& p : changes_)
            if (p.first.compare(col, Qt::CaseInsensitive) == 0) return p.second;
        const int i = rows_.column(col);
        return i < 0 ? QVariant() : rows_.rows.front().value(i);
    }
    // Null reads as an empty string, which lets append() and prepend() work on columns that were
    // never filled.
    QString text(const QString& col) const {
        const QVariant v = get(col);
        return v.isNull() ? QString() : v.toString();
    }
    // Replaces an earlier change of the same column, ignoring case. SQL Server rejects an update
    // that names one column twice, so postid and PostID must end up as one entry.
    void set(const QString& col, const QVariant& v) {
        for (auto& p : changes_)
            if (p.first.compare(col, Qt::CaseInsensitive) == 0) {
                p.second = v;
                return;
            }
        changes_.append({col, v});
    }
    // Needs at least one pending change, or the set list would be empty; run() ensures that by
    // setting ptypescr first. Column names go into the SQL as they are and must come from code,
    // while values are bound.
    void write(ado::Connection& c, qint64 key) const {
        QStringList sets;
        QVariantList params;
        for (const auto& p : changes_) {
            sets << QLatin1Char('[') + p.first + QStringLiteral("]=?");
            params << p.second;
        }
        // The key is bound last because its placeholder stands after those of the set list.
        params << key;
        c.Execute(QStringLiteral("update G_Trade_TradeList set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where TradeID=?"), params);
    }

private:
    ado::Rows rows_;
    // A list rather than a map keeps one order for both the column names and their parameters.
    QList<QPair<QString, QVariant>> changes_;
};

QString userHead() {
    const core::Session& s = core::session();
    return QLatin1Char('[') + s.UserDept + QLatin1Char(':') + s.CurrentUserId + QLatin1Char(']');
}

// Stores the same event in two wordings supplied by the caller. It runs on the caller's connection
// and so belongs to the open transaction of the submit.
void insertLog(ado::Connection& c, qint64 pid, const QString& ptxt0, const QString& ptxt) {
    c.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?, ?, ?, ?, ?)"),
              vals(QString::number(pid), ptxt0, ptxt, nowValue(), core::session().CurrentUserId));
}

// Touches all rows that carry this order id; an order without such rows is left alone with no
// error.
void marketplaceReset(ado::Connection& c, qint64 key) {
    c.Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0 where TradeID=?"), {key});
}

// Every column of a table but its key, for copies of a row.
QStringList columnsBut(ado::Connection& c, const QString& table, const QString& key) {
    QStringList out;
    // The condition 1=0 returns no rows but still gives the column names, so a column added to the
    // table later is copied without a change here.
    for (const QString& n : c.Select(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0")).names)
        if (n.compare(key, Qt::CaseInsensitive) != 0) out << n;
    return out;
}

// Brackets let a column name that is a reserved word pass in SQL Server: a and b become [a],[b].
QString bracketed(const QStringList& cols) {
    QStringList out;
    for (const QString& n : cols) out << QLatin1Char('[') + n + QLatin1Char(']');
    return out.join(QLatin1Char(','));
}

// Copies lines `where` (with its values) into the order `target`.
void copyLines(ado::Connection& c, qint64 target, const QString& where, const QVariantList& params) {
    // RecID is left out so that the copies do not repeat the key of their source lines. TradeID is
    // swapped for a placeholder; the other columns are copied unchanged.
    const QStringList cols = columnsBut(c, QStringLiteral("G_Trade_GoodsList"), QStringLiteral("RecID"));
    QStringList values;
    for (const QString& n : cols)
        values << (n.compare(QStringLiteral("TradeID"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?") : QLatin1Char('[') + n + QLatin1Char(']'));
    // The target is bound first because its placeholder is in the select list, ahead of those in
    // the condition. The condition is pasted into the SQL, so it must be fixed text or a checked
    // id list.
    c.Execute(QStringLiteral("insert into G_Trade_GoodsList (") + bracketed(cols) + QStringLiteral(") select ") + values.join(QLatin1Char(',')) +
                  QStringLiteral(" from G_Trade_GoodsList where ") + where + QStringLiteral(" order by RecID"),
              QVariantList{target} + params);
}

// What the conversion into an after-sales exchange order takes from its reason:
// "12,13/5021" -> the lines 12 and 13 of order 5021.
struct ConvertTarget {
    qint64 order = 0;
    QString lines;   // an id list, empty for none
};

// Carries out one submit and is used once. Its constructor reads the order, and run() does the
// rest; the start fields and target_ are filled along the way and read by the later steps.
class Submit {
public:
    Submit(ado::Connection& c, qint64 key, const QString& op, const QString& reason, const QString& note)
        : c_(c), key_(key), op_(op), reason_(reason), note_(note), h_(handlerOf(op)),
          src_(c.Select(QStringLiteral("select * from G_Trade_TradeList where TradeID=?"), {key})) {}

    // Refusals all come before the transaction opens, and the checks up to there only read. Past
    // that point each write has to happen before the commit.
    SubmitResult run() {
        if (!h_) return {QStringLiteral("操作类型不在可选列表中，请从列表中选择！")};
        if (!src_.exists()) return {kNotFound};
        // Must run before inPlace(), which overwrites the status, kind and waybill that later
        // texts and decisions still need.
        readStart();
        // Applies to rows with the refusal flag and compares the whole status text, not a part of
        // it.
        if (h_->shippedRefusal && (startIssd_ == QStringLiteral("已包装等快递取件") || startIssd_ == QStringLiteral("发货完成") ||
                                   startIssd_ == QStringLiteral("错发货完成")))
            return {QStringLiteral("货已发无法更改操作 如货未发请联系仓库更改。。。")};
        // A converted order gets a kind containing 换货, so converting it a second time is refused
        // here.
        if (h_->row == InPlace::Convert) {
            if (src_.text(QStringLiteral("ptype")).contains(QStringLiteral("换货")) || src_.text(QStringLiteral("ptype")).contains(QStringLiteral("退货")))
                return {QStringLiteral("操作失败，如果无运费单子请新建单子，如果有运费单子在运费单子上更改")};
            if (QString refusal = parseTarget(); !refusal.isEmpty()) return {refusal};
        }

        ado::Transaction tx(c_);
        src_.set(QStringLiteral("ptypescr"), note_);   // step 1
        inPlace();                                       // step 2
        // Among the in-place changes only convert() alters RegTime, and it makes no replacement.
        // The date handed to replacement() is therefore that of the original order.
        const QString regDate = shortDate(src_.get(QStringLiteral("RegTime")));
        // Has to come before steps 5 and 6: the replacement is copied from the stored row, and
        // later direct updates of this order would otherwise be overwritten.
        src_.write(c_, key_);                            // step 3
        const QString head = userHead();                 // step 4
        const QString what = QLatin1Char('{') + op_ + QStringLiteral("->") + reason_ + QLatin1Char('}') + note_;
        insertLog(c_, key_, head + QStringLiteral("   操作原因：") + what + QStringLiteral(" 操作完成"),
                  head + QStringLiteral("    操作原因：") + what + QStringLiteral(" 操作完成 "));
        SubmitResult result;
        // The new id is set just for rows with a kindText; otherwise the result keeps its default.
        if (!h_->kindText.isEmpty()) result.newTradeId = replacement(regDate);   // steps 5 and 6
        // Comes after convert(), which deletes the lines of the shown order; copied any earlier,
        // the chosen lines would be deleted too.
        if (h_->row == InPlace::Convert) linkConverted();
        tx.commit();
        return result;
    }

private:
    ado::Connection& c_;
    const qint64 key_;
    const QString op_, reason_, note_;
    const Handler* h_;
    SourceRow src_;
    // Values from before any change: the kind without its font tags, the waybill, the status text
    // and the courier name.
    QString cleanedKind_, startWaybill_, startIssd_, courier_;
    QVariant startRegTime_;
    ConvertTarget target_;

    void readStart() {
        cleanedKind_ = src_.text(QStringLiteral("ptype"));
        // Removes one exact spelling of the red font tag, so that the kind can be searched and
        // quoted as plain text.
        cleanedKind_.remove(QStringLiteral("<font color=#FF0000 >")).remove(QStringLiteral("</font>"));
        startWaybill_ = src_.text(QStringLiteral("postid"));
        startRegTime_ = src_.get(QStringLiteral("RegTime"));
        startIssd_ = src_.text(QStringLiteral("issd"));
        const ado::Rows r = c_.Select(QStringLiteral("select top 1 Name from G_Cfg_LogisticList where LogisticID=?"),
                                      {src_.get(QStringLiteral("LogisticID"))});
        // The condition covers both halves of the or: a missing carrier row or a null LogisticID
        // gives the fallback text, which then stands in the notes where the courier's name would
        // be.
        courier_ = r.rows.empty() || src_.get(QStringLiteral("LogisticID")).isNull() ? QStringLiteral("未打单发货")
                                                                                     : r.rows.front().value(0).toString();
    }

    // Returns an empty text on success and the refusal otherwise, filling target_ on the way. For
    // 12,13/5021 the order is 5021 and the lines are 12,13.
    QString parseTarget() {
        const QString refusal = QStringLiteral("操作失败！原因请写成：产品recid列表/订单号（如 12,13/5021），订单号须是已有订单！");
        const int slash = reason_.indexOf(QLatin1Char('/'));
        if (slash < 0) return refusal;
        bool ok = false;
        // The split is at the first slash, so 12/13/5021 leaves 13/5021, which is not a number and
        // is refused.
        target_.order = reason_.mid(slash + 1).trimmed().toLongLong(&ok);
        // An order cannot be its own target: convert() deletes its lines, and nothing would be
        // left to copy.
        if (!ok || target_.order == key_) return refusal;
        // With 其他 before the slash, as in 其他/5021, lines stays empty and linkConverted() copies
        // none.
        if (!reason_.contains(QStringLiteral("其他"))) {
            const std::optional<QString> ids = sql::idList(reason_.left(slash));
            if (!ids) return refusal;
            target_.lines = *ids;
        }
        // convert() takes the first row of this order without a test, so its existence is settled
        // here.
        if (c_.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=?"), {target_.order}).toLongLong() == 0) return refusal;
        return {};
    }

    void append(const QString& col, const QString& tail) { src_.set(col, QString(src_.text(col) + tail)); }
    void prepend(const QString& col, const QString& head) { src_.set(col, QString(head + src_.text(col))); }
    void set(const char* col, const QVariant& v) { src_.set(QString::fromUtf8(col), v); }
    void set(const char* col, const QString& v) { src_.set(QString::fromUtf8(col), v); }
    void set(const char* col, int v) { src_.set(QString::fromUtf8(col), v); }
    // The note is used from four characters up; a note of three or fewer gives the short text.
    // Spaces count, as the note is not trimmed.
    QString longNote(const QString& withNote, const QString& shortText) const {
        return note_.size() > 3 ? withNote : shortText;
    }

    // Most cases just queue changes in src_ for the single update in run(). marketplaceReset() and
    // convert() write to the database directly, inside the same transaction.
    void inPlace() {
        using I = InPlace;
        const QString at = QStringLiteral("操作时间：") + timeText();
        // Uses the courier and waybill read at the start, because several cases clear postid or
        // change LogisticID before the update.
        const QString was = courier_ + QLatin1Char(':') + startWaybill_;
        switch (h_->row) {
        case I::PreOrder: {
            // 补 is tested before 换, so a remark containing both becomes a resend rather than an
            // exchange.
            const QString remark = src_.text(QStringLiteral("customerremark"));
            set("bstockout", 1);
            if (remark.contains(QStringLiteral("补"))) {
                set("ptype", QStringLiteral("售后预补发清单"));
                set("issd", QStringLiteral("售后预补发清单"));
            } else if (remark.contains(QStringLiteral("换"))) {
                set("ptype", QStringLiteral("售后预换货清单"));
                set("issd", QStringLiteral("售后预换清单"));
            } else {
                set("ptype", QStringLiteral("预操作"));
                set("issd", QStringLiteral("预操作清单"));
            }
            set("TradeStatus", 0);
            set("postid", QString());
            set("printpos", 0);
            set("PrintExpress", 0);
            break;
        }
        case I::ForcePrint:
            // The waybill is cleared below, so this remark is where the old number is kept.
            append(QStringLiteral("customerremark"), kCrLf + QStringLiteral("|系统信息:强行打单 需手工补充产品 原单号: ") + was + QStringLiteral("    ") + at);
            set("bstockout", 1);
            set("TradeStatus", 5);
            set("postid", QString());
            set("printpos", 0);
            set("PrintExpress", 0);
            set("issd", QStringLiteral("未发货"));
            break;
        case I::BackToPrint:
            append(QStringLiteral("customerremark"), kCrLf + QStringLiteral("|系统信息:返回打印机(不取消原单号) [原单号: ") + was + QLatin1Char(' ') +
                                                         startIssd_ + QStringLiteral(" ]      ") + at);
            set("bstockout", 1);
            set("TradeStatus", 5);
            set("printpos", 0);
            set("PrintExpress", 0);
            // FakeShipped writes this mark into fahuo1. Such an order shows (改) before its status
            // when it returns to the print area, and here the waybill is kept.
            if (src_.text(QStringLiteral("fahuo1")).contains(QStringLiteral("已点发"))) prepend(QStringLiteral("issd"), QStringLiteral("(改)"));
            break;
        case I::Rewaybill:
            append(QStringLiteral("customerremark"), kCrLf + QStringLiteral("|系统信息:更改面单并重新打单 原单号: ") + was + QStringLiteral("     ") + at);
            set("LogisticID", 1023);
            set("postid", QString());
            set("printpos", 0);
            set("TradeStatus", 5);
            set("PrintExpress", 0);
            set("thh", QStringLiteral("改面单"));
            // Put in front rather than replacing, so 未发货 becomes (改面单)未发货 and the earlier status
            // can still be read.
            prepend(QStringLiteral("issd"), QStringLiteral("(改面单)"));
            break;
        // Clears whatever ProblemMark stored in thh, not just 加急.
        case I::CancelUrgent: set("thh", QString()); break;
        case I::ExchangeDone: set("issd", QStringLiteral("退货已收到-换货处理完成")); break;
        case I::Convert: convert(); break;
        case I::UnshippedNormal:
            set("issd", QStringLiteral("未发货"));
            set("ptype", QStringLiteral("正常"));
            set("thh", QString());
            set("TradeStatus", 5);
            // This case leaves postid as it is; the note goes to remark, not to customerremark as
            // in the printing cases.
            append(QStringLiteral("remark"), kCrLf + QStringLiteral("|系统信息:还原为未发货正常单  原单号：") + startWaybill_ + QLatin1Char(' ') + at);
            marketplaceReset(c_, key_);
            break;
        case I::UnprintedNew:
            set("LogisticID", 0);
            set("bstockout", 1);
            set("printpos", 0);
            set("postid", QString());
            set("thh", QString());
            set("TradeStatus", 2);
            append(QStringLiteral("remark"), kCrLf + QStringLiteral("|系统信息:还原为未打印新单  原单号：") + startWaybill_ + QLatin1Char(' ') + at);
            set("PrintExpress", 0);
            set("issd", QStringLiteral("未发货"));
            marketplaceReset(c_, key_);
            break;
        case I::NoGoods:
            set("ptype", QStringLiteral("[废单]") + reason_);
            set("issd", QStringLiteral("[废单]") + order_window::htmlText(reason_));
            break;
        case I::ApiReset:
            set("TradeStatus", 11);
            set("bstockout", 1);
            marketplaceReset(c_, key_);
            break;
        case I::Shipped:
        case I::WrongShipped:
            set("TradeStatus", 11);
            set("bstockout", 1);
            set("issd", h_->row == I::Shipped ? QStringLiteral("发货完成") : QStringLiteral("错发货完成"));
            marketplaceReset(c_, key_);
            break;
        // Leaves issd alone, so the status text still shows the earlier state while fahuo1 carries
        // the mark.
        case I::FakeShipped:
            set("TradeStatus", 11);
            set("bstockout", 1);
            set("fahuo1", QStringLiteral("<font  color=#FF0000>(已点发)</font>"));
            marketplaceReset(c_, key_);
            break;
        case I::Ended:
            set("TradeStatus", 11);
            set("issd", QStringLiteral("交易已结束"));
            break;
        case I::Normal:
            set("issd", QStringLiteral("订单正常"));
            set("ptype", QStringLiteral("正常"));
            break;
        case I::Cancel:
            append(QStringLiteral("remark"), kCrLf + QStringLiteral("|订单已作废:因:") + note_ + QStringLiteral("   ") + at);
            // The old kind stays readable behind the prefix: 正常 becomes 废单 正常. The 废 in it also
            // stops offeredOperations() from offering a reprint.
            prepend(QStringLiteral("ptype"), QStringLiteral("废单 "));
            set("TradeStatus", 0);
            set("issd", longNote(QStringLiteral("因:") + order_window::htmlText(note_) + QStringLiteral("换特殊需要订单需作废"), QStringLiteral("订单已作废")));
            break;
        case I::WarehouseChange:
            prepend(QStringLiteral("ptype"), QStringLiteral("仓库改单： "));
            set("issd", longNote(QStringLiteral("因:") + order_window::htmlText(note_) + QStringLiteral(" 需仓库改单,再发货..."), QStringLiteral("需仓库改单...")));
            append(QStringLiteral("remark"), kCrLf + QStringLiteral("|系统信息:因:") + note_ + QStringLiteral(" 需仓库改单,再发货... 原单号：") + startWaybill_ +
                                                 QStringLiteral("  ") + at);
            // Drops an earlier consent of the warehouse, since it was given for a previous change
            // and not for this one.
            src_.set(QStringLiteral("customerremark"), src_.text(QStringLiteral("customerremark")).remove(QStringLiteral("仓库已经同意改单")));
            break;
        case I::Exchange: {
            const QString issd = src_.text(QStringLiteral("issd"));
            // These status texts void the order; the others mark its return as received, with or
            // without a slip. Both results last only if the kind already contained 换货, as
            // replacement() otherwise writes its own kind and status.
            if (issd.contains(QStringLiteral("审")) || issd.contains(QStringLiteral("配")) || issd.contains(QStringLiteral("废"))) {
                set("issd", QStringLiteral("因换款或换颜色订单需作废"));
                prepend(QStringLiteral("ptype"), QStringLiteral("废单 "));
            } else {
                set("issd", startIssd_.contains(QStringLiteral("有纸条"))
                                ? QStringLiteral("退货已收到(有纸条),换货<font color='#FF0000' >处理完成</font>")
                                : QStringLiteral("退货已收到(无纸条),换货<font color='#FF0000' >处理完成</font>"));
            }
            break;
        }
        case I::Reship: set("issd", QStringLiteral("售后补发,<font color='#FF0000' >处理完成</font>")); break;
        // thh takes the reason, which reasonsFor() presets to the operation text.
        case I::ProblemMark: set("thh", reason_); break;
        // These values are final for the operation without a void text; for the others
        // replacement() later puts the void text in both columns.
        case I::VoidForNew:
            set("issd", QStringLiteral("因需要订单需作废"));
            prepend(QStringLiteral("ptype"), QStringLiteral("废单 "));
            set("TradeStatus", 0);
            break;
        case I::Kind: set("ptype", reason_); break;
        }
    }

    // Row 7: the shown order, a freight order, becomes the exchange order of the
    // order after the slash.
    void convert() {
        // The freight order's own lines go first, so that it ends up with just the lines
        // linkConverted() copies from the target.
        c_.Execute(QStringLiteral("delete from G_Trade_GoodsList where TradeID=?"), {key_});
        marketplaceReset(c_, key_);
        const ado::Rows t = c_.Select(QStringLiteral("select RegTime, issd from G_Trade_TradeList where TradeID=?"), {target_.order});
        const QVariant targetReg = t.rows.front().value(0);
        const QString targetIssd = t.rows.front().value(1).toString();
        // Updated directly because src_ covers only the shown order, not the target.
        c_.Execute(QStringLiteral("update G_Trade_TradeList set issd=? where TradeID=?"),
                   vals(targetIssd.contains(QStringLiteral("有纸条")) ? QStringLiteral("退货已收到(有纸条),换货处理完成")
                                                                       : QStringLiteral("退货已收到(无纸条),换货处理完成"),
                        target_.order));
        const QString head = userHead();
        const QString what = QLatin1Char('{') + op_ + QStringLiteral("->") + reason_ + QLatin1Char('}') + note_;
        // The target gets its own log entry here; run() logs the shown order.
        insertLog(c_, target_.order, head + QStringLiteral("   操作原因：") + what + QStringLiteral(" 操作完成"),
                  head + QStringLiteral("    操作原因：") + what + QStringLiteral(" 操作完成 "));
        // Carries the target's date, not the shown order's. RegTime of the shown order is then set
        // to now, which is why linkConverted() uses startRegTime_.
        const QString kind = QStringLiteral("生成[") + shortDate(targetReg) + QStringLiteral(" 交易]售后：换货单");
        set("bstockout", 1);
        set("TradeStatus", 2);
        set("PrintExpress", 0);
        set("postid", QString());
        set("thh", QString());
        set("fahuo1", QString());
        set("RegTime", nowValue());
        set("issd", QStringLiteral("未发货"));
        set("ptype", kind);
        set("customerremark", QLatin1Char('[') + note_ + QLatin1Char('/') + QString(cleanedKind_).remove(QStringLiteral("废单")) + QLatin1Char(']') + kind);
    }

    // Step 6 of the conversion: the order after the slash names the shown order
    // and its chosen lines are copied into it.
    void linkConverted() {
        // In SQL Server null plus text is null, so isnull() keeps the added note when remark was
        // never filled.
        c_.Execute(QStringLiteral("update G_Trade_TradeList set ispeihuo=?, remark=isnull(remark,'')+convert(nvarchar(max), ?) where TradeID=?"),
                   vals(key_, kCrLf + QStringLiteral("|单笔操作：[生成  ") + order_window::generalDateTime(startRegTime_) + QStringLiteral("运费转化换货单]") + timeText(),
                        target_.order));
        if (!target_.lines.isEmpty())
            copyLines(c_, key_, QStringLiteral("TradeID=? and RecID in (") + target_.lines + QStringLiteral(",0)"), {target_.order});
    }

    // Steps 5 and 6: the replacement order, stored before anything names it.
    qint64 replacement(const QString& regDate) {
        marketplaceReset(c_, key_);
        const qint64 id = orders::nextTradeId(c_);
        const QStringList cols = columnsBut(c_, QStringLiteral("G_Trade_TradeList"), QStringLiteral("TradeID"));
        // Both column lists come from the same names, so they line up. The new id is bound first
        // for the select list, then the source key for the condition.
        c_.Execute(QStringLiteral("insert into G_Trade_TradeList ([TradeID],") + bracketed(cols) + QStringLiteral(") select ?,") + bracketed(cols) +
                       QStringLiteral(" from G_Trade_TradeList where TradeID=?"),
                   {id, key_});
        // Read from the copy before the update below overwrites TradeNO and customerremark.
        const ado::Rows copied = c_.Select(QStringLiteral("select TradeNO, thh, customerremark from G_Trade_TradeList where TradeID=?"), {id});
        const QVariantList& cp = copied.rows.front();
        const QString stamp = timeText();
        // With a date of 2024-1-5 and the exchange row this gives 生成[2024-1-5 交易]售后：换货单.
        const QString newKind = QStringLiteral("生成[") + regDate + h_->kindText;
        QString remark = QStringLiteral("售后:[") + order_window::htmlText(note_) + QStringLiteral("] [原因：") + op_ + QLatin1Char('/') + newKind +
                         cp.value(1).toString() + QStringLiteral("]  操作时间：") + stamp;
        // The three operations that quote the original remark in the new one. For the others it
        // stays on the source order alone, since the update replaces customerremark.
        const bool keepsRemark = op_ == QStringLiteral("生成新单：改产品信息不发货") || op_ == QStringLiteral("生成新单：改地址不发货") ||
                                 op_ == QStringLiteral("生成新单：改面单不发货");
        if (keepsRemark) {
            remark += QLatin1Char(' ');
            if (!cp.value(2).isNull()) remark += kCrLf + QStringLiteral(" 原单备注：") + cp.value(2).toString();
        }
        int status = orders::kStatusNew;
        QString issd = QStringLiteral("未发货");
        // A waybill change goes to the print area, and an order already packed or shipped keeps
        // its status text instead of becoming 未发货.
        if (op_ == QStringLiteral("生成新单：改面单不发货")) {
            status = orders::kStatusPrintArea;
            if (startIssd_.contains(QStringLiteral("已包装等快递取件")) || startIssd_.contains(QStringLiteral("发货完成"))) issd = startIssd_;
        } else if (op_ == QStringLiteral("生成新单：改地址不发货")) {
            status = orders::kStatusPreOrVoid;
        }
        // Adding the time tells the new number from the old. The update keeps the last 20
        // characters, so the front is what gets cut: with an 18-character stamp, two characters of
        // the old number remain.
        const QString tradeNo = (cp.value(0).isNull() ? QString() : cp.value(0).toString()) + stamp;
        c_.Execute(QStringLiteral("update G_Trade_TradeList set id_pid=?, remark='', ispeihuo=0, TradeStatus=?, issd=?, PostID='', PrintExpress=0, "
                                  "thhmesssage='', ptype=?, TradeNO=?, customerremark=?, RegTime=? where TradeID=?"),
                   vals(QString::number(key_), status, issd, newKind, tradeNo.right(20), remark, nowValue(), id));
        // The copy brought the old receiver, phone and address along; the placeholder overwrites
        // all six columns so that they do not stay on the new order.
        if (op_ == QStringLiteral("生成新单：改地址不发货")) {
            const QString placeholder = QStringLiteral("改地址订单");
            c_.Execute(QStringLiteral("update G_Trade_TradeList set sndto=?, tel=?, City=?, Province=?, Town=?, adr=? where TradeID=?"),
                       vals(placeholder, placeholder, placeholder, placeholder, placeholder, placeholder, id));
        }
        // Unlike the source order's entry, this one has the operation after the user and leaves
        // out the note.
        const QString head = userHead() + op_;
        const QString what = QLatin1Char('{') + op_ + QStringLiteral("->") + reason_ + QLatin1Char('}');
        insertLog(c_, id, head + QStringLiteral("   操作原因：") + what + QStringLiteral(" 操作完成"),
                  head + QStringLiteral("    操作原因：") + what + QStringLiteral(" 操作完成 "));
        // Moves the marketplace rows to the new order. From here on the source key matches none of
        // them, so a reset by that key must come earlier.
        c_.Execute(QStringLiteral("update G_API_TradeList set TradeID=?, curStatus=4, SynStatus=0 where TradeID=?"), {id, key_});
        // Completes the link in both directions: the source names the new order in ispeihuo, and
        // the new order names its source in id_pid.
        c_.Execute(QStringLiteral("update G_Trade_TradeList set ispeihuo=?, thhmesssage=isnull(thhmesssage,'')+convert(nvarchar(max), ?) where TradeID=?"),
                   vals(id, QStringLiteral("<br>[生成单]") + stamp, key_));
        // Tests the kind from the start of the submit, because inPlace() may have changed ptype
        // since. An order that was already an exchange keeps what inPlace() wrote.
        if (h_->exchangeMark && !cleanedKind_.contains(QStringLiteral("换货"))) {
            c_.Execute(QStringLiteral("update G_Trade_TradeList set ptype=?, issd=? where TradeID=?"),
                       vals(QStringLiteral("换货"),
                            startIssd_.contains(QStringLiteral("有纸条")) ? QStringLiteral("退货已收到(有纸条),换货<font color=#FF0000 >处理完成</font>")
                                                                         : QStringLiteral("退货已收到(无纸条),换货<font color=#FF0000 >处理完成</font>"),
                            key_));
        }
        // Runs after the copy was read, so the void text is not quoted in the new order's remark.
        // It replaces the interim kind and status that inPlace() wrote.
        if (!h_->voidText.isEmpty())
            c_.Execute(QStringLiteral("update G_Trade_TradeList set customerremark=isnull(customerremark,'')+convert(nvarchar(max), ?), TradeStatus=0, issd=?, ptype=? where TradeID=?"),
                       vals(h_->voidText + QLatin1Char('(') + timeText() + QLatin1Char(')'), h_->voidText, h_->voidText, key_));
        // Copies all lines and leaves the originals on the source order. Without the flag the new
        // order starts with no lines.
        if (h_->copyLines) copyLines(c_, id, QStringLiteral("TradeID=?"), {key_});
        return id;
    }
};

} // namespace

// Surrounding spaces in the id are accepted, so 5021 with blanks around it works, while 5021a or
// an empty text is answered as an order that does not exist.
SubmitResult submit(ado::Connection& shop, const QString& tradeId, const QString& operation, const QString& reason, const QString& note) {
    bool ok = false;
    const qint64 key = tradeId.trimmed().toLongLong(&ok);
    if (!ok) return {kNotFound};
    return Submit(shop, key, operation, reason, note).run();
}

} // namespace editing
