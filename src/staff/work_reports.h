// Work reports in date trees: `user_work1` (the user's daily reports),
// `user_work2` (his monthly reports) and `user_work` (the submitted monthly
// reports of the member picked in the staff list), one design.
#pragma once
#include "core/ui/form.h"
#include "staff/report_sections.h"

#include <optional>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace staff {

class ReportWindow : public ui::FormBase {
    Q_OBJECT
public:
    QTreeWidget* TreeView1;
    QToolBar* Toolbar1;
    ReportSections sections;
    QTabWidget*& SSTab1 = sections.SSTab1;

    Q_INVOKABLE void tree();
    void TreeView1_Click();
    // 2 creates today's report, 4 saves, 6 approves; the others do nothing.
    void Toolbar1_ButtonClick(int index);
    QTreeWidgetItem* findNode(const QString& key) const;

protected:
    ReportWindow(int kind, bool submittedOnly, bool expandAfterCreate);
    void Form_Load() override;
    // Whose reports: the signed-in user, or the picked member (nullopt: none, said so).
    virtual std::optional<QString> owner() const = 0;
    QString createNote_;

private:
    void create();
    void save();
    void approve();
    bool dayNodeSelected() const;
    int kind_;
    bool submittedOnly_;
    bool expandAfterCreate_;
};

class user_work1 : public ReportWindow {
    Q_OBJECT
public:
    user_work1();

protected:
    std::optional<QString> owner() const override;
};

class user_work2 : public ReportWindow {
    Q_OBJECT
public:
    user_work2();

protected:
    std::optional<QString> owner() const override;
};

class user_work : public ReportWindow {
    Q_OBJECT
public:
    user_work();

protected:
    std::optional<QString> owner() const override;
};

} // namespace staff
