/*
 * Lists, searches, adds, edits and deletes articles of three kinds that share one table and are
 * told apart by the NotebookKind given to the constructor. A list keeps its current select in
 * query_; a search or a click on a category replaces it, and addXX() runs it and fills the page.
 * The chosen article reaches the editor through PickedRecordId in the session, where 0 stands for
 * a new one, so it has to be set before the editor opens. Articles go through PrivateCloud, while
 * the category names come from the session's MainConn.
 */
#include "notebooks/diary/articles.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "notebooks/diary/notebook_util.h"
#include "platform/browser/browser.h"
#include "titles/titles_common.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

namespace notebooks {

// The kinds are function statics, so the references that lists and editors keep in kind_ stay
// valid as long as the windows live. The last field has to equal a window name registered at the
// end, since openEditor() finds the editor by it.
const NotebookKind& whzjKind() {
    static const NotebookKind k{QStringLiteral("文化总结"), QStringLiteral("文化总结"), QStringLiteral("id"), QStringLiteral("发布时间"),
                                QStringLiteral("货号"), false, QStringLiteral("whzj2")};
    return k;
}
const NotebookKind& tzjyKind() {
    static const NotebookKind k{QStringLiteral("文化总结"), QStringLiteral("投资经验"), QStringLiteral("id"), QStringLiteral("投放平台"),
                                QStringLiteral("货号"), false, QStringLiteral("tzjy2")};
    return k;
}
// Only this kind sets categories, which gives the list its tree and the editor its Combo1,
// Command3 and Command4. Its key is articleid instead of id, so statements on single articles must
// take the column name from keyColumn.
const NotebookKind& cloudKind() {
    static const NotebookKind k{QStringLiteral("tavorinq-云存储"), QStringLiteral("tavorinq_云存储"), QStringLiteral("articleid"),
                                QStringLiteral("发布时间"), QStringLiteral("信息存储"), true, QStringLiteral("cloud2")};
    return k;
}

namespace {
// A category's tree key is this prefix plus the class name. The root's key, xxtree_boot, lacks the
// prefix, which is how TreeView1_Click() tells them apart.
const QString kCategoryPrefix = QStringLiteral("xxtree_K_");
constexpr int kCategoryParent = 1422;
} // namespace

// ---------------------------------------------------------------- list

ArticleList::ArticleList(const NotebookKind& kind) : kind_(kind) {
    setWindowTitle(kind.caption);
    setMdiChild(true);
    ListView1 = ui::reportList(this, QStringLiteral("ListView1"));
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("操作区"));
    Command1 = ui::button(Frame1, QStringLiteral("Command1"), QStringLiteral("搜索"));
    Command2 = ui::button(Frame1, QStringLiteral("Command2"), QStringLiteral("刷新"));
    Command3 = ui::button(Frame1, QStringLiteral("Command3"), QStringLiteral("增加"));
    Command4 = ui::button(Frame1, QStringLiteral("Command4"), QStringLiteral("删除"));
    const ui::PageButtons pb = ui::makePageButtons(Frame1, QStringLiteral("Command5"), QStringLiteral("Command6"),
                                                   QStringLiteral("Command7"), QStringLiteral("Command8"));
    // static_cast makes no check at run time, so makePageButtons() has to create real
    // QPushButtons.
    Command5 = static_cast<QPushButton*>(pb.first);
    Command6 = static_cast<QPushButton*>(pb.previous);
    Command7 = static_cast<QPushButton*>(pb.next);
    Command8 = static_cast<QPushButton*>(pb.last);
    Combo1 = ui::editableCombo(Frame1, QStringLiteral("Combo1"), {QStringLiteral("货号"), QStringLiteral("产品名称"), QStringLiteral("投放平台")});
    Combo1->setEditText(kind.fieldText);
    Combo1->setMinimumWidth(100);
    Text1 = ui::lineEdit(Frame1, QStringLiteral("Text1"));
    Text1->setMinimumWidth(160);

