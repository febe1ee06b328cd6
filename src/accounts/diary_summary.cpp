/*
 * Builds the three stacked frames that the diary summaries have in common and runs the button that
 * starts a group summary. The constructor leaves the middle frame without a layout, and a derived
 * constructor fills it by calling placeRows. A press on Command3 looks up the chosen group and
 * hands its kinds to the virtual hz, so the derived window decides how rows are fetched and shown.
 */
#include "accounts/diary_summary.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

// Connects Command3 only; derived constructors connect Command1, Command2 and Command4 to their
// own slots.
DiarySummary::DiarySummary() {
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("汇总操作"));
    mtype = ui::editableCombo(Frame1, "mtype");
    mtype->setMinimumWidth(200);
    setupDiaryTypeBox(mtype);
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("开始汇总"));
    d1 = ui::dateEdit(Frame1, "d1");
    d2 = ui::dateEdit(Frame1, "d2");
    auto* h1 = new QHBoxLayout(Frame1);
    h1->addWidget(mtype);
    h1->addWidget(Command3);
    h1->addWidget(ui::label(Frame1, "Label6", QStringLiteral("时间选择：")));
    h1->addWidget(d1);
    h1->addWidget(ui::label(Frame1, "Label7", QStringLiteral("至")));
    h1->addWidget(d2);
    h1->addStretch(1);

    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("报表"));
    Command1 = ui::button(Frame2, "Command1", QStringLiteral("收入"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("支出"));
    Command4 = ui::button(Frame2, "Command4", QStringLiteral("计划"));

    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("统计结果"));
    Label1 = ui::label(Frame3, "Label1", QStringLiteral("操作结果："));
    Label5 = ui::label(Frame3, "Label5", QStringLiteral("请查询。。。。。"));
    Label2 = ui::label(Frame3, "Label2", QStringLiteral("总收入："));
    Label3 = ui::label(Frame3, "Label3", QStringLiteral("总支出："));
    Label4 = ui::label(Frame3, "Label4", QStringLiteral("最后余额："));
    // The grid is kept because derived windows may add cells to it: column 2 is still free, and
    // column 1 takes the spare width.
    totals_ = new QGridLayout(Frame3);
    totals_->addWidget(Label1, 0, 0);
    totals_->addWidget(Label5, 0, 1);
    totals_->addWidget(Label2, 1, 1);
    totals_->addWidget(Label3, 2, 1);
    totals_->addWidget(Label4, 3, 1);
    totals_->setColumnStretch(1, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Frame2, 1);
    main->addWidget(Frame3);
    ui::on(Command3, &QPushButton::clicked, this, &DiarySummary::Command3_Click);
}

// Call it once, from the derived constructor: it installs the layout of Frame2, and a widget holds
// only one. The footer, or a stretch when it is null, takes the free width and so keeps the three
// buttons at the right edge.
void DiarySummary::placeRows(QWidget* rows, QWidget* footer) {
    auto* buttons = new QHBoxLayout;
    if (footer) buttons->addWidget(footer, 1);
    else buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command4);
    auto* v = new QVBoxLayout(Frame2);
    v->addWidget(rows, 1);
    v->addLayout(buttons);
}

void DiarySummary::showTotals(const DiaryTotals& t) { showDiaryTotals(t, Label5, Label2, Label3, Label4); }

void DiarySummary::Command3_Click() {
    // The box still shows the prompt entry, whose own text serves as the message.
    if (mtype->currentText() == kPickGroup) {
        msg::info(kPickGroup);
        return;
    }
    if (const DiaryGroup* g = diaryGroup(mtype->currentText())) hz(g->kinds);
    msg::info(QStringLiteral("汇总操作成功！！！"));
}

} // namespace accounts
