// The main window's "记事本": a plain-text editor child window (a new one for
// every use), standing in for the desktop editor the main window cannot embed.
#pragma once
#include "core/ui/form.h"

class QPlainTextEdit;
class QPushButton;

class corvaneEditor : public ui::FormBase {
    Q_OBJECT
public:
    corvaneEditor();
    QPlainTextEdit* Text1;
    QPushButton* cmdOpen;
    QPushButton* cmdSave;

    bool openFile(const QString& path);
    bool saveFile(const QString& path);

private:
    void cmdOpen_Click();
    void cmdSave_Click();
    void showPath();
    QString path_;
};
