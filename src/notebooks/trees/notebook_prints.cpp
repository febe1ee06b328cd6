/*
 * Fills shared report layouts with a title line, headings and data fields, and previews them. Each
 * print opens its record set, takes a fresh layout, sets captions and fields, and only then binds
 * the data and shows it. The record set is a local variable bound by address, so the modal preview
 * must close before the function returns. Folder and entry prints read the main connection, item
 * lists the server connection.
 */
#include "notebooks/trees/notebook_prints.h"

#include "core/report/report.h"
#include "core/session.h"
#include "notebooks/trees/notetree.h"

#include <QDate>

namespace notebooks {

namespace {
// A layout left filled by a preview that is still open starts over from its design.
template <class L>
L& fresh() {
    // There is one shared instance per layout type, so settings outlive a print unless it is
    // unloaded. Without this, the Text7 that a stock list hides could stay hidden in the next
    // issued list.
    if (L::loaded()) L::instance().Unload();
    return L::instance();
}
void setBands(report::Layout& r) {
    r.Sections(QStringLiteral("Section4")).Height = 10;
    r.Sections(QStringLiteral("Section1")).Height = 10;
}
} // namespace

// On 5 March, printedOn(3) gives three blanks followed by "打印时间：3月5日", without a year or leading
// zeros.
QString printedOn(int blanks) {
    return QString(blanks, QLatin1Char(' ')) + QStringLiteral("打印时间：") + printDate(QDate::currentDate());
}

// Entries point to their folder by pid. Sorting by id after addtime keeps entries with equal times
// in a fixed order.
void printFolderTitles(int folderId, const QString& titleLine) {
    ado::Recordset rs(QStringLiteral("select * from Performance where pid=") + QString::number(folderId) +
                          QStringLiteral(" order by addtime, id"),
                      core::session().MainConn);
    auto& r = fresh<report::DataReport4>();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = titleLine;
    r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label2")).Caption = QStringLiteral("序号");
    r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label3")).Caption = QStringLiteral("名称");
    // Headings and fields are numbered one apart: label2 heads Text1 and label3 heads Text2.
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text1")).DataField = QStringLiteral("id");
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text2")).DataField = QStringLiteral("title");
    setBands(r);
    r.DataSource = &rs;
    // Show(true) blocks until the preview is closed, which keeps rs alive for as long as the
    // layout reads it.
    r.Show(true);
}

// The record set holds the whole row, but only pcontent is bound; the title reaches the page
// through titleLine.
void printEntryContent(int entryId, const QString& titleLine) {
    ado::Recordset rs(QStringLiteral("select * from Performance where id=") + QString::number(entryId) +
                          QStringLiteral(" order by addtime"),
                      core::session().MainConn);
    auto& r = fresh<report::DataReport3>();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = titleLine;
    r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label2")).Caption = QStringLiteral("内容");
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text1")).DataField = QStringLiteral("pcontent");
    setBands(r);
    r.DataSource = &rs;
    r.Show(true);
}

// Runs the list's query with its bound values, so the print follows the same search as the list
// but isn't cut into pages.
void printItemList(const ado::Bound& query, const QString& statusText, bool issued) {
    ado::Recordset rs(query, core::session().ServerConn);
    auto& r = fresh<report::DataReport1>();
    r.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("label1")).Caption = statusText;
    // Both variants need exactly seven headings and seven fields, because the loop below indexes 0
    // to 6. The stock list has no reason column, so its last heading is empty.
    const QStringList heads = issued ? QStringList{QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("数量"),
                                                   QStringLiteral("状态"), QStringLiteral("原因"), QStringLiteral("分类 "),
                                                   QStringLiteral("时间")}
                                     : QStringList{QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("数量"),
                                                   QStringLiteral("状态"), QStringLiteral("分类"), QStringLiteral("时间 "),
                                                   QString()};
    // The seventh stock field repeats id only to fill the slot; its control is hidden further
    // down.
    const QStringList fields = issued ? QStringList{QStringLiteral("id"), QStringLiteral("pname"), QStringLiteral("money"),
                                                    QStringLiteral("title"), QStringLiteral("title3"), QStringLiteral("title8"),
                                                    QStringLiteral("addtime")}
                                      : QStringList{QStringLiteral("id"), QStringLiteral("pname"), QStringLiteral("money"),
                                                    QStringLiteral("title"), QStringLiteral("title8"), QStringLiteral("addtime"),
                                                    QStringLiteral("id")};
    // i = 0 sets label2 and Text1, and i = 6 sets label8 and Text7.
    for (int i = 0; i < 7; ++i) {
        r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = heads[i];
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text%1").arg(i + 1)).DataField = fields[i];
    }
    // The wide column is the one showing addtime: Text7 in the issued list, Text6 in the stock
    // list, where the missing reason moves it one place left.
    if (issued) r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text7")).Width = 3000;
    else {
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text6")).Width = 3000;
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text7")).Visible = false;
    }
    setBands(r);
    r.DataSource = &rs;
    r.Show(true);
}

} // namespace notebooks
