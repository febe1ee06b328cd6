/*
 * Runs the order console: checks and opens its own server connection, then shows a navigation
 * tree, a paged order list, search, batch operations and merging. Tree clicks and searches replace
 * the kept query listsql, and addXX renders it for the current period and refills the list. Batch
 * operations and merges act on the ticked rows inside one transaction and then reload through
 * addXX. The connection has to be open before the counts and the list are read, and periodtext
 * must still hold the previous period when addXX starts, because that is how a change is noticed.
 */
#include "orders/console/shop_dian.h"
#include "core/amount.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/session_notes.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pagedlist.h"
#include "core/ui/pause.h"
#include "core/ui/treekeys.h"
#include "core/ui/treewidget.h"
#include "core/ui/watch.h"
#include "orders/console/console_sql.h"
#include "orders/console/order_log.h"
#include "platform/browser/browser.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QUrl>

namespace console {

// Splits a server setting into host, port and instance, and gives nullopt for an empty or
// malformed one. A port is looked for before the backslash: "db1,1450\SHOP" first loses "SHOP" to
// the instance, then "db1,1450" splits into host db1 and port 1450. A comma after the backslash
// stays in the instance and is refused by the character test at the end.
std::optional<ServerAddress> parseServer(const QString& value) {
    const QString v = value.trimmed();
    if (v.isEmpty()) return std::nullopt;
    ServerAddress a;
    // Accepts 1 to 65535. The -2 marks a port that was written but is unusable, so the last test
    // can refuse the address instead of quietly connecting without the port.
    auto portOf = [](const QString& text) {
        bool ok = false;
        const int port = text.toInt(&ok);
        return ok && port > 0 && port < 65536 ? port : -2;
    };
    if (v.contains(QLatin1String("://"))) {
        // StrictMode rejects a malformed URL rather than correcting it. Host and port are what is
        // taken from a URL; without a port the value is -1.
        const QUrl url(v, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
        a.host = url.host();
        a.port = url.port(-1);
        return a;
    }
    QString rest = v;
    const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        a.instance = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    // SQL Server's own "host,port", else "host:port" (a bare IPv6 address keeps its colons)
    qsizetype sep = rest.lastIndexOf(QLatin1Char(','));
    if (sep < 0 && rest.count(QLatin1Char(':')) == 1) sep = rest.indexOf(QLatin1Char(':'));
    if (sep >= 0) {
        a.port = portOf(rest.mid(sep + 1));
        rest = rest.left(sep);
    }
    // Brackets come off after the port has been cut away: "[fe80::1],1433" arrives here as
    // "[fe80::1]" and leaves as "fe80::1", the form serverAllowed compares with.
    if (rest.startsWith(QLatin1Char('[')) && rest.endsWith(QLatin1Char(']'))) rest = rest.mid(1, rest.size() - 2);
    a.host = rest.trimmed();
    // Semicolons, equals signs and braces are syntax in a connection string, so a host or instance
    // holding one could change the settings of the string built from it. A second comma, as in
    // "a,b,1433", is refused here too.
    static const QRegularExpression odd(QStringLiteral("[\\s/@;{}=,]"));
    if (a.host.isEmpty() || a.port == -2 || a.host.contains(odd) || a.instance.contains(odd)) return std::nullopt;
    return a;
}

// Compares host names without regard to case against a comma-separated list; an empty list admits
// nothing. An entry without a port admits the host on whatever port it has. An entry "db1:1433"
// demands that the server states 1433 itself: a server given as plain "db1" does not match it.
bool serverAllowed(const ServerAddress& server, const QString& hosts) {
    for (const QString& entry : hosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // an entry names a host, and a port when the server must use that one
        QString e = entry.trimmed();
        int port = -1;
        const qsizetype colon = e.lastIndexOf(QLatin1Char(':'));
        // The last colon separates a port when it is the sole colon or follows a bracket:
        // "db1:1433" and "[fe80::1]:1433" are split, while a bare "fe80::1" stays whole as a host.
        // Requiring colon > 0 keeps the look at the preceding character inside the string.
        if (colon > 0 && (e.count(QLatin1Char(':')) == 1 || e.at(colon - 1) == QLatin1Char(']'))) {
            bool ok = false;
            port = e.mid(colon + 1).toInt(&ok);
            if (!ok || port <= 0) continue;   // a port the entry garbles admits nothing
            e = e.left(colon);
        }
        if (e.startsWith(QLatin1Char('[')) && e.endsWith(QLatin1Char(']'))) e = e.mid(1, e.size() - 2);
        if (e.compare(server.host, Qt::CaseInsensitive) == 0 && (port < 0 || port == server.port)) return true;
    }
    return false;
}

// Both refusals, no server configured and a server that is malformed or not listed, are raised as
// ado::Error before the password setting is read, so a connection string exists for an admitted
// host alone.
QString consoleConnStr() {
    const QString value = core::session().PawnShopServer.trimmed();
    if (value.isEmpty()) throw ado::Error(kNoConsoleServer);
    const std::optional<ServerAddress> server = parseServer(value);
    // the password goes only to a host the installation names
    if (!server || !serverAllowed(*server, core::setting(u"shop_console/hosts")))
        throw ado::Error(QStringLiteral("典当shop服务器“%1”不在设置 shop_console/hosts 允许的主机之中，未连接。").arg(value));
    // Joined in the order parseServer takes apart: host db1, port 1450 and instance SHOP give
    // "db1,1450\SHOP". A missing port is not a positive number and adds nothing.
    QString address = server->host;
    if (server->port > 0) address += QLatin1Char(',') + QString::number(server->port);
    if (!server->instance.isEmpty()) address += QLatin1Char('\\') + server->instance;
    return core::buildConnStr(address, core::setting(u"shop_console/login"), core::setting(u"shop_console/password"),
                              core::setting(u"shop_console/database"));
}

// The connection string is built inside the try, so refusals from consoleConnStr pass through the
// same masking as driver errors. The error is raised again with its source kept; the caller still
// has to handle the failure.
void openConsoleConnection(ado::Connection& conn) {
    const QString password = core::setting(u"shop_console/password");
    try {
        conn.Open(consoleConnStr());
    } catch (const ado::Error& e) {
        // a driver's text never carries the password on to a message
        QString text = e.text();
        // Replacing an empty string matches between the characters, so without this test an empty
        // password would scatter asterisks through the message.
        if (!password.isEmpty()) text.replace(password, QStringLiteral("***"));
        throw ado::Error(text, e.source());
    }
}

} // namespace console

namespace {
// Holds a tree node's 1-based position, written by tree2 and read by nodePosition. The position is
// the sole link between a node and its filter.
const int kPositionRole = Qt::UserRole + 1;
const QString kFromConsole = QStringLiteral("从这里启动");
const QString kNothingTicked = QStringLiteral("您什么也没有选择或者产品不存在！！！  ");
// Command1_Click compares Combo2's text with this to see that no operation has been chosen, so it
// has to stay identical to the prompt shown there.
const QString kChooseOp = QStringLiteral("请选择操作类型");

// One list column. The heading is also the caption of its checkbox, and both strings are read as
// UTF-8 or Latin-1 when they reach Qt.
struct Column {
    const char* heading;
    // In twips; ls converts it to pixels when the column is shown.
    int width;
    const char* check;   // nullptr: always hidden
};
// The order has to match the cell list built in addXX, which fills the columns by position. Index
// 1 is the hidden order id that ticking, clicking and double-clicking read back with text(1). The
// number Check19 is left out because that name belongs to the date-range switch of the search.
const Column kColumns[] = {
    {"单号", 2000, "Check3"},    {"id", 0, nullptr},          {"旺旺号", 1600, "Check4"},   {"客户", 1000, "Check5"},
    {"价格", 900, "Check6"},     {"数量", 500, "Check7"},     {"来源", 1600, "Check8"},     {"购买时间", 1200, "Check9"},
    {"快递信息", 2000, "Check10"}, {"订单类型", 1500, "Check11"}, {"发货情况", 3000, "Check12"}, {"发货时间", 1200, "Check13"},
    {"重复发货", 1000, "Check14"}, {"省份", 1000, "Check15"},   {"城市", 1000, "Check16"},    {"是否备注", 1000, "Check17"},
    {"是否反现", 1000, "Check18"}, {"批次", 1000, "Check20"},   {"序次", 1000, "Check21"},
};

// Button-menu rows: shown text, key, departments ("" = no test), target window or page.
struct MenuRow {
    const char* menu;
    const char* shown;
    // Identifies the row in Toolbar1_ButtonMenuClick, where the first match wins, so keys must be
    // unique. It differs from the shown text in three rows, for example "发货设置2" for "发货设置(刷单)".
    const char* key;
    QStringList depts;
    const char* window;   // nullptr: a page
    // Ends in "userid=" because openPage appends the user id directly behind it. The empty page of
    // "发货统计" is replaced by an address built on the click.
    const char* page;
};
// Built on the first call and then shared: the constructor makes the menu entries from it, and
// Toolbar1_ButtonMenuClick finds the chosen row in it again by key.
const QList<MenuRow>& menuRows() {
    static const QList<MenuRow> rows{
        {"所有业务", "手工建单", "手工建单", {QStringLiteral("老板")}, "addku", nullptr},
        {"所有业务", "智能分单", "智能分单", {QStringLiteral("发货"), QStringLiteral("老板")}, "server", nullptr},
        {"所有业务", "录单", "录单", {QStringLiteral("销售"), QStringLiteral("老板")}, "ld", nullptr},
        {"所有业务", "审单", "审单", {QStringLiteral("审单"), QStringLiteral("老板")}, "sd", nullptr},
        {"所有业务", "报货->统计", "报货->统计", {QStringLiteral("报货"), QStringLiteral("老板")}, "baohuo2", nullptr},
        {"所有业务", "报货->报货", "报货->报货", {QStringLiteral("报货"), QStringLiteral("老板")}, "baohuo", nullptr},
        {"所有业务", "配货->登记", "配货->登记", {QStringLiteral("配货"), QStringLiteral("老板")}, "dj", nullptr},
        {"所有业务", "配货->配货", "配货->配货", {QStringLiteral("配货"), QStringLiteral("老板")}, "peihuo", nullptr},
        {"所有业务", "发货", "发货", {QStringLiteral("发货"), QStringLiteral("老板")}, "fahuo", nullptr},
        {"所有业务", "退货入库 ", "退货入库", {QStringLiteral("发货"), QStringLiteral("老板")}, "thuo", nullptr},
        {"所有业务", "找单", "找单", {}, "zhaodan", nullptr},
        {"所有业务", "发货设置(真实单)", "发货设置", {}, nullptr, "/ztsystem/kd.asp?cp=1&userid="},
        {"所有业务", "发货设置(刷单)", "发货设置2", {}, nullptr, "/thh3.asp?cp=1&userid="},
        {"问题解答", "备忘录", "备忘录", {}, "cg_wg8q", nullptr},
        {"问题解答", "快递分配", "快递分配", {}, "kcname", nullptr},
        {"数据统计", "店铺业绩统计", "店铺业绩统计", {}, nullptr, "/ztsystem/yj.asp?cp=1&userid="},
        {"数据统计", "发货统计", "发货统计", {}, nullptr, ""},   // address built with the shop list
        {"数据统计", "产品销售统计", "产品销售统计", {}, nullptr, "/ztsystem/ck.asp?cp=1&userid="},
        {"数据统计", "快递统计", "快递统计", {}, "kdtj", nullptr},
    };
    return rows;
}

// Null gives empty text, a number goes through basicNumberText, and a value that does not convert
// keeps its own text. Used for the item counts and the print batch and position.
QString numberText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? core::basicNumberText(d, 15) : v.toString();
}
} // namespace

