/*
 * Shows a user's notebook rows from Performance as a tree of root, kind, folders and entries, and
 * carries out adding, saving and deleting on the selected node. Each node's key holds its level
 * and row id, so commands work from the key alone. Adding and deleting change the table first,
 * then rebuild the tree from it and reopen the branch by key. Saving updates the row and leaves
 * the tree as it is. The functions at the end format dates, texts and the attachment address for
 * the notebook windows.
 */
#include "notebooks/trees/notetree.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "platform/browser/site.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/msgbox.h"
#include "core/ui/treekeys.h"

#include <QDateTime>
#include <QTreeWidget>

namespace notebooks {

namespace {
const QString kRoot = QStringLiteral("xxtree_boot");
const QString kKind = QStringLiteral("xxtree_K_");
const QString kFolder = QStringLiteral("xxtree_dK_");
// No prefix is contained in another, so levelOf can test them with contains. saveCommand also
// looks for the "treepid_" part of this one, so the two must change together.
const QString kEntry = QStringLiteral("xxtree_treepid_K_");

QString keyOf(const QTreeWidgetItem* n) { return ui::nodeKey(n); }
} // namespace

QString rootKey() { return kRoot; }
QString kindKey(int id) { return kKind + QString::number(id); }
QString folderKey(int id) { return kFolder + QString::number(id); }
QString entryKey(int id) { return kEntry + QString::number(id); }

NodeLevel levelOf(const QString& key) {
    if (key.isEmpty()) return NodeLevel::None;
    if (key == kRoot) return NodeLevel::Root;
    if (key.contains(kEntry)) return NodeLevel::Entry;
    if (key.contains(kFolder)) return NodeLevel::Folder;
    if (key.contains(kKind)) return NodeLevel::Kind;
    return NodeLevel::None;
}

// Strips the prefix of the key's own level: "xxtree_dK_42" gives 42. The root, an unknown key and
// a rest that isn't a number all give 0.
int rowIdOf(const QString& key) {
    QString rest;
    switch (levelOf(key)) {
    case NodeLevel::Entry: rest = QString(key).remove(kEntry); break;
    case NodeLevel::Folder: rest = QString(key).remove(kFolder); break;
    case NodeLevel::Kind: rest = QString(key).remove(kKind); break;
    default: return 0;
    }
    return rest.toInt();
}

NoteTree::NoteTree(QTreeWidget* tree, NoteTreeSetup shape) : tree_(tree), shape_(std::move(shape)) {}

// Clearing the tree destroys all nodes and the selection, so callers must not use a
// QTreeWidgetItem pointer from before this call.
void NoteTree::rebuild() {
    core::Session& s = core::session();
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QTreeWidgetItem* root = ui::addNode(tree_, nullptr, kRoot, shape_.rootText);
    // The user's matching row with the lowest id supplies the kind node and the type for the
    // folder query. With no such row the tree is just the root.
    const ado::Rows first = s.MainConn.Select(
        QStringLiteral("select top 1 id, ptype from Performance where (ptype=? or ptype=?) and userid=? order by id"),
        {shape_.kind, kGenericKind, s.CurrentUserId});
    if (!first.rows.empty()) {
        const int kindId = first.rows[0][0].toInt();
        const QString kindType = first.rows[0][1].toString();
        QTreeWidgetItem* kindNode = ui::addNode(tree_, root, kindKey(kindId), kindType);
        QString folders = QStringLiteral("select id, title from Performance where (ptype=? or ptype=?) and userid=?");
        QVariantList params{kindType, kGenericKind, s.CurrentUserId};
        // Both bounds are inclusive: 2024 selects from "2024-01-01 00:00:00" to "2024-12-31
        // 23:59:59". The filter applies to folders only; a listed folder shows its entries from
        // every year. The two values must be appended after the first three to match the
        // placeholders.
        if (year) {
            folders += QStringLiteral(" and addtime between ? and ?");
            params << QStringLiteral("%1-01-01 00:00:00").arg(*year, 4, 10, QLatin1Char('0'))
                   << QStringLiteral("%1-12-31 23:59:59").arg(*year, 4, 10, QLatin1Char('0'));
        }
        folders += QStringLiteral(" order by addtime, id");
        const QString entries = QStringLiteral("select id, title, tflag from Performance where pid=? order by addtime, id");
        const ado::Rows folderRows = s.MainConn.Select(folders, params);
        for (const QVariantList& f : folderRows.rows) {
            const int folderId = f[0].toInt();
            QTreeWidgetItem* folderNode = ui::addNode(tree_, kindNode, folderKey(folderId), f[1].toString());
            // Runs one query for each folder. Entries are found by pid alone, without a type or
            // user condition.
            const ado::Rows entryRows = s.MainConn.Select(entries, {folderId});
            for (const QVariantList& e : entryRows.rows) {
                QString text = e[1].toString();
                // The mark is added to the node text only; the stored title stays unchanged.
                if (shape_.markSpecial && !e[2].isNull() && e[2].toInt() == 1) text += QStringLiteral("[特]");
                ui::addNode(tree_, folderNode, entryKey(e[0].toInt()), text);
            }
        }
        kindNode->setExpanded(true);
    }
    root->setExpanded(true);
    tree_->setUpdatesEnabled(true);
}

// Works with keys because the old nodes are gone after a rebuild. Empty keys and keys no longer in
// the tree, such as a folder outside the chosen year, are skipped.
void NoteTree::reopen(const QStringList& keys) {
    for (const QString& k : keys)
        if (QTreeWidgetItem* n = k.isEmpty() ? nullptr : ui::findNode(tree_, k)) n->setExpanded(true);
}

QTreeWidgetItem* NoteTree::selectedNode() const {
    const auto sel = tree_->selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

QString NoteTree::selectedKey() const { return keyOf(selectedNode()); }

// A folder row carries the notebook's ptype and no pid, which is how rebuild tells it from an
// entry. Returns the result of the insert.
int NoteTree::insertFolder(const QString& title, bool withKey) {
    core::Session& s = core::session();
    if (withKey)
        return s.MainConn.Execute(
            QStringLiteral("insert into Performance (id_key, pcontent, UserId, title, ptype) values (?, ?, ?, ?, ?)"),
            {core::NewRecordKey(), QStringLiteral(" "), s.CurrentUserId, title, shape_.kind});
    // a folder added on the root node of a plain notebook carries no key and no page text
    return s.MainConn.Execute(QStringLiteral("insert into Performance (ptype, UserId, title) values (?, ?, ?)"),
                              {shape_.kind, s.CurrentUserId, title});
}

// The row gets a pid and no ptype, so rebuild finds it through its folder.
void NoteTree::insertEntry(int folderId, const QString& title) {
    core::Session& s = core::session();
    s.MainConn.Execute(QStringLiteral("insert into Performance (id_key, pcontent, UserId, title, pid) values (?, ?, ?, ?, ?)"),
                       {core::NewRecordKey(), QStringLiteral(" "), s.CurrentUserId, title, folderId});
}

// The selected node's level decides what is added: the root or a kind gets a folder, a folder gets
// an entry, and an entry gets a sibling. The keys to reopen are collected before the rebuild,
// while the node pointers are still valid.
void NoteTree::addCommand() {
    QTreeWidgetItem* node = selectedNode();
    if (!node) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString key = keyOf(node);
    const NodeLevel level = levelOf(key);
    if (level == NodeLevel::None) return;
    // The plain style has its own prompt here and inserts a folder without id_key. Nothing needs
    // reopening, since rebuild expands the root and kind nodes itself.
    if (level == NodeLevel::Root && shape_.style == Style::Plain) {
        const auto name = msg::input(QStringLiteral("请输入要增加一级根目录名称:"), QStringLiteral("增加一级根目录"), QString());
        if (!name) return;   // cancelled: nothing is added
        insertFolder(name->trimmed(), false);
        rebuild();
        msg::info(QStringLiteral("0k!!!"));
        return;
    }
    const auto name = msg::input(QStringLiteral("请输入要增加名称:"), QStringLiteral("增加内容"), QString());
    if (!name) return;
    const QString title = name->trimmed();
    QStringList open;
    switch (level) {
    case NodeLevel::Root: insertFolder(title, true); break;
    case NodeLevel::Kind:
        insertFolder(title, true);
        open = {key};
        break;
    case NodeLevel::Folder:
        insertEntry(rowIdOf(key), title);
        // Both levels are reopened, because a folder is visible only when its kind node is
        // expanded too.
        open = {keyOf(node->parent()), key};
        break;
    // An entry can't have children, so the new one goes into the same folder: with entry 12 of
    // folder 5 selected, it gets pid 5.
    case NodeLevel::Entry: {
        msg::info(QStringLiteral("本级为最后一级目录，只能建同级目录了"));
        QTreeWidgetItem* folder = node->parent();
        insertEntry(rowIdOf(keyOf(folder)), title);
        open = {keyOf(folder ? folder->parent() : nullptr), keyOf(folder)};
        break;
    }
    case NodeLevel::None: return;
    }
    rebuild();
    reopen(open);
}

// Column names are joined into the SQL text and only the values are bound, so callers must pass
// fixed column names, never user input.
void NoteTree::saveCommand(const std::vector<std::pair<QString, QVariant>>& columns) {
    QTreeWidgetItem* node = selectedNode();
    // Only the dated style has its own message for a missing selection; the other styles get the
    // general refusal below.
    if (!node && shape_.style == Style::Dated) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString key = keyOf(node);
    if (!node || !key.contains(QStringLiteral("treepid_")) || node->childCount() > 0) {
        msg::info(QStringLiteral("您没有选择对像。无法保存"));
        return;
    }
    core::Session& s = core::session();
    // Starting with updatetime lets each further column begin with a comma. A single column pics
    // gives "set updatetime=?, pics=? where id=? and userid=?", and params must follow that order.
    QString sql = QStringLiteral("update Performance set updatetime=?");
    QVariantList params{core::nowStamp()};
    for (const auto& [column, value] : columns) {
        sql += QStringLiteral(", ") + column + QStringLiteral("=?");
        params << value;
    }
    sql += QStringLiteral(" where id=? and userid=?");
    params << rowIdOf(key) << s.CurrentUserId;
    // The userid condition means another user's row counts as not found, just like a deleted one.
    if (s.MainConn.Execute(sql, params) == 0) {
        msg::warn(nothingChangedText());
        return;
    }
    msg::info(QStringLiteral("保存成功！！！"));
}

// Refuses the root, the kind node and folders that still have entries. Other deletions rebuild the
// tree and then report whether a row was really removed.
void NoteTree::deleteCommand() {
    QTreeWidgetItem* node = selectedNode();
    if (!node) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString key = keyOf(node);
    const int id = rowIdOf(key);
    core::Session& s = core::session();
    QStringList open;
    int deleted = 0;
    // Returns the number of rows removed; 0 means the row is gone already or belongs to another
    // user.
    auto deleteRow = [&] {
        return s.MainConn.Execute(QStringLiteral("delete from Performance where id=? and userid=?"), {id, s.CurrentUserId});
    };
    switch (levelOf(key)) {
    case NodeLevel::Root:
        msg::info(QStringLiteral("您没有选择对像。无法删除"));   // the root stands for no record
        return;
    case NodeLevel::Kind:
        msg::info(QStringLiteral("本级为根目录，无法删除!"));
        return;
    case NodeLevel::Folder: {
        // its entries would stay in the table where no tree lists them
        const int entries = s.MainConn.Scalar(QStringLiteral("select count(*) from Performance where pid=?"), {id}).toInt();
        if (entries > 0) {
            msg::warn(QStringLiteral("此目录下还有%1条内容，不能删除！请先删除其中的内容。").arg(entries));
            return;
        }
        open = {keyOf(node->parent())};
        deleted = deleteRow();
        break;
    }
    case NodeLevel::Entry: {
        // A window may set this hook to count records that depend on an entry; any count above 0
        // blocks the deletion. The message hook is optional and has a general text as fallback.
        if (entryDependents) {
            if (const int n = entryDependents(id); n > 0) {
                msg::warn(entryDependentsText ? entryDependentsText(n)
                                              : QStringLiteral("此项下还有%1条记录，不能删除！").arg(n));
                return;
            }
        }
        QTreeWidgetItem* folder = node->parent();
        open = {keyOf(folder ? folder->parent() : nullptr), keyOf(folder)};
        deleted = deleteRow();
        break;
    }
    default: break;
    }
    // The rebuild comes before the check of deleted, so a node whose row had already vanished
    // disappears from the tree as well.
    rebuild();
    reopen(open);
    if (deleted == 0) {
        msg::warn(nothingChangedText());
        return;
    }
    msg::info(QStringLiteral("ok!!"));
}

// Accepts a date value or text: "2024-03-05 08:07:09" becomes "2024-3-5 8:07:09". Null gives an
// empty string, and text in neither known format comes back trimmed but otherwise unchanged.
QString dateTimeText(const QVariant& v) {
    if (v.isNull()) return QString();
    QDateTime t;
    if (v.typeId() == QMetaType::QDateTime) t = v.toDateTime();
    else {
        const QString text = v.toString().trimmed();
        t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
        if (!t.isValid()) return text;
    }
    return t.toString(QStringLiteral("yyyy-M-d H:mm:ss"));
}

// Works on a copy because replace changes the string in place.
QString showBreaks(const QString& stored) { return QString(stored).replace(QStringLiteral("<br/>"), QStringLiteral("\n")); }

QString printDate(const QDate& d) {
    return QString::number(d.month()) + QStringLiteral("月") + QString::number(d.day()) + QStringLiteral("日");
}

// The result is optional because sitePage decides whether there is an address, so callers must
// allow for an empty one. The path for id 7 starts with "/admin/fj.asp?id=7" and then names the
// current account set.
std::optional<QString> attachmentPageUrl(int id) {
    const core::Session& s = core::session();
    return browser::sitePage(core::serverSite(), QStringLiteral("/admin/fj.asp?id=") + QString::number(id) +
           QStringLiteral("&zhangtao=") + core::queryValue(s.CurrentAccountSet));
}

QString nothingChangedText() { return QStringLiteral("没有找到此记录（已被删除或不属于您），未作任何修改！"); }

} // namespace notebooks
