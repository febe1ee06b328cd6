/*
 * Turns a pasted listing page into product rows. The start button splits Text2 at the marker in p,
 * and each block goes through importItem, which cuts out a link, fetches the item page, cuts
 * price, title, picture and article number from it and inserts one row into bproduc. Pages are
 * fetched as text for cutting and also opened in the browser, with fixed pauses between the steps.
 * A missing piece ends that item only, and the run goes on with the next block. The category boxes
 * are chained, each filled from the one before, and supply the class codes when mylm is ticked.
 */
#include "marketplace/prodownload.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "marketplace/page_text.h"
#include "marketplace/web_pages.h"
#include "platform/browser/browser.h"
#include "platform/net/http.h"
#include "platform/browser/address.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kStart = u"start....\r\n"_s;
const QString kNoLink = u"请在本店购买,暂不提供外网购买!!!"_s;
const QString kNoArticle = u"没有货号"_s;

QString setting(QStringView key) { return core::setting(key).trimmed(); }

// The text between the first `start` and the next `end`; nullopt when a marker is missing.
std::optional<QString> cut(const QString& text, const QString& start, const QString& end) {
    // indexOf finds an empty marker at 0, so an empty start is refused explicitly. Unlike
    // market::betwenn, a missing marker gives nullopt, which lets importItem tell a page without
    // the field from a field that is empty.
    qsizetype s = text.indexOf(start);
    if (start.isEmpty() || s < 0) return std::nullopt;
    s += start.size();
    qsizetype e = text.indexOf(end, s);
    if (e < 0) return std::nullopt;
    return text.mid(s, e - s);
}

// The identifier of a category box's text: after its first "(", every ")" removed.
QString identifier(const QComboBox* box) {
    // A text such as "鞋 (SC12)" gives SC12. A text without a "(" gives an empty identifier, which
    // toLongLong later turns into 0.
    QString t = box->currentText();
    qsizetype open = t.indexOf(u'(');
    return open < 0 ? QString() : t.mid(open + 1).remove(u')');
}

bool webAddress(const QString& a) { return browser::isWebAddress(a); }

} // namespace

prodownload::prodownload() {
    setWindowTitle(u"产品下载-淘宝版"_s);
    resize(1200, 720);
    Text1 = ui::lineEdit(this, u"Text1"_s, setting(u"market/ShopHomeUrl"));
    Text2 = ui::make<QPlainTextEdit>(this, u"Text2"_s);
    Text2->setPlainText(kStart);
    Text2->setMaximumHeight(120);
    Text6 = ui::lineEdit(this, u"Text6"_s, u"Text6"_s);
    Text5 = ui::lineEdit(this, u"Text5"_s, u"Text5"_s);
    Text7 = ui::lineEdit(this, u"Text7"_s, u"Text7"_s);
    p = ui::lineEdit(this, u"p"_s, u"<div class=\"item\">"_s);
    g = ui::lineEdit(this, u"g"_s, u"<div class=\"item\">"_s);
    J_StrPrice1 = ui::lineEdit(this, u"J_StrPrice1"_s, u"<strong id=\"J_StrPrice\" >"_s);
    J_StrPrice2 = ui::lineEdit(this, u"J_StrPrice2"_s, u"</strong>"_s);
    hh1 = ui::lineEdit(this, u"hh1"_s, u"<li>货号"_s);
    myu = ui::check(this, u"myu"_s, u"是否链接"_s);
    mylm = ui::check(this, u"mylm"_s, u"是否指定类目"_s);
    Combo1 = ui::editableCombo(this, u"Combo1"_s);
    midclass = ui::editableCombo(this, u"midclass"_s);
    Combo3 = ui::editableCombo(this, u"Combo3"_s);
    Command1 = ui::button(this, u"Command1"_s, u"开始"_s);
    Command2 = ui::button(this, u"Command2"_s, u"新建"_s);
    Command3 = ui::button(this, u"Command3"_s, u"更换"_s);
    Command4 = ui::button(this, u"Command4"_s, u"停止"_s);
    WebBrowser1 = ui::make<browser::WebView>(this, u"WebBrowser1"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"店铺地址"_s, this), 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 5);
    grid->addWidget(Text2, 1, 0, 1, 6);
    grid->addWidget(Text6, 2, 0);
    grid->addWidget(Text5, 2, 1);
    grid->addWidget(Text7, 2, 2, 1, 4);
    grid->addWidget(p, 3, 0);
    grid->addWidget(g, 3, 1);
    grid->addWidget(J_StrPrice1, 3, 2);
    grid->addWidget(J_StrPrice2, 3, 3);
    grid->addWidget(hh1, 3, 4);
    grid->addWidget(myu, 4, 0);
    grid->addWidget(mylm, 4, 1);
    grid->addWidget(Combo1, 4, 2);
    grid->addWidget(midclass, 4, 3);
    grid->addWidget(Combo3, 4, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    all->addWidget(WebBrowser1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &prodownload::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, [this] { Text2->clear(); });
    ui::on(Command3, &QPushButton::clicked, this, [this] { Text2->setPlainText(Text6->text()); });
    ui::on(Command4, &QPushButton::clicked, this, [this] { Text5->setText(u"over!!!"_s); });
    // activated fires only when the user picks an entry, while midclass below also reacts to typed
    // text. Fills made by code raise neither signal, because fillBox blocks them and passes the
    // change down itself.
    ui::on(Combo1, &QComboBox::activated, this, [this](int) { fillBox(midclass, identifier(Combo1).remove(u"SC"_s), false); });
    ui::on(midclass, &QComboBox::currentTextChanged, this, [this](const QString&) { fillBox(Combo3, identifier(midclass), false); });
}

