/*
 * Builds the title workshop window out of one table of twelve word lists. Picking a row copies its
 * word into that list's box, and the box texts are joined into a yang line, a yin line and a line
 * of both. The line of both is merged with the fine-tuning text into Text17, which can then be
 * stored under a product name and a target group. The constructor creates the widgets and connects
 * the handlers; Form_Load later gives the lists their queries. Handlers reach a list by its
 * position, so the table order (0 to 5 yang, 6 to 11 yin) must hold throughout.
 */
#include "titles/bbtggjc.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "titles/titles_common.h"
#include "titles/wordlists.h"
#include "titles/zhaoci.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace titles {

namespace {
// The numbers serve to form object names: adodc 11 gives Frame11, DataGrid11 and Adodc11, and shu
// 36 gives Command36. They are not positions in the table.
struct ListDef {
    const char* kind;
    const char* caption;
    int adodc, box, add, del, shu;
};
// yang 1-6, then yin 1-6: kind, frame caption, data control / grid number,
// word box number and the numbers of "增", "删" and "shu"
const ListDef kLists[12] = {
    {"宝贝起名-功能", "功能词-1", 1, 1, 1, 2, 31},
    {"宝贝起名-名称", "名称-2", 2, 2, 3, 4, 32},
    {"宝贝起名-款式", "款式/样式-3", 3, 3, 5, 6, 33},
    {"宝贝起名-风格", "整体风格-4", 4, 4, 7, 8, 34},
    {"宝贝起名-材质", "材质-5", 5, 5, 9, 10, 35},
    {"宝贝起名-个性", "特点/个性/档次-6", 11, 11, 11, 12, 36},
    {"宝贝起名-季节", "季节", 6, 6, 13, 14, 37},
    {"宝贝起名-性别", "性别/人群", 7, 7, 15, 16, 38},
    {"宝贝起名-名称2", "名称", 8, 8, 17, 18, 39},
    {"宝贝起名-款式2", "款式/样式", 9, 9, 19, 20, 40},
    {"宝贝起名-材质2", "材质", 10, 10, 21, 22, 41},
    {"宝贝起名-功能2", "功能/特点", 12, 12, 23, 24, 42},
};
// n("Command", 31) gives "Command31".
QString n(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }
} // namespace

