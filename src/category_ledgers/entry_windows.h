// The windows opened on one record of a list: zb2, the money movements of a
// ledger entry with its running balance and done mark (private cloud
// connection), and show01, the child records of a record of the sales list
// with their content and their server page (server database).
#pragma once
#include "core/amount.h"
#include "core/ui/form.h"

#include <QVariant>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
namespace ado { class DataControl; class DataGrid; }
namespace browser { class WebView; }

namespace category_ledgers {

// One income or expense submission on an entry, in one transaction: the
// balance moves by the amount in the database and the line carrying the new
// balance is added; a failure leaves neither. Returns the new balance, or
// nullopt when no entry has that id (nothing written).
std::optional<core::Amount> bookMovement(int entryId, bool income, core::Amount amount, const QString& title2);

class zb2 : public ui::FormBase {
    Q_OBJECT
public:
    zb2();
    QTreeWidget* ListView1;
    QComboBox* Combo1;
    QLabel *Label1, *Label2;
    QLineEdit* Text2;
    QLineEdit* Text1;
    QPushButton* Command1;
    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE int addXX(const QString& id);
    static QVariant myisnull(const QVariant& v) { return v.isNull() ? QVariant(0) : v; }

protected:
    void Form_Load() override;
};

// The page of a child record: MediaServer (http:// added when it names no
// scheme) + "/admin/wcserversc.asp?id=" + id + "&pid=" + pid; nullopt when the
// server is empty or names a scheme other than http or https.
std::optional<QString> childPageAddress(const QString& mediaServer, qint64 id, qint64 pid);

class show01 : public ui::FormBase {
    Q_OBJECT
public:
    show01();
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QPlainTextEdit* Text3;
    browser::WebView* WebBrowser1;
    void Adodc1_MoveComplete();

protected:
    void Form_Load() override;
};

} // namespace category_ledgers
