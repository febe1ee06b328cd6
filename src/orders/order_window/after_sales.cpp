/*
 * Carries out one after-sales operation on an order, such as a return, exchange, reshipment,
 * receipt or failure, together with its reason and note. execute puts the whole run in one
 * transaction, and steps calls the stages in a fixed order; a stage refuses by returning a
 * non-empty text, which ends the run and undoes it. Stages share members: the kind as it was at
 * entry, the ticked line ids, and the HTML fragment of the returned goods that later history
 * entries include. Creating the child order comes last, when no stage can refuse any more.
 */
#include "orders/order_window/after_sales.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"

namespace order_window {

namespace {
const QString kRule = QString(45, QLatin1Char('-'));
// Ends with the label of the scan time because refuseIfScanned appends the date, the scanning user
// and then the warning.
const QString kScan1 = QStringLiteral("!!!!!提交失败!您填写写的物流号存在 ，仓库已经收到退货 ！扫件时间：");
const QString kWarning = QStringLiteral(
    "请以后在收到退货之前提交物流单号。否则系统无法完成自动换货！=》以防担务客户换货时间,未第一时间给客户换货，造成客户退货退款，但系统还自动给作换货处理造成，本公司财货两空!");
const QString kWarning3 = QStringLiteral("   ") + kWarning;
const QString kNoLine = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
const QString kUnshippedReturn = QStringLiteral(
    "!!!!!提交失败,仓库有收到此单号退货扫描记录！仓库收到此退货！请检查订单问题！ 此订单为废单或者为未发货的新单，禁止作退货处理！");
// The after-sales twin's one refusal for a scanned return, whatever the step.
const QString kScanned = QStringLiteral("!!!!!提交失败!您填写写的物流单号存在 ！<br>---------------------<br>");
const QString kChildShipped =
    QStringLiteral("损失失败，此单为换货单，换货已发出去。。。请拒绝淘宝退货申请，电话联系客户。！！！追回货物！！！");

// Reasons that make steps call markProblem, whatever the operation is. The whole text has to
// match, so "退款成功" does not count as "退款".
const QStringList kProblemReasons{
    QStringLiteral("改产品信息不发货"), QStringLiteral("改地址不发货"), QStringLiteral("差评"), QStringLiteral("中评"), QStringLiteral("好评"),
    QStringLiteral("加急"), QStringLiteral("需补发"), QStringLiteral("疑难"), QStringLiteral("物流丢件"), QStringLiteral("追回"),
    QStringLiteral("送礼品"), QStringLiteral("退款"), QStringLiteral("纠纷"), QStringLiteral("维权/投诉"), QStringLiteral("错判"),
    QStringLiteral("问题"), QStringLiteral("需电话"), QStringLiteral("跟单"), QStringLiteral("需退款"), QStringLiteral("客户不要了作不发货退款处理"),
    QStringLiteral("无货作退款处理"), QStringLiteral("物流退件")};

// Reason counters of the goods: the reason, exactly, and its column.
QString counterOf(const QString& reason) {
    // These column names are joined into an update statement, so they have to come from this fixed
    // table and not from the reason itself. A reason that is not listed gives an empty name, and
    // returnedGoods then raises ths alone.
    static const QHash<QString, QString> m{{QStringLiteral("质量问题"), QStringLiteral("t_zl")}, {QStringLiteral("发错货"), QStringLiteral("t_fch")},
                                           {QStringLiteral("色差问题"), QStringLiteral("t_sc")}, {QStringLiteral("换颜色"), QStringLiteral("t_ys")},
                                           {QStringLiteral("换尺码"), QStringLiteral("t_cm")},   {QStringLiteral("缺货"), QStringLiteral("t_qh")},
                                           {QStringLiteral("穿戴不合适"), QStringLiteral("t_bhs")}, {QStringLiteral("其他"), QStringLiteral("t_qt")}};
    return m.value(reason);
}

bool unshipped(const QString& issd, bool isNull) {
    // A null status counts as shipped here, and so does an empty one, since it contains none of
    // the three characters. Both therefore go on to the branches that change the order's kind.
    return !isNull && (issd.contains(QStringLiteral("审")) || issd.contains(QStringLiteral("配")) || issd.contains(QStringLiteral("废")));
}

QString userHead() {
    const core::Session& s = core::session();
    // The bracket is left open on purpose: callers add "]" with the spacing their own text needs.
    return QLatin1Char('[') + s.UserDept + QLatin1Char(':') + s.CurrentUserId;
}
} // namespace

AfterSalesRun::AfterSalesRun(ado::Connection& shop, QString key, QString operation, QString reason, QString note)
    : c_(shop), key_(std::move(key)), op_(std::move(operation)), reason_(std::move(reason)), note_(std::move(note)) {}

AfterSalesRun::Result AfterSalesRun::execute() {
    Result r;
    ado::Transaction tx(c_);
    // An empty text means that the stages went through. A database error leaves by exception
    // instead, and skips the commit just as a refusal does.
    r.refusal = steps(r);
    if (!r.refusal.isEmpty()) {
        r.childMessage.clear();
        return r;   // the transaction goes back: nothing of the run stays
    }
    tx.commit();
    return r;
}

QString AfterSalesRun::steps(Result& r) {
    const core::Session& s = core::session();
    const ado::Rows o = c_.Select(QStringLiteral("select ptype, ispeihuo, issd from G_Trade_TradeList where TradeID=?"), {key_});
    if (o.rows.empty()) return QStringLiteral("订单不存在，无法操作！");
    // Taken before the first write because markProblem, exchange and returnRequest rewrite ptype,
    // while later stages still decide by the kind the order came with. The null is kept apart
    // since toString turns it into an empty text.
    kindNull_ = o.rows.front().value(0).isNull();
    kindAtEntry_ = o.rows.front().value(0).toString();
    // ispeihuo holds the TradeID of the order's after-sales child. A null reads as 0, which stands
    // for no child.
    const qlonglong link = o.rows.front().value(1).toLongLong();

    // the operation, picked or typed, must be one this order offers this user
    const QStringList offered = operationList(o.rows.front().value(2).toString(), kindAtEntry_, s.UserDept, extraOperations);
    // The failure entry has its own test against the offered list; any other operation must be in
    // that list literally.
    if (op_ == kFailureEntry ? !mayRecordFailure(offered) : !offered.contains(op_))
        return QStringLiteral("“") + op_ + QStringLiteral("”不是此订单可选的操作，请从操作列表中选择！");

    // step 1: a return voids the order's unsent after-sales child
    if (op_ == QStringLiteral("退货") && link > 0) {
        const ado::Rows child = c_.Select(QStringLiteral("select issd from G_Trade_TradeList where TradeID=?"), {link});
        // A link to an order that is no longer stored is passed over, as there is nothing to void.
        if (!child.rows.empty()) {
            const QString childIssd = child.rows.front().value(0).toString();
            // Nothing has been written yet at this point. The text is returned directly, so it
            // stays the same whatever detailedRefusals says.
            if (childIssd.contains(QStringLiteral("发货完成")) || childIssd.contains(QStringLiteral("已包装等快递取件"))) return kChildShipped;
            c_.Execute(QStringLiteral("update G_Trade_TradeList set remark=isnull(remark,'')+convert(nvarchar(max), ?), TradeStatus=0, ptype='批量取消订单并作废订单', "
                                      "issd='由换货改退货,订单已作废' where TradeID=?"),
                       vals(QStringLiteral("\r\n订单已作废| 由换货改退货     操作时间：") + nowText(), link));
        }
    }
    if (kProblemReasons.contains(reason_)) markProblem();
    // Runs after markProblem, so for a receipt or a completed refund the status written here
    // replaces the one markProblem may have set.
    setReceiptStatus();
    static const QStringList lineOps{QStringLiteral("换货"), QStringLiteral("换货失败"), QStringLiteral("退货已收到(有纸条)"),
                                     QStringLiteral("退货已收到(无纸条)"), QStringLiteral("需补发"), QStringLiteral("退货")};
    // Has to come before the exchange, return and receipt stages: they put fragment_ into their
    // history entries, and childOrder copies lines by chosen_. Both are filled here.
    if (lineOps.contains(op_))
        if (QString refusal = returnedGoods(); !refusal.isEmpty()) return refusal;
    if (op_ == QStringLiteral("换货"))
        if (QString refusal = exchange(); !refusal.isEmpty()) return refusal;
    if (op_ == QStringLiteral("退货"))
        if (QString refusal = returnRequest(); !refusal.isEmpty()) return refusal;
    if (reason_ == QStringLiteral("退款成功") || op_ == QStringLiteral("退货已收到(无纸条)") || op_ == QStringLiteral("退货已收到(有纸条)"))
        if (QString refusal = receipt(); !refusal.isEmpty()) return refusal;
    // Written before failure is called, so a refused failure entry takes its log row back with the
    // rest of the run.
    logRow();
    if (op_ == kFailureEntry)
        if (QString refusal = failure(); !refusal.isEmpty()) return refusal;
    kindMarks();
    childOrder(r);
    return {};
}

QString AfterSalesRun::refuseIfScanned(const QString& head, const QString& warning) {
    // The note is what gets looked up among the scanned returns, so in these operations it is
    // expected to carry the waybill number. No hit gives the empty text that lets the run
    // continue.
    const auto hit = scannedReturn(c_, note_);
    if (!hit) return {};
    return refusal(head + hit->datea + QStringLiteral(" 扫件人：") + hit->userid + warning);
}

// With detailedRefusals off, each text passed in is replaced by kScanned, which speaks of a
// scanned waybill. Refusals about something else, such as kNoLine, must therefore not go through
// here.
QString AfterSalesRun::refusal(const QString& detailed) const { return detailedRefusals ? detailed : kScanned; }

QString AfterSalesRun::tradeNo2() {
    return c_.Scalar(QStringLiteral("select TradeNO2 from G_Trade_TradeList where TradeID=?"), {key_}).toString();
}

QString AfterSalesRun::issd(bool* isNull) {
    const QVariant v = c_.Scalar(QStringLiteral("select issd from G_Trade_TradeList where TradeID=?"), {key_});
    // A missing row is reported as null too. Callers that pass no pointer cannot tell a null from
    // an empty status.
    if (isNull) *isNull = v.isNull() || !v.isValid();
    return v.toString();
}

void AfterSalesRun::appendHistory(const QString& entry) {
    // Without isnull, a null history joined with the entry would stay null and the entry would be
    // lost. The conversion to nvarchar(max) keeps SQL Server from cutting a long join at the limit
    // of a plain nvarchar.
    c_.Execute(QStringLiteral("update G_Trade_TradeList set thhmesssage=isnull(thhmesssage,'')+convert(nvarchar(max), ?) where TradeID=?"), vals(entry, key_));
}

void AfterSalesRun::addDailyRow(const QString& orderPart, const QString& notePart) {
    const core::Session& s = core::session();
    const QString prefix = s.UserDept == QStringLiteral("分销") ? QStringLiteral("[代理]") : QString();
    const QString pair = prefix + QLatin1Char('{') + op_ + QStringLiteral("->") + reason_ + QLatin1Char('}');
    const QString no2 = tradeNo2();
    // For operation 退货, reason 色差问题 and orderPart 未发 this starts "{退货->色差问题}:订单号：", then gives the
    // order number and "未发色差问题 内容：" with the note. ptxt carries the same facts and differs only in
    // punctuation and spacing.
    const QString pname = pair + QStringLiteral(":订单号：") + no2 + QStringLiteral("     ：") + orderPart + reason_ + QStringLiteral(" 内容：") +
                          notePart + QStringLiteral(" 需要处理 操作人:") + s.CurrentUserId;
    const QString ptxt = pair + QStringLiteral("::订单号：") + no2 + QStringLiteral("   ：") + orderPart + reason_ + QStringLiteral(" 内容：") +
                         notePart + QStringLiteral(" 需要处理  操作人:") + s.CurrentUserId;
    c_.Execute(QStringLiteral("insert into pday (pname, ptxt, pdate, douser) values (?, ?, ?, ?)"), vals(pname, ptxt, core::nowStamp(), s.CurrentUserId));
}

// step 2
QString AfterSalesRun::markProblem() {
    // Independent of the choice below: these two reasons add the note to the customer remark and
    // then also fall into the else branch, which stores the reason in thh.
    if (reason_ == QStringLiteral("改产品信息不发货") || reason_ == QStringLiteral("改地址不发货"))
        c_.Execute(QStringLiteral("update G_Trade_TradeList set customerremark=isnull(customerremark,'')+convert(nvarchar(max), ?) where TradeID=?"),
                   vals(QLatin1Char('[') + reason_ + QStringLiteral("]:") + note_, key_));
    // The two refund reasons void the order. Their status text begins with "[废单]", and its 废 makes
    // unshipped return true when a later stage of the same run reads the status again.
    if (reason_ == QStringLiteral("客户不要了作不发货退款处理") || reason_ == QStringLiteral("无货作退款处理"))
        c_.Execute(QStringLiteral("update G_Trade_TradeList set TradeStatus=0, ptype=?, issd=? where TradeID=?"),
                   vals(QStringLiteral("[废单]") + reason_, QStringLiteral("[废单]") + reason_, key_));
    else
        c_.Execute(QStringLiteral("update G_Trade_TradeList set thh=? where TradeID=?"), vals(reason_, key_));
    addDailyRow(QString(), note_);
    return {};
}

// step 3
void AfterSalesRun::setReceiptStatus() {
    // Three operations set a status; for the others the function returns before the update and
    // issd stays as it is. The reason is escaped because it stands between tags, while op_ has
    // just been compared with fixed texts and needs no escaping.
    QString status;
    if (op_ == QStringLiteral("退款操作：退款成功")) status = QStringLiteral("已退款,<font color='#FF0000' >处理完成</font>");
    else if (op_ == QStringLiteral("退货已收到(有纸条)") || op_ == QStringLiteral("退货已收到(无纸条)"))
        status = op_ + QStringLiteral(",<font color=#FF0000 >") + htmlText(reason_) + QStringLiteral("</font>,<font color='#FF0000' >等待处理</font>");
    else
        return;
    c_.Execute(QStringLiteral("update G_Trade_TradeList set issd=? where TradeID=?"), vals(status, key_));
}

// step 4
QString AfterSalesRun::returnedGoods() {
    // No ticks and a text that is not a list of whole numbers end in the same refusal.
    const std::optional<QString> ids = tickedLines.isEmpty() ? std::nullopt : sql::idList(tickedLines);
    if (!ids) return kNoLine;
    chosen_ = *ids;
    // chosen_ may be joined into the statement because idList accepts whole numbers only, and the
    // test on TradeID keeps out a ticked line of another order. The subselects add the article
    // number, a count that is 0 when the goods row is gone, and the first picture; unlike a join
    // they neither drop nor double a line.
    const ado::Rows lines = c_.Select(
        QStringLiteral("select l.recid, l.GoodsID, l.SellCount, (select top 1 GoodsNO from G_Goods_GoodsList g where g.GoodsID=l.GoodsID), "
                       "(select count(*) from G_Goods_GoodsList g where g.GoodsID=l.GoodsID), "
                       "(select top 1 PicIndex from G_Goods_Pic p where p.GoodsID=l.GoodsID) "
                       "from G_Trade_GoodsList l where l.TradeID=? and l.recid in (") +
            chosen_ + QStringLiteral(",0) order by l.recid"),
        {key_});
    const QString no2 = tradeNo2();
    const QString kind = c_.Scalar(QStringLiteral("select ptype from G_Trade_TradeList where TradeID=?"), {key_}).toString();
    const QString counter = counterOf(reason_);
    const QString stamp = core::nowStamp();
    const QString record = QStringLiteral("订单号：") + no2 + QStringLiteral("   发起时间：") + nowText();
    int shown = 0;
    fragment_.clear();
    for (const QVariantList& l : lines.rows) {
        if (l.value(4).toInt() == 0) continue;   // the goods is gone: no article number to count on
        const QString article = l.value(3).toString();
        const QVariant picture = l.value(5);
        const double pieces = l.value(2).toDouble();
        // shown counts the lines already put out, so breaks come before the first, the fifth, the
        // ninth and so on. At the fifth and ninth a picture gets one more break of its own.
        // Skipped lines do not count.
        if (shown == 0) fragment_ += QStringLiteral("<br>");
        if (shown > 0 && shown % 4 == 0) fragment_ += QStringLiteral("<br>");
        fragment_ += QStringLiteral("货号：") + htmlText(article);
        if (!picture.isNull() && picture.isValid()) {
            fragment_ += (shown > 0 && shown % 4 == 0 ? QStringLiteral("<br>") : QString()) + QStringLiteral("<img width='100'  src='../File/") +
                         htmlText(picture.toString()) + QStringLiteral("' border=0> ");
        }
        ++shown;
        const QString counters = counter.isEmpty() ? QString() : counter + QStringLiteral("=isnull(") + counter + QStringLiteral(",0)+?, ");
        // The values follow the placeholders: for 色差问题 the statement sets t_sc and ths and takes
        // pieces, pieces, article; for a reason without a counter it sets ths and takes pieces,
        // article.
        QVariantList values;
        if (!counter.isEmpty()) values << pieces;
        values << pieces << article;
        c_.Execute(QStringLiteral("update G_Goods_GoodsList set ") + counters + QStringLiteral("ths=isnull(ths,0)+? where GoodsNO=?"), values);
        c_.Execute(QStringLiteral("insert into proths (ptxt, pid, questtype, pidpro) values (?, ?, ?, ?)"), vals(record, key_, reason_, article));
        c_.Execute(QStringLiteral("insert into userwork (ptxt, pid, questtype, pidpro, pdate) values (?, ?, ?, ?, ?)"),
                   vals(record, key_, kind + QLatin1Char('-') + op_ + QLatin1Char('-') + reason_, article, stamp));
    }
    fragment_ += QStringLiteral("<br>");
    // The ticked ids are stored with the same trailing ",0" that the query above uses. The list is
    // kept as ticked, including lines that the loop skipped.
    c_.Execute(QStringLiteral("update G_Trade_TradeList set proths=? where TradeID=?"), vals(chosen_ + QStringLiteral(",0"), key_));
    return {};
}

// step 5
QString AfterSalesRun::exchange() {
    bool statusNull = false;
    // Read again instead of reusing the value from the start of the run: markProblem may just have
    // written a "[废单]" status, which sends this run into the unshipped branch.
    const QString status = issd(&statusNull);
    // returnedGoods has already raised the goods counters by now, so a refusal here depends on
    // execute dropping the transaction to take them back.
    if (QString refusal = refuseIfScanned(kScan1, kWarning3); !refusal.isEmpty()) return refusal;
    const QString head = QStringLiteral("<br><br><br><br>") + kRule;
    const QString headA = QStringLiteral("  ") + head + QStringLiteral("[<font  color=#0000FF>");
    const QString headB = QStringLiteral("<br><br> <br><br>") + kRule + QStringLiteral("[二次换货//<font  color=#0000FF>");
    const QString headC = head + QStringLiteral("[二次换货//<font  color=#0000FF>");
    // The heads open a font tag that the tails close, so each entry needs one of both. The
    // variants differ in spacing and in the "二次换货//" mark.
    const QString tailA = QStringLiteral("</font>----   <br>退换产品：");
    const QString tailB = QStringLiteral("</font>----<br>   <br>退换产品：");
    const QString tailC = QStringLiteral("</font>---- <br>   <br>退换产品：");
    // Shared by the first three branches; the last one builds its own form from the untrimmed
    // note.
    const QString trimmedNote = htmlText(asciiUpper(note_.trimmed()));
    auto entry = [&](const QString& h, const QString& tail, const QString& noteForm) -> QString {
        return h + op_ + QLatin1Char('-') + htmlText(reason_) + QStringLiteral("] ") + nowText() + tail + fragment_ + QStringLiteral("<br>退换详情：") +
               noteForm;
    };
    // The cases are tried in order. A shipped order whose kind lacks 换货 becomes 换货; a following
    // exchange finds that word and puts "二次换货/ " in front; one more finds 二次换货 and adds history
    // alone. An unshipped order keeps its kind and gets a daily row, so that someone handles it
    // before it goes out.
    if (unshipped(status, statusNull)) {
        appendHistory(entry(headA, tailA, trimmedNote));
        addDailyRow(QStringLiteral("未发"), note_.trimmed());
    } else if (!kindNull_ && !kindAtEntry_.contains(QStringLiteral("换货"))) {
        c_.Execute(QStringLiteral("update G_Trade_TradeList set ptype='换货', issd='换货中,等待客户退货' where TradeID=?"), vals(key_));
        appendHistory(entry(headA, tailB, trimmedNote));
    } else if (!kindNull_ && kindAtEntry_.contains(QStringLiteral("二次换货"))) {
        appendHistory(entry(headB, tailC, trimmedNote));
    } else {
        // a missing kind is taken here too, as the stored orders have always been
        if (!reason_.contains(QStringLiteral("备注")))
            c_.Execute(QStringLiteral("update G_Trade_TradeList set ptype=?, issd='换货中,等待客户退货' where TradeID=?"),
                       vals(QStringLiteral("二次换货/ ") + kindAtEntry_, key_));
        appendHistory(entry(headC, tailB, htmlText(asciiUpper(note_))));
    }
    return {};
}

// step 6
QString AfterSalesRun::returnRequest() {
    bool statusNull = false;
    const QString status = issd(&statusNull);
    const QString head = QStringLiteral(" <br><br><br><br>") + kRule + QStringLiteral("[<font  color=#0000FF>");
    auto entry = [&](const QString& tail) -> QString {
        return head + op_ + QLatin1Char('-') + htmlText(reason_) + QStringLiteral("] ") + nowText() + tail + fragment_ + QStringLiteral("<br>退换详情：") +
               htmlText(asciiUpper(note_));
    };
    if (unshipped(status, statusNull)) {
        // Tested before this branch writes its history. For an unshipped order a scanned return
        // points to a problem with the order itself, hence the different text.
        if (scannedReturn(c_, note_)) return refusal(kUnshippedReturn);
        appendHistory(entry(QStringLiteral("</font>---- <br>  <br>退换产品：")));
        addDailyRow(QStringLiteral("未发"), note_);
        return {};
    }
    // Kind 换货 turns into "退货//  换货", which keeps the exchange visible. If the mark is there
    // already, neither kind nor status is written again, so repeated returns do not pile it up. A
    // kind without 换货 is replaced by 退货 outright.
    if (kindAtEntry_.contains(QStringLiteral("换货"))) {
        if (!kindAtEntry_.contains(QStringLiteral("退货//")))
            c_.Execute(QStringLiteral("update G_Trade_TradeList set ptype=?, issd='退货中,等待客户退货' where TradeID=?"),
                       vals(QStringLiteral("退货//  ") + kindAtEntry_, key_));
    } else {
        c_.Execute(QStringLiteral("update G_Trade_TradeList set ptype='退货', issd='退货中,等待客户退货' where TradeID=?"), vals(key_));
    }
    // The kind has already been changed when this test refuses, so the order is left as it was
    // only because execute does not commit a refused run.
    if (QString refusal = refuseIfScanned(kScan1, kWarning3); !refusal.isEmpty()) return refusal;
    appendHistory(entry(QStringLiteral("</font>---- <br>   <br>退换产品：")));
    return {};
}

// step 7
QString AfterSalesRun::receipt() {
    if (QString refusal = refuseIfScanned(kScan1, kWarning3); !refusal.isEmpty()) return refusal;
    // The reason 退款成功 also brings other operations into this stage. For them the scan test is all
    // that happens, and the history entry is left to the two receipt operations.
    if (op_ != QStringLiteral("退货已收到(有纸条)") && op_ != QStringLiteral("退货已收到(无纸条)")) return {};
    appendHistory(QStringLiteral("<br><br><br><br>") + kRule + QStringLiteral("[<font  color=#0000FF>") + op_ + QStringLiteral("：") + htmlText(reason_) +
                  QStringLiteral("</font>] ") + nowText() + QStringLiteral(" -- <br>  <br>退换产品：") + fragment_ + QStringLiteral("<br>退换详情：") +
                  htmlText(asciiUpper(note_)));
    return {};
}

// step 8
void AfterSalesRun::logRow() {
    const core::Session& s = core::session();
    const QString head = userHead() + QLatin1Char(']');
    const QString pair = QLatin1Char('{') + op_ + QStringLiteral("->") + reason_ + QLatin1Char('}');
    // With 请选择 as the reason, the pair stands once in ptxt0 and ptxt ends with the user id. With
    // any other reason ptxt0 repeats the pair, and ptxt ends with the full note. ptxt0 takes the
    // first 20 characters of the note in both cases.
    const bool unchosen = reason_ == QStringLiteral("请选择");
    const QString ptxt0 = head + pair + (unchosen ? QString() : pair) + note_.left(20);
    const QString ptxt = head + pair + (unchosen ? s.CurrentUserId : note_);
    c_.Execute(QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?, ?, ?, ?, ?)"),
               vals(key_, ptxt0, ptxt, core::nowStamp(), s.CurrentUserId));
}

