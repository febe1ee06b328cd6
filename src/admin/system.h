// System settings: the site settings of settings row 8 and the signed-in user's
// display-from dates, on five tabs.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace admin {

// Kept in this namespace: the name would clash with the C library's system().
class system : public ui::FormBase {
    Q_OBJECT
public:
    system();
    QTabWidget* SSTab1;
    // 基本设置
    QComboBox *qd1, *qd2;
    QLineEdit *softname, *softq;
    QPushButton* Command1;
    // 常用工具
    QLineEdit *workStart, *workEnd;
    QDateEdit *rjdate, *jhdate, *cwdate;
    QPushButton* Command2;
    // 业务工具
    QDateEdit* sjdate;
    QPushButton* Command3;
    // 网址设置
    QLineEdit *comurl, *picurl, *newstitle1, *sysurl, *Text2, *IIS;
    QComboBox *sysok, *Combo1;
    QLabel* Label20;
    QPushButton* Command4;
    // 软件升级
    QLineEdit* Text1;
    QPushButton* Command5;

    void cy();
    void yw();

    void qd1_Change();
    void qd1_Click();
    void Combo1_Click();
    void Label20_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    // The switch column qd1 selects, or empty for any other text.
    QString switchColumn() const;
    void loadSwitch();
    // Saves row 8 (the address tab's save when full); false when nothing was stored.
    bool saveRow8(bool full);
};

} // namespace admin
