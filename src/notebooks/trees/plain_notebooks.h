// The plain notebooks: work notes `cg_wg8q` (the text of the clicked entry), and
// the base of `jhjy` and `cwgl`, whose page "内容" lists a folder's entries in a
// grid with the text of the grid's current row and two print buttons.
#pragma once
#include "notebooks/trees/notebook_form.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace ado {
class DataControl;
class DataGrid;
}

namespace notebooks {

class cg_wg8q : public NotebookForm {
    Q_OBJECT
public:
    cg_wg8q();
    QPlainTextEdit* Text1;

    Q_INVOKABLE void notetree() { tree_.rebuild(); }
    void TreeView1_Click() override;

protected:
    void Form_Load() override;
    void saveNode() override;
};

// A notebook whose display frame holds the tab strip with the page "内容".
class GridNotebook : public NotebookForm {
    Q_OBJECT
public:
    QTabWidget* SSTab1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QPlainTextEdit* Text1;
    QPushButton* printListButton;      // "打印": the selected folder's entries
    QPushButton* printContentButton;   // "打印此内容": the grid's current entry

    // The grid lists the folder's entries (the given columns), oldest first.
    void showFolderEntries(int folderId, const QString& columns);
    // Adodc1's move-complete: Text1 shows the current row's pcontent.
    void Adodc1_MoveComplete();
    // The value of a column in the grid's current row; nullopt without one.
    std::optional<QVariant> currentGridValue(const QString& column) const;
    void printFolderList();
    void printCurrentEntry();

protected:
    GridNotebook(NoteTreeSetup shape, const Frames& frames, const char* printListName, const char* printContentName);
    // Grid connection: the cloud database, as the tree reads it.
    void connectGrid();
    void saveNode() override;
    QWidget* contentPage;
};

class jhjy : public GridNotebook {
    Q_OBJECT
public:
    jhjy();
    QComboBox* Combo1;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;

    // Rebuilds with the year in Combo1; a text that is no four-digit year is
    // refused with a message and nothing is read.
    Q_INVOKABLE bool notetree();
    void Command3_Click() { notetree(); }
    void TreeView1_Click() override;

protected:
    void Form_Load() override;
    void addNode() override;
    void deleteNode() override;

private:
    bool takeYear();
};

} // namespace notebooks
