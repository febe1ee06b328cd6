// Store orders, products and template rows for the waybill tests.
#pragma once
#include "core/session.h"
#include "support/suite_test.h"
#include "waybills/waybill.h"

#include <QStringList>

class WaybillTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentAccountSet = QStringLiteral("A");
        core::session().CurrentProject = QStringLiteral("P");
        // own stock, not own stock, own stock but deleted (counts as gone)
        exec("server", "insert into bproduc (ProdId, tejia, delf) values ('P1', '1', 0), ('P2', '0', 0), ('P4', '1', 1)");
    }
    // A store order head.
    void order(const QString& key, const QString& number, const QString& customer, const QString& addtime = "2026-01-01 10:00:00") {
        exec("server", QStringLiteral("insert into xinyu (id_key, ischild, delf, del, zhangtao, xiangmu, taobaodanhao, kehurealname, pcontent, "
                                      "pname, worktype, addtime) values ('%1', 0, 0, 0, 'A', 'P', '%2', '%3', '地址一\r\n地址二', '买家号', "
                                      "'今天要发货的客户', '%4')")
                           .arg(key, number, customer, addtime));
    }
    // A line of an order; `extra` sets further columns as "col=value, ...".
    void line(const QString& number, const QString& email, const QString& txt1, const QString& prodsx, const QString& jss,
              const QString& more = QString()) {
        exec("server", QStringLiteral("insert into xinyu (ischild, delf, del, zhangtao, xiangmu, atype2, taobaodanhao, email, txt1, prodsx, jss) "
                                      "values (1, 0, 0, 'A', 'P', '下单完成,待发货', '%1', '%2', %3, %4, %5)")
                           .arg(number, email, txt1, prodsx, jss));
        if (!more.isEmpty()) exec("server", QStringLiteral("update xinyu set %1 where rowid=(select max(rowid) from xinyu)").arg(more));
    }
    // A template row whose every field holds `text(name)` at its design place;
    // the frame at (left 300, top 600).
    void templateRow(const waybills::Design& d, const std::function<QString(const QString&)>& text) {
        QStringList cols{"id", "mbname", "[mb-1]", "[mb-2]"};
        QStringList vals{QString::number(d.templateId), "'t'", "'600'", "'300'"};
        for (const waybills::FieldDesign& f : d.fields) {
            cols << f.name << "[" + f.name + "-1]" << "[" + f.name + "-2]";
            vals << sql(text(f.name)) << sql(QString::number(f.top)) << sql(QString::number(f.left));
            if (f.name != "pinpai") cols << "[" + f.name + "-3]", vals << "'10'";   // the brand has no stored size
        }
        exec("cloud", "insert into moban (" + cols.join(',') + ") values (" + vals.join(',') + ")");
    }
    static QString sql(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }
    QString cell(const QString& column, int id) {
        return value("cloud", QStringLiteral("select [%1] from moban where id=%2").arg(column).arg(id)).toString();
    }
};

// The window of that name, loaded as an opening loads it.
inline waybills::WaybillForm& openWaybill(const QString& name) {
    ui::windowOpener(name)();
    for (ui::FormBase* f : ui::loadedForms())
        if (f->objectName() == name) return *static_cast<waybills::WaybillForm*>(f);
    throw std::logic_error("waybill window did not open");
}
