/*
 * Keeps the account groups and money accounts as rows of the Performance table, told apart by
 * ptype, with an account tied to its group by the group's title in title8. List1 shows the groups,
 * List2 the accounts of the clicked group, and the text of Combo1 decides which of the two levels
 * the add and rename buttons act on. A click in a list goes through levelSync, which puts the
 * selected title into Text1, and the buttons then read Text1, Text2 and the selections. Since
 * titles serve as links, a rename also rewrites the linked rows, and the lists are read again
 * after a successful write.
 */
#include "accounts/cwbl8.h"

#include "accounts/accounts_common.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "ledger/money_classes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace accounts {

namespace {

const QString kBig = QStringLiteral("大类");
const QString kNothingChanged = QStringLiteral("没有修改任何数据：只能修改本账套的类别！");

core::Session& S() { return core::session(); }

// The title of the selected item (kept beside its text, which may carry the remark).
std::optional<QString> selectedTitle(const QListWidget* list) {
    // Qt can keep a current item that is no longer selected, so both are checked; otherwise a
    // rename could hit a row that is not highlighted.
    const QListWidgetItem* it = list->currentItem();
    if (!it || !it->isSelected()) return std::nullopt;
    return it->data(Qt::UserRole).toString();
}

// Expects title and bz as the first two columns. A row with title "A" and bz "x" is shown as
// "A[x]" while its UserRole data stays "A", which is the value the SQL conditions must match.
// Clearing the list also drops its selection.
void fill(QListWidget* list, const ado::Rows& rows) {
    list->clear();
    for (const QVariantList& r : rows.rows) {
        auto* it = new QListWidgetItem(classText(r[0].toString(), r[1].toString()), list);
        it->setData(Qt::UserRole, r[0].toString());
    }
}

// The rows that name a class by title beside the class rows: account movements
// and actual expenses of the user's account set.
QString namingRows() {
    // Holds one placeholder, the account set. Callers bind it at this text's position: after the
    // values of the set clause and before those of the conditions that follow.
    return QStringLiteral(" ptype in (") + QStringLiteral("'公司财务结算','实际经费'") + QStringLiteral(") and zhangtao=?");
}

} // namespace