bbtggjc::bbtggjc() {
    setWindowTitle(QStringLiteral("宝贝起名 (淘宝是阴+阳 两种混合)"));
    resize(1340, 720);
    auto* v = new QVBoxLayout(this);
    v->setSpacing(3);

    Command43 = ui::button(this, "Command43", QStringLiteral("数据模方 查全网搜索词"));
    Command44 = ui::button(this, "Command44", QStringLiteral("指数 验证搜索量及趋势"));
    Command45 = ui::button(this, "Command45", QStringLiteral("第一步：先找词"));
    auto* top = new QHBoxLayout;
    top->addWidget(Command43);
    top->addWidget(Command44);
    top->addWidget(ui::label(this, "Label1", QStringLiteral("==>")));
    top->addWidget(Command45);
    top->addStretch();
    v->addLayout(top);

    for (int i = 0; i < 12; ++i) {
        const ListDef& d = kLists[i];
        WordList l;
        // The kind is matched against atype in Form_Load's query, so rewording it in the table
        // hides the rows stored under the old text.
        l.kind = QString::fromUtf8(d.kind);
        // pick() goes by this flag while yang() and yin() go by fixed index ranges, so the split
        // at 6 has to change in all three together.
        l.yang = i < 6;
        l.frame = ui::make<QGroupBox>(this, n("Frame", d.adodc), QString::fromUtf8(d.caption));
        l.grid = ui::reportList(l.frame, n("DataGrid", d.adodc));
        l.grid->setMinimumHeight(48);
        l.data = new RowList(l.grid, {{QStringLiteral("pname"), QString()}}, n("Adodc", d.adodc));
        (new QVBoxLayout(l.frame))->addWidget(l.grid);
        // layout() returns the box layout that the line above has just installed on the frame.
        l.frame->layout()->setContentsMargins(3, 3, 3, 3);
        l.box = ui::lineEdit(this, n("Text", d.box));
        l.add = ui::button(this, n("Command", d.add), QStringLiteral("增"));
        l.del = ui::button(this, n("Command", d.del), QStringLiteral("删"));
        l.shu = ui::button(this, n("Command", d.shu), QStringLiteral("shu"));
        lists << l;
    }
    // The handlers capture the index and look the list up on each click, so they hold no pointer
    // into the storage of lists. The local pointer l serves just to make the connections.
    for (int i = 0; i < 12; ++i) {
        WordList* l = &lists[i];
        ui::on(l->data, &RowList::picked, this, [this, i] { pick(lists[i]); });
        ui::on(l->add, &QPushButton::clicked, this, [this, i] { addWord(lists[i]); });
        ui::on(l->del, &QPushButton::clicked, this, [this, i] { deleteWord(lists[i]); });
        ui::on(l->shu, &QPushButton::clicked, this, [this, i] { openTrend(lists[i]); });
    }
    // Lays out six lists side by side, starting at from. It reads lists[from + c] with c up to 5,
    // so from may be at most 6, and lists must be filled before the call.
    auto row = [this](int from) {
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        for (int c = 0; c < 6; ++c) {
            WordList& l = lists[from + c];
            // the word box with "shu" beside it, "增" and "删" below: three buttons
            // of their full width in a row would not fit six lists across
            g->addWidget(l.frame, 0, c);
            auto* b = new QHBoxLayout;
            b->addWidget(l.box, 1);
            b->addWidget(l.shu);
            g->addLayout(b, 1, c);
            auto* b2 = new QHBoxLayout;
            b2->addWidget(l.add);
            b2->addWidget(l.del);
            g->addLayout(b2, 2, c);
        }
        return g;
    };
    // Makes a caption, an edit line and a counter in one row. The box and counter members are
    // passed by reference and get their values here, so each call must come before the table of
    // counted lines below reads them.
    auto lineRow = [this](const char* labelName, const QString& caption, QLineEdit*& box, const char* boxName,
                          QLabel*& counter, const char* counterName) {
        auto* h = new QHBoxLayout;
        h->addWidget(ui::label(this, QString::fromLatin1(labelName), caption));
        box = ui::lineEdit(this, QString::fromLatin1(boxName));
        h->addWidget(box, 1);
        counter = ui::label(this, QString::fromLatin1(counterName), QStringLiteral("0"));
        counter->setMinimumWidth(36);
        h->addWidget(counter);
        return h;
    };

    auto* yangText = ui::label(this, "Label2",
                               QStringLiteral("第一种。功能性的。买衣服就要有遮风挡雨功能。保暖等。按季节来 要不我买它作什么。这个是买点"));
    v->addWidget(yangText);
    v->addLayout(row(0), 1);
    v->addLayout(lineRow("Label3", QStringLiteral("阳类搜索：组合"), Text13, "Text13", Label11, "Label11"));
    v->addWidget(ui::label(this, "Label4",
                           QStringLiteral("第二种 阴类 搜索方式：是什么。。功能。特点。不重要。。/必选词 保证人家可以买对衣服")));
    v->addLayout(row(6), 1);
    v->addLayout(lineRow("Label5", QStringLiteral("阴类搜索：组合"), Text14, "Text14", Label9, "Label9"));
    v->addLayout(lineRow("Label6", QStringLiteral("阴阳组合："), Text15, "Text15", Label10, "Label10"));

    Command28 = ui::button(this, "Command28", QStringLiteral("搜索搜飙升组合"));
    Command30 = ui::button(this, "Command30", QStringLiteral("竞争词组合"));
    Command29 = ui::button(this, "Command29", QStringLiteral("搜索稳定组合"));
    auto* guide = new QHBoxLayout;
    guide->addWidget(ui::label(this, "Label7",
                               QStringLiteral("微调：顺序。 和。 主打词。=>。竞争力词+行业关键词热搜TOP榜\n"
                                              "行业关键词热搜飙升词+ 稳定词  (属性微调道理一样)")));
    guide->addWidget(Command28);
    guide->addWidget(Command30);
    guide->addWidget(Command29);
    guide->addStretch();
    v->addLayout(guide);

    // The row is kept in a variable because the confirm button still has to go at its end.
    auto* fine = lineRow("Label8", QStringLiteral("微调"), Text16, "Text16", Label12, "Label12");
    Command27 = ui::button(this, "Command27", QStringLiteral("确认微调"));
    fine->addWidget(Command27);
    v->addLayout(fine);

    Frame13 = ui::make<QGroupBox>(this, "Frame13",
                                  QStringLiteral("微调区 关键词顺序不同,结果也会不同 ：主打词就一个。其他的词都是为了主打这个。"
                                                 "将所有阴阳搜索力量全找出来然后按一定顺序组合(多角度打造)"));
    // the frame's long caption in a smaller type, so the window keeps to the screen's width
    const QFont normal = font();
    QFont small = normal;
    // For example, a 10 point window font gives an 8 point caption.
    small.setPointSizeF(normal.pointSizeF() * 0.8);
    Frame13->setFont(small);
    Text17 = ui::lineEdit(Frame13, "Text17");
    Label13 = ui::label(Frame13, "Label13", QStringLiteral("0"));
    Label13->setMinimumWidth(36);
    Combo1 = ui::editableCombo(Frame13, "Combo1");
    Combo2 = ui::editableCombo(Frame13, "Combo2");
    Combo1->setMinimumWidth(150);
    Combo2->setMinimumWidth(150);
    Command25 = ui::button(Frame13, "Command25", QStringLiteral("增加入库"));
    Command26 = ui::button(Frame13, "Command26", QStringLiteral("标题库"));
    auto* fh = new QHBoxLayout(Frame13);
    fh->setContentsMargins(4, 2, 4, 2);
    fh->addWidget(Text17, 1);
    fh->addWidget(Label13);
    fh->addWidget(Combo1);
    fh->addWidget(Combo2);
    fh->addWidget(Command25);
    fh->addWidget(Command26);
    // Child widgets inherit the font of their frame, so the normal one is set on each of them
    // again; without this the boxes and buttons would shrink with the caption.
    for (QWidget* c : std::initializer_list<QWidget*>{Text17, Label13, Combo1, Combo2, Command25, Command26}) c->setFont(normal);
    v->addWidget(Frame13);

    // every line counts its characters whoever changes it
    const QList<QPair<QLineEdit*, QLabel*>> counted{
        {Text13, Label11}, {Text14, Label9}, {Text15, Label10}, {Text16, Label12}, {Text17, Label13}};
    for (const auto& [box, counter] : counted) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
        QLabel* c = counter;
        // textChanged also fires on setText, unlike textEdited, so lines filled by yang(), yin(),
        // yy() and the merge are counted too.
        ui::on(box, &QLineEdit::textChanged, c, [c](const QString& t) { c->setNum(lineLength(t)); });
    }

    ui::on(Command25, &QPushButton::clicked, this, &bbtggjc::Command25_Click);
    ui::on(Command26, &QPushButton::clicked, this, [] { ui::form<bbtgbtk>().ShowModal(); });
    ui::on(Command27, &QPushButton::clicked, this, &bbtggjc::Command27_Click);
    ui::on(Command28, &QPushButton::clicked, this, [] { ui::form<bbtgc1>().ShowModal(); });
    ui::on(Command29, &QPushButton::clicked, this, [] { ui::form<bbtgc2>().ShowModal(); });
    ui::on(Command43, &QPushButton::clicked, this,
           [] { openMarketPage(dataCubePage(), QStringLiteral("market/data_cube_host")); });
    ui::on(Command44, &QPushButton::clicked, this,
           [] { openMarketPage(trendIndexHome(), QStringLiteral("market/trend_host")); });
    ui::on(Command45, &QPushButton::clicked, this, [] { ui::form<zhaoci>().ShowModal(); });
}

