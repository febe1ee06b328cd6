// The harvest engine behind the harvest window: signs the embedded browser in to
// the marketplace through the relay login page, fetches and cuts order pages,
// reads their goods lines through the page mailbox, and writes heads, lines and
// products. It owns no control: the window hands it the markers its boxes hold
// and shows what it returns. Its waits end on the browser's signals (a page has
// settled, the sign-in cookie has arrived), each with a time limit.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace browser { class WebView; }

namespace market {

// The texts the window's marker boxes hold, between which the fields are cut.
struct HarvestMarkers {
    QString nickFrom, nickTo, addressFrom, addressTo;         // t1..t4, on the order page's plain text
    QString nameFrom, nameTo, linkFrom, linkTo;               // bb1/bb2, wurl1/wurl2, on a line's HTML
    QString variantFrom, variantTo, quantityFrom, quantityTo; // sx1/sx2, sl1/sl2
    QString articleFrom, articleTo, pictureFrom, pictureTo;   // hh1/hh2, tp1/tp2, on the item page copy
};

// The fields cut from an order page's plain text, and the head's notes with the
// page's memo and message blocks appended.
struct HeadCut {
    QString nick, address, first, second, notes;
    std::optional<QString> shownNote;   // the last block appended (the window shows it)
};

// One goods line of an order page, read with its item page before anything is written.
struct GoodsLine {
    QString name, itemAddress, article, pictureFile, variantText;
    QStringList variantValues;
    int quantity = 0;
};

// The goods lines of an order page, or why the order cannot be read whole.
struct GoodsRead {
    QList<GoodsLine> lines;
    std::optional<QString> refusal;
};

class Harvester : public QObject {
    Q_OBJECT
public:
    explicit Harvester(browser::WebView* browser, QObject* parent = nullptr);

    HarvestMarkers markers;

    // The fixed pause of a harvest step (ui::pause), announced by waiting().
    void pause(int ms);
    // Opens an address, pauses, and waits until the page has settled: what comes
    // next reads what the page did.
    void openAndWait(const QString& address, int ms);
    // An order page's plain text, fetched with the browser's sign-in.
    QString fetchPageText(const QString& address);

    // Signs the browser in for `shop`: opens the relay login page and waits for
    // the site's cookie to arrive (at most kCookieWaitMs; the sign-in is then
    // proved or disproved by an order page). The refusal text when the page
    // cannot be opened safely, nullopt once it was opened.
    std::optional<QString> relayLogin(const QString& shop);
    // Whether one of the orders' pages shows its buyer (the sign-in holds).
    bool signedInOnSomeOrder(const QStringList& numbers);
    // Whether an order page's text is an order page shown signed in.
    bool showsBuyer(const QString& pageText) const;

    HeadCut cutHead(const QString& pageText, const QString& notes) const;
    // The head's harvested fields, and with one-step mode its lines and products,
    // in one transaction: a failure leaves the head to harvest as it was.
    void writeHead(const QString& key, const HeadCut& cut, bool oneStep, const QString& number, const QList<GoodsLine>& lines);

    // The goods lines of an order page (its HTML kept), each item page copied
    // through the page mailbox.
    GoodsRead readGoodsLines(const QString& orderPageAddress);
    // Adds the lines' products and rows and makes the head an order to ship, in
    // one transaction (a savepoint inside the caller's).
    void completeOrder(const QString& headKey, const QString& orderNumber, const QList<GoodsLine>& lines);

    // "更新": the head's lines listed into its product columns, the head made an
    // order to ship with its courier, marks and address.
    void confirm(const QString& number, const QString& headKey, const QString& courier, const QString& mark, const QString& address);
    // One line added by hand to a harvested head.
    struct HandLine {
        QString brand, factoryArticle, article, model, orderNumber, variantProduct, name, variant;
        int quantity = 0;
        double received = 0;
    };
    // The Model of the product with that article number (ProdId); nullopt when none.
    std::optional<QString> productModel(const QString& article);
    void addLine(const HandLine& line);
    // A deleted head goes with its lines (a head left without them would be
    // harvested again while its lines stay behind under the same number).
    void deleteHead(const QString& number, const QString& headKey);

    // How long the relay login waits for the site's cookie after its page.
    static constexpr int kCookieWaitMs = 10000;

Q_SIGNALS:
    // A fixed pause starts (the window shows "Timer begin").
    void waiting();

private:
    bool waitForCookie(const QUrl& site, int limitMs);
    QPointer<browser::WebView> browser_;
};

// The supplier code of a product's Model: up to its first "-".
QString supplierCode(const QString& model);

} // namespace market
