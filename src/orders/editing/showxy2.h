// "其他操作": the further operations on the order the order window (or its
// after-sales twin) shows. The list is built once per opening from the user's
// department and the order's state; "提交" runs the picked operation.
#pragma once
#include "core/ui/form.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

class showxy2 : public ui::FormBase {
    Q_OBJECT
public:
    showxy2();
    QComboBox* Combo1;   // the operation
    QComboBox* Combo2;   // the reason
    QPlainTextEdit* Text1;
    QPushButton* Command1;

    // Works on the given order: loads the window if needed, builds its list for
    // that order and shows it (the order windows call it by name).
    Q_INVOKABLE void openOrder(const QString& key);
    QString orderKey() const { return key_; }
    const QStringList& offered() const { return offered_; }

    void Combo1_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    QString key_;
    QStringList offered_;
    void buildList();
};
