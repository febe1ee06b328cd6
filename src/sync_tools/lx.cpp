/*
 * Shows one user's contact entries in a grid beside a detail form, with a search, and has a second
 * window that adds and deletes the categories. Both windows set a query as RecordSource and reload
 * through refreshTo, which also arranges the columns and makes the first row current. In the phone
 * book a change of the current row calls Adodc1_MoveComplete, which copies that row into the
 * boxes. Saving depends on Label4: the add and edit buttons write a mode there, and the save
 * button reads it and clears it after the write.
 */
#include "sync_tools/lx.h"

#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "sync_tools/desk_common.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace sync_tools {

namespace {

const QString kKind = QStringLiteral("名片簿");
const QString kCategoryKind = QStringLiteral("联系方式分类");
const QString kChooseCategory = QStringLiteral("请选择类别");
const QString kNothingDeleted = QStringLiteral("没有删除任何数据！");

// A data control whose grid shows only the named columns, under their captions,
// and that asks before an edit in the grid reaches the row.
class CaptionedControl : public ado::DataControl {
public:
    using ado::DataControl::DataControl;
    // The order of this list is also the order on screen, and its first entry names the column
    // that refreshTo makes current.
    QList<QPair<QString, QString>> columns;   // field, caption
    bool confirmEdits = false;

    QString caption(const QString& field) const {
        // The match ignores case, so the list need not follow the spelling the database uses. An
        // empty result means "not listed" to headerData and showColumns, so a listed field needs a
        // caption that is not empty.
        for (const auto& [f, c] : columns)
            if (f.compare(field, Qt::CaseInsensitive) == 0) return c;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The base class is asked first because its horizontal display text is the field name that
        // caption() looks up. In the phone book "tel" becomes "电话 qq", while an unlisted name
        // comes back unchanged.
        const QVariant v = DataControl::headerData(section, o, role);
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return v;
        const QString c = caption(v.toString());
        return c.isEmpty() ? v : QVariant(c);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return DataControl::setData(index, value, role);
        // An editor closed without a change would otherwise raise the question too. The comparison
        // is by text, and false tells the view that nothing was stored.
        if (data(index, Qt::EditRole).toString() == value.toString()) return false;
        if (confirmEdits && !msg::yesNo(QStringLiteral("将修改该条记录，确认吗?"), QStringLiteral("确认"))) return false;
        return DataControl::setData(index, value, role);
    }
    // After a refresh: the named columns show in their order, the others are hidden.
    void showColumns(ado::DataGrid* grid) {
        for (int c = 0; c < columnCount(); ++c)
            grid->setColumnHidden(c, caption(recordset().FieldName(c)).isEmpty());
        QHeaderView* h = grid->horizontalHeader();
        for (int k = 0; k < columns.size(); ++k) {
            // fieldIndex gives the logical column, while moveSection works on visual positions,
            // which shift with each move, so visualIndex is asked anew every time. Going from left
            // to right leaves the columns already placed where they are: in the phone book pname
            // lands at 0, tel at 1, adder at 2 and zip at 3. A listed field that the query does
            // not return is skipped.
            const int logical = recordset().fieldIndex(columns[k].first);
            if (logical >= 0) h->moveSection(h->visualIndex(logical), k);
        }
    }
    int firstShown() {
        // The current cell should sit in a visible column, and column 0 may be hidden. Column 0 is
        // still the fallback when nothing is listed or the first listed field is missing from the
        // rows.
        const int c = columns.isEmpty() ? -1 : recordset().fieldIndex(columns.first().first);
        return c < 0 ? 0 : c;
    }
};

int currentRow(ado::DataGrid* grid, ado::DataControl* dc) {
    // The result -1 stands for no usable row, and callers test for it before they position the
    // recordset. The second test covers an index that lies past the last row.
    const QModelIndex i = grid->currentIndex();
    return i.isValid() && i.row() < dc->rowCount() ? i.row() : -1;
}

// The grid's current row, or the first row after a refresh.
void refreshTo(CaptionedControl* dc, ado::DataGrid* grid) {
    // showColumns has to follow Refresh because it reads the columns of the recordset just loaded.
    // With no rows, no cell is made current here.
    dc->Refresh();
    dc->showColumns(grid);
    if (dc->rowCount() > 0) grid->setCurrentIndex(dc->index(0, dc->firstShown()));
}

} // namespace

