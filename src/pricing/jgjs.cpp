/*
 * Lists Performance rows of one of two kinds, the current user's formulas or the futures entries,
 * and lets the user add futures entries, delete checked rows and open a formula in the editor.
 * statement_ holds the select on show: handlers that switch the kind set it and then call addXX,
 * while paging and reloadShown run it again unchanged. Form_Load calls ls first, so the columns
 * exist before rows are filled in. The hidden id column carries a row's key to the delete and
 * double-click handlers.
 */
#include "pricing/jgjs.h"

#include "core/amount.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/treewidget.h"
#include "pricing/formula.h"
#include "pricing/jgjsadd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pricing {

namespace {
// Columns 0 to 2 hold the running number, the hidden id and the title, so item i sits in column 3
// + i.
constexpr int kFirstItemColumn = 3;
constexpr int kCheckedItems = 16;   // items 1 to 16 follow a check box; the last four always show
constexpr int kItemWidth = 1500;

// An item column: name, "=", value, unit; an empty column adds nothing.
QString itemText(ado::Recordset& rs, const FormulaItem& item) {
    const QVariant v = rs.value(QString::fromLatin1(item.valueColumn));
    QString value;
    // NULL and empty text leave the place after "=" blank instead of showing 0, and text that is
    // no number is shown as stored. A yuan item named "box" with the value 5 reads "box=5元".
    if (!v.isNull() && !v.toString().isEmpty()) {
        const auto a = core::Amount::fromDb(v);
        value = a ? a->toPlain() : v.toString();
    }
    return rs.text(QString::fromLatin1(item.nameColumn)) + QLatin1Char('=') + value +
           (item.percent ? QStringLiteral("%") : QStringLiteral("元"));
}
} // namespace

jgjs::jgjs() {
    setWindowTitle(QStringLiteral("价格计算公式"));
    setMdiChild(true);
    keepMaximized();

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Combo1->setMinimumWidth(140);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("开仓"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("刷新"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("增加公式"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("删除公式"));
    const ui::PageButtons pages = ui::makePageButtons(Frame1, QStringLiteral("Command5"), QStringLiteral("Command6"),
                                                      QStringLiteral("Command7"), QStringLiteral("Command8"));
    Command5 = static_cast<QPushButton*>(pages.first);
    Command6 = static_cast<QPushButton*>(pages.previous);
    Command7 = static_cast<QPushButton*>(pages.next);
    Command8 = static_cast<QPushButton*>(pages.last);
    auto* row = new QHBoxLayout;
    row->addWidget(Combo1);
    for (QPushButton* b : {Command1, Command4, Command2, Command3, Command5, Command6, Command7, Command8}) row->addWidget(b);
    row->addStretch();
    auto* checks = new QGridLayout;
    for (int i = 0; i < kCheckedItems; ++i) {
        Check[i] = ui::check(Frame1, QStringLiteral("Check%1").arg(i + 1), QString::fromUtf8(kFormulaItems[i].caption));
        checks->addWidget(Check[i], i / 8, i % 8);
        // setChecked does not emit clicked, so the presets below do not run ls before ListView1
        // exists.
        ui::on(Check[i], &QCheckBox::clicked, this, &jgjs::ls);
    }
    checks->setColumnStretch(8, 1);
    // Counted from 0: Check1, Check2, Check3, Check9, Check13 and Check14 start checked.
    for (int i : {0, 1, 2, 8, 12, 13}) Check[i]->setChecked(true);
    auto* fl = new QVBoxLayout(Frame1);
    fl->addLayout(row);
    fl->addLayout(checks);

    ListView1 = ui::reportList(this, "ListView1");
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(ListView1, 1);

    paged_ = new ui::PagedList(ListView1, this);
    paged_->pager.pageno = 0;   // no page until a fill finds rows
    paged_->setButtons(pages);
    // statement_ is read when the refill runs, not here, so paging follows the list then on show.
    paged_->setRefill([this] { addXX(statement_); });

    ui::on(Command1, &QPushButton::clicked, this, &jgjs::Command1_Click);
    ui::on(Command3, &QPushButton::clicked, this, &jgjs::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &jgjs::Command4_Click);
    ui::onDoubleClick(ListView1, this, &jgjs::ListView1_DblClick);
}

ado::Bound jgjs::formulaStatement() const {
    return ado::Bound(QStringLiteral("select * from Performance where ptype='价格计算公式表' and userid=? order by id"), {core::session().CurrentUserId});
}

ado::Bound jgjs::futuresStatement() const { return ado::Bound(QStringLiteral("select * from Performance where ptype='期货开仓' order by id")); }

int jgjs::currentPage() const { return paged_->pager.pageno; }
int jgjs::pageCount() const { return paged_->pager.pageCount; }

void jgjs::Form_Load() {
    {
        // The block ends this recordset and connection object before addXX makes its own.
        core::PrivateCloud cloud;
        Combo1->clear();
        ado::Recordset rs(QStringLiteral("select ClassName from Class where ParentID=1056 order by Classid"), cloud.conn());
        for (; !rs.eof(); rs.MoveNext()) Combo1->addItem(rs.text(QStringLiteral("ClassName")));
        Combo1->setCurrentIndex(-1);
        // The prompt is edit text and not an added item, so the findText test in Command1_Click
        // can turn it down until a category is picked.
        Combo1->setEditText(QStringLiteral("请选择"));
    }
    ls();
    statement_ = futuresStatement();
    addXX(statement_);
}

void jgjs::ls() {
    QStringList heads{QStringLiteral("序号"), QStringLiteral("id"), QStringLiteral("公式名称")};
    QList<int> widths{800, 0, 1500};
    for (size_t i = 0; i < kFormulaItems.size(); ++i) {
        heads << QString::fromUtf8(kFormulaItems[i].caption);
        // The index test comes first, so Check, with its 16 entries, is not read for items 17 to
        // 20. Width 0 marks a column to hide.
        widths << (int(i) >= kCheckedItems || Check[i]->isChecked() ? kItemWidth : 0);
    }
    ListView1->setColumnCount(int(heads.size()));
    ListView1->setHeaderLabels(heads);
    for (int c = 0; c < widths.size(); ++c) {
        // Also called with false, so a hidden column comes back when its box is checked again.
        ListView1->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) ui::setColumnWidthShowingHeading(ListView1, c, ui::twipsToPixels(widths[c]));
    }
}

int jgjs::addXX(const ado::Bound& statement) {
    ListView1->clear();
    core::PrivateCloud cloud;
    ado::Recordset rs(statement, cloud.conn());
    // Starts anew on each call, so the running number begins at 1 on every page.
    int n = 0;
    paged_->fill(rs, [&n](ado::Recordset& r, QTreeWidgetItem* item) {
        item->setText(0, QString::number(++n));
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, r.text(QStringLiteral("id")));
        item->setText(2, r.text(QStringLiteral("title")));
        for (size_t i = 0; i < kFormulaItems.size(); ++i) item->setText(kFirstItemColumn + int(i), itemText(r, kFormulaItems[i]));
    });
    rs.Close();
    Frame1->setTitle(paged_->pager.footer());
    return paged_->pager.recordCount;
}