cwbl8::cwbl8() {
    setWindowTitle(QStringLiteral("储存设置"));
    auto* frame = ui::make<QGroupBox>(this, "Frame1");
    Combo1 = ui::editableCombo(frame, "Combo1", {kBig, QStringLiteral("小类")});
    List1 = ui::make<QListWidget>(frame, "List1");
    List2 = ui::make<QListWidget>(frame, "List2");
    Text1 = ui::lineEdit(frame, "Text1");
    Text2 = ui::lineEdit(frame, "Text2");
    Command1 = ui::button(frame, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(frame, "Command2", QStringLiteral("修改"));
    auto* lists = new QHBoxLayout;
    lists->addWidget(List1);
    lists->addWidget(List2);
    auto* g = new QGridLayout;
    g->addWidget(ui::label(frame, "Label3", QStringLiteral("类别：")), 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(ui::label(frame, "Label1", QStringLiteral("名称：")), 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(ui::label(frame, "Label2", QStringLiteral("备注：")), 2, 0);
    g->addWidget(Text2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* fl = new QVBoxLayout(frame);
    fl->addLayout(lists, 1);
    fl->addLayout(g);
    fl->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    resize(560, 420);

    // Only a click on a group reloads List2. The other signals just bring the input boxes in line
    // with the level, and levelSync can run twice for one pick in Combo1 without harm because it
    // writes nothing to the database.
    ui::on(List1, &QListWidget::itemClicked, this, &cwbl8::List1_Click);
    ui::on(List2, &QListWidget::itemClicked, this, &cwbl8::levelSync);
    ui::on(Combo1, &QComboBox::activated, this, &cwbl8::levelSync);
    ui::on(Combo1, &QComboBox::editTextChanged, this, &cwbl8::levelSync);
    ui::on(Command1, &QPushButton::clicked, this, &cwbl8::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &cwbl8::Command2_Click);
}

void cwbl8::Form_Load() {
    writeStatus();
    Combo1->setCurrentText(kBig);
    // Comes after the level is set: a change of Combo1's text runs levelSync, which disables the
    // remark box at the group level.
    Text2->setEnabled(true);
    mlist();
}

// An exact comparison. Combo1 is editable, so any other text, a half-typed one included, counts as
// the small level.
bool cwbl8::bigLevel() const { return Combo1->currentText() == kBig; }

// Reads the groups again, oldest first, with id settling equal times. The refill leaves no group
// selected, so selectedTitle(List1) is empty until the next click.
void cwbl8::mlist() {
    fill(List1, ado::select(S().MainConn, ado::Bound(QStringLiteral("select title, bz from Performance where ptype=?"), {ledger::kBigClassKind}) +
                                              classOwnerCondition(true) + QStringLiteral(" order by addtime, id")));
}

// Accounts are found by their group's title in title8, not by a key. With no group selected, an
// empty string is bound instead.
void cwbl8::fillSmallClasses() {
    fill(List2, ado::select(S().MainConn, ado::Bound(QStringLiteral("select title, bz from Performance where ptype=?"), {ledger::kSmallClassKind}) +
                                              classOwnerCondition(false) + QStringLiteral(" and title8=") +
                                              sql::value(selectedTitle(List1).value_or(QString()))));
}

// Text1 always shows the selection of the level in force, or nothing when there is none. The
// remark box is closed for groups because renameBig does not write bz.
void cwbl8::levelSync() {
    const bool big = bigLevel();
    Text1->setText(selectedTitle(big ? List1 : List2).value_or(QString()));
    Text2->setEnabled(!big);
}

// Also serves as the refresh after an account was added or renamed: List1 keeps its selection, so
// List2 is read again for the same group.
void cwbl8::List1_Click() {
    levelSync();
    fillSmallClasses();
}

void cwbl8::Command1_Click() {
    core::Session& s = S();
    const bool big = bigLevel();
    QString columns = QStringLiteral("bz,title6,id_key,title,ptype,zhangtao");
    // The order must follow the column list above. title6 takes the user's id card, one of the
    // values the class owner test looks for when the lists are read.
    QVariantList values{Text2->text().trimmed(), s.UserIdCard, core::NewRecordKey(), Text1->text(),
                        big ? ledger::kBigClassKind : ledger::kSmallClassKind, s.CurrentAccountSet};
    // Only an account carries title8, the title of its group. Column, value and placeholder are
    // added under the same condition, so a group binds six values and an account seven.
    if (!big) {
        columns += QStringLiteral(",title8");
        values << selectedTitle(List1).value_or(QString());
    }
    s.MainConn.Execute(QString(QStringLiteral("insert into Performance (") + columns + QStringLiteral(") values (?,?,?,?,?,?") +
                                   (big ? QString() : QStringLiteral(",?")) + QLatin1Char(')')),
                       values);
    if (big) mlist();
    else List1_Click();
    Text1->clear();
    msg::info(QStringLiteral("ok"));
}

// The level decides which selection is required, and a missing one only gives a message. Text2 is
// cleared last because renameSmall still reads the remark from it.
void cwbl8::Command2_Click() {
    const std::optional<QString> group = selectedTitle(List1);
    if (bigLevel()) {
        if (!group) msg::info(QStringLiteral("未选择大类"));
        else renameBig(*group, Text1->text().trimmed());
    } else {
        const std::optional<QString> account = selectedTitle(List2);
        if (!account) msg::info(QStringLiteral("未选择小类"));
        else renameSmall(group.value_or(QString()), *account, Text1->text().trimmed());
    }
    Text2->clear();
}

// A rename carries the new title, in the same transaction, to the rows that name
// the class by title, so no balance is left under the old name.
void cwbl8::renameBig(const QString& oldTitle, const QString& newTitle) {
    // The inner block ends the transaction's lifetime before a message box opens, so it is not
    // held while the user reads.
    core::Session& s = S();
    ado::Connection& conn = s.MainConn;
    int changed = 0;
    {
        ado::Transaction t(conn);
        // The count decides whether anything else is touched. The lists can also show classes of
        // another account set; for those the zhangtao condition matches no row, and no linked row
        // is changed.
        changed = conn.Execute(QStringLiteral("update Performance set title=? where ptype=? and zhangtao=? and title=?"),
                               {newTitle, ledger::kBigClassKind, s.CurrentAccountSet, oldTitle});
        if (changed > 0) {
            // The accounts of the group point to it by title, so without this step they would no
            // longer be listed under the renamed group.
            conn.Execute(QStringLiteral("update Performance set title8=? where ptype=? and zhangtao=? and title8=?"),
                         {newTitle, ledger::kSmallClassKind, s.CurrentAccountSet, oldTitle});
            // A missing smallclass is read as an empty string, which gives the path "old/" below.
            const ado::Rows accounts = conn.Select(QStringLiteral("select distinct isnull(smallclass,'') from Performance where") + namingRows() +
                                                       QStringLiteral(" and bigclass=?"),
                                                   {s.CurrentAccountSet, oldTitle});
            for (const QVariantList& r : accounts.rows) {
                const QString small = QLatin1Char('/') + r[0].toString();
                // Renaming group "A" to "B" turns the path "A/x" into "B/x". The full old path
                // must match, so rows whose title8 holds something else, such as "预支款", keep it.
                conn.Execute(QString(QStringLiteral("update Performance set title8=? where") + namingRows() + QStringLiteral(" and bigclass=? and title8=?")),
                             {QString(newTitle + small), s.CurrentAccountSet, oldTitle, QString(oldTitle + small)});
            }
            // Must come after the path updates: both the select and the loop find their rows by
            // the old bigclass.
            conn.Execute(QString(QStringLiteral("update Performance set bigclass=? where") + namingRows() + QStringLiteral(" and bigclass=?")),
                         {newTitle, s.CurrentAccountSet, oldTitle});
            t.commit();
        }
    }
    if (changed == 0) {
        msg::info(kNothingChanged);
        return;
    }
    mlist();
    msg::info(QStringLiteral("大类名称修改成功！"));
}

// Works on one account, identified by its group's title and its own old title, so an account of
// the same name in another group is left alone.
void cwbl8::renameSmall(const QString& group, const QString& oldTitle, const QString& newTitle) {
    core::Session& s = S();
    ado::Connection& conn = s.MainConn;
    int changed = 0;
    {
        ado::Transaction t(conn);
        // The remark is written along with the title, so bz becomes whatever Text2 holds, an empty
        // text included.
        changed = conn.Execute(QStringLiteral("update Performance set bz=?, title=? where ptype=? and zhangtao=? and title8=? and title=?"),
                               {Text2->text().trimmed(), newTitle, ledger::kSmallClassKind, s.CurrentAccountSet, group, oldTitle});
        if (changed > 0) {
            const QString base = group + QLatin1Char('/');
            // With group "A" and a rename from "x" to "y", "A/x" becomes "A/y". This runs before
            // smallclass changes, because the condition still looks for the old account title.
            conn.Execute(QString(QStringLiteral("update Performance set title8=? where") + namingRows() +
                                 QStringLiteral(" and bigclass=? and smallclass=? and title8=?")),
                         {QString(base + newTitle), s.CurrentAccountSet, group, oldTitle, QString(base + oldTitle)});
            // Covers the rows whose title8 is not a path as well, since only bigclass and
            // smallclass are compared here.
            conn.Execute(QString(QStringLiteral("update Performance set smallclass=? where") + namingRows() + QStringLiteral(" and bigclass=? and smallclass=?")),
                         {newTitle, s.CurrentAccountSet, group, oldTitle});
            t.commit();
        }
    }
    if (changed == 0) {
        msg::info(kNothingChanged);
        return;
    }
    // Reads List2 again for the group still selected in List1, after the transaction has ended.
    List1_Click();
    msg::info(QStringLiteral("小类名称及备注修改成功！"));
}

UI_REGISTER_MODAL_FORM(cwbl8);

} // namespace accounts
