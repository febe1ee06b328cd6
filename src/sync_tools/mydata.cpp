/*
 * Runs bulk changes on one typed table of the chosen database: trimming a column, filling its
 * Nulls, giving all rows one value, and copying a column with conversion; one more box runs a
 * typed statement. The four column tasks check the typed names against the database, ask for an
 * updatetime column, and then write inside one transaction that is committed at the end. A row
 * that cannot be handled throws before that commit. conn() picks the connection from netconnstr,
 * which Form_Load and the database box set.
 */
#include "sync_tools/mydata.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "sync_tools/desk_common.h"
#include "sync_tools/sync_engine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace sync_tools {

namespace {

const QString kCharValue = QStringLiteral("字符值");

// Brackets let a reserved word serve as a table or column name. A "]" inside the name is not
// escaped, so callers pass only names that passed plainName or that the table itself reported.
QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// A typed table of the chosen database: its columns, as the database names them.
struct TypedTable {
    QString name;
    QStringList columns;
};

// A name that can be a table or column at all (letters, digits, "_"); anything
// else is no name of the database and never reaches a statement.
bool plainName(const QString& n) {
    // With the Unicode option \w also matches letters outside ASCII; without it a table with a
    // Chinese name would be refused.
    static const QRegularExpression re(QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return re.match(n).hasMatch();
}

std::optional<TypedTable> typedTable(ado::Connection& c, const QString& typed) {
    // Names cannot be bound as parameters and are joined into the statement text, so plainName
    // runs before the database is asked. A refused name and an unknown table both end in the same
    // message.
    const QString name = trimBlanks(typed);
    const auto cols = plainName(name) ? tableColumns(c, name) : std::nullopt;
    if (!cols) {
        msg::info(QStringLiteral("表“%1”在所选数据库中不存在！").arg(name));
        return std::nullopt;
    }
    return TypedTable{name, *cols};
}

// The column as the table names it, or nullopt after telling the user.
std::optional<QString> typedColumn(const TypedTable& t, const QString& typed) {
    // The match ignores case, but the result has the table's own spelling, which the statements
    // then use.
    const QString name = trimBlanks(typed);
    for (const QString& c : t.columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
    msg::info(QStringLiteral("字段“%1”在表“%2”中不存在！").arg(name, t.name));
    return std::nullopt;
}

bool hasStamp(const TypedTable& t) {
    // The tasks ask this before they write, because their updates set updatetime and would fail on
    // a table without that column.
    for (const QString& c : t.columns)
        if (c.compare(QLatin1String("updatetime"), Qt::CaseInsensitive) == 0) return true;
    msg::info(QStringLiteral("表“%1”没有 updatetime 字段，无法记录修改时间！").arg(t.name));
    return false;
}

// A value read from a row as a number (bound as such); nullopt when it is none.
std::optional<QVariant> numberOf(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    // Text is accepted as well as numeric types: " 12 " gives 12 and "abc" gives nullopt.
    const double d = trimBlanks(v.toString()).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // Whole values are bound as integers, so "12.0" becomes 12 while "12.5" stays a double. The
    // limit lies below 2^53, up to which a double holds whole numbers exactly, so the cast loses
    // nothing.
    if (d == std::floor(d) && std::fabs(d) < 9e15) return QVariant(qint64(d));
    return QVariant(d);
}

// A row's address: its key value exactly as read (a long digit key converted to a
// number would lose digits and address another row); a Null addresses nothing.
QVariant keyOf(const QVariant& v, int row, const QString& column) {
    // In SQL "= Null" matches no row, so an update with such a key would change nothing without a
    // word. The throw leaves the calling task before its commit; row is the number shown to the
    // user, counted from 1.
    if (v.isNull() || !v.isValid())
        throw ado::Error(QStringLiteral("第 %1 行的 %2 为 Null，无法定位该行，整个操作已撤销，没有改动任何数据。").arg(row).arg(column));
    return v;
}

QString numberText(const QVariant& n) {
    // Integers are written with all their digits. Doubles get 15 significant digits, which hides
    // binary rounding: 0.1 + 0.2 prints as 0.3. Values from 9e15 on arrive as doubles and come out
    // in exponent form, such as 1e+20.
    if (n.typeId() == QMetaType::LongLong) return QString::number(n.toLongLong());
    return QString::number(n.toDouble(), 'g', 15);
}

[[noreturn]] void notANumber(int row, const QString& column, const QVariant& v) {
    // The two-argument arg fills both places in one pass, so a "%3" inside a column name is not
    // taken for a placeholder. Because the function does not return, callers may use the number
    // right after their test.
    throw ado::Error(QStringLiteral("第 %1 行的 %2 值“%3”不是数字，整个操作已撤销，没有改动任何数据。")
                         .arg(row)
                         .arg(column, v.isNull() ? QStringLiteral("Null") : v.toString()));
}

// The typed value of a kind box: text for "字符值", else a number (nullopt after
// telling the user).
std::optional<QVariant> typedValue(const QString& kind, const QString& text, const QString& caption) {
    const QString v = trimBlanks(text);
    // Any kind other than kCharValue is treated as a number, including a text typed into the
    // editable box.
    if (kind == kCharValue) return QVariant(v);
    const auto n = core::parseNumber(v, caption);
    if (!n) return std::nullopt;
    // numberOf goes first so that a whole number is bound as an integer; the parsed number serves
    // when numberOf does not accept the text.
    return numberOf(QVariant(v)).value_or(QVariant(*n));
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    return ui::make<QGroupBox>(parent, QString::fromLatin1(name), title);
}

} // namespace

mydata::mydata() {
    setMdiChild(true);
    setWindowTitle(QStringLiteral("数据管理"));
    resize(509, 387);   // 7635 x 5805 twips; the layout may ask for more

    Frame5 = frame(this, "Frame5", QStringLiteral("操作设置"));
    Frame1 = frame(this, "Frame1", QStringLiteral("去除两边空格"));
    Frame2 = frame(this, "Frame2", QStringLiteral("去掉null为' '"));
    Frame3 = frame(this, "Frame3", QStringLiteral("统一付同一个值"));
    Frame4 = frame(this, "Frame4", QStringLiteral("字段转化付值"));

    // Lays out one frame as a single line: optional label, field, and the button last.
    // "Label1|表名:" is split at the bar into the object name Label1 and the caption 表名:, and an
    // empty text gives no label. Only the fields stretch. In Frame5 the label takes column 0,
    // mssql2 column 1, Text13 column 2 and the button column 3.
    auto row = [](QGroupBox* f, const QList<QPair<QString, QWidget*>>& cells, QPushButton* go) {
        auto* g = new QGridLayout(f);
        int col = 0;
        for (const auto& [labelName, w] : cells) {
            if (!labelName.isEmpty()) {
                const qsizetype bar = labelName.indexOf(QLatin1Char('|'));
                g->addWidget(ui::label(f, labelName.left(bar), labelName.mid(bar + 1)), 0, col++);
            }
            g->addWidget(w, 0, col);
            g->setColumnStretch(col++, 1);
        }
        g->addWidget(go, 0, col);
    };

    mssql2 = ui::combo(Frame5, QStringLiteral("mssql2"), {QStringLiteral("access"), QStringLiteral("MSSQL")});
    mssql2->setEditable(true);
    Text13 = ui::lineEdit(Frame5, QStringLiteral("Text13"));
    Command5 = ui::button(Frame5, QStringLiteral("Command5"), QStringLiteral("sql 语句"));
    row(Frame5, {{QStringLiteral("Label13|数据库选择："), mssql2}, {QString(), Text13}}, Command5);

    Text1 = ui::lineEdit(Frame1, QStringLiteral("Text1"));
    Text2 = ui::lineEdit(Frame1, QStringLiteral("Text2"));
    Text3 = ui::lineEdit(Frame1, QStringLiteral("Text3"));
    Command1 = ui::button(Frame1, QStringLiteral("Command1"), QStringLiteral("开始"));
    row(Frame1, {{QStringLiteral("Label1|表名:"), Text1}, {QStringLiteral("Label2|字段:"), Text2}, {QStringLiteral("Label3|主键:"), Text3}},
        Command1);

    // The button numbers do not follow the frame numbers: Frame2 starts Command4, Frame3 starts
    // Command2 and Frame4 starts Command3.
    Text10 = ui::lineEdit(Frame2, QStringLiteral("Text10"));
    Text11 = ui::lineEdit(Frame2, QStringLiteral("Text11"));
    Text12 = ui::lineEdit(Frame2, QStringLiteral("Text12"));
    myl = ui::editableCombo(Frame2, QStringLiteral("myl"), {kCharValue, QStringLiteral("数据值")});
    Command4 = ui::button(Frame2, QStringLiteral("Command4"), QStringLiteral("开始"));
    row(Frame2,
        {{QStringLiteral("Label10|表名:"), Text10}, {QStringLiteral("Label11|字段"), Text11}, {QStringLiteral("Label12|值："), Text12},
         {QString(), myl}},
        Command4);

    // The boxes of this frame are not in number order: Text5 is the table, Text6 the column and
    // Text4 the value.
    Text5 = ui::lineEdit(Frame3, QStringLiteral("Text5"));
    Text6 = ui::lineEdit(Frame3, QStringLiteral("Text6"));
    Text4 = ui::lineEdit(Frame3, QStringLiteral("Text4"));
    ll = ui::editableCombo(Frame3, QStringLiteral("ll"), {kCharValue, QStringLiteral("数据值")});
    Command2 = ui::button(Frame3, QStringLiteral("Command2"), QStringLiteral("开始"));
    row(Frame3,
        {{QStringLiteral("Label4|表名:"), Text5}, {QStringLiteral("Label5|字段:"), Text6}, {QStringLiteral("Label6|值"), Text4},
         {QString(), ll}},
        Command2);

    Text7 = ui::lineEdit(Frame4, QStringLiteral("Text7"));
    Text8 = ui::lineEdit(Frame4, QStringLiteral("Text8"));
    Text9 = ui::lineEdit(Frame4, QStringLiteral("Text9"));
    l2 = ui::editableCombo(Frame4, QStringLiteral("l2"),
                           {QStringLiteral("数值->字符"), QStringLiteral("字符->字符"), QStringLiteral("数值->数值")});
    Command3 = ui::button(Frame4, QStringLiteral("Command3"), QStringLiteral("开始"));
    row(Frame4,
        {{QStringLiteral("Label7|表"), Text7}, {QStringLiteral("Label8|字段1"), Text8}, {QStringLiteral("Label9|值字段"), Text9},
         {QString(), l2}},
        Command3);

    ProgressBar1 = ui::make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    auto* top = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(ProgressBar1)})
        top->addWidget(w);
    top->addStretch();