    auto* bar = new QHBoxLayout(Frame1);
    bar->addWidget(Combo1);
    bar->addWidget(Text1, 1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8}) bar->addWidget(b);

    auto* body = new QHBoxLayout;
    // Without categories Frame2 and TreeView1 stay null, so code that touches the tree must test
    // the kind first or run from the tree's own click.
    if (kind.categories) {
        Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("分类"));
        TreeView1 = ui::treeView(Frame2, QStringLiteral("TreeView1"));
        auto* f2 = new QVBoxLayout(Frame2);
        f2->addWidget(TreeView1);
        Frame2->setFixedWidth(200);
        body->addWidget(Frame2);
        ui::on(TreeView1, &QTreeWidget::itemClicked, this, &ArticleList::TreeView1_Click);
    }
    body->addWidget(ListView1, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addLayout(body, 1);
    resize(1100, 560);

    pages_ = new ui::PagedList(ListView1, this);
    pages_->pager.pageno = 0;   // 0 and 0 until a listing finds rows
    pages_->setButtons(pb);
    // The refill hook is addXX() itself, so a page turn runs query_ anew instead of showing rows
    // kept from before.
    pages_->setRefill([this] { addXX(); });

    ui::on(Command1, &QPushButton::clicked, this, &ArticleList::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, [this] { addXX(); });
    ui::on(Command3, &QPushButton::clicked, this, &ArticleList::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &ArticleList::Command4_Click);
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
}

// Holds neither "where" nor an order clause, so that callers can set it after "where" or after
// "and".
ado::Bound ArticleList::ownRows() const {
    return QStringLiteral("ptype=") + sql::value(kind_.ptype) + QStringLiteral(" and userid=") + sql::value(core::session().CurrentUserId);
}

void ArticleList::Form_Load() {
    if (kind_.categories) {
        TreeView1->clear();
        QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("xxtree_boot"), QStringLiteral("tavorinq_云存储 "));
        ado::Rows rows = core::session().MainConn.Select(QStringLiteral("select ClassName from Class where ParentID=?"), {kCategoryParent});
        for (const QVariantList& r : rows.rows) {
            const QString name = r.value(0).toString();
            ui::addNode(TreeView1, root, kCategoryPrefix + name, name);
        }
        root->setExpanded(true);
    }
    // The id column has width 0: the user does not see it, but ListView1_DblClick() and
    // Command4_Click() read the key back from text(1). The order of the headings has to match the
    // column numbers filled in addXX().
    ui::setupReportList(ListView1, {{QStringLiteral("序号"), 1000},
                                    {QStringLiteral("id"), 0},
                                    {QStringLiteral("名称"), 5300},
                                    {QStringLiteral("产品货号"), 3000},
                                    {QStringLiteral("推广手段"), 3000},
                                    {kind_.column6, 3000}});
    // The first listing is the user's own articles of this kind, newest first. Command2 reruns
    // whatever query_ holds by then, so a refresh keeps a search or category in force.
    query_ = QStringLiteral("select * from article_tavorinq_com where ") + ownRows() + QStringLiteral(" order by addtime desc");
    addXX();
}

int ArticleList::addXX() {
    ListView1->clear();
    // Declared before the recordset and so destroyed after it, because rs reads through this
    // connection.
    core::PrivateCloud netconntv;
    ado::Recordset rs(query_, netconntv.conn());
    const int key = rs.fieldIndex(kind_.keyColumn);
    // Counting starts again at each call, so the first row filled in is 1 whichever page is shown.
    int number = 0;
    pages_->fill(rs, [&](ado::Recordset& r, QTreeWidgetItem* item) {
        item->setText(0, QString::number(++number));
        // Qt draws a check box only on items that have a check state; without this line no row
        // could be marked for Command4_Click().
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, r[key].toString());
        item->setText(2, r.text(QStringLiteral("title")));
        item->setText(3, r.text(QStringLiteral("title1")));
        item->setText(4, r.text(QStringLiteral("title2")));
        // A NULL addtime is shown as 0, by way of aaisnul().
        item->setText(5, aaisnul(r.value(QStringLiteral("addtime"))).toString());
    });
    const ui::Pager& p = pages_->pager;
    // Taken after fill(), so that the footer describes the listing just shown.
    Frame1->setTitle(p.footer());
    return p.recordCount;
}

// searchBound() has three outcomes: no value leaves the list untouched, an empty condition reruns
// the current query_, and a filled one replaces it. The condition is followed by "and" without
// brackets, so it has to hold together as one term.
void ArticleList::Command1_Click() {
    const std::optional<ado::Bound> condition = titles::searchBound(Text1->text(), Combo1->currentText());
    if (!condition) return;
    if (!condition->isEmpty())
        query_ = QStringLiteral("select * from article_tavorinq_com where ") + *condition + QStringLiteral(" and ") + ownRows();
    addXX();
}

void ArticleList::openEditor() {
    // windowOpener() returns a callable, and the second pair of brackets runs it.
    ui::windowOpener(kind_.editor)();
}

void ArticleList::Command3_Click() {
    // With 0 the editor's Form_Load() leaves both boxes empty and its Command2 stores nothing. It
    // is set before opening because the editor reads it while loading.
    core::session().PickedRecordId = 0;
    openEditor();
}

