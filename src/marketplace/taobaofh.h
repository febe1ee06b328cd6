// The marketplace shipping window: the seller pages of the order the order window
// shows (consignment, order detail, the buyer's sold items), signed in as the
// order's shop through the web application's relay page.
#pragma once
#include <optional>
#include "core/ui/form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace browser { class WebView; }

class taobaofh : public ui::FormBase {
    Q_OBJECT
public:
    taobaofh();

    QComboBox* Text3;
    QLineEdit *Text1, *Text4;
    QPlainTextEdit* Text2;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    browser::WebView* WebBrowser1;

    // The page addresses of the shown order.
    // the pages of the modes, from the site gate: nullopt when refused (told)
    std::optional<QString> consignUrl() const;
    std::optional<QString> detailUrl() const;
    std::optional<QString> soldItemsUrl() const;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text3_Picked();
    bool relayLogin();
    void logout();
    void openSellerCentre();
    void loadForEffect(const std::optional<QString>& page);
    void setMode(const QString& mode);
};
