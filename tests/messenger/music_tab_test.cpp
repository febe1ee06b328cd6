// The panel's music tab: its categories (the piece it shares with the music window).
#include "messenger_fixture.h"

#include <QComboBox>

// do2 follows each do1 pick: emptied for a category without subcategories,
// whatever do1 showed before (all songs and own uploads only set do2's text).
TEST_F(MessengerTest, music_tab_a_category_without_subcategories_empties_do2_after_any_pick) {
    exec("cloud", "insert into usermusic (id_key, t, musicname, userid) values ('c1', 'do1', '流行', 'u1'), ('c3', 'do1', '古典', 'u1')");
    exec("cloud", "insert into usermusic (id_key, t, musicname, lb, userid) values ('c2', 'do2', '华语', 'do1流行', 'u1')");
    messenger::BrivelleMusic& m = *panel().music;
    ASSERT_EQ(m.do1->itemText(3), QStringLiteral("古典"));
    const auto pick = [&](int i) {
        m.do1->setCurrentIndex(i);
        Q_EMIT m.do1->activated(i);
    };
    struct Case { int first; QString do2First; };
    const Case cases[] = {{0, QStringLiteral("全部歌曲")}, {1, QStringLiteral("我自己上传的")}, {2, QStringLiteral("华语")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        pick(c.first);
        ASSERT_EQ(m.do2->currentText(), c.do2First);
        pick(3);
        EXPECT_EQ(m.do2->currentText(), QString());
        EXPECT_EQ(m.do2->count(), 0);
    }
}