// Creates and wires the controls without touching the database; connecting and loading wait for
// Form_Load. The layout must be built first, because the tool buttons, combo boxes and frames used
// further down come from it.
shop_dian::shop_dian() {
    setWindowTitle(QStringLiteral("销售系统"));
    setMdiChild(true);
    keepMaximized();

    console::LayoutOptions layout;
    // The positions in this list are the indexes used on toolButtons after the layout is built, so
    // a name inserted here shifts the buttons that follow it.
    layout.toolNames = {QStringLiteral("tbRefresh"), QStringLiteral("tbAll"),   QStringLiteral("tbDelete"),  QStringLiteral("tbAnswers"),
                        QStringLiteral("tbReturns"), QStringLiteral("tbStats"), QStringLiteral("tbProducts")};
    layout.leadingSeparator = true;
    // These texts act as keys as well as captions: mycss_Click compares against "[订单总数统计]" and
    // "按发货快递查询", and the chosen text goes to console::searchStatement as the search kind.
    // Rewording one changes which branch it reaches.
    layout.searchKinds = {QStringLiteral("模糊查询"), QStringLiteral("客户单号"), QStringLiteral("旺旺号"), QStringLiteral("姓名"),
                          QStringLiteral("电话或其他"), QStringLiteral("采购订单号"), QStringLiteral("发货快递单号"),
                          QStringLiteral("产品货号"), QStringLiteral("厂家"), QStringLiteral("接单人"), QStringLiteral("订单来源"),
                          QStringLiteral("退件记录"), QStringLiteral("货运单打印批次"), QStringLiteral("货运单打印顺序"),
                          QStringLiteral("发货情况"), QStringLiteral("[订单总数统计]"), QStringLiteral("按发货快递查询")};
    layout.dateCheck = true;
    // addXX reads the chosen text as the number of rows per page, so an entry has to be a positive
    // whole number; otherwise 27 is used.
    layout.pageSizes = {QStringLiteral("10"), QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("3000"),
                        QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("30")};
    layout.operations = console::operations();
    layout.operationsWidth = 230;
    layout.mergeNote = true;
    buildConsoleLayout(this, layout);
    tbRefresh = toolButtons[0];
    tbAll = toolButtons[1];
    tbDelete = toolButtons[2];
    tbAnswers = toolButtons[3];
    tbReturns = toolButtons[4];
    tbStats = toolButtons[5];
    tbProducts = toolButtons[6];
    // Lets the tree widget take one row's height for the whole list instead of measuring each row,
    // which matters for pages of up to 3000 orders. It requires rows of equal height.
    ListView1->setUniformRowHeights(true);

    // the tool buttons' menus and handlers
    menuAll = ui::make<QMenu>(this, "menuAll");
    menuAnswers = ui::make<QMenu>(this, "menuAnswers");
    menuStats = ui::make<QMenu>(this, "menuStats");
    for (const MenuRow& r : menuRows()) {
        // The menu is chosen by its text, and a text that is neither of the two named here falls
        // to menuStats.
        QMenu* m = QString::fromUtf8(r.menu) == QStringLiteral("所有业务") ? menuAll
                   : QString::fromUtf8(r.menu) == QStringLiteral("问题解答") ? menuAnswers
                                                                          : menuStats;
        QAction* a = m->addAction(QString::fromUtf8(r.shown));
        const QString key = QString::fromUtf8(r.key);
        a->setObjectName(QStringLiteral("menu_") + key);
        // a command whose window is not built yet stays visible and disabled
        if (r.window) a->setEnabled(ui::windowBuilt(QString::fromLatin1(r.window)));
        // The key is captured by value, since the action fires long after this loop variable is
        // gone.
        ui::on(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonMenuClick(key); });
    }
    tbAll->setMenu(menuAll);
    tbAll->setPopupMode(QToolButton::InstantPopup);
    tbStats->setMenu(menuStats);
    tbStats->setPopupMode(QToolButton::InstantPopup);
    tbAnswers->setMenu(menuAnswers);
    // the button itself opens the notes tree once that window is built; until
    // then a click only drops the menu down
    tbAnswers->setPopupMode(ui::windowBuilt(QStringLiteral("cg_wg8q")) ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    // These three buttons depend on a built window just as the menu entries do: otheragj, thcx and
    // cpcx are the names Toolbar1_ButtonClick opens for 6, 10 and 14.
    tbDelete->setEnabled(ui::windowBuilt(QStringLiteral("otheragj")));
    tbReturns->setEnabled(ui::windowBuilt(QStringLiteral("thcx")));
    tbProducts->setEnabled(ui::windowBuilt(QStringLiteral("cpcx")));
    // The numbers are the cases of Toolbar1_ButtonClick; a number missing there does nothing.
    // tbAll and tbStats have no click handler because pressing them drops their menu.
    ui::on(tbRefresh, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(2); });
    ui::on(tbDelete, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(6); });
    ui::on(tbAnswers, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(8); });
    ui::on(tbReturns, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(10); });
    ui::on(tbProducts, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(14); });

    // lookups that lead to windows not built yet stay disabled
    Command11->setEnabled(ui::windowBuilt(QStringLiteral("cpcx")));
    Command12->setEnabled(ui::windowBuilt(QStringLiteral("kcname")));
    Command13->setEnabled(ui::windowBuilt(QStringLiteral("thcx")));
    Command9->setEnabled(ui::windowBuilt(QStringLiteral("cgother")));

    // the column choices under the operations
    int i = 0;
    // Makes a checkbox for each column that names one. Its object name is how ls finds it again,
    // so the name in kColumns and the one given here must agree.
    for (const Column& c : kColumns) {
        if (!c.check) continue;
        QCheckBox* box = ui::check(Frame1, QString::fromLatin1(c.check), QString::fromUtf8(c.heading));
        // Skips the five letters of "Check": "Check12" gives 12. Numbers 3 to 14 start ticked, so
        // the columns up to "重复发货" are visible at first and "省份" and those after it are hidden.
        const int n = QString::fromLatin1(c.check).mid(5).toInt();
        box->setChecked(n >= 3 && n <= 14);
        columnChecks << box;
        // Ten boxes to a row, starting at grid row 1: the box with i = 12 goes to row 2, column 2.
        operationsGrid->addWidget(box, 1 + i / 10, i % 10);
        ++i;
        ui::on(box, &QCheckBox::clicked, this, &shop_dian::ls);
    }

    resize(1300, 640);

    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
    ui::on(Check2, &QCheckBox::clicked, this, &shop_dian::Check2_Click);
    ui::on(Combo3, &QComboBox::activated, this, &shop_dian::Combo3_Click);
    ui::on(Combo4, &QComboBox::activated, this, [this] { addXX(); });
    ui::on(Combo5, &QComboBox::activated, this, [this] { addXX(); });
    // The four page buttons change pageno within the bounds of the last load and then reload.
    // addXX checks the page again, because the number of matching orders may have changed since.
    ui::on(Command5, &QPushButton::clicked, this, [this] {
        if (pageno > 1) pageno = 1;
        addXX();
    });
    ui::on(Command6, &QPushButton::clicked, this, [this] {
        if (pageno > 1) pageno = static_cast<qint16>(pageno - 1);
        addXX();
    });
    ui::on(Command7, &QPushButton::clicked, this, [this] {
        if (pageno < pagecount) pageno = static_cast<qint16>(pageno + 1);
        addXX();
    });
    ui::on(Command8, &QPushButton::clicked, this, [this] {
        if (pageno < pagecount) pageno = pagecount;
        addXX();
    });
    ui::on(Check1, &QCheckBox::clicked, this, &shop_dian::Check1_Click);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    ui::onDoubleClick(ListView1, this, [this] { ListView1_DblClick(); });
    ui::on(mycss, &QPushButton::clicked, this, &shop_dian::mycss_Click);
    ui::on(search, &QLineEdit::returnPressed, this, &shop_dian::mycss_Click);
    ui::on(Command1, &QPushButton::clicked, this, &shop_dian::Command1_Click);
    ui::on(Command4, &QPushButton::clicked, this, &shop_dian::Command4_Click);
    ui::on(Command11, &QPushButton::clicked, this, [this] { lookupStart(hhh, QStringLiteral("cpcx")); });
    ui::on(Command12, &QPushButton::clicked, this, [this] { lookupStart(Text3, QStringLiteral("kcname")); });
    ui::on(Command13, &QPushButton::clicked, this, [this] { lookupStart(Text4, QStringLiteral("thcx")); });
    // Return in the text box still fires while the button beside it is disabled, so the handler
    // tests the button to keep an unavailable window from being requested.
    ui::on(hhh, &QLineEdit::returnPressed, this, [this] { if (Command11->isEnabled()) lookupStart(hhh, QStringLiteral("cpcx")); });
    ui::on(Text3, &QLineEdit::returnPressed, this, [this] { if (Command12->isEnabled()) lookupStart(Text3, QStringLiteral("kcname")); });
    ui::on(Text4, &QLineEdit::returnPressed, this, [this] { if (Command13->isEnabled()) lookupStart(Text4, QStringLiteral("thcx")); });
    ui::on(Command10, &QPushButton::clicked, this, [this] { pageButton(QStringLiteral("/softbaohuo.asp")); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { pageButton(QStringLiteral("/ztsystem/Purchase/soft_fk1.asp")); });
    ui::on(Command3, &QPushButton::clicked, this, [this] { pageButton(QStringLiteral("/ztsystem/Purchase/soft_fk2.asp")); });
    ui::on(Command9, &QPushButton::clicked, this, &shop_dian::Command9_Click);
    ui::on(Image1, &QPushButton::clicked, this, &shop_dian::Image1_Click);
}