void bbtggjc::Form_Load() {
    // Command25_Click compares the combo texts with these two prompts literally, so a changed
    // prompt must be changed there as well.
    fillPickList(Combo1, userEntries(kProductNames), QStringLiteral("请选择产品名称"));
    fillPickList(Combo2, userEntries(kTargetGroups), QStringLiteral("请选择人群"));
    // Brings the three lines in step with whatever the word boxes hold at load.
    yang();
    yin();
    yy();
    for (WordList& l : lists) {
        // Newest words come first; pid settles the order of rows with the same addtime. The values
        // follow the order of the question marks: kind, then user.
        l.data->setQuery(QStringLiteral("select pid, pname from softworker where atype=? and userid=? "
                                        "order by addtime desc, pid desc"),
                         {l.kind, core::session().CurrentUserId});
        l.data->refresh();
    }
}

// Compares names instead of computing an index, since box numbers do not follow the table: Text11
// belongs to lists[5] and Text6 to lists[6]. Returns null for an unknown name. The pointer leads
// into lists and holds as long as that list is not changed.
bbtggjc::WordList* bbtggjc::listOf(const QString& boxName) {
    for (WordList& l : lists)
        if (l.box->objectName() == boxName) return &l;
    return nullptr;
}

void bbtggjc::pick(WordList& l) {
    // picking never stops on an error: the box and lines just stay
    try {
        if (!l.data->hasRow()) return;
        l.box->setText(l.data->currentText(QStringLiteral("pname")));
        // A word affects its own half and the combined line, so the other half is left alone,
        // along with any text typed into it.
        if (l.yang) yang();
        else yin();
        yy();
    } catch (...) {
    }
}

