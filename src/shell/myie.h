// The favourite-links browser: a tree of link groups kept in `book` (cloud
// database) beside a browser; pages that ask for a new window stay inside.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace shell {

class myie : public ui::FormBase {
    Q_OBJECT
public:
    myie();
    QToolBar* Toolbar1;
    QLineEdit* Text2;        // title of the link last clicked
    QLineEdit* Text1;        // its note
    QPushButton* Command1;   // "保存备注"
    QGroupBox* Frame1;       // "数目区"
    QTreeWidget* TreeView1;
    QPushButton* Image1;     // shows or hides the tree panel
    browser::WebView* WebBrowser1;
    int panelHidden = 0;

    void tree();
    void Toolbar1_ButtonClick(int index);
    static QString nodeKey(const QTreeWidgetItem* n);
    QTreeWidgetItem* findNode(const QString& key) const;

protected:
    void Form_Load() override;

private:
    void TreeView1_Click();
    void Command1_Click();
    void Image1_Click();
    void open();                       // netconntv, for one action
    int selectedLinkId() const;        // 0 when the selection is no link
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    QString connStr_;
    ado::Connection netconntv;
};

} // namespace shell