shop_dian::~shop_dian() = default;

// With no rows in the list itemClicked is not emitted, so a mouse release on the empty viewport is
// passed to ListView1_Click by hand, and the user gets the same notice that nothing is selected.
// The event is not consumed; it goes on to the base class.
bool shop_dian::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport() && ListView1->topLevelItemCount() == 0) {
        if (event->type() == QEvent::MouseButtonRelease) ui::guarded([this] { ListView1_Click(); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

// A configured server that cannot be opened ends the load with an error, since that part lies
// outside the guarded steps. After it, a failing tree or list leaves the rest of the window
// usable.
void shop_dian::Form_Load() {
    // an installation without a console server opens the console unconnected
    // and says so once, not at every opening
    if (core::session().PawnShopServer.trimmed().isEmpty()) {
        if (core::firstTimeThisSession(QStringLiteral("shop_dian/no-server"))) msg::info(console::kNoConsoleServer);
    } else {
        console::openConsoleConnection(netconn_shop);
    }
    pageno = 1;
    da1->setDate(QDate::currentDate());
    da2->setDate(QDate::currentDate());
    // Both period fields are set before anything is read: tree2 counts with perioddays, and
    // periodtext equal to the combo box keeps applyPeriod from seeing a change on the first addXX.
    periodtext = Combo3->currentText();
    perioddays = static_cast<qint16>(console::periodDays(periodtext));
    // from here on a failing step is skipped and the load goes on
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([] { ui::writeStatusText(QStringLiteral("销售系统")); });
    step([] { QApplication::processEvents(); });
    step([this] { tree2(); });
    step([this] { ls(); });
    // The starting query is that of position 3, which is the first item of the first group when
    // the tree has one there. The optional is dereferenced unchecked, so this position must keep a
    // filter in console::nodeQuery.
    listsql = *console::nodeQuery(3);
    step([this] { addXX(); });
}

// cancel is left as it came, so this handler does not hold back the closing.
void shop_dian::Form_Unload(bool& cancel) {
    (void)cancel;
    // OrderListOpen follows the registry (core::orderListOpen), nothing to store
    netconn_shop.Close();
}

QVariant shop_dian::donull(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("无数据");
    return v;
}

// Gives 0 for a null node or one without a stored position. Real positions start at 1.
int shop_dian::nodePosition(const QTreeWidgetItem* node) { return node ? node->data(0, kPositionRole).toInt() : 0; }

// ---- tree and counts ----

void shop_dian::tree2() {
    // Builds three levels from the Class table: the children of 392, their children as groups, and
    // the children of those as items. Positions are handed out parent first, in Classid order, and
    // console::nodeCondition relies on exactly that numbering. Adding, removing or reordering rows
    // in Class therefore shifts the filters of the nodes behind them.
    TreeView1->clear();
    const bool withCounts = Check2->isChecked();
    // The counts are fetched once before the nodes are made, so labelling an item is a lookup
    // instead of a query per item. They come from the console's connection, whereas the tree
    // itself is read over the session's ServerConn.
    counts_.clear();
    if (withCounts) counts_ = console::allCounts(netconn_shop, perioddays);
    ado::Connection& sc = core::session().ServerConn;
    const QString children = QStringLiteral("select Classid, ClassName, LinkUrl from Class where ParentID=? order by Classid");
    // Groups are numbered through the whole tree, not restarted under each top node. As groupNo
    // starts at 2, the first group is "m3" and the third is "m5", the one expanded below.
    int position = 0, topNo = 0, groupNo = 2;
    const ado::Rows tops = sc.Select(children, {392});
    for (const QVariantList& t : tops.rows) {
        QTreeWidgetItem* top = ui::addNode(TreeView1, nullptr, QStringLiteral("n0") + QString::number(++topNo), t.value(1).toString());
        top->setData(0, kPositionRole, ++position);
        top->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
        top->setExpanded(true);
        const ado::Rows groups = sc.Select(children, {t.value(0)});
        for (const QVariantList& g : groups.rows) {
            const QString key = QStringLiteral("m") + QString::number(++groupNo);
            QTreeWidgetItem* group = ui::addNode(TreeView1, top, key, g.value(1).toString());
            group->setData(0, kPositionRole, ++position);
            group->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            const ado::Rows items = sc.Select(children, {g.value(0)});
            for (const QVariantList& it : items.rows) {
                QString text = it.value(1).toString();
                // A code that allCounts did not return is shown as [0], whereas an item without a
                // code gets no brackets.
                if (withCounts) {
                    // an item whose LinkUrl holds no code shows no count
                    if (auto code = console::countCode(it.value(2).toString()))
                        text += QLatin1Char('[') + QString::number(counts_.value(*code, 0)) + QLatin1Char(']');
                }
                // Items get an empty key; a click identifies them by their position alone.
                QTreeWidgetItem* item = ui::addNode(TreeView1, group, QString(), text);
                item->setData(0, kPositionRole, ++position);
                item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            }
            group->setExpanded(key == QStringLiteral("m5"));
        }
    }
}

// Counts a single navigation link, where tree2 fetches the counts together. A link without a code
// and a code without a statement both give 0. The day condition is turned into a date range before
// it runs, so the result follows the client's current date.
qlonglong shop_dian::ccp(const QString& linkUrl) {
    auto code = console::countCode(linkUrl);
    if (!code) return 0;
    auto s = console::countStatement(*code, perioddays);
    if (!s) return 0;
    return ado::scalar(netconn_shop, console::dayRanges(ado::Bound(*s), QDate::currentDate())).toLongLong();
}

// The notice comes before the rebuild because counting holds up the window. Unticking rebuilds the
// tree without counts and without the notice.
void shop_dian::Check2_Click() {
    if (Check2->isChecked()) msg::info(QStringLiteral("数量较多，计算时间长一些，请销等。。。"));
    tree2();
}

// A node without a filter leaves listsql as it is, so clicking a heading just reloads the current
// list. The page number is kept, and addXX lowers it when the new result has fewer pages.
void shop_dian::TreeView1_NodeClick(QTreeWidgetItem* node) {
    if (auto q = console::nodeQuery(nodePosition(node))) listsql = *q;
    addXX();
}

// ---- the list ----

void shop_dian::Combo3_Click() {
    // Only perioddays is updated here. periodtext must keep the old period until addXX has called
    // applyPeriod, otherwise the move from "全部" to a number of days would go unnoticed and a query
    // without the period would not gain it.
    perioddays = static_cast<qint16>(console::periodDays(Combo3->currentText()));
    if (Check2->isChecked()) msg::info(QStringLiteral("左边导航区,数量较多，计算时间长一些，请销等。。。"));
    tree2();
    addXX();
}

void shop_dian::ls() {
    // Runs on load and after a click on a column checkbox. The full set of columns is created and
    // unwanted ones are hidden rather than removed, which keeps the column indexes fixed, so
    // text(1) remains the order id whatever is shown.
    QStringList heads;
    for (const Column& c : kColumns) heads << QString::fromUtf8(c.heading);
    ListView1->setColumnCount(static_cast<int>(heads.size()));
    ListView1->setHeaderLabels(heads);
    int col = 0;
    for (const Column& c : kColumns) {
        bool shown = false;
        // A column without a checkbox name, or whose box cannot be found, stays hidden.
        if (c.check)
            if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(c.check))) shown = box->isChecked();
        ListView1->setColumnHidden(col, !shown);
        if (shown) ui::setColumnWidthShowingHeading(ListView1, col, ui::twipsToPixels(c.width));
        ++col;
    }
    if (QTreeWidgetItem* h = ListView1->headerItem()) h->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogListView));
}

