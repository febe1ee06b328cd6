// The courier-form manager: lists the waybill templates as "id.name" and adds
// templates that carry only a name; the layouts are the waybill windows' work.
#pragma once
#include "core/ui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

class kdgl : public ui::FormBase {
    Q_OBJECT
public:
    kdgl();
    QListWidget* List1;
    QLineEdit* Text1;                   // the name box
    std::vector<QLineEdit*> boxes;      // Text2 to Text60: shown, never read
    QPushButton *Command1, *Command2, *cc;
    QLabel* Label2;                     // the mode: "新建", "修改" or none

    void mlist();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void cc_Click();

protected:
    void Form_Load() override;
};