void ArticleList::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // With no current row the first one is opened; the check above makes sure that there is one.
    QTreeWidgetItem* item = ListView1->currentItem() ? ListView1->currentItem() : ListView1->topLevelItem(0);
    auto& s = core::session();
    s.PickedRecordId = item->text(1).toInt();
    s.RecordEditMode = QStringLiteral("修改");
    openEditor();
}

// Deletes the checked rows, not the selected one. addXX() clears the list before filling it, so
// only rows of the page now shown can be checked.
void ArticleList::Command4_Click() {
    QStringList keys;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) keys << ListView1->topLevelItem(i)->text(1);
    if (keys.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择 无法操作！！！  "));
        return;
    }
    const std::optional<QString> ids = sql::idList(keys);
    // The throw comes before any statement is run, so a list that idList() turns down loses none
    // of its rows.
    if (!ids) throw ado::Error(QStringLiteral("列表中的编号不是数字，没有删除。"));
    {
        // The inner block lets go of this connection before addXX() opens its own. Keys 5 and 7
        // give "in (5,7,0)".
        core::PrivateCloud netconntv;
        netconntv->Execute(QStringLiteral("delete from article_tavorinq_com where ") + kind_.keyColumn + QStringLiteral(" in (") + *ids +
                           QStringLiteral(",0)"));
    }
    addXX();
    msg::info(QStringLiteral("delete ok"));
}

void ArticleList::TreeView1_Click() {
    QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return;
    const QString key = ui::nodeKey(n);
    if (!key.contains(kCategoryPrefix)) return;
    // The key "xxtree_K_鞋" leaves "鞋", which is compared with local_classname, the column the
    // editor fills from Combo1. That box is editable, so an article stored under a typed name that
    // is no class is found by no node here.
    const QString category = QString(key).remove(kCategoryPrefix);
    query_ = QStringLiteral("select * from article_tavorinq_com where ptype=") + sql::value(kind_.ptype) +
             QStringLiteral(" and local_classname=") + sql::value(category) + QStringLiteral(" and userid=") +
             sql::value(core::session().CurrentUserId) + QStringLiteral(" order by addtime desc");
    addXX();
}

// ---------------------------------------------------------------- editor