// Refills the list from listsql and returns the number of matching orders, not the number of rows
// on the page; refresh and search test it for 0. It first reads the keys in list order, then the
// rows of the current page, then the lookups for that page. The list is cleared at the start, so a
// query that fails leaves it empty.
int shop_dian::addXX() {
    ListView1->clear();
    // applyPeriod needs the period of the previous run next to the one chosen now, so periodtext
    // may be overwritten only after the call.
    console::applyPeriod(listsql, periodtext, Combo3->currentText());
    periodtext = Combo3->currentText();
    // Rendered once for this run, with date ranges in place of DATEDIFF so the
    // RegTime/fahuodate indexes serve them; the page is one statement for the
    // keys in list order (their number is the count) and one for the page's rows
    // by key.
    const console::RenderedQuery run = console::render(listsql, perioddays, QDate::currentDate());
    int total = 0;
    bool ok = false;
    int size = Combo1->currentText().trimmed().toInt(&ok);
    // An empty, non-numeric or non-positive page size falls back to 27, which also rules out a
    // division by zero in setPage.
    if (!ok || size <= 0) size = 27;
    // The enum below numbers these columns in the same order, and the row values are stored in it
    // too. A column has to be added at the same place in both.
    static const char* const names[] = {"TradeID", "TradeNO2", "TradeNick", "sndto", "alltotal", "shopid", "RegTime",
                                        "LogisticID", "postid", "TradeStatus", "TradeType", "ptype", "issd", "thh",
                                        "thhmesssage", "fahuodate", "predate", "Province", "City", "customerremark",
                                        "remark", "printexpress", "printpos"};
    enum { ID, NO2, NICK, SNDTO, TOTAL, SHOP, REG, LOG, POST, STATUS, TTYPE, PTYPE, ISSD, THH, MSG, FAHUO, PRE, PROV, CITY, CREM, REM, BATCH, POS };
    std::vector<QVariantList> rows;
    QSet<qlonglong> ids, shops, couriers;
    // Stores a row and collects its order, shop and courier keys in sets, so that each lookup
    // below asks for a key once however many rows share it. A null key counts as 0.
    auto keep = [&](QVariantList r) {
        ids.insert(r[ID].toLongLong());
        shops.insert(r[SHOP].toLongLong());
        couriers.insert(r[LOG].toLongLong());
        rows.push_back(std::move(r));
    };
    // Rounds the page count up: 81 orders at 80 per page give (81 + 79) / 80 = 2. The count is
    // capped at 32767, the largest value pagecount can hold. It runs when at least one key was
    // found, so there is at least one page to clamp pageno to.
    auto setPage = [&](int count) {
        total = count;
        if (pageno == 0) pageno = 1;
        pagecount = static_cast<qint16>(qMin((count + size - 1) / size, 32767));
        if (pageno > pagecount) pageno = pagecount;
    };
    // The typed values stay bound to the statement while text is added before and behind it.
    const ado::Bound keys = QStringLiteral("select TradeID") + run.from;
    ado::Rows keyRows;
    if (!run.ranged) {
        // Without a date range no index serves the condition, and walking the
        // RegTime index in list order reads every row at random: the keys are
        // read in table order first, and a few of them put in list order by key.
        keyRows = ado::select(netconn_shop, keys);
        // Up to 2000 keys are sent back as a list for the server to sort. Beyond that the list
        // would grow too long, and the complete query is run again with its order instead.
        if (!keyRows.rows.empty() && keyRows.rows.size() <= 2000) {
            QStringList found;
            for (const QVariantList& r : keyRows.rows) found << QString::number(r.value(0).toLongLong());
            keyRows = netconn_shop.Select(QStringLiteral("select TradeID from G_Trade_TradeList where TradeID in (") + *sql::idList(found) +
                                          QLatin1Char(')') + run.order);
        } else if (!keyRows.rows.empty()) {
            keyRows = ado::select(netconn_shop, keys + run.order);
        }
    } else {
        keyRows = ado::select(netconn_shop, keys + run.order);
    }
    if (!keyRows.rows.empty()) {
        // The number of keys read is the total, so no separate count statement is needed.
        setPage(static_cast<int>(keyRows.rows.size()));
        // Page 3 at 80 per page starts at index 160 and ends at 239, or earlier when the keys run
        // out. The index is worked out in size_t to match the size of the key list.
        const size_t first = static_cast<size_t>(pageno - 1) * static_cast<size_t>(size);
        QStringList page;
        for (size_t i = first; i < keyRows.rows.size() && i < first + static_cast<size_t>(size); ++i)
            page << QString::number(keyRows.rows[i].value(0).toLongLong());
        // This statement has no order by; the sequence comes from walking the page keys below.
        const ado::Rows pageRows =
            netconn_shop.Select(QStringLiteral("select * from G_Trade_TradeList where TradeID in (") + *sql::idList(page) + QLatin1Char(')'));
        // Finds each named column's place in the result. A name the table does not return gives a
        // negative index, and its value becomes an invalid QVariant, which is shown as missing
        // data instead of stopping the load.
        std::vector<int> col;
        for (const char* n : names) col.push_back(pageRows.column(QString::fromLatin1(n)));
        // The hash holds pointers into pageRows, which stays unchanged until this block ends. They
        // must not be kept beyond it, which is why the values are copied into v.
        QHash<qlonglong, const QVariantList*> byKey;
        for (const QVariantList& r : pageRows.rows) byKey.insert(r.value(col[ID]).toLongLong(), &r);
        // list order; an order deleted since the keys were read is left out
        for (const QString& k : page)
            if (const QVariantList* r = byKey.value(k.toLongLong())) {
                QVariantList v;
                for (int c : col) v << (c < 0 ? QVariant() : r->value(c));
                keep(std::move(v));
            }
    }
    if (!rows.empty()) {
        // the lookups of a page are read once, not per row
        auto inList = [](const QSet<qlonglong>& s) {
            QStringList l;
            for (qlonglong v : s) l << QString::number(v);
            // SQL does not accept an empty IN list; the closing 0 keeps the list valid whatever
            // the set holds.
            l << QStringLiteral("0");
            return l.join(QLatin1Char(','));
        };
        // The three maps are keyed by order, shop and courier id. An order without goods lines has
        // no group in the sum and is shown with "0"; a missing shop shows "无数据". If a shop or
        // courier id occurs twice, the first name read is kept.
        QHash<qlonglong, QString> counts, shopNames, courierNames;
        for (const QVariantList& r :
             netconn_shop.Select(QStringLiteral("select TradeID, sum(SellCount) from G_Trade_GoodsList where TradeID in (") + inList(ids) +
                                 QStringLiteral(") group by TradeID"))
                 .rows)
            counts.insert(r.value(0).toLongLong(), numberText(r.value(1)));
        for (const QVariantList& r :
             netconn_shop.Select(QStringLiteral("select shopid, shopname from G_Cfg_ShopList where shopid in (") + inList(shops) + QLatin1Char(')')).rows)
            if (!shopNames.contains(r.value(0).toLongLong())) shopNames.insert(r.value(0).toLongLong(), r.value(1).toString().trimmed());
        for (const QVariantList& r :
             netconn_shop.Select(QStringLiteral("select LogisticID, Name from G_Cfg_LogisticList where LogisticID in (") + inList(couriers) +
                                 QLatin1Char(')'))
                 .rows)
            if (!courierNames.contains(r.value(0).toLongLong())) courierNames.insert(r.value(0).toLongLong(), r.value(1).toString());
        // The order last opened by a double click. If it is on the page being built, its row
        // becomes the current one again, so the user keeps their place after a reload.
        const QString opened = core::session().OrderTradeId;
        const QIcon rowIcon = style()->standardIcon(QStyle::SP_FileIcon);
        QList<QTreeWidgetItem*> items;
        QTreeWidgetItem* current = nullptr;
        for (const QVariantList& r : rows) {
            console::OrderRow o;
            o.TradeStatus = r[STATUS];
            o.ptype = r[PTYPE];
            o.issd = r[ISSD];
            o.thh = r[THH];
            o.thhmesssage = r[MSG];
            o.TradeType = r[TTYPE];
            o.fahuodate = r[FAHUO];
            o.RegTime = r[REG];
            o.predate = r[PRE];
            o.remark = r[REM];
            o.customerremark = r[CREM];
            const qlonglong id = r[ID].toLongLong();
            const qlonglong log = r[LOG].toLongLong();
            QString total2;
            // An amount that cannot be read from the database value leaves the cell empty rather
            // than showing 0.
            if (auto a = core::Amount::fromDb(r[TOTAL])) total2 = a->toPlain();
            // The cells follow the order of kColumns. The courier cell joins label and waybill
            // with a colon: an order with neither shows "未打单发货:", ending in the bare colon.
            QStringList cols{
                r[NO2].toString(),
                QString::number(id),
                r[NICK].toString(),
                r[SNDTO].toString(),
                total2,
                counts.value(id, QStringLiteral("0")),
                shopNames.value(r[SHOP].toLongLong(), QStringLiteral("无数据")),
                console::shortDate(r[REG]),
                (r[LOG].isNull() || !courierNames.contains(log) ? QStringLiteral("未打单发货") : courierNames.value(log)) + QLatin1Char(':') +
                    r[POST].toString(),
                console::typeText(o),
                console::shippingText(o),
                console::shippingTime(o),
                console::repeatText(r[PRE]),
                r[PROV].toString(),
                r[CITY].toString(),
                console::remarkMark(o),
                console::cashbackMark(o),
                numberText(r[BATCH]),
                numberText(r[POS]),
            };
            auto* item = new QTreeWidgetItem(cols);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The checkbox is drawn once the item has a check state; the flag alone does not show
            // one.
            item->setCheckState(0, Qt::Unchecked);
            item->setIcon(0, rowIcon);
            if (!opened.isEmpty() && QString::number(id) == opened) current = item;
            items << item;
        }
        // added at once: one layout pass for the page, not one per row
        ListView1->addTopLevelItems(items);
        // An item can become current only after it belongs to the list. Setting it this way emits
        // no itemClicked, so id_key and Text1 stay as they were.
        if (current) ListView1->setCurrentItem(current);
    }
    // footer
    const core::Session& s = core::session();
    // The BOSS role sees page, page count and page size; other roles get the plain total.
    if (s.UserRole == QStringLiteral("BOSS"))
        Frame8->setTitle(QStringLiteral("查询结果：共") + QString::number(total) + QStringLiteral(" 条记录 页次:") + QString::number(pageno) +
                         QStringLiteral(",共 ") + QString::number(pagecount) + QStringLiteral("页  每页") + Combo1->currentText() +
                         QStringLiteral("条记录"));
    else
        Frame8->setTitle(QStringLiteral("查询结果：") + QString::number(total) + QStringLiteral(" 条记录 ！"));
    // setChecked does not emit clicked, so the handler is called directly to bring the rows in
    // line with the cleared box. A reload therefore ends with nothing ticked.
    Check1->setChecked(false);
    Check1_Click();
    return total;
}

