// The order console: a navigation tree of fixed order filters, the paged order
// list with its decoded columns, the search, the batch status operations, the
// merge, and the department commands that lead to the next step of the order
// flow. It works on a connection of its own to the shop database.
#pragma once
#include "core/ui/form.h"
#include "orders/console/console_layout.h"
#include "orders/console/console_sql.h"
#include "platform/ado/ado.h"

#include <QToolButton>
#include <QTreeWidget>
#include <optional>

class QMenu;

namespace console {
inline const QString kNoConsoleServer = QStringLiteral("没有设置典当shop服务器（服务器设置“典当系统ip”），销售系统未连接。");

// The console server as PawnShopServer names it: a host, "host,port",
// "host:port", "host\\instance" or an address such as "http://host:port".
struct ServerAddress {
    QString host;
    int port = -1;   // -1: none named
    QString instance;
};
std::optional<ServerAddress> parseServer(const QString& value);
// Whether the comma-separated list (shop_console/hosts) admits the server: an
// entry names its host, and its port too when the entry gives one ("host:port").
bool serverAllowed(const ServerAddress& server, const QString& hosts);
// The console's connection string: server PawnShopServer, database, login and
// password from the installation settings (shop_console/...). A server that the
// setting shop_console/hosts does not list is refused before anything is sent.
QString consoleConnStr();
void openConsoleConnection(ado::Connection& conn);
}

class shop_dian : public ui::FormBase, public console::ConsoleLayout {
    Q_OBJECT
public:
    shop_dian();
    ~shop_dian() override;

    // toolbar: the layout's tool buttons, and the menus of three of them
    QToolButton *tbRefresh, *tbAll, *tbDelete, *tbAnswers, *tbReturns, *tbStats, *tbProducts;
    QMenu *menuAll, *menuAnswers, *menuStats;
    QList<QCheckBox*> columnChecks;   // Check3 .. Check18, Check20, Check21

    // window state
    ado::Connection netconn_shop;
    console::ListQuery listsql;
    qint16 pageno = 1;
    qint16 pagecount = 0;
    qint16 perioddays = 90;
    QString periodtext;
    qint16 navHidden = 0;

    Q_INVOKABLE void tree2();
    Q_INVOKABLE int addXX();
    Q_INVOKABLE void ls();
    Q_INVOKABLE qlonglong ccp(const QString& linkUrl);
    Q_INVOKABLE void gd(const QVariant& tradeId, const QString& note);
    static QVariant donull(const QVariant& v);

    // handlers
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Check2_Click();
    void Combo3_Click();
    void ListView1_Click();
    void ListView1_DblClick();
    void Check1_Click();
    void mycss_Click();
    void Command1_Click();
    void Command4_Click();
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void lookupStart(QLineEdit* box, const QString& window);
    void pageButton(const QString& path);
    void Command9_Click();
    void Image1_Click();

    // keys of the ticked rows in list order
    QStringList tickedKeys() const;
    // node position (1-based, order of adding)
    static int nodePosition(const QTreeWidgetItem* node);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // a click into a list without rows reaches no row handler: it is told here
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<int, qlonglong> counts_;   // the counts of one tree rebuild
    bool countsReady_ = false;
    void openWindow(const QString& name);
    void openPage(const QString& pathAndQuery);
};
