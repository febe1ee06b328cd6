// The three article notebooks on `article_tavorinq_com` of the cloud database:
// culture summaries (`whzj`), investment experience (`tzjy`) and the cloud notes
// sorted into the categories under `Class` 1422 (`cloud`). One list design and
// one editor design (`whzj2`, `tzjy2`, `cloud2`); each subclass only names its
// kind, key column and captions.
#pragma once
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/ado.h"

#include <optional>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace notebooks {

struct NotebookKind {
    QString caption;        // the list window's caption
    QString ptype;          // the kind written to and read from ptype
    QString keyColumn;      // id or articleid
    QString column6;        // heading of the list's last column
    QString fieldText;      // first text of the field box
    bool categories;        // the cloud notebook's category tree and box
    QString editor;         // the editor window's name
};

const NotebookKind& whzjKind();
const NotebookKind& tzjyKind();
const NotebookKind& cloudKind();

class ArticleList : public ui::FormBase {
    Q_OBJECT
public:
    explicit ArticleList(const NotebookKind& kind);
    QTreeWidget* ListView1;
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QPushButton *Command5, *Command6, *Command7, *Command8;
    QComboBox* Combo1;
    QLineEdit* Text1;
    QGroupBox* Frame2 = nullptr;      // cloud only
    QTreeWidget* TreeView1 = nullptr; // cloud only

    // Runs the current query and shows the current page; returns the row count.
    Q_INVOKABLE int addXX();
    static QVariant aaisnul(const QVariant& v) { return v.isNull() ? QVariant(0) : v; }
    const ui::Pager& pager() const { return pages_->pager; }
    void ListView1_DblClick();

protected:
    void Form_Load() override;

private:
    const NotebookKind& kind_;
    ui::PagedList* pages_;
    ado::Bound query_;
    ado::Bound ownRows() const;   // "ptype=... and userid=..."
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void TreeView1_Click();
    void openEditor();
};

class whzj : public ArticleList {
    Q_OBJECT
public:
    whzj() : ArticleList(whzjKind()) {}
};
class tzjy : public ArticleList {
    Q_OBJECT
public:
    tzjy() : ArticleList(tzjyKind()) {}
};
class cloud : public ArticleList {
    Q_OBJECT
public:
    cloud() : ArticleList(cloudKind()) {}
};

class ArticleEditor : public ui::FormBase {
    Q_OBJECT
public:
    explicit ArticleEditor(const NotebookKind& kind);
    QComboBox* Combo1 = nullptr;      // cloud2 only
    QLineEdit* Text2;
    QPlainTextEdit* Text1;
    QPushButton* Command1;            // "增加并保存"
    QPushButton* Command2;            // "更新并保持"
    QPushButton* Command3 = nullptr;  // "附件", cloud2 only
    QPushButton* Command4 = nullptr;  // "web网页", cloud2 only

    // The addresses of the notes site for the article being edited.
    // on the notes' site (browser::siteBase); nullopt when it is refused (told, naming it)
    static std::optional<QString> attachmentAddress(int key);
    static std::optional<QString> articleAddress(int key);

protected:
    void Form_Load() override;

private:
    const NotebookKind& kind_;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

class whzj2 : public ArticleEditor {
    Q_OBJECT
public:
    whzj2() : ArticleEditor(whzjKind()) {}
};
class tzjy2 : public ArticleEditor {
    Q_OBJECT
public:
    tzjy2() : ArticleEditor(tzjyKind()) {}
};
class cloud2 : public ArticleEditor {
    Q_OBJECT
public:
    cloud2() : ArticleEditor(cloudKind()) {}
};

} // namespace notebooks