// Ticks or unticks the rows now in the list, which are those of the current page; orders on other
// pages are not affected.
void shop_dian::Check1_Click() {
    const Qt::CheckState st = Check1->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) ListView1->topLevelItem(i)->setCheckState(0, st);
}

// Reached from a click on a row and, through eventFilter, from a click on the empty list.
void shop_dian::ListView1_Click() {
    QTreeWidgetItem* row = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !row) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // id_key is what Command4_Click takes as the main order of a merge, so the last row clicked
    // decides where the others go. The order number is read from the database, not from the list,
    // and may be newer than the cell.
    id_key->setText(row->text(1));
    Text1->setText(netconn_shop.Scalar(QStringLiteral("select TradeNO2 from G_Trade_TradeList where TradeID=?"), {row->text(1).toLongLong()})
                       .toString());
}

void shop_dian::ListView1_DblClick() {
    QTreeWidgetItem* row = ListView1->currentItem();
    if (ListView1->topLevelItemCount() == 0 || !row) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    // Stored before the window is opened and left in the session afterwards, where addXX uses it
    // to find this row again.
    core::session().OrderTradeId = row->text(1);
    openWindow(QStringLiteral("showxy"));
}

// Returns the ids from the hidden column 1 in list order. Batch operations, merging and the page
// buttons all start from this list, so they reach the current page alone.
QStringList shop_dian::tickedKeys() const {
    QStringList keys;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) keys << ListView1->topLevelItem(i)->text(1);
    return keys;
}