    // textActivated reports a choice made by the user, not a text set by code, so building the
    // window does not bring up the message of mssql2_Click.
    ui::on(mssql2, &QComboBox::textActivated, this, &mydata::mssql2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &mydata::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &mydata::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &mydata::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mydata::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &mydata::Command5_Click);
}

void mydata::Form_Load() {
    writeStatus();
    placeInArea(this);
    // Until the user picks a database, the tasks work on MainConn, because conn() reads "1" that
    // way.
    netconnstr = QStringLiteral("1");
}

ado::Connection& mydata::conn() {
    core::Session& s = core::session();
    // Any value other than 1 selects ServerConn, also a text that is no number, since toInt then
    // gives 0. The tasks call this once at the start and keep the reference, so one run stays on
    // one connection.
    return netconnstr.toInt() == 1 ? s.MainConn : s.ServerConn;
}

// The bar shows activity, not a share of the work: it goes from 0 to 100 and then starts again at
// 0. From 0, 250 ticks end at 48, because one round takes 101. A new run goes on from where the
// last one stopped.
void mydata::tick() { ProgressBar1->setValue(ProgressBar1->value() + 1 > 100 ? 0 : ProgressBar1->value() + 1); }

void mydata::mssql2_Click() {
    netconnstr = mssql2->currentText() == QLatin1String("access") ? QStringLiteral("1") : QStringLiteral("2");
    msg::info(QStringLiteral("设置成功!!!"));
}

