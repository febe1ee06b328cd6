/*
 * Shows text from Performance for what is selected in a notebook's tree. A click is sorted by the
 * level of the node's key: the work notes read one entry straight from the database, while jhjy
 * hands a folder's id to a data control, whose grid then feeds Text1 from its current row.
 * Printing starts from that same state, the tree's selection or the grid's current row. In jhjy
 * the year in Combo1 has to pass a check and reach tree_ before the tree is rebuilt, added to or
 * deleted from.
 */
#include "notebooks/trees/plain_notebooks.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "core/ui/watch.h"
#include "notebooks/trees/notebook_prints.h"
#include "platform/ado/datagrid.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace notebooks {

namespace {
const QString kWorkKind = QStringLiteral("网络存储-工作信息");

// The creation time of an entry row and its text while the row is live.
struct EntryPage {
    // True for a deleted row too; only an id without a row leaves it false.
    bool found = false;
    QString created, content;
};
EntryPage readEntry(int id) {
    const ado::Rows r = core::session().MainConn.Select(
        QStringLiteral("select addtime, delf, pcontent from Performance where id=?"), {id});
    EntryPage p;
    if (r.rows.empty()) return p;
    p.found = true;
    p.created = dateTimeText(r.rows[0][0]);
    const QVariant delf = r.rows[0][1];
    // Only delf 0 lets the text through: a row with delf 1 or NULL keeps its creation time but
    // gives empty content. The null test is needed because toInt() turns NULL into 0, which would
    // pass for live.
    if (!delf.isNull() && delf.toInt() == 0) p.content = showBreaks(r.rows[0][2].toString());
    return p;
}
} // namespace

// ---- cg_wg8q ----

cg_wg8q::cg_wg8q()
    : NotebookForm({kWorkKind, QStringLiteral("信息管理中心"), Style::Plain, false},
                   {QStringLiteral("工作信息存储"), QStringLiteral("数据区"), QStringLiteral("显示区"), true}) {
    Text1 = ui::make<QPlainTextEdit>(Frame2, "Text1");
    displayFrameLayout->addWidget(Text1);
    resize(900, 600);
}

void cg_wg8q::Form_Load() {
    move(20, 20);   // 300 twips from the screen's corner
    writeStatus();
    ui::WindowWatch watch{this};
    ui::letEvents();
    notetree();
}

void cg_wg8q::TreeView1_Click() {
    const QString key = tree_.selectedKey();
    // Clicks on the root, a kind or a folder leave the last shown entry in place.
    if (levelOf(key) != NodeLevel::Entry) return;
    const EntryPage p = readEntry(rowIdOf(key));
    Frame1->setTitle(QStringLiteral("创建时间：") + p.created);
    Text1->setPlainText(p.content);
}

void cg_wg8q::saveNode() { tree_.saveCommand({{QStringLiteral("pcontent"), ui::boxText(Text1)}}); }

UI_REGISTER_MODAL_FORM(cg_wg8q);

// ---- the grid notebooks ----