// ---- search ----

void shop_dian::mycss_Click() {
    // Turns the search controls into a query, keeps it in listsql and shows it. Empty text is
    // accepted for "[订单总数统计]" only.
    const QString kind = searchlb->currentText().trimmed();
    if (search->text().trimmed().isEmpty() && kind != QStringLiteral("[订单总数统计]")) {
        msg::warn(QStringLiteral("信息不能为空"), QString());
        return;
    }
    // The cleaned text is put back into the box, so what the user sees is what was searched for.
    const QString text = console::cleanSearchText(search->text());
    search->setText(text);
    console::Search s;
    s.kind = kind;
    s.text = text;
    s.region = Text2->text().trimmed();
    s.dateRange = Check19->isChecked();
    s.from = da1->date();
    s.to = da2->date();
    s.today = QDate::currentDate();
    s.days = perioddays;
    // The same value as the default courierKey of searchStatement; it stays when no courier name
    // contains the text.
    int courier = -11001;
    if (kind == QStringLiteral("按发货快递查询")) {
        // One condition serves both statements, with the typed text bound in it. The count comes
        // first, so the key is read only when there is a match.
        const ado::Bound where = QStringLiteral(" from G_Cfg_LogisticList where Name like ") + sql::contains(text);
        if (ado::scalar(netconn_shop, QStringLiteral("select count(*)") + where).toInt() > 0)
            courier = ado::scalar(netconn_shop, QStringLiteral("select top 1 LogisticID") + where).toInt();
    }
    const console::SearchStatement st = console::searchStatement(s, courier);
    // The list is cleared, but listsql keeps the previous query, so the next refresh brings the
    // former result back. The message reaches the user as an error, which also skips the reload.
    if (st.kind == console::SearchStatement::NotANumber) {
        ListView1->clear();
        throw ado::Error(QStringLiteral("“%1”不是数字，无法按%2查询。").arg(text, kind));
    }
    // For Keep the previous query stays in place and is simply run again.
    if (st.kind == console::SearchStatement::New) listsql = st.query;
    if (addXX() == 0) msg::info(QStringLiteral("没有信息！！！"));
}