// step 9
QString AfterSalesRun::failure() {
    if (QString refusal = refuseIfScanned(kScan1, kWarning3); !refusal.isEmpty()) return refusal;
    // The goods heading is written without fragment_, so this entry lists no goods even if
    // returnedGoods has run.
    appendHistory(QStringLiteral(" <br><br><br><br>") + kRule + QStringLiteral("[<font  color=#0000FF>") + op_ + QLatin1Char('-') + htmlText(reason_) +
                  QStringLiteral("] ") + nowText() + QStringLiteral("</font>---- <br>  <br>退换产品：") + QStringLiteral("<br>退换详情：") +
                  htmlText(asciiUpper(note_.trimmed())));
    // Replaces whatever status the earlier stages of this run have set.
    c_.Execute(QStringLiteral("update G_Trade_TradeList set issd=? where TradeID=?"),
               vals(QStringLiteral("已处理，<font color='#FF0000' >退换货失败:") + htmlText(reason_) + QStringLiteral("</font>"), key_));
    return {};
}

// steps 10 and 11
void AfterSalesRun::kindMarks() {
    const QString append = QStringLiteral("update G_Trade_TradeList set ptype=isnull(ptype,'')+convert(nvarchar(max), ?) where TradeID=?");
    if (op_ == QStringLiteral("换货") || op_ == QStringLiteral("退货")) {
        // With 其他 the entry kind is kept instead of the reason. An exchange of a shipped order of
        // kind 零售 has just set 换货; the rest, 零售, is missing there, so the kind becomes 换货零售. A
        // return of kind 换货 already reads "退货//  换货", which contains the rest, so nothing is
        // added. Entry kind 换货 with operation 换货 leaves an empty rest.
        if (reason_ != QStringLiteral("其他"))
            c_.Execute(append, vals(QStringLiteral("[<font color=#FF0000 >") + htmlText(reason_) + QStringLiteral("</font>]"), key_));
        else if (const QString rest = QString(kindAtEntry_).remove(op_);
                 !rest.isEmpty() && !c_.Scalar(QStringLiteral("select ptype from G_Trade_TradeList where TradeID=?"), {key_}).toString().contains(rest))
            // the start kind, where the step before did not keep it already ("退货//  " + kind)
            c_.Execute(append, vals(rest, key_));
    }
    // Depends on the reason alone, so it applies to any operation and lands behind the marks added
    // above.
    if (reason_.contains(QStringLiteral("商家承担"))) c_.Execute(append, vals(QStringLiteral("[商家承担]"), key_));
}