// Trim: the column's values without edge blanks (stamped); a Null becomes one blank.
void mydata::Command1_Click() {
    // Names are checked one after another, and the first one that fails ends the task with its
    // message before any row is read.
    ado::Connection& c = conn();
    const auto t = typedTable(c, Text1->text());
    if (!t || !hasStamp(*t)) return;
    const auto col = typedColumn(*t, Text2->text());
    if (!col) return;
    const auto key = typedColumn(*t, Text3->text());
    if (!key) return;
    // The key is selected first and the column second, which is why the loop reads the key from
    // value(0) and the text from value(1). All rows are read before the transaction starts.
    const ado::Rows rows = c.Select(QStringLiteral("select ") + bracket(*key) + QStringLiteral(", ") + bracket(*col) +
                                    QStringLiteral(" from ") + bracket(t->name));
    const QString where = QStringLiteral(" where ") + bracket(*key) + QStringLiteral(" = ?");
    ado::Transaction tr(c);
    int n = 0;
    for (const auto& r : rows.rows) {
        ++n;
        // The key is checked for each row, so a single Null key stops the whole run. The update
        // reaches every row with this key value, so the typed key column has to be unique.
        const QVariant k = keyOf(r.value(0), n, *key);
        if (r.value(1).isNull())
            c.Execute(QStringLiteral("update ") + bracket(t->name) + QStringLiteral(" set ") + bracket(*col) + QStringLiteral(" = ' '") + where, {k});
        else
            c.Execute(QStringLiteral("update ") + bracket(t->name) + QStringLiteral(" set ") + bracket(*col) +
                          QStringLiteral(" = ?, updatetime = ?") + where,
                      {trimBlanks(r.value(1).toString()), core::nowStamp(), k});
        tick();
    }
    // Nothing is kept until this line; a throw in the loop skips it.
    tr.commit();
    msg::info(QStringLiteral("ok"));
}

