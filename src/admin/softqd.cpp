/*
 * Shows nine path boxes, each with its own save button, and keeps each path in a softworker row
 * found by the current user and a fixed worktype key. One row index from 0 to 8 ties together the
 * label, the key, the box and the button. Form_Load fills the boxes through showStored, and a
 * button click saves just its own row and then reads it back through the same method.
 */
#include "admin/softqd.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// These captions are only shown, so their wording can change freely. Their order can't, because
// position r also picks kKeys[r], Text[r] and Command[r].
const char* const kLabels[9] = {"QQ:", "旺旺：", "api:", "网店管家:", "ps:", "播放器:", "其他1：", "其他2:", "其他3:"};
// rows 8 and 9 carry one more "1" than their menu text; stored rows depend on it
const char* const kKeys[9] = {"QQ10086", "旺旺10086", "api10086", "网店管家10086", "ps10086",
                              "播放器10086", "其他110086", "其他2110086", "其他3110086"};

// The fragment starts with a space so that it can be appended directly to a select or an update.
// Count, read and update all use it, which keeps them on the same rows.
ado::Bound where(int row) {
    return QStringLiteral(" where worktype=") + sql::value(softqd::key(row)) + QStringLiteral(" and userid=") +
           sql::value(core::session().CurrentUserId);
}
} // namespace

softqd::softqd() {
    setWindowTitle(QStringLiteral("软件启动设置"));
    auto* frame = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("路径设置"));
    auto* grid = new QGridLayout(frame);
    for (int r = 0; r < 9; ++r) {
        Text[r] = ui::lineEdit(frame, QStringLiteral("Text%1").arg(r + 1));
        Text[r]->setMinimumWidth(360);
        Command[r] = ui::button(frame, QStringLiteral("Command%1").arg(r + 1), QStringLiteral("保存"));
        grid->addWidget(new QLabel(QString::fromUtf8(kLabels[r]), frame), r, 0);
        grid->addWidget(Text[r], r, 1);
        grid->addWidget(Command[r], r, 2);
    }
    // The numbered members point to the same widgets as the arrays: Text9 is Text[8]. They must be
    // filled before the connections below use Command1 to Command9.
    QLineEdit** texts[9] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    QPushButton** buttons[9] = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7, &Command8, &Command9};
    for (int r = 0; r < 9; ++r) {
        *texts[r] = Text[r];
        *buttons[r] = Command[r];
    }
    ui::on(Command1, &QPushButton::clicked, this, &softqd::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &softqd::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &softqd::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &softqd::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &softqd::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &softqd::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &softqd::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &softqd::Command8_Click);
    ui::on(Command9, &QPushButton::clicked, this, &softqd::Command9_Click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
}

QString softqd::key(int row) { return QString::fromUtf8(kKeys[row]); }

// With no stored row the box is left as it is. If a key has several rows, the one with the lowest
// pid is shown.
void softqd::showStored(int row) {
    ado::Connection& conn = core::session().ServerConn;
    if (ado::scalar(conn, QStringLiteral("select count(pid) from softworker") + where(row)).toInt() <= 0) return;
    ado::Recordset rs(QStringLiteral("select pname from softworker") + where(row) + QStringLiteral(" order by pid"), conn);
    if (!rs.eof()) Text[row]->setText(rs.text(QStringLiteral("pname")));
}

void softqd::Form_Load() {
    for (int r = 0; r < 9; ++r) showStored(r);
}

// The count decides between insert and update. The update reaches every row of this user and key,
// so duplicates end up with the same path. An empty box is stored as an empty path.
void softqd::save(int row) {
    ado::Connection& conn = core::session().ServerConn;
    const QString path = Text[row]->text().trimmed();
    if (ado::scalar(conn, QStringLiteral("select count(pid) from softworker") + where(row)).toInt() <= 0) {
        // The condition 1=0 matches no row: the recordset brings only the columns that AddNew
        // needs.
        ado::Recordset rs(QStringLiteral("select * from softworker where 1=0"), conn);
        rs.AddNew();
        rs[QStringLiteral("userid")] = core::session().CurrentUserId;
        rs[QStringLiteral("worktype")] = key(row);
        rs[QStringLiteral("pname")] = path;
        rs.Update();
    } else {
        ado::execute(conn, QStringLiteral("update softworker set pname=") + sql::value(path) + where(row));
    }
    showStored(row);
    msg::info(QStringLiteral("操作成功！"));
}

UI_REGISTER_MODAL_FORM(softqd);