lx::lx() {
    setWindowTitle(QStringLiteral("电话本"));
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    const QHash<int, QString> faces{{2, QStringLiteral("刷新")}, {4, QStringLiteral("增加")}, {6, QStringLiteral("保存")}, {8, QStringLiteral("编辑")}};
    // Places are numbered from 1: the even ones, 2 to 8, are the buttons, and the odd ones become
    // separators. The number is captured by value because the handler runs after the loop has
    // ended; Toolbar1_ButtonClick switches on it.
    for (int i = 1; i <= 9; ++i) {
        auto* a = ui::make<QAction>(this, QStringLiteral("Toolbar1_Button%1").arg(i), faces.value(i));
        if (!faces.contains(i)) a->setSeparator(true);
        buttons << a;
        Toolbar1->addAction(a);
        ui::on(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }

    auto* search = new QGroupBox(QStringLiteral("查询"), this);
    cx1 = ui::lineEdit(search, "cx1");
    cx2 = ui::button(search, "cx2", QStringLiteral("开始"));
    auto* sl = new QHBoxLayout(search);
    sl->addWidget(cx1, 1);
    sl->addWidget(cx2);

    auto* details = new QGroupBox(QStringLiteral("详细信息"), this);
    Text1 = ui::lineEdit(details, "Text1");
    Text2 = ui::lineEdit(details, "Text2");
    Text3 = ui::lineEdit(details, "Text3");
    lb = ui::editableCombo(details, "lb");
    Text5 = ui::lineEdit(details, "Text5");
    Command1 = ui::button(details, "Command1", QStringLiteral("分类管理"));
    Label4 = ui::label(details, "Label4");
    Label4->setMinimumSize(60, 20);
    auto* fl = new QFormLayout(details);
    fl->addRow(QStringLiteral("姓名："), Text1);
    fl->addRow(QStringLiteral("电话/qq："), Text2);
    fl->addRow(QStringLiteral("地址："), Text3);
    auto* cat = new QHBoxLayout;
    cat->addWidget(lb, 1);
    cat->addWidget(Command1);
    fl->addRow(QStringLiteral("类别："), cat);
    fl->addRow(QStringLiteral("描述："), Text5);
    fl->addRow(Label4);

    auto* dataArea = new QGroupBox(QStringLiteral("数据区"), this);
    // The local pointer keeps the derived type so that the columns and the edit options can be
    // set. Adodc1 holds the same object as its base type and refresh() casts it back without a
    // check, so Adodc1 must remain a CaptionedControl.
    auto* control = ui::make<CaptionedControl>(this, "Adodc1");
    control->columns = {{QStringLiteral("pname"), QStringLiteral("姓名")},
                        {QStringLiteral("tel"), QStringLiteral("电话 qq")},
                        {QStringLiteral("adder"), QStringLiteral("地址")},
                        {QStringLiteral("zip"), QStringLiteral("类别")}};
    control->confirmEdits = true;
    control->AllowUpdate = true;
    Adodc1 = control;
    DataGrid1 = ui::make<ado::DataGrid>(dataArea, "DataGrid1");
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    Adodc1Caption = ui::label(dataArea, "Adodc1Caption");
    Adodc1Caption->setFrameShape(QFrame::StyledPanel);
    Adodc1Caption->setMinimumHeight(22);
    auto* dl = new QVBoxLayout(dataArea);
    dl->addWidget(DataGrid1, 1);
    dl->addWidget(Adodc1Caption);

    auto* left = new QVBoxLayout;
    left->addWidget(search);
    left->addWidget(details);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(dataArea, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Toolbar1);
    main->addLayout(body, 1);
    resize(900, 520);

    DataGrid1->setDataSource(Adodc1);
    // A view gets its selection model together with its data model, so this connection has to come
    // after setDataSource.
    ui::on(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &lx::Adodc1_MoveComplete);
    ui::on(cx2, &QPushButton::clicked, this, &lx::cx2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &lx::Command1_Click);
}

ado::Bound lx::ownList() const {
    // The newest entry comes first; pid decides between entries with the same addtime, so their
    // order does not vary from one refresh to the next.
    return ownRows() + QStringLiteral(" order by addtime desc, pid desc");
}

ado::Bound lx::ownRows() const {
    // The full list and the search both start from this condition, so both keep to the user's own
    // rows with delf 0. The values fill the question marks in order: kKind for atype, then the
    // user id. The order clause is left to the callers because cx2_Click still has to add
    // conditions.
    return ado::Bound(QStringLiteral("select * from softworker where delf=0 and atype=? and userid=?"),
                      {kKind, core::session().CurrentUserId});
}

void lx::refresh() { refreshTo(static_cast<CaptionedControl*>(Adodc1), DataGrid1); }

void lx::Form_Load() {
    core::Session& s = core::session();
    if (s.RunMode == QStringLiteral("主程序")) writeStatus();
    Adodc1->ConnectionString = s.ServerConnStr;
    Adodc1->RecordSource = ownList();
    refresh();
    placeTopLeft(this);
    lb->clear();
    // A comparison with Null is not true in SQL, so without isnull a category with a Null title
    // would drop out of the list. Sorting by addtime and then id makes the first row the earliest
    // category, which the box shows at the start.
    const ado::Rows rows = s.MainConn.Select(
        QStringLiteral("select pname from Performance where ptype=? and isnull(title,'')<>? and zhangtao=? order by addtime, id"),
        {kCategoryKind, QStringLiteral("无数据"), s.CurrentAccountSet});
    for (const QVariantList& r : rows.rows) lb->addItem(r.value(0).toString());
    if (!rows.rows.empty()) lb->setEditText(rows.rows.front().value(0).toString());
    // An empty Label4 means that no mode is chosen, so the save button refuses until add or edit
    // has been pressed.
    Label4->clear();
}

void lx::Adodc1_MoveComplete() {
    const int row = currentRow(DataGrid1, Adodc1);
    if (row < 0) return;
    ado::Recordset& rs = Adodc1->recordset();
    // Grid rows count from 0 and record positions from 1, so grid row 0 is record 1. The fields
    // read below belong to the record set here.
    rs.setAbsolutePosition(row + 1);
    if (rs.eof()) return;
    // each box on its own: an empty (Null) column leaves its box as it was
    auto put = [&](const char* column, const std::function<void(const QString&)>& set) {
        ado::Field f = rs[QString::fromLatin1(column)];
        if (!f.isNull()) set(f.toString());
    };
    put("pname", [this](const QString& v) { Adodc1Caption->setText(v); });
    put("pname", [this](const QString& v) { Text1->setText(v); });
    put("tel", [this](const QString& v) { Text2->setText(v); });
    put("adder", [this](const QString& v) { Text3->setText(v); });
    put("zip", [this](const QString& v) { lb->setEditText(v); });
    put("pcontent", [this](const QString& v) { Text5->setText(v); });
}

void lx::cx2_Click() {
    // A search text made only of spaces becomes empty here and so counts as no search text.
    const QString text = core::StripLineBreaks(trimBlanks(cx1->text()));
    // The brackets around the two like tests added below are needed: "and" binds tighter than
    // "or", so without them a match in pcontent would also list entries of other users and kinds.
    ado::Bound where = ownRows();
    // an empty search text lists every own entry
    if (!text.isEmpty())
        where += QStringLiteral(" and (pname like ") + sql::contains(text) + QStringLiteral(" or pcontent like ") +
                 sql::contains(text) + QStringLiteral(")");
    // This query stays set, so the refresh after a save runs the search again. Button 2 goes back
    // to the full list.
    Adodc1->RecordSource = where + QStringLiteral(" order by addtime desc, pid desc");
    refresh();
    if (Adodc1->rowCount() == 0) msg::info(QStringLiteral("没有信息！！！"));
}

void lx::Toolbar1_ButtonClick(int index) {
    core::Session& s = core::session();
    switch (index) {
    case 2:
        Adodc1->RecordSource = ownList();
        refresh();
        break;
    case 4:
        for (QLineEdit* e : {Text1, Text2, Text3, Text5}) e->clear();
        // The save step refuses this prompt text as a category, so the user has to pick or type
        // one first.
        lb->setEditText(kChooseCategory);
        Label4->setText(QStringLiteral("add"));
        break;
    case 8:
        // Only the mode changes. The boxes keep what they show, and the save goes to the row that
        // is current at that moment.
        Label4->setText(QStringLiteral("edit"));
        break;
    case 6: {
        if (trimBlanks(Text1->text()).isEmpty()) {
            msg::info(QStringLiteral("姓名不能为空！"));
            return;
        }
        // The checks come before anything is written, and each early return leaves the mode in
        // place, so the user can correct the input and press save again.
        const QString mode = Label4->text();
        if (mode.isEmpty()) {
            msg::info(QStringLiteral("没有选择操作!!!"));
            return;
        }
        if (mode != QLatin1String("add") && mode != QLatin1String("edit")) return;
        if (lb->currentText() == kChooseCategory) {
            msg::info(kChooseCategory);
            return;
        }
        // The texts are taken from the boxes before the refresh below, which makes the first row
        // current and can so overwrite the boxes.
        const QString name = trimBlanks(Text1->text()), tel = trimBlanks(Text2->text()),
                      address = trimBlanks(Text3->text()), category = trimBlanks(lb->currentText()),
                      note = trimBlanks(Text5->text());
        // The values must stand in the order of the column names: the new key goes to id_key,
        // kKind to atype, the category to zip and the note to pcontent.
        if (mode == QLatin1String("add")) {
            // written to the cloud copy, listed from the server copy
            core::InsertRow(QStringLiteral("softworker"), QStringLiteral("id_key,userid,atype,pname,tel,adder,zip,pcontent"),
                            sql::values({core::NewRecordKey(), trimBlanks(s.CurrentUserId), kKind, name, tel, address, category, note}));
            refresh();
            msg::info(QStringLiteral("add ok"));
        } else {
            const int row = currentRow(DataGrid1, Adodc1);
            if (row < 0) {
                msg::info(QStringLiteral("没有选择任何数据!"));
                return;
            }
            ado::Recordset& rs = Adodc1->recordset();
            rs.setAbsolutePosition(row + 1);
            // pid has to be read after the positioning, since it comes from the record that is
            // then current. It alone addresses the row to change. The update does not write
            // addtime, the column the list is sorted by.
            const QVariant pid = rs.value(QStringLiteral("pid"));
            s.ServerConn.Execute(QStringLiteral("update softworker set atype=?, pname=?, tel=?, adder=?, zip=?, pcontent=? where pid=?"),
                                 {kKind, name, tel, address, category, note, pid});
            refresh();
            msg::info(QStringLiteral("edit ok"));
        }
        // Both kinds of write end here, so the next save needs add or edit pressed again.
        Label4->clear();
        break;
    }
    default: break;
    }
}

void lx::Command1_Click() { ui::form<adder2>().ShowModal(); }

// ---- adder2 ----------------------------------------------------------------

adder2::adder2() {
    setWindowTitle(QStringLiteral("联系方式类目"));
    Text1 = ui::lineEdit(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(this, "Command2", QStringLiteral("删除"));
    auto* control = ui::make<CaptionedControl>(this, "Adodc1");
    control->columns = {{QStringLiteral("pname"), QStringLiteral("名称")},
                        {QStringLiteral("ptype"), QStringLiteral("分类")},
                        {QStringLiteral("addtime"), QStringLiteral("时间")}};
    Adodc1 = control;
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    // No editor opens in this grid, so here categories change only through the two buttons, and
    // confirmEdits can stay false.
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* top = new QHBoxLayout;
    top->addWidget(Text1, 1);
    top->addWidget(Command1);
    top->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DataGrid1, 1);
    resize(520, 400);

    DataGrid1->setDataSource(Adodc1);
    ui::on(Command1, &QPushButton::clicked, this, &adder2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &adder2::Command2_Click);
}

void adder2::refresh() { refreshTo(static_cast<CaptionedControl*>(Adodc1), DataGrid1); }

void adder2::Form_Load() {
    core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr;
    // These are the conditions and the order of the phone book's category box, but whole rows are
    // read because Command2_Click needs the id.
    Adodc1->RecordSource = ado::Bound(QStringLiteral("select * from Performance where ptype=? and isnull(title,'')<>? and zhangtao=? order by addtime, id"),
                                      {kCategoryKind, QStringLiteral("无数据"), s.CurrentAccountSet});
    refresh();
}

void adder2::Command1_Click() {
    core::Session& s = core::session();
    // The new row gets the kind and the account set that Form_Load filters on; with other values
    // the refresh below would not list it.
    core::InsertRow(QStringLiteral("Performance"), QStringLiteral("title,userid,ptype,pname,zhangtao"),
                    sql::values({s.UserIdCard, trimBlanks(s.CurrentUserId), kCategoryKind, trimBlanks(Text1->text()), s.CurrentAccountSet}));
    refresh();
    msg::info(QStringLiteral("add ok"));
}

void adder2::Command2_Click() {
    const int row = currentRow(DataGrid1, Adodc1);
    // The count stays 0 when no row is current and also when no record has the id any more, so one
    // message covers both cases.
    int deleted = 0;
    if (row >= 0) {
        ado::Recordset& rs = Adodc1->recordset();
        rs.setAbsolutePosition(row + 1);
        // The id is read before the refresh, which reloads the rows and makes the first one
        // current.
        const QVariant id = rs.value(QStringLiteral("id"));
        deleted = core::session().ServerConn.Execute(QStringLiteral("delete from Performance where id=?"), {id});
    }
    refresh();
    msg::info(deleted > 0 ? QStringLiteral("del ok") : kNothingDeleted);
}

UI_REGISTER_MODAL_FORM(lx);
UI_REGISTER_MODAL_FORM(adder2);

} // namespace sync_tools