// Null fill: the rows whose column is Null take the typed value.
void mydata::Command4_Click() {
    ado::Connection& c = conn();
    const auto t = typedTable(c, Text10->text());
    if (!t || !hasStamp(*t)) return;
    const auto col = typedColumn(*t, Text11->text());
    if (!col) return;
    const auto value = typedValue(myl->currentText(), Text12->text(), QStringLiteral("值"));
    if (!value) return;
    // This task has no key box, so the table's first column addresses the rows and has to be
    // unique. typedColumn has already found a column, so the list is not empty here.
    const QString first = t->columns.first();
    const ado::Rows rows = c.Select(QStringLiteral("select ") + bracket(first) + QStringLiteral(", ") + bracket(*col) +
                                    QStringLiteral(" from ") + bracket(t->name));
    ado::Transaction tr(c);
    int n = 0;
    for (const auto& r : rows.rows) {
        ++n;
        // Only rows with a Null are written and stamped. keyOf is called inside this branch, so a
        // Null key in a row that already has a value does not stop the run.
        if (r.value(1).isNull()) {
            c.Execute(QStringLiteral("update ") + bracket(t->name) + QStringLiteral(" set ") + bracket(*col) +
                          QStringLiteral(" = ?, updatetime = ? where ") + bracket(first) + QStringLiteral(" = ?"),
                      {*value, core::nowStamp(), keyOf(r.value(0), n, first)});
        }
        tick();
    }
    tr.commit();
    msg::info(QStringLiteral("ok"));
}

