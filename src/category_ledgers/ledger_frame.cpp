/*
 * Builds the window shared by the ledgers, with toolbar, category tree, query frame and record
 * list, and handles the clicks on them. A derived constructor fills the query frame through one of
 * the two build methods, and its Form_Load calls loadFrame, which runs the overridden tree2 and
 * sets the columns. Rows then come in through showRows, which keeps the record id in column 1. A
 * double click puts that id into the session and opens the detail window, which reads it from
 * there.
 */
#include "category_ledgers/ledger_frame.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treewidget.h"
#include "core/ui/watch.h"
#include "ledger/ledger_common.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace category_ledgers {

namespace {

// The drop-down menu of button 4: text shown, key, the bill window the key opens.
const QList<ledger::MenuDef> kBillItems = {
    {"自动生成待采购单", "自动生成待采购单", ""},
    {"手工-库存外部入库开单", "库存外部入库开单", "cg_add"},
    {"库存内部调整入库开单", "库存内部调整入库开单", "cg_add1"},
};

} // namespace

void nothingChosen() { msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示")); }

LedgerFrame::LedgerFrame(const QString& caption, const QString& detailWindow) : detailWindow_(detailWindow) {
    setWindowTitle(caption);
    setMdiChild(true);
    keepMaximized();

    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    // The handler is virtual and is called at click time, so a derived window's override gets the
    // clicks.
    buttons_ = ledger::ledgerToolbar(this, Toolbar1, 9,
                                     {
                                         {2, "", "还原刷新", QStyle::SP_BrowserReload},
                                         {4, "", "入库开单", QStyle::SP_FileDialogNewFolder},
                                         {6, "", "质量件出库开单", QStyle::SP_ArrowUp},
                                         {8, "", "供货商清单", QStyle::SP_FileDialogDetailedView},
                                     },
                                     [this](int index) { Toolbar1_ButtonClick(index); });
    // The menu must be attached before refreshTargets runs at the end of this constructor, as that
    // reads the menu of button 4 without a null check.
    ledger::ledgerMenu(this, buttons_.value(4), QStringLiteral("ButtonMenu4"), kBillItems,
                       [this](const QString& key) { Toolbar1_ButtonMenuClick(key); });

    Frame11 = ui::make<QGroupBox>(this, "Frame11", QStringLiteral("导航区"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* fl = new QVBoxLayout(Frame11);
    fl->addWidget(TreeView1, 1);
    Frame11->setFixedWidth(ui::twipsToPixels(2775));

    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);

    Picture1 = ledger::ledgerPicture(this);
    Frame8 = ui::make<QGroupBox>(this, "Frame8", QStringLiteral("查询区"));
    ListView1 = ledger::ledgerList(this);
    ledger::layLedgerWindow(this, Toolbar1, Frame11, Image1, Picture1, Frame8, ListView1);

    ui::on(Image1, &QPushButton::clicked, this, &LedgerFrame::Image1_Click);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, &LedgerFrame::ListView1_Click);
    ui::onDoubleClick(ListView1, this, &LedgerFrame::ListView1_DblClick);
    // Mouse events of an item view arrive at its viewport, so the filter is set there and not on
    // the list.
    ListView1->viewport()->installEventFilter(this);
    refreshTargets();
}

// itemClicked needs an item, so a click in an empty list would pass unnoticed; the filter catches
// the button release instead. It returns false so that the list still handles the event itself.
bool LedgerFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == ListView1->viewport() && ListView1->topLevelItemCount() == 0 && e->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { ListView1_Click(); });
        return false;
    }
    return ui::FormBase::eventFilter(o, e);
}

// Use either this or buildEntryFrame, not both: each sets search, searchlb and Command1 and gives
// Frame8 its layout, and a widget can hold only one. The pty box is made here alone.
void LedgerFrame::buildQueryFrame() {
    pty = ui::combo(Frame8, "pty", {QStringLiteral("默认为所有类型")});
    searchlb = ui::combo(Frame8, "searchlb", {QStringLiteral("进货单号")});
    search = ui::lineEdit(Frame8, "search");
    Command1 = ui::button(Frame8, "Command1", QStringLiteral("查询"));
    auto* l = new QHBoxLayout(Frame8);
    l->addWidget(ui::label(Frame8, "Label2", QStringLiteral("类别：")));
    l->addWidget(pty);
    l->addWidget(ui::label(Frame8, "Label1", QStringLiteral("查询内容：")));
    l->addWidget(searchlb);
    l->addWidget(search, 1);
    l->addWidget(Command1);
}