// Fills one level and then the levels below it by calling itself: Combo1 leads to midclass,
// midclass to Combo3, where it ends. The blocker keeps clear, addItem and setEditText from each
// starting a query for the next box through the midclass signal.
void prodownload::fillBox(QComboBox* box, const QString& parentId, bool top) {
    const QSignalBlocker quiet(box);
    box->clear();
    // Combo3 is emptied before the query, so a parent without subclasses does not leave the third
    // level of the previous choice on show.
    if (box == midclass) Combo3->clear();
    ado::Rows r = core::session().ServerConn.Select(
        top ? u"select ClassName, Classid from Class where ParentID=289"_s : u"select ClassName, Classid from Class where delf=0 and ParentID=?"_s,
        top ? QVariantList{} : QVariantList{parentId.toLongLong()});
    // The id travels inside the visible text, since identifier() reads it back from there. Top
    // entries carry SC before the number, which callers strip before using it as a ParentID: "鞋
    // (SC12)" becomes 12.
    for (const QVariantList& row : r.rows)
        box->addItem(row.value(0).toString() + (top ? u" (SC"_s : u" ("_s) + QString::number(row.value(1).toLongLong()) + u")"_s);
    if (box->count() == 0) return;
    box->setEditText(box->itemText(0));
    if (box == Combo1) fillBox(midclass, identifier(Combo1).remove(u"SC"_s), false);
    else if (box == midclass) fillBox(Combo3, identifier(midclass), false);
}

void prodownload::Form_Load() {
    WebBrowser1->setSilent(true);
    WebBrowser1->setNewWindow(browser::WebView::NewWindow::Inside);
    fillBox(Combo1, QString(), true);
}

void prodownload::open(const QString& address) {
    if (webAddress(address)) WebBrowser1->Navigate(address.trimmed());
}

// Gives nullopt in two cases: silently for an address that is not a web address, and after a
// message when the answer did not arrive complete. Callers need no message of their own.
std::optional<QString> prodownload::fetch(const QString& address) {
    if (!webAddress(address)) return std::nullopt;
    net::CodeResult r = net::GetCode(u"GB2312"_s, address.trimmed(), 15000);
    if (!r.complete) {
        msg::info(u"网络不通，连通后再试一试！！"_s);
        return std::nullopt;
    }
    return r.text;
}

