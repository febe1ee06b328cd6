/*
 * Builds the sign-up editor window and runs its database work and price arithmetic. The session
 * carries the input: RecordEditMode chooses between adding and changing, PickedRecordId names the
 * row, and the static db_, set by open() before the window loads, chooses the database it is
 * loaded from and updated in. Form_Load fills the boxes and sets the buttons; the click handlers
 * then insert or update through bound statements. The calculator rows hang on text changes and
 * write only to the window, the pricing row going through readFormula, costPrice and profitNote in
 * turn.
 */
#include "records/signup_editor.h"

#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/browser/browser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace record_lists {

namespace {

// Values of Performance.ptype: one table holds several kinds of row, so the insert writes the
// first and the formula lookup filters on the second.
const QString kSignUp = QStringLiteral("活动报名要求表");
const QString kFormula = QStringLiteral("价格计算公式表");

// Box number -> column the add stores it in.
const char* const kAddColumn[23] = {nullptr,   "title",   "State",   "month2",  "shijian", "title2",  "title3",  "title4",
                                    "title5",  "title6",  "title7",  "title8",  "title9",  "title10", "title11", "title12",
                                    "title13", "title14", "title15", "title16", "title17", "title18", "title19"};
// Boxes shown in change mode and their columns.
const QList<QPair<int, QString>> kLoaded{{1, QStringLiteral("title")},   {4, QStringLiteral("shijian")}, {5, QStringLiteral("title2")},
                                         {6, QStringLiteral("title3")},  {7, QStringLiteral("title4")},  {8, QStringLiteral("title5")},
                                         {9, QStringLiteral("title6")},  {10, QStringLiteral("lj")},     {11, QStringLiteral("title8")},
                                         {12, QStringLiteral("title9")}};
// Indexed by box number like kAddColumn, with entry 0 unused; a box added or moved has to change
// in both tables. The text is decoded with fromUtf8, so the source must stay UTF-8.
const char* const kCaption[23] = {nullptr,     "活动名称", "信誉",     "DIR",      "销量记录", "评价记录", "活动价",     "包邮",
                                  "审核时间",  "优先通过", "lj",       "报名网址", "展示页面", "参加次数", "活动价记录", "报名数量",
                                  "发货速度",  "历史价格", "活动介绍及要求", "活动说明\n及收费", "报名时间", "报名提交格式及宝贝要求",
                                  "活动注意事项"};

const QString kZeroDivisor = QStringLiteral("除数为0（原价、活动价或折扣不能为0），无法计算!");

} // namespace

// Static because the registered opener takes no argument: the choice has to be in place before the
// window exists. It keeps its last value until the next open().
RecordDb hdbmadd::db_ = RecordDb::Cloud;

ado::Connection& recordConn(RecordDb db) {
    return db == RecordDb::Server ? core::session().ServerConn : core::session().MainConn;
}

std::optional<core::Exact> boxNumber(const QString& text) { return core::Exact::parse(text); }

QString numberText(const core::Exact& v) { return v.text(15); }

// Adds the terms inside the query. Each goes through isnull because in SQL one null term would
// turn the whole sum null. If a record has several formulas, the one with the lowest id is used.
// lrwj and lrkd are part of the two sums and are also returned on their own, since profitNote
// needs them separately.
std::optional<FormulaSums> readFormula(ado::Connection& conn, int recordId) {
    const ado::Rows rows = conn.Select(
        QStringLiteral("select top 1 isnull(money1,0)+isnull(money2,0)+isnull(money3,0)+isnull(money4,0)+isnull(wxwj1,0)+isnull(wxwj2,0)"
                       "+isnull(wxwj3,0)+isnull(wxwj4,0)+isnull(shwj,0)+isnull(lrwj,0), "
                       "isnull(wjkd1,0)+isnull(wjkd2,0)+isnull(wjkd3,0)+isnull(wjkd4,0)+isnull(wxkd1,0)+isnull(wxkd2,0)+isnull(wxkd3,0)"
                       "+isnull(wxkd4,0)+isnull(shkd,0)+isnull(lrkd,0), isnull(lrwj,0), isnull(lrkd,0) "
                       "from Performance where ptype=? and pid=? order by id"),
        {kFormula, recordId});
    // No row is kept apart from a formula whose numbers are all zero, so the caller can say that
    // none exists.
    if (rows.rows.empty()) return std::nullopt;
    const QVariantList& r = rows.rows.front();
    // the store sums four-place values in binary: back to the four places they hold
    return FormulaSums{core::amountOrZero(r.value(0)), core::amountOrZero(r.value(1)), core::amountOrZero(r.value(2)),
                       core::amountOrZero(r.value(3))};
}

