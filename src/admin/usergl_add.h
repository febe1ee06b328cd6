// New user: one system user of the account set, with department and shop rights.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace admin {

class usergl_add : public ui::FormBase {
    Q_OBJECT
public:
    usergl_add();
    QGroupBox *Frame1, *Frame2, *Frame3;
    QLineEdit *Text1, *Text2, *Text3, *sfz, *mytel, *myqq, *myemail, *mybank;
    QComboBox* Combo1;
    QTreeWidget* TreeView1;
    QPushButton* Command1;

    void Command1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node, int column = 0);

protected:
    void Form_Load() override;

private:
    void rebuildShopTree();
};

} // namespace admin