// Joins the boxes in table order: Text1 to Text5, then Text11.
void bbtggjc::yang() {
    QStringList w;
    for (int i = 0; i < 6; ++i) w << lists[i].box->text();
    Text13->setText(joinLine(w));
}

// The counterpart of yang() for Text6 to Text10, then Text12.
void bbtggjc::yin() {
    QStringList w;
    for (int i = 6; i < 12; ++i) w << lists[i].box->text();
    Text14->setText(joinLine(w));
}

// Reads the twelve word boxes and not Text13 and Text14. Hand edits in those two lines therefore
// do not reach Text15, and it does not matter whether yang() and yin() ran before.
void bbtggjc::yy() {
    QStringList w;
    for (const WordList& l : lists) w << l.box->text();
    Text15->setText(joinLine(w));
}

// The word comes from the box, not from the grid, so a picked word can be altered and added as
// another row.
void bbtggjc::addWord(WordList& l) { addOwnRow(l.data, l.kind, {{QStringLiteral("pname"), l.box->text().trimmed()}}); }

// Acts on the list's current row, whatever text the box holds.
void bbtggjc::deleteWord(WordList& l) { deleteCurrent(l.data); }

// Looks up the word of the current row, not the one typed in the box; without a row nothing opens.
void bbtggjc::openTrend(WordList& l) {
    if (!l.data->hasRow()) return;
    openMarketPage(trendIndexPage(l.data->currentText(QStringLiteral("pname"))), QStringLiteral("market/trend_host"));
}

// Replaces the whole of Text17, including hand edits. Picking words does not update Text17, so the
// merge has to be confirmed again after new picks.
void bbtggjc::Command27_Click() { Text17->setText(mergeTitle(Text15->text(), Text16->text())); }

// Stores Text17 as a title. It stops with a message while either combo still shows its prompt or
// the first list has no rows; the other eleven lists are not checked.
void bbtggjc::Command25_Click() {
    if (Combo2->currentText() == QStringLiteral("请选择人群") || Combo1->currentText() == QStringLiteral("请选择产品名称") ||
        lists[0].data->count() == 0) {
        msg::info(QStringLiteral("请选择产品或者人群 量"));
        return;
    }
    // For this kind pbank carries the product name and pbank2 the target group. The row is also
    // tied to the picked record through okbz.
    addItem({{QStringLiteral("okbz"), core::session().PickedRecordId},
             {QStringLiteral("userid"), core::session().CurrentUserId.trimmed()},
             {QStringLiteral("atype"), kTitleStore},
             {QStringLiteral("pname"), Text17->text().trimmed()},
             {QStringLiteral("pbank"), Combo1->currentText().trimmed()},
             {QStringLiteral("pbank2"), Combo2->currentText().trimmed()}});
    msg::info(QStringLiteral("add ok"));
}

UI_REGISTER_FORM(bbtggjc);

} // namespace titles