// steps 12 to 14
void AfterSalesRun::childOrder(Result& r) {
    const core::Session& s = core::session();
    const ado::Rows p = c_.Select(QStringLiteral("select * from G_Trade_TradeList where TradeID=?"), {key_});
    if (p.rows.empty()) return;
    auto col = [&](const char* name) { return p.rows.front().value(p.column(QString::fromUtf8(name))); };
    const qlonglong link = col("ispeihuo").toLongLong();
    // Set before the test below, so the caller gets the id of an existing child, or "0", even when
    // no child is created.
    r.childLink = QString::number(link);
    const bool reship = op_ == QStringLiteral("需补发");
    // An order gets one child: a link that is already set stops here, also when the child was
    // voided by a return, because voiding leaves the link in place.
    if (link != 0 || (!reship && op_ != QStringLiteral("换货"))) return;

    // The ids are chosen here, 1 for an empty table, because the child's id is needed at once for
    // its order number, its lines, its log row and the parent's link.
    const qlonglong child = c_.Scalar(QStringLiteral("select isnull(max(TradeID),0)+1 from G_Trade_TradeList")).toLongLong();
    const qlonglong customer = c_.Scalar(QStringLiteral("select isnull(max(CustomerID),0)+1 from G_Customer_CustomerList")).toLongLong();
    const QString bought = QLatin1Char('[') + generalDateTime(col("RegTime")) + QLatin1Char(']');
    // "旗标" is copied only where the child takes the parent's lines; otherwise it keeps its default
    QVariantList values = vals(child, op_ + QLatin1Char('[') + signedNumberText(double(child)) + QLatin1Char(']'),
                               bought + (reship ? QStringLiteral("售后预补发清单") : QStringLiteral("售后预换货清单")),
                               reship ? QStringLiteral("售后预补发清单") : QStringLiteral("售后预换清单"),
                               bought + (reship ? QStringLiteral("售后补发清单") : QStringLiteral("售后预换货清单")), core::nowStamp(), key_, customer,
                               col("TradeNO2"), col("TradeNick"), col("shopid"), col("tel"), col("sndto"), col("Province"), col("City"), col("Town"),
                               col("adr"), col("LogisticID"));
    // Has to stay the last value: the statement adds the column and its placeholder at the end
    // under the same condition.
    if (copiesLines) values << col("旗标");
    // TradeStatus and ispeihuo are literal zeros between the placeholders, so the value list skips
    // them. A column added here needs its value at the matching place in the list above.
    c_.Execute(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO, TradeStatus, ptype, issd, customerremark, RegTime, id_pid, ispeihuo, "
                              "CustomerID, TradeNO2, TradeNick, shopid, tel, sndto, Province, City, Town, adr, LogisticID, chargetype, "
                              "accountid, WareHouseID, TradeType, PostID, PrintExpress") +
                   (copiesLines ? QStringLiteral(", [旗标]") : QString()) +
                   QStringLiteral(") values (?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '担保交易', 1013, 1002, '零售业务', '', 0") +
                   (copiesLines ? QStringLiteral(", ?") : QString()) + QLatin1Char(')'),
               values);
    // A reshipment takes over the ticked lines for any reason, an exchange only for 发错货 or 质量问题.
    // For other exchange reasons the child starts without lines.
    if (copiesLines && (reship || reason_ == QStringLiteral("发错货") || reason_ == QStringLiteral("质量问题"))) {
        QStringList columns, values;
        // The condition 1=0 returns no rows but does return the column names, so the copy follows
        // the table's own columns. With RecID, TradeID and GoodsID it inserts [TradeID],[GoodsID]
        // from a select of ?,[GoodsID]: RecID is left out so that the copy does not repeat the
        // source line's key.
        for (const QString& name : c_.Select(QStringLiteral("select * from G_Trade_GoodsList where 1=0")).names) {
            if (name.compare(QStringLiteral("RecID"), Qt::CaseInsensitive) == 0) continue;
            columns << QLatin1Char('[') + name + QLatin1Char(']');
            values << (name.compare(QStringLiteral("TradeID"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?") : QLatin1Char('[') + name + QLatin1Char(']'));
        }
        // The first placeholder stands in the select list and takes the child's id; the second, in
        // the where clause, takes the parent's.
        c_.Execute(QStringLiteral("insert into G_Trade_GoodsList (") + columns.join(QLatin1Char(',')) + QStringLiteral(") select ") +
                       values.join(QLatin1Char(',')) + QStringLiteral(" from G_Trade_GoodsList where TradeID=? and recid in (") + chosen_ +
                       QStringLiteral(",0) order by recid"),
                   vals(child, key_));
    }
    // The child has a customer row of its own, filled from the parent order and stored under the
    // CustomerID already written into the child.
    c_.Execute(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, City, Province, Town, adr) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
               vals(customer, col("tel"), col("sndto"), col("TradeNick"), col("City"), col("Province"), col("Town"), col("adr")));
    // the parent names its child only once the child is stored
    c_.Execute(QStringLiteral("update G_Trade_TradeList set ispeihuo=? where TradeID=?"), vals(child, key_));
    // Both orders get a log row, the first under the child's id and the second under the parent's,
    // so the creation shows in either history. The texts differ in spacing.
    const QString head = userHead();
    const QString list = reship ? QStringLiteral("售后补发清单") : QStringLiteral("预换清单");
    const QString insertLog = QStringLiteral("insert into gdtxt (pid, ptxt0, ptxt, pdate, douser) values (?, ?, ?, ?, ?)");
    const QString stamp = core::nowStamp();
    c_.Execute(insertLog, vals(QString::number(child), head + QStringLiteral("] 操作原因：") + list + QStringLiteral(" 操作完成"),
                           head + (reship ? QStringLiteral("] 操作原因：") : QStringLiteral("]操作原因：")) + list + QStringLiteral("  操作完成 "),
                           stamp, s.CurrentUserId));
    c_.Execute(insertLog, vals(key_, head + QStringLiteral("]操作原因：") + list + QStringLiteral(" 操作完成"),
                           head + QStringLiteral("]操作原因：") + list + QStringLiteral("  操作完成 "), stamp, s.CurrentUserId));
    // Replaces the "0" set at the start. childMessage is filled here alone, so a non-empty message
    // tells the caller that this run created a child.
    r.childLink = QString::number(child);
    r.childMessage = reship ? QStringLiteral("预发补发单生成成功，请确认之后点修改发布进行，发布订单！否则无法打印订单！")
                            : QStringLiteral("预发换单生成成功，请点确认核对一下换货产品信息，作相应调整，以保证换货单正确！");
}

} // namespace order_window
