// "任务计划": the budget lines of the task current in workgl. rwjh lists them
// not-done first and prints the task-plan layout; chs (planning documents, names
// ending in "策划书") lists and prints them by step number.
#pragma once
#include "core/ui/boundgrid.h"
#include "core/ui/form.h"

#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace ado {
class DataControl;
class DataGrid;
}

namespace plans {

struct TaskPlanKind {
    QString listOrder;   // order of the grid
    QString printOrder;  // order of the printed rows
    QList<ui::GridColumn> columns;   // grid headings and widths (twips)
    QString columnList;  // the grid's columns, pid last
};

class TaskPlan : public ui::FormBase {
    Q_OBJECT
public:
    explicit TaskPlan(const TaskPlanKind& kind);
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QGroupBox* cz;
    QLineEdit *Text3, *Text2, *Text1;
    QDateEdit *st1, *st2;
    QCheckBox* Check1;
    QPushButton *Command6, *Command3, *Command4, *Command1, *Command5, *Command7;

    void Command6_Click();   // 新增
    void Command3_Click();   // 增加保存
    void Command4_Click();   // 修改保存
    void Command1_Click();   // 完成此任务
    void Command5_Click();   // 打印
    void Command7_Click();   // 实际执行
    int taskId() const { return task_; }
    // The print's heading and field lists for a task name.
    static QPair<QStringList, QStringList> printLayout(const QString& taskName, bool planningDocument);

protected:
    void Form_Load() override;
    virtual bool planningDocumentWindow() const = 0;

private:
    void refresh();
    void fillBoxes();
    QString taskField(const QString& column) const;
    TaskPlanKind kind_;
    int task_ = 0;
};

class rwjh : public TaskPlan {
    Q_OBJECT
public:
    rwjh();

protected:
    bool planningDocumentWindow() const override { return false; }
};

class chs : public TaskPlan {
    Q_OBJECT
public:
    chs();

protected:
    bool planningDocumentWindow() const override { return true; }
};

} // namespace plans
