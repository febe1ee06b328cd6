// "工作上报": the reviewer's overview of every staff member's work reports: the
// submitted, unapproved ones page by page, and a date tree of all of them whose
// days list the reports of that day. A double click opens the report sheet.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QDate>

class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class PagedList;
}

namespace staff {

class cwjswork : public ui::FormBase {
    Q_OBJECT
public:
    cwjswork();
    QTreeWidget *ListView1, *TreeView1;
    QToolBar* Toolbar1;
    QPushButton *Command2, *Command5, *Command6, *Command7, *Command1;

    Q_INVOKABLE int addXX();
    Q_INVOKABLE void tree();
    void TreeView1_Click();
    void ListView1_DblClick();

    // What the report sheet reads: the selected row's report key, and the tree.
    QString selectedReportKey() const;
    void expandDailyMonth(const QDate& d);
    QTreeWidgetItem* findNode(const QString& key) const;
    ui::PagedList* paged() const { return paged_; }

    static QString defaultQuery();

protected:
    void Form_Load() override;

private:
    ui::PagedList* paged_;
    ado::Bound query_;
};

} // namespace staff
