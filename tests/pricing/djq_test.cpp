/*
 * Drives the djq form as a user would, filling boxes and pressing Enter, and compares the result
 * texts and the messages with fixed expectations. The table test starts each case on a form loaded
 * anew, because entered amounts add up in the form from one Enter to the next. The second test
 * keeps one form on screen to check what is emptied and what is visible.
 */
#include "pricing/djq.h"
#include "support/suite_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using pricing::djq;

namespace {

class PricingCalculator : public SuiteTest {};

// Each case types into boxes in order ("\n" presses Enter in the box) and reads one result.
TEST_F(PricingCalculator, rows) {
    // One entry into a box, which is looked up by its object name. Steps run in order, and the
    // same box may come several times.
    struct Step {
        const char* box;
        const char* text;
    };
    // The cases cover plain results, such as 85 / 100 * 10 = 8.5, and running totals. An added
    // amount goes in front (125=5+20+100), a subtracted one at the end (75=100-20-5). A new start
    // value empties the result, and the next Enter starts over from it: 50 and then 1 gives
    // 51=1+50. A rate may be written with or without its percent sign: 10 / 2% = 500 either way.
    struct Case {
        std::vector<Step> steps;
        // Object name of the widget that shows the result; it must be a QLabel or a QLineEdit, the
        // two kinds the loop can read.
        const char* result;
        const char* expected;
        // A null pointer means that no message may have appeared, not that messages are ignored.
        const char* message;
    } cases[] = {
        {{{"Text25", "100"}, {"Text26", "85"}}, "Label32", "元/折扣为8.5", nullptr},
        {{{"Text25", "3"}, {"Text26", "1"}}, "Label32", "元/折扣为3.33333333333333", nullptr},
        {{{"Text25", "100"}, {"Text27", "8.5"}}, "Label34", "折/活动价为：85", nullptr},
        {{{"Text28", "85"}, {"Text29", "100"}}, "Label38", "元/折扣为8.5", nullptr},
        {{{"Text28", "85"}, {"Text30", "8.5"}}, "Label40", "折/原价为：100", nullptr},
        {{{"Text26", "8"}}, "Label32", "元 /折", "原价不能为空。否则无法计算!"},
        {{{"Text30", "8"}}, "Label40", "% /活动价 元 ", "活动价不能为空。否则无法计算!"},
        {{{"Text25", "0"}, {"Text26", "5"}}, "Label32", "元 /折", "原价不能为0。否则无法计算!"},
        {{{"Text28", "85"}, {"Text30", "0"}}, "Label40", "% /活动价 元 ", "折扣不能为0。否则无法计算!"},
        {{{"Text25", "100"}, {"Text26", "-"}}, "Label32", "元 /折", nullptr},
        {{{"Text1", "100"}, {"Text2", "80"}}, "Text3", "100-80=20", nullptr},
        {{{"Text2", "80"}}, "Text3", "", "原价不能为空。否则无法计算!"},
        {{{"Text4", "100"}, {"Text5", "20\n"}}, "Text6", "120=20+100", nullptr},
        {{{"Text4", "100"}, {"Text5", "20\n"}, {"Text5", "5\n"}}, "Text6", "125=5+20+100", nullptr},
        {{{"Text4", "100"}, {"Text5", "20\n"}, {"Text4", "50"}}, "Text6", "", nullptr},
        {{{"Text4", "100"}, {"Text5", "20\n"}, {"Text4", "50"}, {"Text5", "1\n"}}, "Text6", "51=1+50", nullptr},
        {{{"Text5", "20\n"}}, "Text6", "", "原价不能为空。否则无法计算!"},
        {{{"Text7", "100"}, {"Text8", "20\n"}}, "Text9", "80=100-20", nullptr},
        {{{"Text7", "100"}, {"Text8", "20\n"}, {"Text8", "5\n"}}, "Text9", "75=100-20-5", nullptr},
        {{{"Text12", "10"}, {"Text11", "2%"}}, "Text13", "500", nullptr},
        {{{"Text12", "10"}, {"Text11", "2"}}, "Text13", "500", nullptr},
        {{{"Text12", "10"}, {"Text11", "2"}, {"Text11", "0"}}, "Text13", "500", nullptr},
        {{{"Text14", "500"}, {"Text15", "10"}}, "Text16", "2%", nullptr},
        {{{"Text14", "0"}, {"Text15", "10"}}, "Text16", "", "流量不能为0。否则无法计算!"},
        {{{"Text17", "500"}, {"Text18", "2%"}}, "Text19", "10", nullptr},
        {{{"Text17", "500"}, {"Text18", "2"}}, "Text19", "10", nullptr},
        // money is exact: no binary residue in a running total or a difference
        {{{"Text7", "85"}, {"Text8", "0.3\n"}, {"Text8", "85\n"}}, "Text9", "-0.3=85-0.3-85", nullptr},
        {{{"Text7", "0.1"}, {"Text8", "-20\n"}, {"Text8", " 20 \n"}}, "Text9", "0.1=0.1--20-20", nullptr},
        {{{"Text7", "0.1"}, {"Text8", "-20\n"}, {"Text8", " 20 \n"}, {"Text8", "0.2\n"}}, "Text9", "-0.1=0.1--20-20-0.2", nullptr},
        {{{"Text4", "0.7"}, {"Text5", "0.1\n"}, {"Text5", "0.2\n"}}, "Text6", "1=0.2+0.1+0.7", nullptr},
        {{{"Text1", "0.3"}, {"Text2", "0.1"}}, "Text3", "0.3-0.1=0.2", nullptr},
        {{{"Text25", "0.3"}, {"Text26", "0.1"}}, "Label32", "元/折扣为3.33333333333333", nullptr},
        {{{"Text25", "3"}, {"Text26", "2"}}, "Label32", "元/折扣为6.66666666666667", nullptr},
        {{{"Text25", "99.9"}, {"Text27", "6.9"}}, "Label34", "折/活动价为：68.931", nullptr},
        {{{"Text12", "1"}, {"Text11", "3"}}, "Text13", "33.3333333333333", nullptr},
        {{{"Text14", "3"}, {"Text15", "0.7"}}, "Text16", "23.3333333333333%", nullptr},
        {{{"Text17", "0.7"}, {"Text18", "0.1"}}, "Text19", "0.0007", nullptr},
    };
    // Counts from 0, so a failure can be matched with its place in the table.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n++ << " " << c.expected);
        // Messages left by the previous case would be taken for this one's by lastMessage(), and a
        // form left loaded would bring its boxes and running totals along. The form is fetched
        // again after the unloading, so no reference to the old one is used.
        shown.clear();
        ui::unloadAllForms();
        djq& w = ui::form<djq>();
        for (const Step& s : c.steps) {
            QString text = QString::fromUtf8(s.text);
            // The line break is only a mark in the table and is cut off before the text is set.
            // Other blanks stay: " 20 \n" puts " 20 " into the box, and the form must still read
            // it as 20.
            const bool enter = text.endsWith(QLatin1Char('\n'));
            if (enter) text.chop(1);
            auto* box = control<QLineEdit>(w, s.box);
            box->setFocus();
            box->setText(text);
            // Enter comes after the text is in place, since it is what takes the amount into the
            // total.
            if (enter) QTest::keyClick(box, Qt::Key_Return);
        }
        QWidget* result = w.findChild<QWidget*>(QString::fromLatin1(c.result));
        ASSERT_NE(result, nullptr);
        // Results appear in labels as well as in line edits, which share no text() in QWidget, so
        // the kind is found by a cast.
        const QString got = qobject_cast<QLabel*>(result) ? qobject_cast<QLabel*>(result)->text() : qobject_cast<QLineEdit*>(result)->text();
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
        // Checked in every case, so a calculation that succeeds but also complains fails here.
        EXPECT_EQ(lastMessage(), c.message ? QString::fromUtf8(c.message) : QString());
    }
}

TEST_F(PricingCalculator, enter_empties_the_amount_and_the_totals_stay_hidden) {
    djq& w = ui::form<djq>();
    // A child of a window that isn't shown reports itself invisible; without this the two checks
    // for hidden widgets below would pass whatever the form did.
    w.show();
    w.Text4->setText(QStringLiteral("100"));
    w.Text5->setText(QStringLiteral("0.1"));
    QTest::keyClick(w.Text5, Qt::Key_Return);
    w.Text5->setText(QStringLiteral("0.2"));
    QTest::keyClick(w.Text5, Qt::Key_Return);
    // The emptied box is ready for the next amount, while the amounts already taken live on in the
    // total: 0.2 + 0.1 + 100 = 100.3.
    EXPECT_TRUE(w.Text5->text().isEmpty());
    EXPECT_EQ(w.Text6->text(), QStringLiteral("100.3=0.2+0.1+100"));
    EXPECT_FALSE(w.qh->isVisible());
    EXPECT_FALSE(w.Text10->isVisible());
    // The counterpart of the two checks above: it proves that the window is really on screen.
    EXPECT_TRUE(w.Text6->isVisible());
}

} // namespace
