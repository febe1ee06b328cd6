// The scientific keypad calculator (a child of the main window) and its
// standard twin; both are front ends of the one keypad engine.
#pragma once
#include "core/ui/form.h"
#include "sync_tools/calc_engine.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sync_tools {

class scientific : public ui::FormBase {
    Q_OBJECT
public:
    scientific();
    QVector<QPushButton*> Command1, Command2, Command5, Command6, Command7, Command8, Command9, Command10, Command12;
    QPushButton *Command3, *Command4, *Command11, *Command13, *Command14;
    QVector<QRadioButton*> Option2;
    QRadioButton* Option3;
    QLineEdit* Text1;
    QLabel *Label1, *Label2;
    QGroupBox *Frame1, *Frame3;

    CalcEngine engine;

    Q_INVOKABLE int qnext(int p) const { return engine.qnext(p); }
    Q_INVOKABLE double power(double x, int y);
    Q_INVOKABLE int fact(int n);

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click(int index);
    void Command6_Click(int index);
    void Command7_Click(int index);
    void Command8_Click(int index);
    void Command9_Click(int index);
    void Command10_Click(int index);
    void Command11_Click();
    void Command13_Click();
    void Command14_Click();
    void Option2_Click(int index);
    void Option3_Click();
    // shows a refusal, then the entry as it stands
    void done(const QString& refusal);
};

} // namespace sync_tools
