// The money-account class settings "储存设置": adds and renames the account
// groups (大类) and money accounts (小类) of the signed-in user's account set.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace accounts {

class cwbl8 : public ui::FormBase {
    Q_OBJECT
public:
    cwbl8();
    QComboBox* Combo1;
    QListWidget *List1, *List2;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command2;

    Q_INVOKABLE void mlist();
    void List1_Click();
    void levelSync();
    void Command1_Click();   // add
    void Command2_Click();   // rename

protected:
    void Form_Load() override;

private:
    bool bigLevel() const;
    void fillSmallClasses();
    void renameSmall(const QString& big, const QString& oldTitle, const QString& newTitle);
    void renameBig(const QString& oldTitle, const QString& newTitle);
};

} // namespace accounts
