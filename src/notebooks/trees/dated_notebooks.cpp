/*
 * Builds the tabbed display area of the dated notebooks, fills it from the clicked entry and hands
 * its texts back for saving. A click takes the row id out of the selected node's key and reads
 * that row. Saving goes through NoteTree::saveCommand, which looks up the selected node again, so
 * the tree's selection decides which row is written. Printing reads the stored row, not the boxes.
 * The concrete windows at the end differ only in their constructor arguments.
 */
#include "notebooks/trees/dated_notebooks.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "notebooks/trees/notebook_prints.h"
#include "platform/browser/browser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace notebooks {

DatedNotebook::DatedNotebook(const QString& caption, const QString& kind, Style style, bool loadFlag)
    : NotebookForm({kind, QStringLiteral("信息存储"), style, style == Style::Dated},
                   {caption, QStringLiteral("导航区"), QStringLiteral("显示区"), false}),
      loadFlag_(loadFlag) {
    SSTab1 = ui::make<QTabWidget>(Frame2, "SSTab1");
    Text2 = ui::make<QPlainTextEdit>(SSTab1, "Text2");
    SSTab1->addTab(Text2, QStringLiteral("今天将要做的事"));
    auto* done = new QWidget(SSTab1);
    Text1 = ui::make<QPlainTextEdit>(done, "Text1");
    Command1 = ui::button(done, "Command1", QStringLiteral("打印此内容"));
    auto* dv = new QVBoxLayout(done);
    dv->addWidget(Text1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Command1);
    dv->addLayout(row);
    SSTab1->addTab(done, QStringLiteral("今天已经做的事"));
    Text3 = ui::make<QPlainTextEdit>(SSTab1, "Text3");
    SSTab1->addTab(Text3, QStringLiteral("明天将要做的事"));
    WebBrowser1 = ui::make<browser::WebView>(SSTab1, "WebBrowser1");
    SSTab1->addTab(WebBrowser1, QStringLiteral("附件"));
    // The box sits in Frame2 below the tabs, so it belongs to the whole entry and stays visible
    // whichever tab is open.
    ts = ui::check(Frame2, "ts", QStringLiteral("特殊记事"));
    displayFrameLayout->addWidget(SSTab1, 1);
    displayFrameLayout->addWidget(ts);
    resize(950, 620);
    ui::on(Command1, &QPushButton::clicked, this, &DatedNotebook::Command1_Click);
}

void DatedNotebook::Form_Load() {
    writeStatusWhileMainRuns();
    move(20, 20);   // 300 twips from the screen's corner
    tree();
}

void DatedNotebook::TreeView1_Click() {
    const QString key = tree_.selectedKey();
    // A click on the root, a kind or a folder leaves the last entry's texts on display.
    // saveCommand refuses such a node, so those texts can't be written to it.
    if (levelOf(key) != NodeLevel::Entry) return;
    const int id = rowIdOf(key);
    // The code below reads these columns by position (0 addtime, 1 delf, up to 5 tflag), so a
    // change in their order must be made there too.
    const ado::Rows r = core::session().MainConn.Select(
        QStringLiteral("select addtime, delf, pcontent, pics, context, tflag from Performance where id=?"), {id});
    const bool found = !r.rows.empty();
    Frame1->setTitle(QStringLiteral("创建时间：") + (found ? dateTimeText(r.rows[0][0]) : QString()));
    // the texts come from the live row only
    const bool live = found && !r.rows[0][1].isNull() && r.rows[0][1].toInt() == 0;
    // A row whose delf is null or not 0 still shows its creation time above the tree, but its
    // three texts come out empty.
    Text1->setPlainText(live ? showBreaks(r.rows[0][2].toString()) : QString());
    Text2->setPlainText(live ? showBreaks(r.rows[0][3].toString()) : QString());
    Text3->setPlainText(live ? showBreaks(r.rows[0][4].toString()) : QString());
    if (loadFlag_) ts->setChecked(found && !r.rows[0][5].isNull() && r.rows[0][5].toInt() == 1);
    WebBrowser1->Navigate(attachmentPageUrl(id));
}

// Text1 is pcontent, Text2 is pics and Text3 is context, the same pairing TreeView1_Click uses.
// The names become part of the SQL text, so they must be real columns of Performance.
void DatedNotebook::saveNode() {
    tree_.saveCommand({{QStringLiteral("pics"), ui::boxText(Text2)},
                       {QStringLiteral("context"), ui::boxText(Text3)},
                       {QStringLiteral("pcontent"), ui::boxText(Text1)},
                       {QStringLiteral("tflag"), ts->isChecked() ? 1 : 0}});
}

// Prints pcontent as stored in the database, so edits in Text1 appear on paper only after a save.
void DatedNotebook::Command1_Click() {
    const QString key = tree_.selectedKey();
    if (levelOf(key) != NodeLevel::Entry) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    const int id = rowIdOf(key);
    const QString title =
        core::session().MainConn.Scalar(QStringLiteral("select title from Performance where id=?"), {id}).toString();
    // The entry's title replaces the window caption, and this method doesn't put the old caption
    // back.
    setWindowTitle(title);
    printEntryContent(id, title + printedOn(3));
}

myeverdaywork::myeverdaywork() : DatedNotebook(QStringLiteral("工作信息管理"), QStringLiteral("网络存储-工作信息"), Style::Dated, true) {}
zj::zj() : DatedNotebook(QStringLiteral("传记记录"), QStringLiteral("网络存储-日记"), Style::Dated, true) {}
// Style::Life makes the constructor pass false for the special mark, so this tree shows no "[特]"
// behind its entries.
myeverdaylife::myeverdaylife()
    : DatedNotebook(QStringLiteral("生活信息管理"), QStringLiteral("网络存储-信息"), Style::Life, false) {}

UI_REGISTER_FORM(myeverdaywork);
UI_REGISTER_FORM(zj);
UI_REGISTER_FORM(myeverdaylife);

} // namespace notebooks