// Same value: one statement gives every row the typed value.
void mydata::Command2_Click() {
    ado::Connection& c = conn();
    const auto t = typedTable(c, Text5->text());
    if (!t || !hasStamp(*t)) return;
    const auto col = typedColumn(*t, Text6->text());
    if (!col) return;
    const auto value = typedValue(ll->currentText(), Text4->text(), QStringLiteral("值"));
    if (!value) return;
    // The count is taken first because it decides whether the update runs and how many ticks
    // follow.
    const int n = c.Scalar(QStringLiteral("select count(*) from ") + bracket(t->name)).toInt();
    ado::Transaction tr(c);
    if (n > 0)
        c.Execute(QStringLiteral("update ") + bracket(t->name) + QStringLiteral(" set ") + bracket(*col) + QStringLiteral(" = ?, updatetime = ?"),
                  {*value, core::nowStamp()});
    tr.commit();
    // One statement covers all rows, so there is no progress to follow while it runs; the ticks
    // are made up afterwards, once the commit is done.
    for (int i = 0; i < n; ++i) tick();
    msg::info(QStringLiteral("ok"));
}

// Copy with conversion: the target column takes the source column of its row.
void mydata::Command3_Click() {
    ado::Connection& c = conn();
    const auto t = typedTable(c, Text7->text());
    if (!t || !hasStamp(*t)) return;
    const auto target = typedColumn(*t, Text8->text());
    if (!target) return;
    const auto source = typedColumn(*t, Text9->text());
    if (!source) return;
    const QString mode = l2->currentText();
    const QString first = t->columns.first();
    const ado::Rows rows = c.Select(QStringLiteral("select ") + bracket(first) + QStringLiteral(", ") + bracket(*source) +
                                    QStringLiteral(" from ") + bracket(t->name));
    // The text is the same for every row, so it is built once. The values are bound in the order
    // of the marks: new value, time stamp, key.
    const QString update = QStringLiteral("update ") + bracket(t->name) + QStringLiteral(" set ") + bracket(*target) +
                           QStringLiteral(" = ?, updatetime = ? where ") + bracket(first) + QStringLiteral(" = ?");
    ado::Transaction tr(c);
    int n = 0;
    for (const auto& r : rows.rows) {
        ++n;
        const QVariant v = r.value(1);
        // An empty out means that this row gets no update; it still counts as a tick.
        std::optional<QVariant> out;
        if (mode == QStringLiteral("数值->字符")) {
            if (!v.isNull()) {   // a Null source leaves the row as it is
                const auto num = numberOf(v);
                if (!num) notANumber(n, *source, v);
                // Going through a number gives the text one form: "007" becomes "7" and "3.50"
                // becomes "3.5".
                out = numberText(*num);
            }
        } else if (mode == QStringLiteral("字符->字符")) {
            out = v.isNull() ? QString() : trimBlanks(v.toString());
        } else if (mode == QStringLiteral("数值->数值")) {
            const auto num = numberOf(v);
            // A Null source stops the run here, whereas 数值->字符 skips such a row.
            if (!num) notANumber(n, *source, v);
            out = *num;
        }
        // The key is checked only for rows that are written. Its value was read before the loop,
        // so writing the target column does not affect which rows are visited.
        if (out) c.Execute(update, {*out, core::nowStamp(), keyOf(r.value(0), n, first)});
        tick();
    }
    tr.commit();
    msg::info(QStringLiteral("ok"));
}

// The statement box: one typed statement, for administrators.
void mydata::Command5_Click() {
    const QString text = trimBlanks(Text13->text());
    if (text.isEmpty()) {
        msg::info(QStringLiteral("内容不能为空"));
        return;
    }
    // The role is tested before a connection is chosen or a transaction started, so a refused
    // user's statement does not reach the database.
    if (core::session().UserRole != QLatin1String("BOSS")) {
        msg::info(QStringLiteral("没有联网不能数据管理!!!"));
        return;
    }
    ado::Connection& c = conn();
    ado::Transaction tr(c);
    // The statement runs as typed, apart from the spaces at its ends, and without the table,
    // column and updatetime checks of the other tasks. The result of Execute is not kept, so the
    // user sees only the closing message.
    c.Execute(text);
    tr.commit();
    msg::info(QStringLiteral("ok!!!"));
}

UI_REGISTER_FORM(mydata);

} // namespace sync_tools
