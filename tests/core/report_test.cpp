/*
 * Prints reports from a small database table and checks the result as a reader would see it. The
 * fixture creates the table, binds a recordset to the shared DataReport1 and reads exported PDFs
 * back through the pdftotext and pdfinfo programs, which must be installed. The tests cover text,
 * paging, binding errors, the preview window and the other layouts. Since report instances are
 * shared, what a test sets on one stays until it is unloaded or its preview closes.
 */
#include <QRegularExpression>
#include <QPointer>
#include "core/report/report.h"
#include "support/suite_test.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QProcess>

namespace {

class ReportTest : public SuiteTest {
protected:
    // The base set-up runs first and its tear-down last, so the table is created and the previews
    // are removed while the suite's own state is in place.
    void SetUp() override {
        SuiteTest::SetUp();
        exec(QStringLiteral("local"), QStringLiteral("create table rpt (id integer primary key, pname text, money float, addtime text)"));
    }
    void TearDown() override {
        // Guarded pointers turn null if deleting one preview takes another with it, and deleting
        // null does nothing. The previews go before the report is unloaded.
        QList<QPointer<QWidget>> previews;
        for (auto* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w)) previews << w;
        for (auto& w : previews) delete w.data();
        if (report::DataReport1::loaded()) report::DataReport1::instance().Unload();
        SuiteTest::TearDown();
    }
    // Row i gets the amount i * 1.5 and the day i % 9 + 1, which stays within 1 to 9 and so fits
    // the single digit after the 0. Row 3 has 4.5 and 2026-12-04; row 9 wraps to 2026-12-01.
    void addRows(int n) {
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("local"), QStringLiteral("insert into rpt (pname, money, addtime) values ('物品%1', %2, '2026-12-0%3')")
                                              .arg(i).arg(i * 1.5).arg(i % 9 + 1));
    }
    // Fills DataReport1 the way the printing windows do.
    report::DataReport1& fill(ado::Recordset& rs) {
        // The report is given the address of rs, so the recordset has to be alive when the caller
        // exports. Section and control names match in any letter case: the title set here through
        // section4 and label1 is read back later as Section4 and Label1.
        auto& r = report::DataReport1::instance();
        r.Sections(QStringLiteral("section4")).Controls(QStringLiteral("label1")).Caption = QStringLiteral("物品清单 打印时间：2026-12-16");
        const QStringList heads = {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("时间"),
                                   QString(), QString(), QString()};
        const QStringList fields = {QStringLiteral("id"), QStringLiteral("pname"), QStringLiteral("money"),
                                    QStringLiteral("addtime"), QStringLiteral("id"), QStringLiteral("id"), QStringLiteral("pname")};
        // Headings start at label2 because label1 is the title, while fields start at Text1. So i
        // = 0 puts label2 over Text1, and i = 6 pairs label8 with Text7.
        for (int i = 0; i < 7; ++i) {
            r.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("label%1").arg(i + 2)).Caption = heads[i];
            r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text%1").arg(i + 1)).DataField = fields[i];
        }
        // The last three columns have no heading and are hidden, yet they stay bound to real
        // columns, because a hidden control with an unknown field still makes the export throw.
        for (int i = 5; i <= 7; ++i) r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("text%1").arg(i)).Visible = false;
        r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text2")).Width = 3000;
        r.Sections(QStringLiteral("Section4")).Height = 10;
        r.Sections(QStringLiteral("Section1")).Height = 10;
        r.DataSource = &rs;
        return r;
    }
    // Page 0 reads the whole document; any other number is passed as both first and last page. The
    // -layout option keeps the columns of a row on one line, which the line checks rely on.
    QString pdfText(const QString& file, int page = 0) {
        QStringList args{QStringLiteral("-layout")};
        if (page) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
        EXPECT_TRUE(p.waitForFinished(20000));
        // read as printed: no folding, so a character that reads back as its look-alike radical fails
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Gives -1 when no page count can be read, so a failed run cannot match an expected count.
    int pdfPages(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {file});
        p.waitForFinished(20000);
        auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

TEST_F(ReportTest, prints_title_headings_and_one_line_per_row) {
    addRows(3);
    ado::Recordset rs(QStringLiteral("select * from rpt order by id"), db(QStringLiteral("local")));
    QString pdf = QDir(dataDir()).filePath(QStringLiteral("r.pdf"));
    fill(rs).ExportPdf(pdf);
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("物品清单 打印时间：2026-12-16"))) << text;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Returns the first line containing s, with runs of blanks collapsed so that column padding
    // does not matter, or an empty string if there is none.
    auto lineWith = [&](const QString& s) {
        for (const auto& l : lines)
            if (l.contains(s)) return l.simplified();
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("序号")), QStringLiteral("序号 名称 数量 时间"));
    EXPECT_EQ(lineWith(QStringLiteral("物品1")), QStringLiteral("1 物品1 1.5 2026-12-02"));
    EXPECT_EQ(lineWith(QStringLiteral("物品3")), QStringLiteral("3 物品3 4.5 2026-12-04"));
    // Text7 is bound to pname like Text2, so if it printed, three rows would give six matches.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("物品\\d"))), 3);   // hidden Text7 prints nothing
    EXPECT_FALSE(text.contains(QStringLiteral("计划表")));
}

