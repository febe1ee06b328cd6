// The dated notebooks: work information `myeverdaywork`, biography `zj` and life
// information `myeverdaylife`. The clicked entry shows on four tabs: what is to be
// done today (pics), what was done today (pcontent, printable), what is to be done
// tomorrow (context) and the entry's attachment page; the box "特殊记事" is tflag.
#pragma once
#include "notebooks/trees/notebook_form.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

namespace browser {
class WebView;
}

namespace notebooks {

class DatedNotebook : public NotebookForm {
    Q_OBJECT
public:
    QTabWidget* SSTab1;
    QPlainTextEdit* Text1;   // 今天已经做的事
    QPlainTextEdit* Text2;   // 今天将要做的事
    QPlainTextEdit* Text3;   // 明天将要做的事
    QPushButton* Command1;   // 打印此内容
    browser::WebView* WebBrowser1;
    QCheckBox* ts;

    Q_INVOKABLE void tree() { tree_.rebuild(); }
    void TreeView1_Click() override;
    void Command1_Click();

protected:
    // loadFlag: a click sets "特殊记事" from the entry's tflag.
    DatedNotebook(const QString& caption, const QString& kind, Style style, bool loadFlag);
    void Form_Load() override;
    void saveNode() override;

private:
    bool loadFlag_;
};

class myeverdaywork : public DatedNotebook {
    Q_OBJECT
public:
    myeverdaywork();
};

class zj : public DatedNotebook {
    Q_OBJECT
public:
    zj();
};

class myeverdaylife : public DatedNotebook {
    Q_OBJECT
public:
    myeverdaylife();
};

} // namespace notebooks