// ---- batch operations ----

void shop_dian::gd(const QVariant& tradeId, const QString& note) { orders::gd(netconn_shop, tradeId, note); }

// Applies the chosen operation to the ticked orders. The checks that need no database come first,
// then one transaction writes the update, the marketplace reset where asked for and the log entry
// of each order. Orders deleted since the list was loaded are not an error; they are named in the
// closing message.
void shop_dian::Command1_Click() {
    const QString op = Combo2->currentText();
    if (op == kChooseOp) {
        msg::info(QStringLiteral("请选择操作类型！！！  "));
        return;
    }
    const QStringList keys = tickedKeys();
    if (keys.isEmpty()) {
        msg::info(kNothingTicked);
        return;
    }
    const auto ids = sql::idList(keys);
    if (!ids) {
        msg::info(kNothingTicked);
        return;
    }
    // Taken once, so the remarks and notes of the batch carry the same time.
    const QString now = core::nowStamp();
    QSet<QString> handled;
    {
        // one transaction: every order of the batch changes, or none
        ado::Transaction tx(netconn_shop);
        const ado::Rows orders = netconn_shop.Select(
            QStringLiteral("select TradeID, LogisticID, postid, issd, remark, customerremark from G_Trade_TradeList where TradeID in (") + *ids +
            QStringLiteral(",0)"));
        for (const QVariantList& r : orders.rows) {
            console::OpOrder o;
            // A null courier id skips the lookup. An id without an entry in the courier table ends
            // with the same label, "未打单发货", as an order that has no courier.
            const QVariant courier = r.value(1).isNull()
                                         ? QVariant()
                                         : netconn_shop.Scalar(QStringLiteral("select Name from G_Cfg_LogisticList where LogisticID=?"), {r.value(1)});
            o.courier = courier.isValid() && !courier.isNull() ? courier.toString() : QStringLiteral("未打单发货");
            // Null fields become empty strings here, which is how OpOrder expresses a missing
            // waybill or status.
            o.waybill = r.value(2).toString();
            o.oldStatus = r.value(3).toString();
            o.remark = r.value(4).toString();
            o.customerremark = r.value(5).toString();
            console::OpUpdate u = console::operationUpdate(op, o, now);
            // The order key has to be appended last, because its mark is the last one in the
            // statement operationUpdate returns.
            QVariantList params = u.params;
            params << r.value(0);
            netconn_shop.Execute(u.sql, params);
            if (u.marketReset)
                netconn_shop.Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0 where TradeID=?"), {r.value(0)});
            // Written on the same connection inside the transaction, so an order cannot change
            // without its log entry, nor the other way round.
            gd(r.value(0), console::operationNote(op, o, now));
            // The key is stored as a plainly formatted number, and the ticked keys are converted
            // the same way below; differing blanks or leading zeros would otherwise make a handled
            // order look missing.
            handled.insert(QString::number(r.value(0).toLongLong()));
        }
        tx.commit();
    }
    QStringList missing;
    for (const QString& k : keys)
        if (!handled.contains(QString::number(k.trimmed().toLongLong()))) missing << k;
    // Reloading before the message lets the user see the new state behind it, and it clears the
    // ticks, so the same batch is not repeated by a second click.
    addXX();
    if (handled.isEmpty()) {
        msg::info(QStringLiteral("所选订单已不存在，未作任何操作：") + missing.join(QLatin1Char(',')));
        return;
    }
    QString text = op + QStringLiteral(" 操作成功！");
    if (!missing.isEmpty()) text += QStringLiteral("\n以下订单已不存在，未作处理：") + missing.join(QLatin1Char(','));
    msg::info(text);
}

// ---- merge ----

void shop_dian::Command4_Click() {
    // Merges the ticked orders into the one whose id is in id_key. The goods and marketplace rows
    // move to that order, its number gains the numbers of the others, and the others are deleted
    // or voided.
    const QStringList keys = tickedKeys();
    if (keys.isEmpty()) {
        msg::info(kNothingTicked);
        return;
    }
    const QString main = id_key->text().trimmed();
    bool mainTicked = false;
    // The main order must itself be among the ticked ones. An empty id_key fails here too.
    for (const QString& k : keys) mainTicked = mainTicked || (!main.isEmpty() && k.trimmed() == main);
    if (!mainTicked) {
        msg::info(QStringLiteral("主订单号不对：请在需要合并的产品中指定主订单号！！！  "));
        return;
    }
    const auto ids = sql::idList(keys);
    if (!ids) {
        msg::info(kNothingTicked);
        return;
    }
    const QString now = core::nowStamp();
    {
        // a refusal half-way leaves nothing merged
        ado::Transaction tx(netconn_shop);
        const ado::Rows orders = netconn_shop.Select(
            QStringLiteral("select TradeID, TradeStatus, issd, TradeNO2 from G_Trade_TradeList where TradeID in (") + *ids + QStringLiteral(",0)"));
        const qlonglong mainKey = main.toLongLong();
        // Each row is checked just before it is changed, so a refusal may come after others were
        // already updated; returning without commit is what undoes those. With main number A1 and
        // others B2 and C3, the main order ends as "A1,B2,C3", in the order the rows were read.
        for (const QVariantList& r : orders.rows) {
            // An order already packed or shipped, or whose status mentions 废, 退 or 换, stops the
            // whole merge, and this includes the main order. A null status passes.
            const QVariant issdV = r.value(2);
            const QString issd = issdV.toString();
            if (!issdV.isNull() && (issd == QStringLiteral("已包装等快递取件") || issd == QStringLiteral("发货完成") || issd.contains(QStringLiteral("废")) ||
                                    issd.contains(QStringLiteral("退")) || issd.contains(QStringLiteral("换")))) {
                msg::info(QStringLiteral("操作失败！！--") + issd + QStringLiteral("-无法完成合并操作!!!"));
                return;
            }
            // The main order must have a number as well as exist: in SQL, appending text to a null
            // TradeNO2 would give null and lose the merged numbers.
            if (netconn_shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=? and TradeNO2 is not null"), {mainKey}).toInt() == 0) {
                msg::info(QStringLiteral("操作失败！！主订单号不存在!!!-无法完成合并操作!!!"));
                return;
            }
            // The key as the database returns it, bound below as the new owner of the goods and
            // marketplace rows.
            const QVariant m = netconn_shop.Scalar(QStringLiteral("select TradeID from G_Trade_TradeList where TradeID=?"), {mainKey});
            const qlonglong id = r.value(0).toLongLong();
            const bool isMain = id == m.toLongLong();
            if (isMain) {
                // isnull turns a missing remark into empty text; without it the sum with null
                // would be null and the merge note would be lost.
                netconn_shop.Execute(QStringLiteral("update G_Trade_TradeList set thh='合并', ptype='批量合并订单', remark=isnull(remark,'')+convert(nvarchar(max), ?) where TradeID=?"),
                                     {QString(QStringLiteral("\r\n| 批量操作：合并订单   操作时间：") + now), id});
            } else if (r.value(1).toInt() == 2) {
                // An order with TradeStatus 2 is removed outright, while others stay as voided
                // records with status 0. In both cases its number is still appended to the main
                // order from the row read earlier.
                netconn_shop.Execute(QStringLiteral("delete from G_Trade_TradeList where TradeID=?"), {id});
            } else {
                netconn_shop.Execute(QStringLiteral("update G_Trade_TradeList set TradeStatus=0, ptype='批量合并订单并作废订单', issd='订单已作废', "
                                                    "remark=isnull(remark,'')+convert(nvarchar(max), ?) where TradeID=?"),
                                     {QString(QStringLiteral("\r\n订单已作废| 批量操作：合并订单   操作时间：") + now), id});
            }
            // For the main order these two statements set TradeID to the value it already has, so
            // for it the real effect is the reset of curStatus and SynStatus.
            netconn_shop.Execute(QStringLiteral("update G_API_TradeList set curStatus=4, SynStatus=0, TradeID=? where TradeID=?"), {m, id});
            netconn_shop.Execute(QStringLiteral("update G_Trade_GoodsList set TradeID=? where TradeID=?"), {m, id});
            // the main order's own number is already in it
            if (!isMain)
                netconn_shop.Execute(QStringLiteral("update G_Trade_TradeList set TradeNO2=TradeNO2+convert(nvarchar(max), ?) where TradeID=?"),
                                     {QString(QStringLiteral(",") + r.value(3).toString()), m});
        }
        tx.commit();
    }
    addXX();
    msg::info(QStringLiteral("合并成功！"));
}

