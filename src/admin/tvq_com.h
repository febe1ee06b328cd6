// The quick desktop launcher of the B/S mode: a row of buttons over a browser
// that signs the user in to the server's web application.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QGroupBox>
#include <concepts>
#include <optional>
#include <QPushButton>
#include <QWebEngineView>

class tvq_com : public ui::FormBase {
    Q_OBJECT
public:
    tvq_com();
    ~tvq_com() override;
    QPushButton *Command10, *Command3, *Command2, *Command9;
    QGroupBox* Frame1;
    QPushButton *Command4, *Command5, *Command6, *Command7, *Command8;
    QPushButton *Command11, *Command12, *Command16, *Command13, *Command14, *Command15, *Command17, *Command1;
    QWebEngineView* WebBrowser1;
    ado::Connection netconn;

    // The seven row buttons and their `Class` ids.
    static const int kRowIds[7];
    QPushButton* rowButton(int i) const;

    // A text holding "://" unchanged, any other under the server's port-801 site.
    static std::optional<QString> addressOf(const QString& text);
    // The web sign-in address built from the session values.
    static std::optional<QString> webSignInAddress();
    // The address last handed to the browser (what the browser was asked to open).
    QString LocationURL;
    void Navigate(const QString& address);
    template <class Page>
        requires std::same_as<Page, std::optional<QString>>
    void Navigate(const Page& page) {
        if (page) Navigate(*page);   // a refused site was told by the gate
    }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command10_Click();
    void Command15_Click();
    void RowButton_Click(int i);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Resize() override;

private:
    QWidget* buttonRow_ = nullptr;
    void startProgram(const QString& commandLine);
};
