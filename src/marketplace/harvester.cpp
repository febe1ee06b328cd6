/*
 * Takes shop orders from marketplace pages into the server database, where an order is a head row
 * (ischild=0) and goods lines (ischild=1) of xinyu that share its order number. The embedded
 * browser signs in and opens item pages, while order pages are fetched over HTTP. cutHead cuts the
 * buyer's data from page text and writeHead stores it; in one-step mode writeHead also hands the
 * lines read by readGoodsLines to completeOrder. For lines entered by hand, addLine stores them
 * and confirm gathers them into the head. The reading steps write no order rows, so a refused
 * order leaves xinyu as it was.
 */
#include "marketplace/harvester.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "marketplace/page_text.h"
#include "marketplace/web_pages.h"
#include "platform/ado/ado.h"
#include "platform/browser/address.h"
#include "platform/browser/browser.h"
#include "platform/net/http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace market {

namespace {

const QString kToShip = u"今天要发货的客户"_s;
const QString kHarvested = u"销售开单-已采集"_s;
const QString kDashes = u"---------------------------------"_s;
// Stands in for a missing article: readGoodsLines stores it and completeOrder compares with it to
// look the product up by name instead.
const QString kNoArticle = u"没有货号"_s;

ado::Connection& serverConn() { return core::session().ServerConn; }

QString now() { return core::nowStamp(); }

// Gives the first cell of the first row, or an invalid QVariant when there is no row. Callers that
// must tell "not found" from an empty value test isValid().
QVariant first(const QString& sql, const QVariantList& params) {
    ado::Rows r = serverConn().Select(sql, params);
    if (r.rows.empty() || r.rows.front().isEmpty()) return {};
    return r.rows.front().front();
}

// An address with "?id=123&x=1" gives "123". Without an id the whole address is returned, because
// an empty text would be found in every page copy and the check in readGoodsLines would pass for
// the wrong item.
QString itemIdOf(const QString& address) {
    QUrl u(address);
    QString id = QUrlQuery(u).queryItemValue(u"id"_s);
    return id.isEmpty() ? address : id;
}

// Runs the events until `done` holds or `limitMs` has passed; `done` is asked
// again each time `sender` sends `signal`.
template <typename Sender, typename Signal, typename Done>
bool waitFor(Sender* sender, Signal signal, Done done, int limitMs) {
    // The condition may already hold, and then no further signal need come; without this test the
    // loop would run to its limit.
    if (done()) return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object, so the connection ends with it and the captured references
    // are not used after the return.
    QObject::connect(sender, signal, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    // Asked once more because the loop also ends on the time limit or when the sender is
    // destroyed.
    return done();
}

} // namespace

// The part before the first dash: "AB12-3" gives "AB12", and a model without a dash is its own
// code.
QString supplierCode(const QString& model) {
    qsizetype dash = model.indexOf(QLatin1Char('-'));
    return dash < 0 ? model : model.left(dash);
}

Harvester::Harvester(browser::WebView* browser, QObject* parent) : QObject(parent), browser_(browser) {}

void Harvester::pause(int ms) {
    emit waiting();
    ui::pause(ms);
}

// Waits in two stages: the fixed pause, then the load with a limit of at least 8000 ms. With ms =
// 3000 the load limit is 8000; with 12000 it is 12000.
void Harvester::openAndWait(const QString& address, int ms) {
    browser_->Navigate(address);
    pause(ms);
    browser_->waitLoaded(std::max(ms, 8000));
    ui::checkWatched();
}

// The result has passed through nohtml, so markers used on it must match that text. readGoodsLines
// cuts from the raw response instead.
QString Harvester::fetchPageText(const QString& address) {
    net::CodeResult r = net::GetCode(u"GB2312"_s, address);
    ui::checkWatched();
    return TrimBlank(nohtml(r.text));
}

// The marker must not be empty: contains() is true for an empty text, and every page would then
// count as signed in.
bool Harvester::showsBuyer(const QString& pageText) const { return pageText.contains(markers.nickFrom); }

// ---- relay login

// The engine reports the login page's cookies a moment after the page; how long
// that moment is depends on the machine, so the wait ends when one arrives. The
// cookies are asked for the page loaded (a bare host in the setting is no URL).
bool Harvester::waitForCookie(const QUrl& site, int limitMs) {
    // The wake-up comes from the browser profile's cookie store, but the test reads the jar of the
    // HTTP side. A cookie added for another site therefore leaves the wait running.
    auto present = [&] { return !net::cookieJar().cookiesForUrl(site).isEmpty(); };
    const bool got = waitFor(browser_->page()->profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded, present, limitMs);
    ui::checkWatched();
    return got;
}

// Returns the message to show, or nullopt once the login page has been opened. nullopt does not
// prove the sign-in, since the result of the cookie wait is not used; signedInOnSomeOrder tests it
// on real orders.
std::optional<QString> Harvester::relayLogin(const QString& shop) {
    const core::Session& s = core::session();
    pause(3000);
    QString password = first(u"select top 1 userid from xiangmu where ztname=? and xmname=? and title=? and f=68"_s,
                             {s.CurrentAccountSet, s.CurrentProject, shop})
                           .toString();
    std::optional<QString> url = core::webPageUrl(core::WebPage::RelayLogin, {shop, password});
    if (!url) return u"网站地址没有设置,无法采集登录!!!"_s;
    // The address already carries the shop's password, so this test has to come before the browser
    // opens it.
    if (!browser::isSecureAddress(*url) && !plainHttpLoginAllowed())
        return u"网站地址不是 https 地址,店铺密码不能明文发送,无法采集登录!!!"_s;
    openAndWait(*url, 3000);
    waitForCookie(browser::toUrl(*url), kCookieWaitMs);
    return std::nullopt;
}

// A number the marketplace does not know shows no buyer whatever the sign-in, so
// the orders are tried in turn until one does.
bool Harvester::signedInOnSomeOrder(const QStringList& numbers) {
    // Stops at the first order that shows a buyer; an empty list gives false.
    for (const QString& number : numbers)
        if (showsBuyer(fetchPageText(orderPageUrl(number).value_or(QString())))) return true;
    return false;
}

// ---- the head

HeadCut Harvester::cutHead(const QString& page, const QString& notes) const {
    HeadCut c;
    c.nick = cleaned(betwenn(page, markers.nickFrom, markers.nickTo));
    c.address = cleaned(betwenn(page, markers.addressFrom, markers.addressTo));
    // The address is split at the full-width comma: "A，B，C" gives first "A" and second "B", and a
    // missing part is empty. writeHead stores them as kehurealname and zip, while pcontent keeps
    // the whole address.
    QStringList parts = c.address.split(QChar(0xFF0C));
    c.first = parts.value(0);
    c.second = parts.value(1);
    c.notes = notes;
    const QString memoStart = u"备忘："_s, msgStart = u"买家留言："_s;
    if (page.contains(memoStart)) {
        QString memo = cleaned(betwenn(page, memoStart, u"备忘"_s));
        c.shownNote = memo;
        c.notes += u"\n"_s + kDashes + u"\n淘宝备忘"_s + memo;
    }
    // Handled after the memo, so when a page has both, shownNote ends up as the buyer's message
    // while notes holds both texts.
    if (page.contains(msgStart)) {
        QString message = cleaned(betwenn(page, msgStart, u"我对购买流程有意见或建议"_s));
        c.shownNote = message;
        c.notes += u"\n"_s + kDashes + u"\n客户留言："_s + message;
    }
    return c;
}

// The head update and completeOrder run inside this outer transaction, and its commit is reached
// only after both. The lines are used only when oneStep is set.
void Harvester::writeHead(const QString& key, const HeadCut& c, bool oneStep, const QString& number, const QList<GoodsLine>& lines) {
    ado::Transaction tx(serverConn());
    serverConn().Execute(u"update xinyu set pname=?, zippy=?, pcontent=?, worktype=?, kehurealname=?, zip=? where id_key=?"_s,
                   {c.nick, c.notes, c.address, kHarvested, c.first, c.second, key});
    if (oneStep) completeOrder(key, number, lines);
    tx.commit();
}

// ---- one-step completion

GoodsRead Harvester::readGoodsLines(const QString& orderPageAddress) {
    net::CodeResult order = net::GetCode(u"GB2312"_s, orderPageAddress);
    ui::checkWatched();
    QStringList pieces = order.text.split(u"txt-info"_s);
    // The text before the first "txt-info" belongs to no product. Three products give four pieces,
    // of which three remain; a page with none gives an empty list and no refusal. split() returns
    // at least one piece, so there is something to remove.
    pieces.removeFirst();
    GoodsRead out;
    int n = 0;
    for (const QString& piece : pieces) {
        ++n;
        // One bad product refuses the whole order: the lines already read are dropped, so a
        // refusal never comes with a partial list. n counts from 1 for the message.
        auto stop = [&](const QString& why) {
            out.refusal = u"第"_s + QString::number(n) + u"个商品："_s + why + u",本订单没有采集!!!"_s;
            out.lines.clear();
            return out;
        };
        GoodsLine g;
        g.name = nohtml(betwenn(piece, markers.nameFrom, markers.nameTo));
        // The link is cut from raw HTML, where "&" is written as "&amp;"; left so, the query would
        // split into wrong names.
        QString link = betwenn(piece, markers.linkFrom, markers.linkTo).replace(u"&amp;"_s, u"&"_s);
        if (!isMarketAddress(link)) return stop(u"商品地址不是市场的地址"_s);
        openAndWait(link, 6000);
        // The browser may have been redirected, so the address it ended on is preferred. If that
        // is outside the marketplace, the checked link is used.
        g.itemAddress = browser_->url().toString();
        if (!isMarketAddress(g.itemAddress)) g.itemAddress = link;
        std::optional<QString> copyUrl = core::webPageUrl(core::WebPage::PageCopy, {g.itemAddress});
        if (!copyUrl) return stop(u"网站地址没有设置"_s);
        // the mailbox is one cell for every computer: take only the copy of this item
        browser_->Navigate(*copyUrl);
        pause(0);
        // The clock starts before the load wait, so loading uses up the same limit: at a pause
        // scale of 1, a load of 5 s leaves about 3 s for the copy to appear. The cell is read at
        // least once even when no time is left.
        QElapsedTimer t;
        t.start();
        browser_->waitLoaded(8000);
        const QString id = itemIdOf(g.itemAddress);
        QString copy;
        for (;;) {
            copy = first(u"select sitekeywords from shopsetup where ID=9"_s, {}).toString();
            if (copy.contains(id)) break;
            if (t.elapsed() >= qint64(8000 * ui::pauseScale())) break;
            // A local event loop spaces the reads by 100 ms while the browser and the window keep
            // getting their events.
            QEventLoop wait;
            QTimer::singleShot(100, &wait, &QEventLoop::quit);
            wait.exec();
            ui::checkWatched();
        }
        if (!copy.contains(id)) return stop(u"商品页面没有按时复制"_s);
        // Blanks and both colon forms are removed, so "： A-12" becomes "A-12" and can be compared
        // with prod2.
        g.article = copy.contains(markers.articleFrom) ? betwenn(copy, markers.articleFrom, markers.articleTo)
                                                             .remove(QLatin1Char(':'))
                                                             .remove(QLatin1Char(' '))
                                                             .remove(QChar(0xFF1A))
                                                       : kNoArticle;
        QString picture = betwenn(copy, markers.pictureFrom, markers.pictureTo);
        // One key goes both to the picture-saving page and into pictureFile, from which
        // completeOrder builds ImgPrev. A picture address outside the marketplace is not passed
        // on, but the line is still read.
        QString pictureKey = core::NewRecordKey();
        g.pictureFile = pictureKey + QLatin1Char('.') + pictureExtension(picture);
        if (isMarketAddress(picture)) {
            if (auto save = core::webPageUrl(core::WebPage::PictureSave, {picture, pictureKey})) {
                browser_->Navigate(*save);
                browser_->waitLoaded(3000);   // the next page must not cut the request off
            }
        }
        QString variant = nohtml(betwenn(piece, markers.variantFrom, markers.variantTo)).remove(u"修改订单属性"_s);
        // The separate values serve the whole-value match in completeOrder; variantText is what
        // the order line shows if no variant matches.
        g.variantValues = attributeValues(variant);
        g.variantText = cleaned(variant);
        bool ok = false;
        g.quantity = nohtml(betwenn(piece, markers.quantityFrom, markers.quantityTo)).trimmed().toInt(&ok);
        // An empty or non-numeric text fails toInt and refuses the order, rather than storing a
        // quantity of 0.
        if (!ok) return stop(u"数量不是数字"_s);
        out.lines << g;
    }
    return out;
}

void Harvester::completeOrder(const QString& headKey, const QString& orderNumber, const QList<GoodsLine>& lines) {
    const core::Session& s = core::session();
    ado::Transaction tx(serverConn());
    // The same condition finds a product and reads it back. Rows inserted by create meet it (delf
    // 0, online 1, pid_key '0'), so a product made for one line is found again by a later line.
    const QString liveParent = u" from bproduc where delf=0 and online=1 and pid_key='0'"_s;
    QString pro2, pro3;
    for (int i = 0; i < lines.size(); ++i) {
        const GoodsLine& g = lines[i];
        QString productId, article;
        // Sets productId of the enclosing line and returns the article stored in prod2. Without an
        // article the new product's number serves as both: with a highest ProdIdnum of 120, ProdId
        // and prod2 become "121". An empty table starts at 1.
        auto create = [&](const QString& prod2OrEmpty) {
            qint64 n = first(u"select isnull(max(ProdIdnum), 0) + 1 from bproduc"_s, {}).toLongLong();
            QString key = core::NewRecordKey();
            productId = QString::number(n);
            QString prod2 = prod2OrEmpty.isEmpty() ? productId : prod2OrEmpty;
            serverConn().Execute(u"insert into bproduc (PriceOrigin, id_key, ProdIdnum, ProdId, ProdName, showurl, cm, ys, prod2, ImgPrev, tejia, Model, "
                           u"LarCode, haoping, downloadurl, delf, online, pid_key) values (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 'SC486', 486, 487, ?, 0, 1, '0')"_s,
                           QVariantList{key, n, productId, g.name, QString(shopProductPageUrl() + core::queryValue(key)), u"全有"_s, u"全有"_s, prod2,
                                        QString(u"pic/digi/"_s + g.pictureFile), g.itemAddress});
            return prod2;
        };
        if (g.article == kNoArticle) {
            QVariant found = first(u"select top 1 ProdId"_s + liveParent + u" and ProdName=?"_s, {g.name});
            if (!found.isValid()) {
                article = create(QString());
            } else {
                productId = found.toString();
                article = first(u"select top 1 prod2 from bproduc where ProdId=?"_s, {productId}).toString();
            }
        } else {
            QVariant found = first(u"select top 1 ProdId"_s + liveParent + u" and prod2=?"_s, {g.article});
            if (!found.isValid()) create(g.article);
            else productId = found.toString();
            article = g.article;
        }
        ado::Rows parent = serverConn().Select(u"select top 1 Model, tejia"_s + liveParent + u" and ProdId=?"_s, {productId});
        // Must be read before the variant search below, which may change productId to a variant's.
        // For a product just created, the Model "SC486" has no dash and is the code as it stands.
        QString code = parent.rows.empty() ? QString() : supplierCode(parent.rows.front().value(0).toString());
        QString lineKey = core::NewRecordKey();
        QString variant = g.variantText;
        if (!parent.rows.empty()) {
            bool own = parent.rows.front().value(1).toString() == u"1"_s;
            if (own) {
                // whole attribute values of live variants: "L" is no "XL", an empty value matches nothing
                ado::Rows vs = serverConn().Select(u"select ProdId, ProdName, cm, ys from bproduc where delf=0 and pid_key="
                                             u"(select top 1 id_key from bproduc where ProdId=?)"_s,
                                             {productId});
                // The first variant whose cm and ys are both among the page's values replaces the
                // product id and the text. If none fits, the line keeps the parent's id and the
                // page's own text.
                for (const QVariantList& v : vs.rows) {
                    QString cm = v.value(2).toString().trimmed(), ys = v.value(3).toString().trimmed();
                    if (!cm.isEmpty() && !ys.isEmpty() && g.variantValues.contains(cm) && g.variantValues.contains(ys)) {
                        productId = v.value(0).toString();
                        variant = v.value(1).toString();
                        break;
                    }
                }
            }
            // The head names only the first line's product: an own product (tejia "1") goes to
            // pro2 and any other to pro3, with "0" in the other column. confirm takes that "0" as
            // an empty place.
            if (i == 0) {
                pro2 = own ? productId : u"0"_s;
                pro3 = own ? u"0"_s : productId;
            }
        }
        // The line is tied to its head by order number, account set and project, not by the head's
        // key; confirm and deleteHead find it the same way.
        serverConn().Execute(u"insert into xinyu (pinpai, id_key, txt1, atype2, SC, email, taobaodanhao, pro1, prodname, worktype, zhangtao, xiangmu, "
                       u"Prodsx, jss, Prodyf, pscr, ischild) values ('其他', ?, ?, '下单完成,待发货', ?, ?, ?, ?, ?, '产品购买清单', ?, ?, ?, ?, 0, 0, 1)"_s,
                       {lineKey, article, code, productId, orderNumber, productId, g.name.trimmed(), s.CurrentAccountSet, s.CurrentProject, variant,
                        g.quantity});
    }
    // Comes after the loop because pro2 and pro3 are settled there.
    serverConn().Execute(u"update xinyu set pro2=?, pro3=?, Purchase='总部', ghstk=0, atype2='可发货', worktype=?, atype='门店客户', ischild=0, "
                   u"kdname='请看留言', dotxt='请看留言', userid=? where id_key=?"_s,
                   {pro2, pro3, kToShip, s.CurrentUserId, headKey});
    core::AddFollowUpNote(u"定单自动生成"_s, headKey);
    tx.commit();
}

// ---- review

void Harvester::confirm(const QString& t, const QString& key, const QString& courier, const QString& mark, const QString& address) {
    const core::Session& s = core::session();
    // Each flag is set or cancelled on its own: "加急件" stores "加急件" and "取消问题单", and a mark that is
    // neither word cancels both.
    QString urgent = mark == u"加急件"_s ? u"加急件"_s : u"取消加急件"_s;
    QString problem = mark == u"问题件"_s ? u"问题单"_s : u"取消问题单"_s;
    // These values fill the last three placeholders of headWhere, so each update below appends
    // them after its own values, in this order.
    QVariantList scopeParams{t, s.CurrentAccountSet, s.CurrentProject};
    const QString headWhere = u" where ischild=0 and delf=0 and taobaodanhao=? and zhangtao=? and xiangmu=?"_s;
    ado::Transaction tx(serverConn());
    ado::Rows lines = serverConn().Select(u"select id_key, pro1, jss, SC from xinyu where ischild=1 and delf=0 and taobaodanhao=? and zhangtao=? "
                                    u"and xiangmu=? order by addtime desc"_s,
                                    scopeParams);
    for (const QVariantList& line : lines.rows) {
        serverConn().Execute(u"update xinyu set updatetime=?, kdname=? where id_key=?"_s, {now(), courier, line.value(0)});
        QString p = line.value(1).toString().trimmed();
        bool own = first(u"select top 1 tejia from bproduc where delf=0 and ProdId=?"_s, {p}).toString() == u"1"_s;
        const QString column = own ? u"pro2"_s : u"pro3"_s;
        int units = line.value(2).toInt();
        // The product id is written once per unit. With the column at "0", product "57" and 3
        // units, it becomes "57", "57,57", then "57,57,57"; a next line of product "12" in the
        // same column adds ",12". The column is read again on each pass because the pass before
        // changed it. A line of 0 units adds nothing.
        for (int k = 1; k <= units; ++k) {
            QString v = first(u"select top 1 "_s + column + u" from xinyu"_s + headWhere, scopeParams).toString();
            if (k == 1 && v == u"0"_s)
                serverConn().Execute(u"update xinyu set "_s + column + u"=?, pro1=?, updatetime=?"_s + headWhere, QVariantList{p, p, now()} + scopeParams);
            else
                serverConn().Execute(u"update xinyu set "_s + column + u"=?, updatetime=?"_s + headWhere, QVariantList{QString(v + u","_s + p), now()} + scopeParams);
        }
        // Adds each line's supplier code to the head: "A" and then "B" gives "A-B". isnull is
        // needed because joining text to NULL would normally give NULL and lose the code.
        serverConn().Execute(u"update xinyu set SC=isnull(SC, '') + '-' + ?, updatetime=?"_s + headWhere,
                       QVariantList{line.value(3).toString(), now()} + scopeParams);
    }
    // This last step addresses the head by its key, while the updates in the loop reach it by
    // order number, account set and project.
    serverConn().Execute(u"update xinyu set Purchase='总部', ghstk=0, atype2='可发货', worktype=?, atype='门店客户', ischild=0, pcontent=?, kdname=?, "
                   u"dotxt=?, p12=?, userid=? where id_key=?"_s,
                   {kToShip, address, courier, urgent, problem, s.CurrentUserId, key});
    core::AddFollowUpNote(u"定单生成"_s, key);
    tx.commit();
}

// The argument is matched with ProdId, not prod2. nullopt means no live product, while a product
// with an empty Model gives an empty string.
std::optional<QString> Harvester::productModel(const QString& article) {
    ado::Rows product = serverConn().Select(u"select top 1 Model from bproduc where delf=0 and ProdId=?"_s, {article});
    if (product.rows.empty()) return std::nullopt;
    return product.rows.front().value(0).toString();
}

// Stores one goods line that confirm can pick up later: it reads pro1 (the variant's product), jss
// (the quantity) and SC (the supplier code cut from the model). The parent's article goes to
// email.
void Harvester::addLine(const HandLine& l) {
    const core::Session& s = core::session();
    serverConn().Execute(u"insert into xinyu (pinpai, id_key, txt1, atype2, SC, email, taobaodanhao, pro1, prodname, worktype, zhangtao, xiangmu, Prodsx, "
                   u"jss, Prodyf, pscr, ischild) values (?, ?, ?, '下单完成,待发货', ?, ?, ?, ?, ?, '产品购买清单', ?, ?, ?, ?, 0, ?, 1)"_s,
                   {l.brand, core::NewRecordKey(), l.factoryArticle, supplierCode(l.model), l.article, l.orderNumber, l.variantProduct, l.name,
                    s.CurrentAccountSet, s.CurrentProject, l.variant, l.quantity, l.received});
}

void Harvester::deleteHead(const QString& number, const QString& key) {
    const core::Session& s = core::session();
    ado::Transaction tx(serverConn());
    // Lines belong to an order number, which several heads may share. With two live heads of one
    // number, deleting the first keeps the lines and deleting the second removes them; the id_key
    // test leaves the head being deleted out of the count.
    serverConn().Execute(u"delete from xinyu where ischild=1 and taobaodanhao=? and zhangtao=? and xiangmu=? and not exists (select 1 from xinyu h "
                   u"where h.ischild=0 and h.delf=0 and h.taobaodanhao=? and h.id_key<>? and h.zhangtao=? and h.xiangmu=?)"_s,
                   QVariantList{number, s.CurrentAccountSet, s.CurrentProject, number, key, s.CurrentAccountSet, s.CurrentProject});
    serverConn().Execute(u"delete from xinyu where id_key=?"_s, {key});
    tx.commit();
}

} // namespace market
