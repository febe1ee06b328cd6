// The four-function twin of the scientific calculator (a child of the main window).
#pragma once
#include "core/ui/form.h"
#include "sync_tools/calc_engine.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sync_tools {

class standard : public ui::FormBase {
    Q_OBJECT
public:
    standard();
    // Command1 holds the digits 0 to 9 at their own index and the point at 10; Command2 holds the
    // operators, with "=" last at 4.
    QVector<QPushButton*> Command1, Command2;
    QPushButton *Command3, *Command4, *Command5;
    QRadioButton* Option1;
    QLabel* text1;
    QGroupBox* Frame1;

    // Holds the calculation; text1 only mirrors its entry.
    CalcEngine engine;

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Option1_Click();
    // An empty refusal shows no message but still refreshes the display.
    void done(const QString& refusal);
};

} // namespace sync_tools