GridNotebook::GridNotebook(NoteTreeSetup shape, const Frames& frames, const char* printListName, const char* printContentName)
    : NotebookForm(std::move(shape), frames) {
    SSTab1 = ui::make<QTabWidget>(Frame2, "SSTab1");
    displayFrameLayout->addWidget(SSTab1);
    contentPage = new QWidget(SSTab1);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(contentPage, "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    Text1 = ui::make<QPlainTextEdit>(contentPage, "Text1");
    printListButton = ui::button(contentPage, QString::fromLatin1(printListName), QStringLiteral("打印"));
    printContentButton = ui::button(contentPage, QString::fromLatin1(printContentName), QStringLiteral("打印此内容"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printListButton);
    buttons->addWidget(printContentButton);
    auto* v = new QVBoxLayout(contentPage);
    v->addWidget(DataGrid1, 1);
    v->addWidget(Text1, 1);
    v->addLayout(buttons);
    SSTab1->addTab(contentPage, QStringLiteral("内容"));

    // Adodc1 is the grid's model, and a Qt view gets a new selection model along with a new model,
    // so this connection has to follow setDataSource.
    ui::on(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GridNotebook::Adodc1_MoveComplete);
    ui::on(printListButton, &QPushButton::clicked, this, &GridNotebook::printFolderList);
    ui::on(printContentButton, &QPushButton::clicked, this, &GridNotebook::printCurrentEntry);
}

void GridNotebook::connectGrid() { Adodc1->ConnectionString = core::session().MainConnStr; }

// columns becomes part of the SQL text, so it must be a list written in code. It needs pcontent
// for Text1, id for both prints and title for the heading of a printed entry. Rows with equal
// addtime fall back to id order.
void GridNotebook::showFolderEntries(int folderId, const QString& columns) {
    Adodc1->RecordSource = QStringLiteral("select ") + columns + QStringLiteral(" from Performance where pid=") +
                           QString::number(folderId) + QStringLiteral(" order by addtime, id");
    Adodc1->Refresh();
    // the data control stands on its first row after a refresh
    if (Adodc1->rowCount() > 0) DataGrid1->setCurrentIndex(Adodc1->index(0, 0));
    // Called directly because an empty result sets no current row and so may send no signal, which
    // would leave the former folder's text in Text1. Running again after the signal only sets the
    // same text.
    Adodc1_MoveComplete();
}

// nullopt means no current row, a row past the end of a shorter result, or a column the select did
// not name; an empty cell still counts as a value.
std::optional<QVariant> GridNotebook::currentGridValue(const QString& column) const {
    const QModelIndex cur = DataGrid1->currentIndex();
    if (!cur.isValid() || cur.row() >= Adodc1->rowCount()) return std::nullopt;
    const int c = Adodc1->recordset().IsOpen() ? Adodc1->recordset().fieldIndex(column) : -1;
    if (c < 0) return std::nullopt;
    return Adodc1->data(Adodc1->index(cur.row(), c), Qt::DisplayRole);
}

void GridNotebook::Adodc1_MoveComplete() {
    const auto v = currentGridValue(QStringLiteral("pcontent"));
    Text1->setPlainText(v ? showBreaks(v->toString()) : QString());
}

void GridNotebook::saveNode() { tree_.saveCommand({{QStringLiteral("pcontent"), ui::boxText(Text1)}}); }

void GridNotebook::printFolderList() {
    const QString key = tree_.selectedKey();
    // Needs both a current grid row and a selected folder. With "xxtree_dK_42" the folder id is
    // 42; an entry key such as "xxtree_treepid_K_7" is refused even while the grid still lists its
    // folder.
    if (!currentGridValue(QStringLiteral("id")) || !key.contains(QStringLiteral("xxtree_dK_"))) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    const int folderId = rowIdOf(key);
    const QString title =
        core::session().MainConn.Scalar(QStringLiteral("select title from Performance where id=?"), {folderId}).toString();
    setWindowTitle(title);
    printFolderTitles(folderId, title + printedOn(3));
}

// Works from the grid alone, so the tree's selection does not matter here.
void GridNotebook::printCurrentEntry() {
    const auto id = currentGridValue(QStringLiteral("id"));
    if (!id) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    const QString title = currentGridValue(QStringLiteral("title")).value_or(QVariant()).toString();
    setWindowTitle(title);
    printEntryContent(id->toInt(), title + printedOn(4));
}

// ---- jhjy ----

jhjy::jhjy()
    : GridNotebook({QStringLiteral("网络存储-经验"), QStringLiteral("经验管理中心"), Style::Plain, false},
                   {QStringLiteral("经验管理"), QStringLiteral("导航栏"), QStringLiteral("显示区"), false}, "Command1", "Command2") {
    Command1 = printListButton;
    Command2 = printContentButton;
    Combo1 = ui::editableCombo(Frame1, "Combo1");
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("查看"));
    auto* years = new QHBoxLayout;
    years->addWidget(ui::label(Frame1, "Label1", QStringLiteral("年份:")));
    years->addWidget(Combo1, 1);
    years->addWidget(Command3);
    treeFrameLayout->insertLayout(0, years);
    SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("附件"));
    resize(1000, 640);
    ui::on(Command3, &QPushButton::clicked, this, &jhjy::Command3_Click);
}

void jhjy::Form_Load() {
    move(20, 20);
    writeStatusWhileMainRuns();
    QStringList years;
    for (int y = 2000; y <= 5000; ++y) years << QString::number(y);
    Combo1->addItems(years);
    // Comes after addItems, since filling an empty combo box selects its first item and would show
    // 2000, and before notetree(), which reads this text.
    Combo1->setEditText(QString::number(QDate::currentDate().year()));
    notetree();
    connectGrid();
}

// Accepts " 2024 " as 2024 and refuses "24" or "2024a"; after a refusal tree_.year keeps its
// former value.
bool jhjy::takeYear() {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString text = Combo1->currentText().trimmed();
    if (!fourDigits.match(text).hasMatch()) {
        msg::warn(QStringLiteral("年份必须是四位数字（例如 %1）！").arg(QDate::currentDate().year()));
        return false;
    }
    tree_.year = text.toInt();
    return true;
}

bool jhjy::notetree() {
    if (!takeYear()) return false;
    tree_.rebuild();
    return true;
}

// Adding and deleting take the year first, so one typed since the last rebuild already applies
// when the command runs, and a refused one stops it.
void jhjy::addNode() {
    if (takeYear()) tree_.addCommand();
}
void jhjy::deleteNode() {
    if (takeYear()) tree_.deleteCommand();
}

void jhjy::TreeView1_Click() {
    const QString key = tree_.selectedKey();
    if (levelOf(key) == NodeLevel::Folder) showFolderEntries(rowIdOf(key), QStringLiteral("id, title, pcontent"));
}

UI_REGISTER_MODAL_FORM(jhjy);

} // namespace notebooks
