/*
 * Keeps two kinds of rows in one table, told apart by the ok column: categories, whose name is in
 * lj, and entries, whose text is in pname and whose category name is in ptype. The editable Combo1
 * is the shared state: its text names the category to add, delete, file an entry under or search
 * in. lm() rebuilds it on load and after a category is added or deleted. Entries are tied to a
 * category by its name alone, not by a key.
 */
#include "sync_tools/xxjs.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/browser/browser.h"
#include "sync_tools/desk_common.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sync_tools {

namespace {
// These values are stored in Performance.ok, so changing one cuts the window off from rows already
// saved.
constexpr int kCategory = 1236;
constexpr int kEntry = 12353;
} // namespace

xxjs::xxjs() {
    setWindowTitle(QStringLiteral("信息检索"));
    auto* frame = new QGroupBox(QStringLiteral("类目设置"), this);
    Combo1 = ui::editableCombo(frame, "Combo1");
    Combo1->setMinimumWidth(200);
    Command4 = ui::button(frame, "Command4", QStringLiteral("增加类目"));
    Command5 = ui::button(frame, "Command5", QStringLiteral("删除类目"));
    Command3 = ui::button(frame, "Command3", QStringLiteral("信息采集"));
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(Combo1, 1);
    fl->addWidget(Command4);
    fl->addWidget(Command5);
    fl->addWidget(Command3);

    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Text1->setMaximumHeight(90);
    Command1 = ui::button(this, "Command1", QStringLiteral("提交"));
    Text3 = ui::lineEdit(this, "Text3");
    Command2 = ui::button(this, "Command2", QStringLiteral("搜索"));
    Text2 = ui::make<QPlainTextEdit>(this, "Text2");

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("内容:"), this), 0, 0, Qt::AlignTop);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Command1, 0, 2, Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("搜索："), this), 1, 0);
    g->addWidget(Text3, 1, 1);
    g->addWidget(Command2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("结果:"), this), 2, 0, Qt::AlignTop);
    g->addWidget(Text2, 2, 1, 1, 2);
    g->setRowStretch(2, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(g, 1);
    resize(760, 560);

    ui::on(Command1, &QPushButton::clicked, this, &xxjs::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &xxjs::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &xxjs::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &xxjs::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &xxjs::Command5_Click);
    ui::on(Text3, &QLineEdit::returnPressed, this, &xxjs::Command2_Click);
}

void xxjs::Form_Load() { lm(); }

// Reloads the live categories and puts the first row's name in the edit field; with no rows the
// field stays empty. Whatever was typed or chosen before is lost, so callers must read Combo1
// before calling this.
void xxjs::lm() {
    Combo1->clear();
    Combo1->setEditText(QString());
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select lj from Performance where ok=%1 and userid=? and delf=0").arg(kCategory),
        {core::session().CurrentUserId});
    for (const QVariantList& r : rows.rows) Combo1->addItem(r.value(0).toString());
    if (!rows.rows.empty()) Combo1->setEditText(rows.rows.front().value(0).toString());
}

void xxjs::Command4_Click() {
    core::Session& s = core::session();
    const QString name = trimBlanks(Combo1->currentText());
    // Counts only rows with delf=0, so a name deleted earlier can be added again as a new row
    // beside the old one.
    const int live = s.MainConn
                         .Scalar(QStringLiteral("select count(*) from Performance where ok=%1 and userid=? and lj=? and delf=0").arg(kCategory),
                                 {s.CurrentUserId, name})
                         .toInt();
    if (live > 0) {
        msg::info(QStringLiteral("对不起！ 已经存在  ！!"), QString(), msg::Icon::Critical);
        return;
    }
    const QString key = core::NewRecordKey();
    // No delf is passed here, while lm() lists only rows with delf=0: the new category shows up
    // because that column gets its 0 without help from this call.
    core::InsertRow(QStringLiteral("Performance"), QStringLiteral("lj,userid,id_key,zhangtao,xiangmu,ok"),
                    sql::values({name, s.CurrentUserId, key, s.CurrentAccountSet, s.CurrentProject, kCategory}));
    lm();
    core::LogChange(QStringLiteral("Performance"), key, QStringLiteral("增加新的检索类目...."));
    msg::info(QStringLiteral("成功了。"));
}

void xxjs::Command5_Click() {
    core::Session& s = core::session();
    // only live categories count: deleting one twice deletes nothing the second time
    const int n = s.MainConn.Execute(
        QStringLiteral("update Performance set delf=1, updatetime=? where ok=%1 and userid=? and lj=? and delf=0").arg(kCategory),
        {core::nowStamp(), s.CurrentUserId, trimBlanks(Combo1->currentText())});
    lm();
    msg::info(n > 0 ? QStringLiteral("删除成功！！！") : QStringLiteral("没有删除任何数据！"));
}

void xxjs::Command1_Click() {
    core::Session& s = core::session();
    const QString key = core::NewRecordKey();
    // The values must keep the order of the column list. ptype takes the category as it stands in
    // Combo1, without a check that such a category row exists.
    ado::execute(s.MainConn, QStringLiteral("insert into Performance (ok,userid,pname,ptype,id_key) values (") +
                                 sql::values({kEntry, s.CurrentUserId, trimBlanks(ui::boxText(Text1)), trimBlanks(Combo1->currentText()), key}) +
                                 QStringLiteral(")"));
    core::LogChange(QStringLiteral("Performance"), key, QStringLiteral("增加新的检索信息...."));
    Text1->clear();
    msg::info(QStringLiteral("ok!!"));
}

void xxjs::Command2_Click() {
    core::Session& s = core::session();
    const QString typed = trimBlanks(Text3->text());
    const QString text = core::StripLineBreaks(typed);
    const QString category = trimBlanks(Combo1->currentText());
    // The category has to be equal, while pname only has to contain the text. Rows of other users,
    // of other kinds and those marked deleted are left out.
    const ado::Rows rows = ado::select(s.MainConn, QStringLiteral("select pname from Performance where pname like ") + sql::contains(text) +
                                                       QStringLiteral(" and ptype=") + sql::value(category) +
                                                       QStringLiteral(" and ok=%1 and userid=").arg(kEntry) + sql::value(s.CurrentUserId) +
                                                       QStringLiteral(" and delf=0"));
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d H:mm:ss"));
    QString out = typed;
    if (rows.rows.empty())
        out += QStringLiteral("   搜索结果为:无信息!!! 搜索时间：") + when;
    else
        out += QStringLiteral("   搜索结果为:") + QLatin1Char(' ') + QString::number(rows.rows.size()) +
               QStringLiteral("条信息！！！ 搜索时间：") + when;
    // Two hits give the heading with the count 2, then twice a rule of 74 dashes and the entry's
    // text, each starting on a new line.
    for (const QVariantList& r : rows.rows)
        out += QLatin1Char('\n') + QString(74, QLatin1Char('-')) + QLatin1Char('\n') + r.value(0).toString();
    Text2->setPlainText(out);
    Text3->clear();
}

void xxjs::Command3_Click() {
    const browser::Site site = core::settingSite(u"web/info_gather_site");
    // sitePage() may give no page; the click then opens nothing.
    if (const auto page = browser::sitePage(site, QStringLiteral("/admin/photo.asp"))) browser::openExternal(*page, site);
}

UI_REGISTER_MODAL_FORM(xxjs);

} // namespace sync_tools