TEST_F(ReportTest, rows_run_onto_further_pages_under_the_page_header) {
    addRows(40);
    ado::Recordset rs(QStringLiteral("select * from rpt order by id"), db(QStringLiteral("local")));
    auto& r = fill(rs);
    r.Sections(QStringLiteral("Section1")).Height = 1710;   // design height: 7 rows a page
    QString pdf = QDir(dataDir()).filePath(QStringLiteral("p.pdf"));
    r.ExportPdf(pdf);
    // 40 rows at 7 a page fill five pages with 35 and leave 5 for the sixth.
    EXPECT_EQ(pdfPages(pdf), 6);
    QString p2 = pdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("序号"))) << p2;
    EXPECT_FALSE(p2.contains(QStringLiteral("物品清单")));   // the title prints once
    EXPECT_TRUE(pdfText(pdf, 6).contains(QStringLiteral("物品40")));
}

TEST_F(ReportTest, binding_errors_reach_the_caller) {
    addRows(1);
    ado::Recordset rs(QStringLiteral("select * from rpt"), db(QStringLiteral("local")));
    auto& r = fill(rs);
    QString pdf = QDir(dataDir()).filePath(QStringLiteral("e.pdf"));
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text7")).DataField = QStringLiteral("nosuch");
    EXPECT_THROW(r.ExportPdf(pdf), ado::Error);   // hidden, yet bound to no column
    EXPECT_THROW(r.Show(true), ado::Error);
    // Clearing the bad field first means the next throw has to come from the closed recordset.
    r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text7")).DataField = QString();
    rs.Close();
    EXPECT_THROW(r.ExportPdf(pdf), ado::Error);
    r.DataSource = nullptr;
    EXPECT_THROW(r.Show(true), ado::Error);
    EXPECT_THROW(r.Sections(QStringLiteral("Section9")), ado::Error);
    // Controls are looked up within their own section: Label1 exists in Section4 but not in
    // Section1.
    EXPECT_THROW(r.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Label1")), ado::Error);
}

TEST_F(ReportTest, show_opens_the_preview_and_closing_it_restores_the_design) {
    addRows(2);
    {
        ado::Recordset rs(QStringLiteral("select * from rpt"), db(QStringLiteral("local")));
        fill(rs).Show(true);   // the recordset may go away while the preview is open
    }
    QPrintPreviewDialog* dlg = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) dlg = d;
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->objectName(), QStringLiteral("DataReport1"));
    EXPECT_EQ(report::DataReport1::instance().Sections(QStringLiteral("Section4")).Controls(QStringLiteral("Label1")).Caption,
              QStringLiteral("物品清单 打印时间：2026-12-16"));
    // Closing the preview drops what fill() set, so the title returns to the design's own caption.
    dlg->reject();
    EXPECT_EQ(report::DataReport1::instance().Sections(QStringLiteral("Section4")).Controls(QStringLiteral("Label1")).Caption,
              QStringLiteral("计划表"));
    EXPECT_EQ(report::DataReport1::instance().LeftMargin, 0);
}

TEST_F(ReportTest, other_layouts_print_their_one_or_two_columns) {
    // The first row of a fresh table gets id 1, which the last layout prints in its first column.
    exec(QStringLiteral("local"), QStringLiteral("insert into rpt (pname, addtime) values ('今天的日记内容', '2026-12-16')"));
    ado::Recordset rs(QStringLiteral("select * from rpt"), db(QStringLiteral("local")));
    auto& r3 = report::DataReport3::instance();
    r3.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("Label1")).Caption = QStringLiteral("日记");
    r3.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("Label2")).Caption = QStringLiteral("序号");
    r3.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text1")).DataField = QStringLiteral("pname");
    r3.DataSource = &rs;
    QString pdf = QDir(dataDir()).filePath(QStringLiteral("r3.pdf"));
    r3.ExportPdf(pdf);
    QString t = pdfText(pdf).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("日记")) && t.contains(QStringLiteral("序号")) && t.contains(QStringLiteral("今天的日记内容"))) << t;

    auto& r4 = report::DataReport4::instance();
    r4.Sections(QStringLiteral("Section2")).Controls(QStringLiteral("Label3")).Caption = QStringLiteral("内容");
    r4.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text1")).DataField = QStringLiteral("id");
    r4.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("Text2")).DataField = QStringLiteral("addtime");
    // The same recordset feeds a second report, so the first export must leave its row available
    // to be printed again.
    r4.DataSource = &rs;
    r4.ExportPdf(pdf);
    t = pdfText(pdf).simplified();
    // The title and the first heading were not set here and come from the design. Collapsing all
    // white space joins title, headings and row into one string.
    EXPECT_TRUE(t.contains(QStringLiteral("计划表 名称 内容 1 2026-12-16"))) << t;
    EXPECT_EQ(report::DataReport2::instance().ReportWidth, 7935);
    EXPECT_EQ(report::DataReport5::instance().Sections(QStringLiteral("Section5")).Height, 4365);
}

} // namespace
