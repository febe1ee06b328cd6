// The daily diary (`rjgl2019`): one entry a day, Performance rows of kind
// "日记管理" in the cloud database, shown as a tree of the year's months and days;
// and the three small browser windows of the server's article and attachment
// pages (`rj2`, `fj2` for the diary, `fj` for the promotion-plan editor).
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace notebooks {

inline constexpr char16_t kDiaryKind[] = u"日记管理";

class rjgl2019 : public ui::FormBase {
    Q_OBJECT
public:
    rjgl2019();
    QToolBar* Toolbar1;
    QComboBox* Combo1;          // the place written into a new entry's title
    QPushButton* Command3;      // "web版显示"
    QPushButton* Command2;      // "每日附件"
    QPushButton* Command1;      // "打印此内容"
    QTreeWidget* TreeView1;
    QPlainTextEdit* Text1;
    QCheckBox* ts;              // "特殊记事/每日提醒显示"
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;

    // Rebuilds the tree of the current year's entries.
    Q_INVOKABLE void tree();
    // Toolbar buttons by index, as the toolbar numbers them (2 create, 4 save, 6 select).
    void Toolbar1_ButtonClick(int index);

protected:
    void Form_Load() override;

private:
    void TreeView1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void createToday();
    void save();
    void expandDate(const QDate& d);
    // The key of the selected day node's entry, or 0 unless a day node is selected.
    int selectedEntryId() const;
};

// The address each page window opens, from the session values of the moment.
std::optional<QString> diaryArticleAddress();      // rj2
std::optional<QString> diaryAttachmentAddress();   // fj2
std::optional<QString> planAttachmentAddress();    // fj

class PageWindow : public ui::FormBase {
    Q_OBJECT
public:
    explicit PageWindow(const char* name);
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
    virtual std::optional<QString> address() const = 0;
};

class rj2 : public PageWindow {
    Q_OBJECT
public:
    rj2() : PageWindow("rj2") {}
protected:
    std::optional<QString> address() const override { return diaryArticleAddress(); }
};

class fj2 : public PageWindow {
    Q_OBJECT
public:
    fj2() : PageWindow("fj2") {}
protected:
    std::optional<QString> address() const override { return diaryAttachmentAddress(); }
};

class fj : public PageWindow {
    Q_OBJECT
public:
    fj() : PageWindow("fj") {}
protected:
    std::optional<QString> address() const override { return planAttachmentAddress(); }
};

} // namespace notebooks