// The date box da1 is made only here, so code that uses it needs this frame.
void LedgerFrame::buildEntryFrame(const QString& buttonText, const QStringList& categories, const QString& categoryText) {
    search = ui::lineEdit(Frame8, "search");
    searchlb = ui::editableCombo(Frame8, "searchlb", categories);
    // The first text need not be one of the choices, as the box is editable.
    searchlb->setEditText(categoryText);
    searchlb->setMinimumWidth(ui::twipsToPixels(3135));
    da1 = ui::dateEdit(Frame8, "da1");
    Command1 = ui::button(Frame8, "Command1", buttonText);
    auto* l = new QHBoxLayout(Frame8);
    l->addWidget(ui::label(Frame8, "Label3", QStringLiteral("名称：")));
    l->addWidget(search, 1);
    l->addWidget(ui::label(Frame8, "Label4", QStringLiteral("类别：")));
    l->addWidget(searchlb, 1);
    l->addWidget(ui::label(Frame8, "Label1", QStringLiteral("到期时间：")));
    l->addWidget(da1);
    l->addWidget(Command1);
}

// Drops a standard exception without a message so that the steps after it still run; an exception
// of another type passes through.
void LedgerFrame::step(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Pending events are handled before tree2, which may wait on the database, so that the window can
// paint first. As each part is a step of its own, a failed tree still leaves the list with its
// headers. Call it after construction, when the virtual tree2 reaches the derived class.
void LedgerFrame::loadFrame(const QList<ui::ListColumn>& columns) {
    step([this] { writeStatus(); });
    step([] { ui::letEvents(); });
    step([this] { tree2(); });
    step([this, &columns] {
        ui::setupReportList(ListView1, columns);
        ListView1->clear();
    });
}

void LedgerFrame::showEvent(QShowEvent* e) {
    refreshTargets();
    ui::FormBase::showEvent(e);
}

// Bill windows not built yet leave their commands disabled; button 6 stays
// usable for a user it refuses, since the refusal comes before any window.
void LedgerFrame::refreshTargets() {
    for (QAction* a : buttons_.value(4)->menu()->actions()) {
        const QString window = a->data().toString();
        // A menu item without a window name stays enabled.
        a->setEnabled(window.isEmpty() || ui::windowBuilt(window));
    }
    // Windows with their own buttons 6 and 8 still get the menu updated, but those two buttons are
    // left alone.
    if (ownButtons_) return;
    if (QToolButton* b = buttons_.value(6)) b->setEnabled(core::session().IsBoss == 0 || ui::windowBuilt(QStringLiteral("cg_add2")));
    if (QToolButton* b = buttons_.value(8)) b->setEnabled(ui::windowBuilt(QStringLiteral("ghs")));
}

// The base constructor has already run refreshTargets and may have disabled both buttons, so they
// are enabled again here. The flag is needed too, or the next show event would undo this.
void LedgerFrame::setOwnButtons() {
    ownButtons_ = true;
    for (int i : {6, 8})
        if (QToolButton* b = buttons_.value(i)) b->setEnabled(true);
}

void LedgerFrame::openBill(const QString& window) {
    // Without an opener for the name, nothing happens.
    if (auto open = ui::windowOpener(window)) open();
}

void LedgerFrame::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 2: tree2(); break;
    case 4: msg::info(QStringLiteral("操作在下拉菜单中！")); break;
    case 6:
        if (core::session().IsBoss != 0) openBill(QStringLiteral("cg_add2"));
        else msg::info(QStringLiteral("您没有退货入库权限"));
        break;
    case 8: openBill(QStringLiteral("ghs")); break;
    default: break;
    }
}

void LedgerFrame::Toolbar1_ButtonMenuClick(const QString& key) {
    // The menu passes the key and not the window name: 库存外部入库开单 opens cg_add. The second test
    // skips an item whose window name is empty.
    for (const ledger::MenuDef& it : kBillItems)
        if (key == QString::fromUtf8(it.key) && *it.window) openBill(QString::fromUtf8(it.window));
}

void LedgerFrame::Image1_Click() {
    navHidden_ = !navHidden_;
    Frame11->setVisible(!navHidden_);
    ui::setPaneToggle(Image1, navHidden_ ? Qt::RightArrow : Qt::LeftArrow);
}

void LedgerFrame::ListView1_Click() {
    // Speaks up only for an empty list, a case that comes from the event filter.
    if (ListView1->topLevelItemCount() == 0) nothingChosen();
}

void LedgerFrame::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        nothingChosen();
        return;
    }
    QTreeWidgetItem* row = ListView1->currentItem();
    // Rows without a current one fall back to the first, so the id below always comes from a real
    // row.
    if (!row) row = ListView1->topLevelItem(0);
    // Must be set before the window opens, because zb2 reads it while loading.
    core::session().SelectedRecordId = row->text(1);
    if (auto open = ui::windowOpener(detailWindow_)) open();
}

// Replaces the list and puts a number counted from 1 before the cells, so a caller's first cell
// lands in column 1 and has to be the record id.
void LedgerFrame::showRows(const QList<QStringList>& rows) {
    ListView1->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& cells : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(items.size() + 1)} + cells);
        item->setIcon(0, icon);
        items << item;
    }
    // The items have no owner until this call, which hands them to the list in one go instead of
    // updating it row by row.
    ListView1->addTopLevelItems(items);
}

} // namespace category_ledgers