// Solves r = x + amounts + r × percents / 100 for r. With x 85, amounts 5 and percents 10: 100 ×
// 90 / 90 = 100, and 10% of 100 plus 5 plus 85 is 100 again. Percents of exactly 100 would divide
// by zero and are refused first; above 100 the divisor, and with it the sign of the result, turns
// negative.
std::optional<core::Exact> costPrice(const core::Exact& x, const FormulaSums& f) {
    const core::Exact hundred = core::Exact::fromInt(100);
    if (f.percents == core::Amount::fromInt(100)) return std::nullopt;
    return hundred * (x + f.amounts) / (hundred - f.percents);
}

// The percentage applies to the whole units of x only, the fixed amount is added as it is. With
// lrwj 2, lrkd 10 and x 85.9: 2 + 0.10 × 85 = 10.5.
core::Exact profitNote(const core::Exact& x, const FormulaSums& f) {
    return core::Exact(f.lrwj) + core::Exact(f.lrkd) / core::Exact::fromInt(100) * x.floor();
}

hdbmadd::hdbmadd() {
    setWindowTitle(QStringLiteral("活动报名增加"));
    auto* grid = new QGridLayout;
    auto caption = [this](int n) { return ui::label(this, QStringLiteral("lblText%1").arg(n), QString::fromUtf8(kCaption[n])); };
    // Entries 19 and 21 of box stay null because those two are multi-line widgets; text() and
    // setText() route around them.
    for (int n = 1; n <= 22; ++n)
        if (n != 19 && n != 21) box[n] = ui::lineEdit(this, QStringLiteral("Text%1").arg(n));
    Text19 = ui::make<QPlainTextEdit>(this, QStringLiteral("Text19"));
    Text21 = ui::make<QPlainTextEdit>(this, QStringLiteral("Text21"));
    for (QPlainTextEdit* t : {Text19, Text21}) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setFixedHeight(48);
    }
    Command2 = ui::button(this, QStringLiteral("Command2"), QStringLiteral("打开"));
    Command3 = ui::button(this, QStringLiteral("Command3"), QStringLiteral("打开"));
    Command6 = ui::button(this, QStringLiteral("Command6"), QStringLiteral("打开"));
    Command7 = ui::button(this, QStringLiteral("Command7"), QStringLiteral("打开"));
    int row = 0;
    // Puts a box on a grid row of its own. It spans columns 1 to 3, or gives up column 3 to its
    // open button. Both this and pair advance row, so the order of the calls below is the order on
    // screen, whatever the box numbers.
    auto wide = [&](int n, QWidget* w, QPushButton* open = nullptr) {
        grid->addWidget(caption(n), row, 0);
        grid->addWidget(w, row, 1, 1, open ? 2 : 3);
        if (open) grid->addWidget(open, row, 3);
        ++row;
    };
    auto pair = [&](int a, int b) {
        grid->addWidget(caption(a), row, 0);
        grid->addWidget(box[a], row, 1);
        grid->addWidget(caption(b), row, 2);
        grid->addWidget(box[b], row, 3);
        ++row;
    };
    wide(1, box[1]);
    wide(10, box[10]);
    wide(19, Text19);
    wide(18, box[18], Command6);
    wide(22, box[22], Command7);
    wide(21, Text21);
    pair(2, 3);
    pair(4, 5);
    pair(6, 7);
    pair(20, 8);
    wide(9, box[9]);
    wide(11, box[11], Command2);
    wide(12, box[12], Command3);
    pair(13, 14);
    {
        // Three boxes share this row through a nested layout, since the grid has room for only two
        // caption and box pairs.
        auto* h = new QHBoxLayout;
        h->addWidget(box[15]);
        h->addWidget(caption(16));
        h->addWidget(box[16]);
        h->addWidget(caption(17));
        h->addWidget(box[17]);
        grid->addWidget(caption(15), row, 0);
        grid->addLayout(h, row++, 1, 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto small = [this](const char* name) {
        QLineEdit* e = ui::lineEdit(this, QString::fromLatin1(name));
        e->setFixedWidth(80);
        return e;
    };
    Text25 = small("Text25"), Text26 = small("Text26"), Text27 = small("Text27");
    Text28 = small("Text28"), Text29 = small("Text29"), Text30 = small("Text30");
    Text23 = small("Text23");
    Text24 = ui::lineEdit(this, QStringLiteral("Text24"));
    Label32 = ui::label(this, QStringLiteral("Label32"), QStringLiteral("元 /折"));
    Label34 = ui::label(this, QStringLiteral("Label34"), QStringLiteral("% /活动价 元 "));
    Label38 = ui::label(this, QStringLiteral("Label38"), QStringLiteral("元/折"));
    Label40 = ui::label(this, QStringLiteral("Label40"), QStringLiteral("% /活动价 元 "));
    Label29 = ui::label(this, QStringLiteral("Label29"), QString());
    int k = 0;
    // The counter gives each fixed label its own object name, lblCalc1, lblCalc2 and so on, in the
    // order of creation; inserting a label renumbers those after it.
    auto lbl = [&](const QString& t) { return ui::label(this, QStringLiteral("lblCalc%1").arg(++k), t); };
    // Returns a layout without a parent; it gets its owner when it is added to the window's main
    // layout below. The result labels take the stretch, so a long figure has room to grow.
    auto calcRow = [&](QLineEdit* a, const QString& ca, QLineEdit* b, const QString& cb, QLabel* rb, QLineEdit* c, const QString& cc, QLabel* rc) {
        auto* h = new QHBoxLayout;
        h->addWidget(lbl(QStringLiteral("定价计算：")));
        h->addWidget(lbl(ca));
        h->addWidget(a);
        h->addWidget(lbl(cb));
        h->addWidget(b);
        h->addWidget(rb, 1);
        h->addWidget(lbl(cc));
        h->addWidget(c);
        h->addWidget(rc, 1);
        return h;
    };
    auto* calc1 = calcRow(Text25, QStringLiteral("原价:"), Text26, QStringLiteral("活动价："), Label32, Text27, QStringLiteral("折扣："), Label34);
    auto* calc2 = calcRow(Text28, QStringLiteral("活动价"), Text29, QStringLiteral("定原价"), Label38, Text30, QStringLiteral("折扣"), Label40);
    auto* pricing = new QHBoxLayout;
    pricing->addWidget(lbl(QStringLiteral("利润计算:")));
    pricing->addWidget(lbl(QStringLiteral("销量价Y")));
    pricing->addWidget(Text23);
    pricing->addWidget(lbl(QStringLiteral("元")));
    pricing->addWidget(lbl(QStringLiteral("==>成本价X")));
    pricing->addWidget(Text24);
    pricing->addWidget(lbl(QStringLiteral("元")));
    pricing->addWidget(Label29, 1);

    Command8 = ui::button(this, QStringLiteral("Command8"), QStringLiteral("利润公式"));
    Command4 = ui::button(this, QStringLiteral("Command4"), QStringLiteral("修改"));
    Command5 = ui::button(this, QStringLiteral("Command5"), QStringLiteral("保存修改"));
    Command1 = ui::button(this, QStringLiteral("Command1"), QStringLiteral("增加并保存"));
    // the price formula editor belongs to the pricing tools; off until it is registered
    Command8->setEnabled(ui::windowBuilt(QStringLiteral("jgjsadd")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command8);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    buttons->addWidget(Command1);

    auto* lay = new QVBoxLayout(this);
    lay->setSpacing(4);
    grid->setVerticalSpacing(3);
    lay->addLayout(grid);
    lay->addLayout(calc1);
    lay->addLayout(calc2);
    lay->addLayout(pricing);
    lay->addLayout(buttons);
    resize(760, 700);

    ui::on(Command1, &QPushButton::clicked, this, &hdbmadd::Command1_Click);
    ui::on(Command4, &QPushButton::clicked, this, &hdbmadd::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &hdbmadd::Command5_Click);
    ui::on(Command2, &QPushButton::clicked, this, [this] { openBox(11); });
    ui::on(Command3, &QPushButton::clicked, this, [this] { openBox(12); });
    ui::on(Command6, &QPushButton::clicked, this, [this] { openBox(18); });
    ui::on(Command7, &QPushButton::clicked, this, [this] { openBox(22); });
    ui::on(Command8, &QPushButton::clicked, this, &hdbmadd::Command8_Click);
    // Only the second box of each calculation is watched. A change to the base boxes Text25 or
    // Text28 alone leaves the shown result standing until the other box changes.
    ui::on(Text26, &QLineEdit::textChanged, this, &hdbmadd::Text26_Change);
    ui::on(Text27, &QLineEdit::textChanged, this, &hdbmadd::Text27_Change);
    ui::on(Text29, &QLineEdit::textChanged, this, &hdbmadd::Text29_Change);
    ui::on(Text30, &QLineEdit::textChanged, this, &hdbmadd::Text30_Change);
    ui::on(Text23, &QLineEdit::textChanged, this, &hdbmadd::Text23_Change);
}

// db_ is set first because Form_Load reads it. An editor still loaded is unloaded so that
// Form_Load runs again for the current mode and record. The opener is called without a test since
// the registration at the end of this source provides it.
void hdbmadd::open(RecordDb db) {
    db_ = db;
    if (ui::formLoaded<hdbmadd>()) ui::form<hdbmadd>().Unload();
    ui::windowOpener(QStringLiteral("hdbmadd"))();
}

// n must be 1 to 22: box[0] is null, and 19 and 21 have to be caught before the array is used.
QString hdbmadd::text(int n) const {
    if (n == 19) return ui::boxText(Text19).trimmed();
    if (n == 21) return ui::boxText(Text21).trimmed();
    return box[n]->text().trimmed();
}

void hdbmadd::setText(int n, const QString& v) {
    if (n == 19) Text19->setPlainText(v);
    else if (n == 21) Text21->setPlainText(v);
    else box[n]->setText(v);
}

// Empties the record's boxes only; the calculator boxes Text23 to Text30 keep their contents.
void hdbmadd::ql() {
    for (int n = 1; n <= 22; ++n) setText(n, QString());
}

void hdbmadd::Form_Load() {
    core::Session& s = core::session();
    setWindowTitle(s.RecordEditMode);
    // Any mode text other than this one is treated as a change. There Command4 has to be pressed
    // before Command5 can save.
    if (s.RecordEditMode == QStringLiteral("增加")) {
        Command1->setEnabled(true);
        Command4->setEnabled(false);
        Command5->setEnabled(false);
        return;
    }
    Command1->setEnabled(false);
    Command5->setEnabled(false);
    Command4->setEnabled(true);
    // The select list is built in the order of kLoaded, so result column i belongs to the box of
    // entry i when the boxes are filled.
    QStringList cols;
    for (const auto& [n, c] : kLoaded) cols << c;
    const ado::Rows rows = recordConn(db_).Select(
        QStringLiteral("select ") + cols.join(QLatin1Char(',')) + QStringLiteral(" from Performance where id=?"), {s.PickedRecordId});
    // The record is gone: the boxes stay blank, and a later save reports that nothing was changed.
    if (rows.rows.empty()) return;
    for (int i = 0; i < kLoaded.size(); ++i) setText(kLoaded[i].first, rows.rows.front().value(i).toString());
}

void hdbmadd::Command1_Click() {
    QStringList cols{QStringLiteral("userid"), QStringLiteral("ptype")};
    QVariantList vals{core::session().CurrentUserId, kSignUp};
    // Columns and values grow in step, and the placeholders are counted from the values: 2 fixed
    // plus 22 boxes make 24 of each. Column names come from the fixed table and what the user
    // typed is bound, so no typed text enters the statement. Blank boxes are passed as empty text.
    for (int n = 1; n <= 22; ++n) {
        cols << QString::fromLatin1(kAddColumn[n]);
        vals << text(n);
    }
    // sign-up records live in the cloud database
    core::session().MainConn.Execute(QStringLiteral("insert into Performance (") + cols.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                                         QStringList(vals.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                                     vals);
}

void hdbmadd::Command4_Click() {
    core::session().RecordEditMode = QStringLiteral("修改");
    Command5->setEnabled(true);
    Command1->setEnabled(false);
    Command4->setEnabled(false);
}

// The buttons switch back before the write, so another save needs Command4 again however the
// update ends.
void hdbmadd::Command5_Click() {
    Command4->setEnabled(true);
    Command5->setEnabled(false);
    core::Session& s = core::session();
    // Boxes 1 and 10 are the only ones written; edits in the others stay on screen. The id is read
    // from the session at this moment, not remembered from loading, so PickedRecordId must still
    // name the loaded record.
    const int changed =
        recordConn(db_).Execute(QStringLiteral("update Performance set title=?, lj=? where id=?"), {text(1), text(10), s.PickedRecordId});
    s.RecordEditMode = QStringLiteral("修改");
    if (changed == 0) {
        msg::info(QStringLiteral("没有修改：这条记录已不存在。"));
        return;
    }
    msg::info(QStringLiteral("修改成功！"));
}

void hdbmadd::openBox(int n) {
    // only web addresses; a file or program path is not started (the refusal is told)
    browser::openExternal(text(n));
}

void hdbmadd::Command8_Click() {
    // The opener is tested because calling an empty std::function throws.
    if (const std::function<void()> open = ui::windowOpener(QStringLiteral("jgjsadd"))) open();
}

namespace {
// One calculator: base and own box; result = f(base, own) or a message.
void calculate(QLineEdit* base, QLineEdit* own, const QString& baseMissing, QLabel* result, const QString& prefix,
               const std::function<core::Exact(const core::Exact&, const core::Exact&)>& f) {
    // Checked before the own box, so the message appears on any change there while the base is
    // blank.
    if (base->text().trimmed().isEmpty()) {
        msg::info(baseMissing);
        return;
    }
    // Clearing the own box leaves the last result on its label.
    if (own->text().trimmed().isEmpty()) return;
    const std::optional<core::Exact> b = boxNumber(base->text()), o = boxNumber(own->text());
    if (!b || !o) return;   // no number yet: nothing to compute
    const core::Exact r = f(*b, *o);
    // The formulas divide without testing for zero; the check on the result here covers them all.
    if (!r.valid()) {   // a quotient by zero
        msg::info(kZeroDivisor);
        return;
    }
    result->setText(prefix + numberText(r));
}
// Discounts are counted in tenths of the price: 8 折 means 80% of it, hence the factor 10.
const core::Exact kTen = core::Exact::fromInt(10);
} // namespace

// Original price 200 and activity price 160 give 10 × 160 / 200 = 8 折.
void hdbmadd::Text26_Change() {
    calculate(Text25, Text26, QStringLiteral("原价不能为空。否则无法计算!"), Label32, QStringLiteral("元/折扣为"),
              [](const core::Exact& p, const core::Exact& a) { return kTen * a / p; });
}
// Original price 200 at 8 折 gives 8 × 200 / 10 = 160. The divisor is the constant 10, so a zero in
// either box simply gives 0.
void hdbmadd::Text27_Change() {
    calculate(Text25, Text27, QStringLiteral("原价不能为空。否则无法计算!"), Label34, QStringLiteral("折/活动价为："),
              [](const core::Exact& p, const core::Exact& d) { return d * p / kTen; });
}
// The same quotient as Text26_Change with the roles swapped: the activity price is the base and
// the original price is typed, so here the divisor is the box being edited.
void hdbmadd::Text29_Change() {
    calculate(Text28, Text29, QStringLiteral("活动价不能为空。否则无法计算!"), Label38, QStringLiteral("元/折扣为"),
              [](const core::Exact& a, const core::Exact& p) { return kTen * a / p; });
}
// The reverse of Text27_Change: activity price 160 at 8 折 gives 10 × 160 / 8 = 200 as the original
// price.
void hdbmadd::Text30_Change() {
    calculate(Text28, Text30, QStringLiteral("活动价不能为空。否则无法计算!"), Label40, QStringLiteral("折/原价为："),
              [](const core::Exact& a, const core::Exact& d) { return kTen * a / d; });
}

// Each change that parses as a number reads the formula again, so an edited formula takes effect
// at the next keystroke. The lookup uses MainConn whatever db_ says. Blank or unparsed input
// leaves the previous figures.
void hdbmadd::Text23_Change() {
    if (Text23->text().trimmed().isEmpty()) return;
    const std::optional<core::Exact> x = boxNumber(Text23->text());
    if (!x) return;
    const std::optional<FormulaSums> f = readFormula(core::session().MainConn, core::session().PickedRecordId);
    if (!f) {
        msg::info(QStringLiteral("公式不存在！"));
        return;
    }
    const std::optional<core::Exact> cost = costPrice(*x, *f);
    if (!cost || !cost->valid()) {
        msg::info(QStringLiteral("公式的扣点合计为100%，无法计算成本价!"));
        return;
    }
    Text24->setText(numberText(*cost));
    // The note is computed from the typed number, not from the cost just shown.
    Label29->setText(QStringLiteral("注：Y不低于此价可赚至少") + numberText(profitNote(*x, *f)) + QStringLiteral("元的利润"));
}

// Registers the window under the name that hdbmadd::open looks up; the two must stay the same.
UI_REGISTER_MODAL_FORM(hdbmadd);

} // namespace record_lists