// ---- toolbar, menus, lookups, pages ----

void shop_dian::openWindow(const QString& name) {
    // A name without an available opener does nothing and gives no message, which is why the
    // buttons for such windows are disabled in the constructor.
    if (auto open = ui::windowOpener(name)) open();
}

void shop_dian::openPage(const QString& pathAndQuery) {
    const core::Session& s = core::session();
    // Without a usable site address the request ends here without a message, and BrowserUrl keeps
    // its former value.
    const auto base = browser::siteBase(core::accountSetSite());
    if (!base) return;
    // The path has to end in "userid=": for user 7, "/ztsystem/ck.asp?cp=1&userid=" becomes
    // "…userid=7&zhangtao=…&bumen=…". The address is stored in the session before the toolie
    // window is opened.
    core::session().BrowserUrl = *base + pathAndQuery + core::queryValue(s.CurrentUserId) + QStringLiteral("&zhangtao=") +
                                 core::queryValue(s.CurrentAccountSet) + QStringLiteral("&bumen=") + core::queryValue(s.UserDept);
    openWindow(QStringLiteral("toolie"));
}

// The cases match the numbers wired in the constructor. Refresh runs the kept query again on the
// current page; the others open a window.
void shop_dian::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 2:
        if (addXX() == 0) msg::info(QStringLiteral("没有信息！！！"));
        break;
    case 6: openWindow(QStringLiteral("otheragj")); break;
    case 8: openWindow(QStringLiteral("cg_wg8q")); break;
    case 10: openWindow(QStringLiteral("thcx")); break;
    case 14: openWindow(QStringLiteral("cpcx")); break;
    default: break;
    }
}

void shop_dian::Toolbar1_ButtonMenuClick(const QString& key) {
    for (const MenuRow& r : menuRows()) {
        if (QString::fromUtf8(r.key) != key) continue;
        // The department is tested on the click, not when the menu is built, so entries are
        // visible to departments that may not use them. An empty list means no test.
        if (!r.depts.isEmpty() && !r.depts.contains(core::session().UserDept)) return;   // refused silently
        if (r.window) {
            openWindow(QString::fromLatin1(r.window));
        } else if (key == QStringLiteral("发货统计")) {
            // This address carries the user's shop list and a preset status text. "userid=" has to
            // stay at its end, because openPage continues from there.
            const core::Session& s = core::session();
            openPage(QStringLiteral("/ztsystem/sells1.asp?usershopqx=") + core::queryValue(s.UserShopList + QLatin1Char(' ')) +
                     QStringLiteral("&k=") + core::queryValue(QStringLiteral("前天及之前未发")) + QStringLiteral("&cp=1&userid="));
        } else {
            openPage(QString::fromUtf8(r.page));
        }
        // Keys are unique, so the search ends with the first match; an unknown key falls out of
        // the loop without effect.
        return;
    }
}

// Blank text is refused before anything is changed. The origin mark is placed in the session
// first, so it is already there when the window opens.
void shop_dian::lookupStart(QLineEdit* box, const QString& window) {
    if (box->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("查询内容不能为！"));
        return;
    }
    core::session().StartedFromList = kFromConsole;
    openWindow(window);
}

// Opens a page for the ticked orders in the external browser, unlike openPage, which uses the
// program's own toolie window.
void shop_dian::pageButton(const QString& path) {
    const QStringList keys = tickedKeys();
    if (keys.isEmpty()) {
        msg::info(kNothingTicked);
        return;
    }
    // The ids go into one comma-separated value without quotes or blanks, and idList has to accept
    // it before it becomes part of the address.
    QString joined = keys.join(QLatin1Char(','));
    joined.remove(QLatin1Char('\''));
    joined.remove(QLatin1Char(' '));
    const auto ids = sql::idList(joined);
    if (!ids) {
        msg::info(kNothingTicked);
        return;
    }
    const core::Session& s = core::session();
    const auto base = browser::siteBase(core::accountSetSite());
    if (!base) return;
    // The user's texts pass through queryValue; the id list is appended as idList returned it. The
    // order ids come last, as the delid parameter.
    browser::openExternal(*base + path + QStringLiteral("?fktype=") + core::queryValue(QStringLiteral("生成网页")) +
                          QStringLiteral("&zhangtao=") + core::queryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") +
                          core::queryValue(s.CurrentProject) + QStringLiteral("&isadd=1&delid=") + *ids,
                          core::accountSetSite());
}

void shop_dian::Command9_Click() { openWindow(QStringLiteral("cgother")); }

// navHidden is 1 while the navigation pane is hidden, and another value counts as shown. The arrow
// points the way the pane will move on the next click, so visibility, arrow and flag have to
// change together.
void shop_dian::Image1_Click() {
    if (navHidden != 1) {
        Frame11->setVisible(false);
        ui::setPaneToggle(Image1, Qt::RightArrow);
        navHidden = 1;
    } else {
        Frame11->setVisible(true);
        ui::setPaneToggle(Image1, Qt::LeftArrow);
        navHidden = 0;
    }
}

UI_REGISTER_FORM(shop_dian);
