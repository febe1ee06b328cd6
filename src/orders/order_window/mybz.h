// The remark editor: the order's customer remark and remark as one text; a save
// logs the change, stores the text under a header as the customer remark and
// refreshes the order windows. It edits the order of the window that opened it.
#pragma once
#include "core/ui/form.h"

#include <QPlainTextEdit>
#include <QPushButton>

class mybz : public ui::FormBase {
    Q_OBJECT
public:
    mybz();
    QPlainTextEdit* Text1;
    QPushButton* Command1;

    QString tradeId;   // the order edited

    // Opens the editor modally on the given order (other windows call it by name).
    Q_INVOKABLE void editOrder(const QString& orderKey);
    // The order-log row of this window (the console's writer).
    Q_INVOKABLE void gd(const QString& orderKey, const QString& note);
    void Command1_Click();

    // The remark text to edit: an earlier save's header and brackets and the
    // remark marker left out.
    static QString editableText(const QString& customerRemark, const QString& remark);

protected:
    void Form_Load() override;

private:
    void loadText();
};

namespace order_window {
// Opens the remark editor on an order.
void openRemarks(const QString& orderKey);
}