void jgjs::reloadShown() { addXX(statement_); }

// 开仓: a futures position entry named after the picked category.
void jgjs::Command1_Click() {
    const QString category = Combo1->currentText().trimmed();
    // Combo1 is editable, so typed text counts only if it matches an item.
    if (category.isEmpty() || Combo1->findText(category) < 0) {
        msg::info(QStringLiteral("请先选择开仓的类别！"));
        return;
    }
    {
        core::PrivateCloud cloud;
        cloud->Execute(QStringLiteral("insert into Performance (title, ptype) values (?, ?)"), {category, kFuturesKind});
    }
    msg::info(QStringLiteral("ok"));
    statement_ = futuresStatement();
    addXX(statement_);
}

void jgjs::Command4_Click() {
    statement_ = formulaStatement();
    addXX(statement_);
}

// 删除公式: the checked rows of the shown page, of the two kinds this list shows.
void jgjs::Command3_Click() {
    QStringList ids;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) ids << item->text(1);
    }
    if (ids.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return;
    }
    const std::optional<QString> list = sql::idList(ids);
    if (!list) return;   // the ids come from the list's own rows
    int deleted = 0;
    {
        core::PrivateCloud cloud;
        // A formula row is deleted only if it belongs to the current user; futures entries go by
        // id and kind, as futuresStatement lists them without a user. The user id is bound, while
        // the id list becomes part of the text once sql::idList has accepted it.
        deleted = cloud->Execute(QStringLiteral("delete from Performance where id in (") + *list +
                                     QStringLiteral(",0) and (ptype='期货开仓' or (ptype='价格计算公式表' and userid=?))"),
                                 {core::session().CurrentUserId});
    }
    statement_ = formulaStatement();
    addXX(statement_);
    msg::info(deleted > 0 ? QStringLiteral("ok") : QStringLiteral("所选记录已不存在，没有删除任何记录！"));
}

void jgjs::ListView1_DblClick() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !item) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    core::Session& s = core::session();
    // The editor's Form_Load reads these fields, so they are set before open(). PickedRecordId
    // must be 0, or the editor would look for a sign-up record's formula by pid and ignore
    // PickedFormulaId.
    s.FormulaEditMode = QStringLiteral("修改");
    s.PickedRecordId = 0;
    s.PickedFormulaId = item->text(1).toInt();
    jgjsadd::open();
}

UI_REGISTER_FORM(jgjs);

} // namespace pricing
