// The order console's controls and their layout. The module record list
// (cg_wg) wears the same layout by design, so both build it here; each window
// then adds its own handlers, items and extra controls.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace console {

// What differs between the windows that wear the layout.
struct LayoutOptions {
    QStringList toolNames;          // object names of the seven tool buttons
    bool leadingSeparator = false;  // a separator before the first tool button
    QStringList searchKinds;        // searchlb's items
    bool dateCheck = false;         // Check19 "是否日期" before the dates
    QStringList pageSizes;          // Combo1's items
    QStringList operations;         // Combo2's items
    int operationsWidth = 200;
    bool mergeNote = false;         // Label7, the merge note, with room around it
};

// The controls; member names are the object names. Derived windows expose them
// as their own members, which other windows and the tests reach by name.
struct ConsoleLayout {
    // navigation
    QGroupBox* Frame11 = nullptr;
    QCheckBox* Check2 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QPushButton* Image1 = nullptr;
    // toolbar and tool boxes
    QToolBar* Toolbar1 = nullptr;
    QList<QToolButton*> toolButtons;   // in toolbar order
    QWidget* Picture1 = nullptr;
    QLineEdit *hhh = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *Command11 = nullptr, *Command12 = nullptr, *Command13 = nullptr;
    QComboBox *Combo4 = nullptr, *Combo3 = nullptr, *Combo5 = nullptr;
    // query area and paging
    QGroupBox* Frame8 = nullptr;
    QLineEdit* search = nullptr;
    QComboBox* searchlb = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check19 = nullptr;   // only with LayoutOptions::dateCheck
    QDateEdit *da1 = nullptr, *da2 = nullptr;
    QPushButton* mycss = nullptr;
    QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
    QComboBox* Combo1 = nullptr;
    // the list; its viewport's events go to the window's eventFilter
    QTreeWidget* ListView1 = nullptr;
    QLabel* id_key = nullptr;
    // operations: row 0 of operationsGrid, rows below free for the window
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command10 = nullptr, *Command2 = nullptr, *Command3 = nullptr,
                *Command9 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGridLayout* operationsGrid = nullptr;

    // Builds the controls into window and lays the window out.
    void buildConsoleLayout(QWidget* window, const LayoutOptions& options);
};

} // namespace console
