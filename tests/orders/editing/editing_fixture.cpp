// The windows the editing windows call back by name, as stand-ins that record
// each call.
#include "editing_fixture.h"
#include "core/ui/controls.h"

#include <QLabel>

namespace editing_test {

QStringList& calls() {
    static QStringList c;
    return c;
}
// A reference, so a test can assign the next result; 0 brings up the message about an empty list.
int& listedByRecordBrowser() {
    static int n = 3;
    return n;
}

namespace {

// The methods are Q_INVOKABLE because a call by name goes through the meta-object, which doesn't
// know ordinary member functions.
class OrderWindowStandIn : public ui::FormBase {
    Q_OBJECT
public:
    OrderWindowStandIn() { id_key = ui::label(this, "id_key"); }
    Q_INVOKABLE void din() { calls() << QStringLiteral("showxy.din"); }
    Q_INVOKABLE int addXX() {
        calls() << QStringLiteral("showxy.addXX");
        return 0;
    }
    QLabel* id_key;
};

class RecordBrowserStandIn : public ui::FormBase {
    Q_OBJECT
public:
    Q_INVOKABLE int addXX(const QVariant& key) {
        // The key is logged as text, so addXX with key 1 reads "cg_wg.addXX(1)".
        calls() << QStringLiteral("cg_wg.addXX(") + key.toString() + QLatin1Char(')');
        return listedByRecordBrowser();
    }
};

class MessengerStandIn : public ui::FormBase {
    Q_OBJECT
public:
    Q_INVOKABLE void Command2_Click() { calls() << QStringLiteral("mybrivelle.Command2_Click"); }
};

} // namespace

void registerStandIns() {
    ui::registerFormClass(QStringLiteral("showxy"), ui::formAccess<OrderWindowStandIn>());
    ui::registerFormClass(QStringLiteral("cg_wg"), ui::formAccess<RecordBrowserStandIn>());
    ui::registerFormClass(QStringLiteral("mybrivelle"), ui::formAccess<MessengerStandIn>());
}
void loadStandIns() {
    ui::form<OrderWindowStandIn>();
    ui::form<RecordBrowserStandIn>();
    ui::form<MessengerStandIn>();
}
void loadOrderWindow() { ui::form<OrderWindowStandIn>(); }
void unloadOrderWindow() { ui::form<OrderWindowStandIn>().Unload(); }
bool orderWindowLoaded() { return ui::formLoaded<OrderWindowStandIn>(); }

} // namespace editing_test

#include "editing_fixture.moc"