QString prodownload::storedDescription(const QString& descPage) {
    QString html = descPage;
    html.remove(u"var desc='"_s).remove(u"';"_s);
    // The first alternative takes a script element with its content, across line breaks; the
    // second takes a script tag that has no closing tag after it.
    static const QRegularExpression script(u"<script\\b[^>]*>.*?</script\\s*>|<script\\b[^>]*/?>"_s,
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression handler(u"(<[^>]*?)\\s+on[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    html.remove(script);
    // One pass removes at most one on... attribute per tag, because each match has to begin at the
    // tag's "<". A tag with onclick and onfocus therefore needs two passes, and a last one that
    // changes nothing ends the loop.
    for (QString before; before != html;) {
        before = html;
        html.replace(handler, u"\\1"_s);
    }
    return html;
}

void prodownload::Command1_Click() {
    // Two runs would share the boxes and the browser, so a click during a run is turned away here.
    if (running_) {
        msg::info(u"正在下载,请等这次下载完成!!!"_s);
        return;
    }
    if (Text2->toPlainText() == u"start...."_s) {
        msg::info(u"您还没有要下载的内容!!!"_s);
        return;
    }
    ui::WindowWatch watch{this};
    running_ = true;
    const QString shop = Text1->text();
    // The destructor does the clean-up on every way out of the function, an exception included, so
    // running_ cannot stay set and block later runs. The shop address is copied beforehand because
    // importItem overwrites Text1.
    struct Done {
        prodownload* w;
        QString shop;
        ~Done() {
            w->running_ = false;
            w->Text1->setText(shop);   // the box shows picture fragments during the run
        }
    } done{this, shop};
    open(shop);
    QStringList items = Text2->toPlainText().split(p->text());
    // The first part is whatever stands before the first marker and is no item: "head M a M b"
    // leaves a and b. If the marker does not occur, the single part is dropped and nothing is
    // imported.
    items.removeFirst();
    // Splitting at an empty marker would cut the text into single characters, so an empty p means
    // no items.
    if (p->text().isEmpty()) items.clear();
    ui::pause(6000);
    for (const QString& item : items) importItem(item);
    Text7->setText(u"over"_s + QString(32, u'!'));
}

// Runs as a chain of early returns: the row is inserted only at the very end, so an item given up
// on the way leaves nothing in bproduc. The picture request is the one outside effect that comes
// before the duplicate check.
void prodownload::importItem(const QString& item) {
    // the link: after the start marker when the item holds it, else from the item's start
    qsizetype from = g->text().isEmpty() ? -1 : item.indexOf(g->text());
    // By default g holds the same marker as p, which the split has already removed, so the search
    // normally begins at 0. A different g moves the start behind its first occurrence in the
    // block.
    from = from < 0 ? 0 : from + g->text().size();
    qsizetype img = item.indexOf(u"<img"_s, from);
    if (img < 0) return;
    const QString link = item.mid(from, img - from);
    qsizetype href = link.indexOf(u"href="_s);
    // The five characters of href= put the opening quote at href + 5. The address is then cut up
    // to the same kind of quote; without an href, a double quote is assumed.
    QChar quote = href >= 0 && href + 5 < link.size() && link.at(href + 5) == u'\'' ? u'\'' : u'"';
    const QString mallPrefix = setting(u"market/MallItemPrefix"), itemPrefix = setting(u"market/MarketItemPrefix"), descPrefix = setting(u"market/DescHostPrefix");
    const QString prefix = !mallPrefix.isEmpty() && link.contains(mallPrefix) ? mallPrefix : itemPrefix;
    // cut returns only what follows the prefix, so the prefix is put back in front to form the
    // address.
    std::optional<QString> rest = cut(link, prefix, QString(quote));
    if (prefix.isEmpty() || !rest) return;
    QString address = prefix + *rest;

    std::optional<QString> page = fetch(address);
    if (!page) return;
    ui::pause(2000);
    open(address);
    ui::pause(6000);
    for (const QString& gone : {u"对不起，暂时不提供查看该宝贝的信息"_s, u"页面不存在"_s, u"暂时不提供查看该宝贝的信"_s, u"暂时不提供"_s})
        if (page->contains(gone)) return;
    // A page without the price marker can still point to the mall's item page. address and page
    // are then replaced together, so the fields cut below and the stored address belong to the
    // same page.
    if (!page->contains(J_StrPrice1->text())) {
        std::optional<QString> mall = cut(*page, mallPrefix, u"\""_s);
        if (mallPrefix.isEmpty() || !mall) return;
        address = mallPrefix + *mall;
        open(address);
        ui::pause(6000);
        page = fetch(address);
        if (!page) return;
    }
    // Only the taobaourl column depends on the check box; downloadurl receives the real address in
    // both cases.
    const QString linkValue = myu->isChecked() ? address : kNoLink;
    std::optional<QString> price = cut(*page, J_StrPrice1->text(), J_StrPrice2->text());
    std::optional<QString> desc = cut(*page, descPrefix, u"'"_s);
    std::optional<QString> title = cut(*page, u"<title>"_s, u"</title>"_s);
    if (!price || descPrefix.isEmpty() || !desc || !title) return;
    // A price range keeps its lower end: in "12.00 - 20.00" the dash is at 6, the left part is
    // "12.00 " and removing the blank gives 12.00.
    if (price->contains(u'-')) *price = price->left(price->indexOf(u'-')).remove(u' ');
    const QString descAddress = descPrefix + *desc;
    ui::pause(6000);
    QString name = *title;
    name.remove(u"-淘宝网"_s).remove(u"-淘宝商城"_s);
    Text7->setText(name);

    qsizetype a = page->indexOf(u"J_ImgBooth"_s);
    qsizetype b = a < 0 ? -1 : page->indexOf(u"/>"_s, a);
    if (b < 0) return;
    const QString fragment = page->mid(a, b - a).trimmed();
    Text1->setText(fragment);
    qsizetype k = fragment.indexOf(u"src="_s);
    // k + 5 is the first character after src=" and the closing quote is searched from k + 7,
    // beyond the opening one. For src="ab.jpg" with k = 0, q is 11 and mid(5, 6) gives ab.jpg. The
    // src has to follow J_ImgBooth in the tag, as the fragment begins there.
    qsizetype q = k < 0 ? -1 : fragment.indexOf(u'"', k + 7);
    if (q < 0) return;
    const QString picture = fragment.mid(k + 5, q - k - 5).trimmed();

    QString article = kNoArticle;
    if (page->contains(hh1->text())) {
        qsizetype s = page->indexOf(u"<li>货号"_s);
        // The marker has six characters, and the seventh skipped is the colon after it:
        // <li>货号：A-12</li> gives A-12. An entry without its closing tag drops the item, while a
        // page without the hh1 text keeps the placeholder.
        qsizetype e = s < 0 ? -1 : page->indexOf(u"</li>"_s, s + 7);
        if (e < 0) return;
        article = page->mid(s + 7, e - s - 7).trimmed();
        article.remove(u"&nbsp;"_s);
        article = article.remove(u' ').trimmed().remove(u"： "_s).trimmed().remove(u"："_s).trimmed();
    }
    ui::pause(1000);
    // The placeholder holds no blank, tab or line break, so it passes unchanged and the
    // comparisons with kNoArticle below still hold.
    article = market::cleaned(article);

    const QString pictureKey = core::NewRecordKey();
    if (std::optional<QString> save = core::webPageUrl(core::WebPage::PictureSave, {picture, pictureKey})) {
        open(*save);
        WebBrowser1->waitLoaded(10000);   // the request goes out before the next page replaces it
    }
    // The file name is built from the key handed to the save page, which ties the row to its
    // picture. It is set whether or not a save address was available.
    const QString pictureFile = pictureKey + u"."_s + market::pictureExtension(picture);
    ui::pause(1000);

    // These class values apply unless mylm is ticked. With the boxes, an entry SC12 gives the code
    // SC12 and n1 = 12, and a third box without an identifier takes over the second one's.
    QString code = u"SC486"_s, n1 = u"486"_s, n2 = u"487"_s, n3 = u"488"_s;
    if (mylm->isChecked()) {
        code = identifier(Combo1);
        n1 = QString(code).remove(u"SC"_s);
        n2 = identifier(midclass);
        n3 = Combo3->currentText().contains(u'(') ? identifier(Combo3) : n2;
    }

    ado::Connection& c = core::session().ServerConn;
    const QString live = u" and delf=0 and online=1 and pid_key='0'"_s;
    // An item without an article number is compared by name, because its row stores the running
    // number in prod2 and the placeholder would find nothing. Checking here spares a duplicate the
    // description fetch.
    QVariant dup = article == kNoArticle ? c.Scalar(u"select count(*) from bproduc where ProdName=?"_s + live, {name})
                                         : c.Scalar(u"select count(*) from bproduc where prod2=?"_s + live, {article});
    if (dup.toLongLong() != 0) return;
    std::optional<QString> descPage = fetch(descAddress);
    // A description that could not be fetched becomes an empty memo; the product is stored all the
    // same.
    const QString memo = storedDescription(descPage.value_or(QString()));
    // isnull makes the first number 1 in an empty table. n fills ProdIdnum and ProdId, and also
    // prod2 when the page gave no article number.
    const qlonglong n = c.Scalar(u"select isnull(max(ProdIdnum), 0) + 1 from bproduc"_s, {}).toLongLong();
    const QString key = core::NewRecordKey();
    // bound values: a "|" or quote in a title or description stays in its own column
    c.Execute(u"insert into bproduc (PriceList, PriceOrigin, id_key, ProdIdnum, ProdId, ProdName, showurl, cm, ys, prod2, ImgPrev, tejia, "
              u"Model, LarCode, haoping, caping, downloadurl, MemoSpec, taobaourl) values (?, '0', ?, ?, ?, ?, ?, '全有', '全有', ?, ?, '0', ?, ?, ?, ?, ?, ?, ?)"_s,
              QVariantList{*price, key, n, QString::number(n), name, QString(market::shopProductPageUrl() + key), article == kNoArticle ? QString::number(n) : article,
               QString(u"pic/digi/"_s + pictureFile), code, n1.toLongLong(), n2.toLongLong(), n3.toLongLong(), address, memo, linkValue});
}

UI_REGISTER_MODAL_FORM(prodownload);
