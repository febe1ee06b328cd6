// The notebook tree: one user's notes kept as rows of Performance (cloud database,
// MainConn) and shown as a four-level tree
//   root   "xxtree_boot"                 the notebook's root text
//   kind   "xxtree_K_" + id              the user's first row (lowest id) of the kind or "网络存储"
//   folder "xxtree_dK_" + id             the user's rows of the kind row's ptype or "网络存储", oldest first
//   entry  "xxtree_treepid_K_" + id      rows whose pid is the folder's id, oldest first
// with the toolbar commands add, save and delete and the reopening of nodes after
// a rebuild. Every notebook window of this folder stands on it; the messenger
// panel's notes tree builds with it too (NoteTree::rebuild alone).
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace notebooks {

inline const QString kGenericKind = QStringLiteral("网络存储");

enum class NodeLevel { None, Root, Kind, Folder, Entry };

QString rootKey();
QString kindKey(int id);
QString folderKey(int id);
QString entryKey(int id);
// The level by the key alone; the four forms do not contain each other.
NodeLevel levelOf(const QString& key);
// The row id: the key less its level's prefix; 0 for the root or no node.
int rowIdOf(const QString& key);

// How the commands speak: the plain notebooks (cg_wg8q, jhjy, cwgl), the dated
// ones (myeverdaywork, zj) and the life-information notebook differ only here.
enum class Style { Plain, Dated, Life };

struct NoteTreeSetup {
    QString kind;                  // "网络存储-" + word
    QString rootText;              // text of the root node
    Style style = Style::Plain;
    bool markSpecial = false;      // entry titles followed by "[特]" when tflag is 1
};

class NoteTree {
public:
    NoteTree(QTreeWidget* tree, NoteTreeSetup shape);

    const NoteTreeSetup& shape() const { return shape_; }
    QTreeWidget* widget() const { return tree_; }

    // Folders only from this year (jhjy); the kind row and the entries are not filtered.
    std::optional<int> year;

    // Rebuilds the whole tree for the signed-in user: root and kind node expanded,
    // folders collapsed, nothing selected.
    void rebuild();
    // Expands the nodes with these keys that the rebuilt tree still has.
    void reopen(const QStringList& keys);

    QTreeWidgetItem* selectedNode() const;
    QString selectedKey() const;

    // Called before an entry is deleted: the number of rows filed under it that a
    // delete would leave unreachable (cwgl's item rows), 0 when none.
    std::function<int(int entryId)> entryDependents;
    // The message refusing to delete an entry that still has n dependent rows.
    std::function<QString(int n)> entryDependentsText;

    // The toolbar commands (buttons 2, 4 and 6). Save writes the given columns
    // (name, value) and updatetime into the selected entry row of the user.
    void addCommand();
    void saveCommand(const std::vector<std::pair<QString, QVariant>>& columns);
    void deleteCommand();

private:
    QTreeWidget* tree_;
    NoteTreeSetup shape_;
    int insertFolder(const QString& title, bool withKey);
    void insertEntry(int folderId, const QString& title);
};

// "2026-1-5 8:03:09" style texts of addtime: one form for every reader.
QString dateTimeText(const QVariant& v);
// Stored texts show each "<br/>" as a line break.
QString showBreaks(const QString& stored);
// Month and day without leading zeros: "11月12日".
QString printDate(const QDate& d);
// The entry's attachment page on the server: the base of ServerHost (browser::siteBase)
// + "/admin/fj.asp?id=" + id + "&zhangtao=" + the account set (value encoded);
// nullopt when the server address is refused (told, naming it).
std::optional<QString> attachmentPageUrl(int id);
// The text shown when a save or a delete met no row of the user.
QString nothingChangedText();

} // namespace notebooks