ArticleEditor::ArticleEditor(const NotebookKind& kind) : kind_(kind) {
    setWindowTitle(QStringLiteral("Form3"));
    Text2 = ui::lineEdit(this, QStringLiteral("Text2"));
    Text1 = ui::make<QPlainTextEdit>(this, QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = ui::button(this, QStringLiteral("Command1"), QStringLiteral("增加并保存"));
    Command2 = ui::button(this, QStringLiteral("Command2"), QStringLiteral("更新并保持"));
    auto* top = new QHBoxLayout;
    // Form_Load() and Command1_Click() test the Combo1 pointer, not the kind, so the box must stay
    // null for kinds without categories.
    if (kind.categories) {
        Combo1 = ui::editableCombo(this, QStringLiteral("Combo1"));
        Combo1->setMinimumWidth(120);
        top->addWidget(Combo1);
    }
    top->addWidget(Text2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (kind.categories) {
        Command3 = ui::button(this, QStringLiteral("Command3"), QStringLiteral("附件"));
        Command4 = ui::button(this, QStringLiteral("Command4"), QStringLiteral("web网页"));
        buttons->addWidget(Command3);
        buttons->addWidget(Command4);
        ui::on(Command3, &QPushButton::clicked, this, &ArticleEditor::Command3_Click);
        ui::on(Command4, &QPushButton::clicked, this, &ArticleEditor::Command4_Click);
    }
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(Text1, 1);
    lay->addLayout(buttons);
    resize(720, 520);
    ui::on(Command1, &QPushButton::clicked, this, &ArticleEditor::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &ArticleEditor::Command2_Click);
}

void ArticleEditor::Form_Load() {
    const int key = core::session().PickedRecordId;
    Text1->clear();
    Text2->clear();
    if (key != 0) {
        core::PrivateCloud netconntv;
        // Starts at "from" so that one text serves both selects. The key is bound, but a column
        // name cannot be a parameter and has to be joined into the text.
        const QString where = QStringLiteral(" from article_tavorinq_com where ") + kind_.keyColumn + QStringLiteral("=?");
        // an article that no longer exists leaves both boxes empty
        Text1->setPlainText(storedToShown(netconntv->Scalar(QStringLiteral("select pcontent") + where, {key}).toString()));
        Text2->setText(netconntv->Scalar(QStringLiteral("select title") + where, {key}).toString());
    }
    if (Combo1) {
        ado::Rows rows = core::session().MainConn.Select(QStringLiteral("select ClassName from Class where ParentID=?"), {kCategoryParent});
        for (const QVariantList& r : rows.rows) Combo1->addItem(r.value(0).toString());
        // Has to follow the loop: the first item added to an empty combo box becomes current and
        // would replace the text.
        Combo1->setEditText(QStringLiteral("信息存储"));
    }
}

namespace {
// Cuts blanks and line breaks at both ends, so a text of nothing but blanks is stored as an empty
// one.
QString boxText(const QPlainTextEdit* t) { return ui::boxText(t).trimmed(); }
} // namespace

void ArticleEditor::Command1_Click() {
    const QString content = boxText(Text1);
    // Columns and values pair up by position, so both lists must grow together. The question marks
    // are counted from the values: five of them, or six when Combo1 adds local_classname. title1
    // takes the first 30 characters of the body, which the list shows in its fourth column.
    QStringList columns{QStringLiteral("userid"), QStringLiteral("ptype"), QStringLiteral("title"), QStringLiteral("pcontent"), QStringLiteral("title1")};
    QVariantList values{core::session().CurrentUserId, kind_.ptype, Text2->text().trimmed(), content, content.left(30)};
    if (Combo1) {
        columns << QStringLiteral("local_classname");
        values << Combo1->currentText();
    }
    {
        core::PrivateCloud netconntv;
        netconntv->Execute(QStringLiteral("insert into article_tavorinq_com (") + columns.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                               QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                           values);
    }
    msg::info(QStringLiteral("增加成功！"));
}

// Writes pcontent alone. With key 0 no statement is run and changed stays 0, so an article not yet
// stored and one deleted meanwhile end in the same message.
void ArticleEditor::Command2_Click() {
    const int key = core::session().PickedRecordId;
    int changed = 0;
    if (key != 0) {
        core::PrivateCloud netconntv;
        changed = netconntv->Execute(QStringLiteral("update article_tavorinq_com set pcontent=? where ") + kind_.keyColumn + QStringLiteral("=?"),
                                     {boxText(Text1), key});
    }
    // only a row that was changed is reported as stored
    if (changed == 0) {
        msg::info(QStringLiteral("没有保存：这篇文章还没有存入数据库或已被删除，请用“增加并保存”。"));
        return;
    }
    msg::info(QStringLiteral("设置成功！！！"));
}

// The key follows "iyie_" directly, so article 12 gives an address ending in "?iyie_12".
std::optional<QString> ArticleEditor::attachmentAddress(int key) {
    return browser::sitePage(core::settingSite(u"notebooks/note_site_host"),
                             QStringLiteral("/cloud_tavorinq_com/fj_cloud_tavorinq_com2.asp?iyie_") + QString::number(key));
}

std::optional<QString> ArticleEditor::articleAddress(int key) {
    return browser::sitePage(core::settingSite(u"notebooks/note_site_host"), QStringLiteral("//website/article.asp?iyie_") + QString::number(key));
}

void ArticleEditor::Command3_Click() {
    const int key = core::session().PickedRecordId;
    // The page is addressed by the article's key, and with 0 there is no stored article to attach
    // to.
    if (key == 0) {
        msg::info(QStringLiteral("先开单才可以上传！！！"));
        return;
    }
    // A refused address comes back as nullopt, and then nothing is opened.
    if (const auto page = attachmentAddress(key)) browser::openExternal(*page, core::settingSite(u"notebooks/note_site_host"));
}

void ArticleEditor::Command4_Click() {
    if (const auto page = articleAddress(core::session().PickedRecordId)) browser::openExternal(*page, core::settingSite(u"notebooks/note_site_host"));
}

} // namespace notebooks

using namespace notebooks;
UI_REGISTER_FORM(whzj);
UI_REGISTER_FORM(tzjy);
UI_REGISTER_FORM(cloud);
// The names have to match NotebookKind::editor, or openEditor() asks for a window that is not
// registered. Being static objects, the registrations are made while the program loads, before a
// list can ask for them.
static ::ui::WindowRegistration ui_reg_whzj2("whzj2", [] { showFresh<whzj2>(); }, ::ui::formAccess<whzj2>());
static ::ui::WindowRegistration ui_reg_tzjy2("tzjy2", [] { showFresh<tzjy2>(); }, ::ui::formAccess<tzjy2>());
static ::ui::WindowRegistration ui_reg_cloud2("cloud2", [] { showFresh<cloud2>(); }, ::ui::formAccess<cloud2>());
