/*
 * Sends the records ticked in another window to web pages opened in the external browser. Each
 * button passes openPage a path and a flag for the site; pageAddress collects the ticked ids,
 * builds the address from them and the session, and returns nothing when there is no tick or no
 * usable site. Nothing is stored between clicks, so the ticks are read anew each time.
 */
#include "orders/console/cgother.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/browser/browser.h"

#include <QTreeWidget>
#include <QVBoxLayout>

cgother::cgother() {
    setWindowTitle(QStringLiteral("其他操作"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("统计地址区域："));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("按省份进行个数统计个数"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("按城市进行个数统计个数"));
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("其他 "));
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("导出账单"));
    dfdj = ui::button(Frame2, "dfdj", QStringLiteral("导出手机号"));
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Command1);
    f1->addWidget(Command2);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(Command3);
    f2->addWidget(dfdj);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addStretch(1);
    resize(320, 240);
    // The flag and the path belong together: true takes the page from core::serverSite(), false
    // from core::accountSetSite().
    ui::on(Command1, &QPushButton::clicked, this, [this] { openPage(true, QStringLiteral("/admin/Purchase/soft_fk6.asp")); });
    ui::on(Command2, &QPushButton::clicked, this, [this] { openPage(true, QStringLiteral("/admin/Purchase/soft_fk7.asp")); });
    ui::on(Command3, &QPushButton::clicked, this, [this] { openPage(false, QStringLiteral("/ztsystem/Purchase/soft_fk68.asp")); });
    ui::on(dfdj, &QPushButton::clicked, this, [this] { openPage(false, QStringLiteral("/ztsystem/Purchase/soft_fk8.asp")); });
}

std::optional<QString> cgother::pageAddress(bool serverBase, const QString& path) {
    // the record list window is read by name; when it is not open nothing is ticked
    QStringList ids;
    // Both names are looked up at run time, so renaming the window or its list compiles but makes
    // every button end in the message below.
    if (auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cg_wg"), QStringLiteral("ListView1"))))
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked) ids << list->topLevelItem(i)->text(1);
    if (ids.isEmpty()) {
        msg::info(QStringLiteral("您什么也没有选择或者产品不存在！！！  "));
        return std::nullopt;
    }
    QString joined = ids.join(QLatin1Char(','));
    // Quotes and spaces go before the encoding, which could otherwise hide them: "'12'" and " 15"
    // end up as 12,15.
    joined.remove(QLatin1Char('\''));
    joined.remove(QLatin1Char(' '));
    const core::Session& s = core::session();
    // the main server's pages answer on 8086 off the net server, unless its address names a port
    const auto base = serverBase ? browser::siteBase(core::serverSite(), s.IsNetServer == 0 ? 8086 : 0) : browser::siteBase(core::accountSetSite());
    if (!base) return std::nullopt;
    // The path brings its own leading slash. The values are encoded one by one, so an & in an
    // account set's name cannot start a new parameter.
    return *base + path + QStringLiteral("?fktype=") + core::queryValue(QStringLiteral("生成网页")) + QStringLiteral("&zhangtao=") +
           core::queryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") + core::queryValue(s.CurrentProject) +
           QStringLiteral("&isadd=1&delid=") + core::queryValue(joined);
}

void cgother::openPage(bool serverBase, const QString& path) {
    // The site given here has to be the one pageAddress built the base from, so both follow the
    // same flag.
    if (const auto address = pageAddress(serverBase, path)) browser::openExternal(*address, serverBase ? core::serverSite() : core::accountSetSite());
}

UI_REGISTER_MODAL_FORM(cgother);
