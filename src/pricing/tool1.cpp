/*
 * Keeps a user's named texts in the Performance table and cuts the link address out of a coupon
 * tag pasted into the same text box. fillList writes each record id into its list entry, recordId
 * reads it back, and jl_Click and Command1_Click use that id to load or overwrite the record. The
 * list text therefore decides whether a save changes a record or adds one. The link cut and the
 * copy work on Text5 alone and leave the database untouched.
 */
#include "pricing/tool1.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricing {

namespace {
// Stored in the ok column, this value marks a Performance row as a quick record. The same table
// holds the publish records of proadd, which put a sub-category id in ok, so the reads and the
// update here filter on this value and on the user.
constexpr int kQuickRecord = 12358;
// A full-width slash, not the ASCII one. fillList joins with it and recordId cuts at it, so both
// must keep using the same text.
const QString kSeparator = QStringLiteral("／");
const QString kListCaption = QStringLiteral("快捷记录");
const QString kEmpty = QStringLiteral("操作信息不能为空！");
const QString kNoLink = QStringLiteral("原信息错误，无法完成此功能！");
} // namespace

tool1::tool1() {
    setWindowTitle(QStringLiteral("优惠券"));
    jl = ui::editableCombo(this, "jl");
    jl->setMinimumWidth(220);
    Text1 = ui::lineEdit(this, "Text1", QStringLiteral("请输入记录名称"));
    Text1->installEventFilter(this);
    Command1 = ui::button(this, "Command1", QStringLiteral("增加/修改"));
    Text5 = ui::make<QPlainTextEdit>(this, "Text5");
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text5->setMinimumSize(520, 260);
    Command4 = ui::button(this, "Command4", QStringLiteral("优惠券链接提取"));
    Command11 = ui::button(this, "Command11", QStringLiteral("复制"));

    auto* top = new QHBoxLayout;
    top->addWidget(jl);
    top->addWidget(Text1, 1);
    top->addWidget(Command1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command4);
    bottom->addWidget(Command11);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Text5, 1);
    v->addLayout(bottom);

    ui::on(jl, &QComboBox::activated, this, &tool1::jl_Click);
    ui::on(Command1, &QPushButton::clicked, this, &tool1::Command1_Click);
    ui::on(Command4, &QPushButton::clicked, this, &tool1::Command4_Click);
    ui::on(Command11, &QPushButton::clicked, this, &tool1::Command11_Click);
}

void tool1::Form_Load() { fillList(); }

// Every click in the name box empties it.
bool tool1::eventFilter(QObject* watched, QEvent* event) {
    // The event is not swallowed here but goes on to the base class, so the box still gets its
    // normal click.
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress) Text1->clear();
    return ui::FormBase::eventFilter(watched, event);
}

void tool1::fillList() {
    jl->clear();
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select id, ptype from Performance where ok=? and userid=?"), {kQuickRecord, core::session().CurrentUserId});
    for (const QVariantList& r : rows.rows) jl->addItem(r.at(1).toString() + kSeparator + r.at(0).toString());
    // Must follow the filling, because Qt selects the first item added to an empty combo box. The
    // caption set next holds no id, so a save straight after this adds a record.
    jl->setCurrentIndex(-1);
    jl->setEditText(kListCaption);
}

std::optional<int> tool1::recordId(const QString& listText) {
    // "abc／42" and a bare "42" both give 42. The list caption gives nullopt, because its text is
    // no number.
    const int at = listText.indexOf(kSeparator);
    const QString part = at < 0 ? listText : listText.mid(at + kSeparator.size());
    bool ok = false;
    const int id = part.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return id;
}

void tool1::jl_Click() {
    const auto id = recordId(jl->currentText());
    if (!id) return;
    // In these rows pname holds the content and ptype the record's name; Command1_Click writes
    // them the same way round.
    const ado::Rows rows = core::session().ServerConn.Select(
        QStringLiteral("select pname, ptype from Performance where id=? and ok=? and userid=?"), {*id, kQuickRecord, core::session().CurrentUserId});
    if (rows.rows.empty()) return;
    Text5->setPlainText(rows.rows.front().at(0).toString());
    Text1->setText(rows.rows.front().at(1).toString());
}

void tool1::Command1_Click() {
    core::Session& s = core::session();
    const QString content = ui::boxText(Text5).trimmed(), name = Text1->text().trimmed();
    const auto id = recordId(jl->currentText());
    // An id in the list text counts only if it names a quick record of this user. Another number
    // leads to the insert below, just like a text without an id.
    if (id && s.ServerConn.Scalar(QStringLiteral("select count(*) from Performance where id=? and ok=? and userid=?"),
                                  {*id, kQuickRecord, s.CurrentUserId})
                      .toInt() > 0) {
        ado::execute(s.ServerConn, QStringLiteral("update Performance set pname=") + sql::value(content) + QStringLiteral(", ptype=") +
                                       sql::value(name) + QStringLiteral(" where id=") + sql::value(*id) + QStringLiteral(" and ok=") +
                                       sql::value(kQuickRecord) + QStringLiteral(" and userid=") + sql::value(s.CurrentUserId));
        msg::info(QStringLiteral("  已经存在 ,修改成功 ！!"));
        return;
    }
    ado::execute(s.ServerConn, QStringLiteral("insert into Performance (ok,userid,pname,ptype,id_key) values (") +
                                   sql::values({kQuickRecord, s.CurrentUserId, content, name, core::NewRecordKey()}) + QStringLiteral(")"));
    msg::info(QStringLiteral("增加成功!"));
    // Puts the caption back in the list box, so the next save adds another record unless an entry
    // is picked first.
    fillList();
}

void tool1::Command11_Click() {
    if (Text5->toPlainText().trimmed().isEmpty()) {
        msg::info(kEmpty);
        return;
    }
    // Copies the text untrimmed, with its outer blanks and line ends; the trimming above serves
    // the empty check only.
    QGuiApplication::clipboard()->setText(Text5->toPlainText());
    msg::info(QStringLiteral("复制到粘贴成功！"));
}

// The address between href=" and the closing quote and blank before "target":
// from five characters after "href=" to three before "target".
std::optional<QString> tool1::couponLink(const QString& t) {
    // Example: in <a href="abc" target=...> "href=" is at 3 and "target" at 14, so start is 9,
    // length is 12 - 9 = 3 and the result is "abc".
    const int href = t.indexOf(QStringLiteral("href="));
    if (href < 0) return std::nullopt;
    const int start = href + 6;   // 0-based: skips "href=" and the opening quote
    const int target = t.indexOf(QStringLiteral("target"));
    if (target < 0) return std::nullopt;
    const int length = (target - 2) - start;   // leaves out the closing quote and one blank
    // A "target" that stands before the address makes the length negative and ends here too.
    if (length <= 0 || start >= t.size()) return std::nullopt;
    return t.mid(start, length);
}

void tool1::Command4_Click() {
    const QString t = Text5->toPlainText().trimmed();
    if (t.isEmpty()) {
        msg::info(kEmpty);
        return;
    }
    const std::optional<QString> link = couponLink(t);
    if (!link) {
        msg::info(kNoLink);
        return;
    }
    // The address replaces the pasted tag, so Command11 then copies the address alone.
    Text5->setPlainText(*link);
}

UI_REGISTER_MODAL_FORM(tool1);

} // namespace pricing
