/*
 * Builds the whole face of a console window and leaves its controls in the fields of
 * ConsoleLayout, where the window's own code finds them. The areas are created one after another,
 * each with an inner layout, and are put together only at the end. LayoutOptions supplies what
 * differs between windows, such as names, list entries and optional controls. Apart from an event
 * filter on the list, no behaviour is connected here.
 */
#include "orders/console/console_layout.h"
#include "core/ui/controls.h"
#include "core/ui/pagedlist.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace console {

// Meant to run once for a window that has no layout yet: Qt does not replace an existing layout,
// and a second run would create every control again and append to toolButtons. The fields built
// here can be used only afterwards.
void ConsoleLayout::buildConsoleLayout(QWidget* window, const LayoutOptions& o) {
    // navigation area
    Frame11 = ui::make<QGroupBox>(window, "Frame11", QStringLiteral("导航区"));
    Check2 = ui::check(Frame11, "Check2", QStringLiteral("显示数量(导航区)"));
    TreeView1 = ui::treeView(Frame11, "TreeView1");
    auto* nav = new QVBoxLayout(Frame11);
    nav->addWidget(Check2);
    nav->addWidget(TreeView1, 1);
    Frame11->setFixedWidth(210);
    Image1 = ui::paneToggle(window, "Image1", Qt::LeftArrow);

    // toolbar
    Toolbar1 = ui::make<QToolBar>(window, "Toolbar1");
    Toolbar1->setIconSize(QSize(20, 20));
    // The order is tied to o.toolNames, where entry 0 names the first button, so a button moved
    // here has to move there as well.
    const std::pair<const char*, QStyle::StandardPixmap> faces[] = {
        {"还原刷新", QStyle::SP_BrowserReload},   {"所有业务", QStyle::SP_FileDialogDetailedView}, {"产品删除", QStyle::SP_TrashIcon},
        {"问题解答", QStyle::SP_MessageBoxQuestion}, {"退货查询", QStyle::SP_ArrowBack},            {"数据统计", QStyle::SP_FileDialogInfoView},
        {"产品查询", QStyle::SP_FileDialogContentsView},
    };
    if (o.leadingSeparator) Toolbar1->addSeparator();
    int n = 0;
    for (const auto& [tip, icon] : faces) {
        auto* b = ui::make<QToolButton>(Toolbar1, o.toolNames.value(n++));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(window->style()->standardIcon(icon));
        b->setAutoRaise(true);
        // Separators are toolbar actions too, so positions in the toolbar are not button numbers:
        // the third button is action 4, or 5 with a leading separator, but toolButtons[2] in both
        // cases.
        toolButtons << b;
        Toolbar1->addWidget(b);
        Toolbar1->addSeparator();
    }

    // tool boxes, sort and period
    Picture1 = ui::make<QWidget>(window, "Picture1");
    hhh = ui::lineEdit(Picture1, "hhh");
    Command11 = ui::button(Picture1, "Command11", QStringLiteral("产品查询"));
    Text3 = ui::lineEdit(Picture1, "Text3");
    Command12 = ui::button(Picture1, "Command12", QStringLiteral("快递分配"));
    Text4 = ui::lineEdit(Picture1, "Text4");
    Command13 = ui::button(Picture1, "Command13", QStringLiteral("退货查询"));
    Combo4 = ui::combo(Picture1, "Combo4", {QStringLiteral("按时间排序/RegTime"), QStringLiteral("按省份排序/Province"),
                                            QStringLiteral("按城市排序/city"), QStringLiteral("发货情况/issd")});
    Combo3 = ui::combo(Picture1, "Combo3", {QStringLiteral("三个月"), QStringLiteral("半年"), QStringLiteral("一年"), QStringLiteral("全部")});
    Combo5 = ui::editableCombo(Picture1, "Combo5");
    Combo5->setEditText(QStringLiteral("Combo5"));
    Combo5->setMinimumWidth(90);
    auto* pic = new QHBoxLayout(Picture1);
    pic->setContentsMargins(0, 0, 0, 0);
    // The element type is spelled out because line edits and buttons have different pointer types,
    // from which a plain braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{hhh, Command11, Text3, Command12, Text4, Command13}) pic->addWidget(w);
    pic->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo4, Combo3, Combo5}) pic->addWidget(w);

    // query area
    Frame8 = ui::make<QGroupBox>(window, "Frame8", QStringLiteral("查询区"));
    search = ui::lineEdit(Frame8, "search");
    searchlb = ui::editableCombo(Frame8, "searchlb", o.searchKinds);
    searchlb->setMinimumWidth(130);
    Text2 = ui::lineEdit(Frame8, "Text2", QStringLiteral("所有"));
    Text2->setMaximumWidth(90);
    if (o.dateCheck) Check19 = ui::check(Frame8, "Check19", QStringLiteral("是否日期"));
    da1 = ui::dateEdit(Frame8, "da1");
    da2 = ui::dateEdit(Frame8, "da2");
    mycss = ui::button(Frame8, "mycss", QStringLiteral("=> 查询"));
    const auto pages = ui::makePageButtons(Frame8, QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"),
                                           QStringLiteral("Command8"));
    // static_cast checks nothing at run time, so makePageButtons has to go on creating
    // QPushButtons.
    Command5 = static_cast<QPushButton*>(pages.first);
    Command6 = static_cast<QPushButton*>(pages.previous);
    Command7 = static_cast<QPushButton*>(pages.next);
    Command8 = static_cast<QPushButton*>(pages.last);
    Command8->setText(QStringLiteral("尾页"));
    Combo1 = ui::editableCombo(Frame8, "Combo1", o.pageSizes);
    // Set after the list is filled, or its first entry would show. The box is editable, so 27 need
    // not be among o.pageSizes.
    Combo1->setEditText(QStringLiteral("27"));
    Combo1->setMinimumWidth(70);
    auto* q = new QGridLayout(Frame8);
    int col = 0;
    q->addWidget(ui::label(Frame8, "Label1", QStringLiteral("查询内容：")), 0, col++);
    q->addWidget(search, 0, col++);
    q->addWidget(ui::label(Frame8, "Label2", QStringLiteral("类别：")), 0, col++);
    q->addWidget(searchlb, 0, col++);
    q->addWidget(ui::label(Frame8, "Label3", QStringLiteral("地区：")), 0, col++);
    q->addWidget(Text2, 0, col++);
    // Asks the pointer and not o.dateCheck, so Check19 must start out null in ConsoleLayout;
    // window code has to allow for null as well.
    if (Check19) q->addWidget(Check19, 0, col++);
    q->addWidget(da1, 0, col++);
    q->addWidget(ui::label(Frame8, "Label4", QStringLiteral("-")), 0, col++);
    q->addWidget(da2, 0, col++);
    q->addWidget(mycss, 0, col++);
    auto* paging = new QHBoxLayout;
    paging->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Command7, Command8}) paging->addWidget(w);
    paging->addWidget(ui::label(Frame8, "Label5", QStringLiteral("条数")));
    paging->addWidget(Combo1);
    // col now equals the number of columns used in row 0, 10 or with Check19 11, so the paging row
    // spans the full width either way.
    q->addLayout(paging, 1, 0, 1, col);
    // Column 1 holds search, which takes the spare width.
    q->setColumnStretch(1, 1);

    // the list
    ListView1 = ui::reportList(window, "ListView1");
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setMinimumHeight(120);
    // Qt delivers an item view's mouse events to its viewport, so a filter on ListView1 itself
    // would miss them. They arrive in the window's eventFilter().
    ListView1->viewport()->installEventFilter(window);
    id_key = ui::label(window, "id_key");
    // The label is in no layout, so if visible it would be drawn over the window's top left
    // corner.
    id_key->setVisible(false);

    // operations
    Frame1 = ui::make<QGroupBox>(window, "Frame1");
    Check1 = ui::check(Frame1, "Check1", QStringLiteral("全选"));
    Combo2 = ui::editableCombo(Frame1, "Combo2", o.operations);
    // This prompt is plain edit text, so code reading Combo2 must expect it when no operation was
    // chosen.
    Combo2->setEditText(QStringLiteral("请选择操作类型"));
    Combo2->setMinimumWidth(o.operationsWidth);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("提交"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("合并订单"));
    Command10 = ui::button(Frame1, "Command10", QStringLiteral("报货"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("原网页"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("新网页"));
    Command9 = ui::button(Frame1, "Command9", QStringLiteral("其他"));
    operationsGrid = new QGridLayout(Frame1);
    operationsGrid->setVerticalSpacing(2);
    auto* row = new QHBoxLayout;
    row->addWidget(Check1);
    row->addWidget(ui::label(Frame1, "Label6", QStringLiteral("操作：")));
    row->addWidget(Combo2);
    row->addWidget(Command1);
    if (o.mergeNote) {
        row->addSpacing(12);
        row->addWidget(ui::label(Frame1, "Label7", QStringLiteral("操作3：请指定合并的主订单号")));
    }
    row->addWidget(Text1, 1);
    row->addWidget(Command4);
    if (o.mergeNote) row->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{Command10, Command2, Command3, Command9}) row->addWidget(w);
    // Row 0 spans ten columns, so controls added through operationsGrid from row 1 on can use
    // columns 0 to 9 beneath it.
    operationsGrid->addLayout(row, 0, 0, 1, 10);

    // the whole window
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(Picture1);
    right->addWidget(Frame8);
    // Only the list has a stretch factor here, so extra window height goes to the records.
    right->addWidget(ListView1, 1);
    right->addWidget(Frame1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Frame11);
    // The toggle stands beside Frame11 and not inside it, so it stays reachable while the
    // navigation area is hidden.
    body->addWidget(Image1);
    body->addLayout(right, 1);
    // right and body have no owner until addLayout passes them on, right to body and body to this
    // layout, which the window owns.
    auto* top = new QVBoxLayout(window);
    top->setContentsMargins(4, 2, 4, 4);
    top->setSpacing(2);
    top->addWidget(Toolbar1);
    top->addLayout(body, 1);
}

} // namespace console
