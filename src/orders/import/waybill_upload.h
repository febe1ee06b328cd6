// Waybill upload and exchange clear: printed orders of the print area become
// shipped and their courier, waybill, print position and batch go back into
// the exchange table `shou`; the clear empties `shou`. The two desk windows
// `sd` and `print2016` share this window body.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

class QWebEngineView;

namespace exchange {

// Uploads every status-5 order with a waybill and no "废" in its kind or
// status text; returns how many. Per order the courier is read first, then the
// exchange row is written, then the order is marked shipped, all inside one
// shop transaction: with one store for both the order and its row hold
// together; with two, the order is marked only after its write-back succeeded.
// Window events run between orders, outside any transaction.
int uploadWaybills(ado::Connection& shop, ado::Connection& exchange, const std::function<void()>& events = {});
// Uploaded rows still waiting for the batch shipping (CK = 1 and 是否打印 = 1).
int uploadedWaiting(ado::Connection& exchange);
// Empties `shou`; returns how many rows went.
int clearShou(ado::Connection& exchange);

namespace text {
inline const QString uploadedNote = QStringLiteral("<font  color=#FF0000>(已上传)</font>");
inline const QString uploading = QStringLiteral("订单正在上传中，请销等。。。...");
inline const QString uploadQuestion = QStringLiteral("您确认要上传？");
inline const QString cancelled = QStringLiteral("取消成功！");
inline const QString uploadDone = QStringLiteral("订单全部上传成功！");
inline const QString nothingToUpload = QStringLiteral("没有需要上传的订单！");
inline const QString clearQuestion = QStringLiteral("清除无法还原，请确认是不是清除?");
inline const QString nothingToClear = QStringLiteral("没有需要清除的数据！");
} // namespace text

// The body of the two desk windows.
class UploadDesk : public ui::FormBase {
    Q_OBJECT
public:
    UploadDesk(const QString& caption, const QString& deskPage, const QString& clearCaption);
    // The desk page (deskPage on SiteBaseUrl) with the session query, as the right-hand browser opens it.
    std::optional<QString> deskAddress() const;
    QGroupBox *Frame5, *Frame4, *Frame1;
    QPushButton *Command2, *Command9, *Command11;
    QLabel* Label1;
    QWebEngineView *WebBrowser1, *WebBrowser11;

    void Command2_Click();
    void Command9_Click();
    void Command11_Click();

protected:
    void Form_Load() override;

private:
    QString deskPage_;
    bool uploading_ = false;
};

} // namespace exchange
