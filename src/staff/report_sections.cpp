/*
 * Ties six text boxes to six columns of a Performance row. One table drives both the building of
 * the tabs and the filling of the boxes, while save names its columns in its own statement, so a
 * changed column must be changed in the table, in load's select and in save. build has to run
 * first, as the other methods use the widgets it creates. The id_key label carries the key from
 * load to save.
 */
#include "staff/report_sections.h"

#include "core/helpers.h"
#include "core/ui/controls.h"
#include "core/ui/textlines.h"
#include "platform/ado/ado.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace staff {

namespace {
// box is a pointer to member, so one constant table serves any ReportSections object through
// this->*.
struct Section {
    const char* tab;
    QPlainTextEdit* ReportSections::*box;
    const char* name;
    const char* column;
};
// The order here is the tab order, and expenseTab relies on 经费 being third, at index 2.
const Section kSections[] = {
    {"计划书", &ReportSections::Text1, "Text1", "pics"},    {"已完成", &ReportSections::Text2, "Text2", "pcontent"},
    {"经费", &ReportSections::Text5, "Text5", "pcontent2"}, {"业绩", &ReportSections::Text6, "Text6", "pcontent3"},
    {"总结", &ReportSections::Text3, "Text3", "context"},   {"帮助申请", &ReportSections::Text4, "Text4", "pname"},
};
} // namespace

void ReportSections::build(QWidget* parent) {
    SSTab1 = ui::make<QTabWidget>(parent, "SSTab1");
    for (const Section& s : kSections) {
        auto* page = new QWidget(SSTab1);
        auto* lay = new QVBoxLayout(page);
        this->*s.box = ui::make<QPlainTextEdit>(page, QString::fromLatin1(s.name));
        if (s.box == &ReportSections::Text1) {
            id_key = ui::label(page, "id_key", QStringLiteral("id_key"));
            lay->addWidget(id_key);
        }
        lay->addWidget(this->*s.box, 1);
        SSTab1->addTab(page, QString::fromUtf8(s.tab));
    }
}

QWidget* ReportSections::expenseTab() const { return SSTab1->widget(2); }

void ReportSections::load(ado::Connection& conn, const QString& key) {
    id_key->setText(key);
    const ado::Rows r = conn.Select(QStringLiteral("select pics, pcontent, pcontent2, pcontent3, context, pname from Performance "
                                                   "where delf=0 and id_key=?"),
                                    {key});
    for (const Section& s : kSections) {
        // A missing row or column empties the box, so no text of the previously shown report is
        // left behind.
        const int c = r.column(QString::fromLatin1(s.column));
        (this->*s.box)->setPlainText(r.rows.empty() || c < 0 ? QString() : r.rows.front().value(c).toString());
    }
}

int ReportSections::save(ado::Connection& conn) {
    // The values follow the order of the placeholders, not of the tabs: Text5 goes to pcontent2,
    // Text6 to pcontent3, Text1 to pics, and the key comes last.
    return conn.Execute(QStringLiteral("update Performance set updatetime=?, pcontent2=?, pcontent3=?, pics=?, pname=?, context=?, pcontent=? "
                                       "where id_key=? and delf=0"),
                        {core::nowStamp(), ui::boxText(Text5).trimmed(), ui::boxText(Text6).trimmed(),
                         ui::boxText(Text1).trimmed(), ui::boxText(Text4).trimmed(), ui::boxText(Text3).trimmed(),
                         ui::boxText(Text2).trimmed(), id_key->text()});
}

} // namespace staff
