/*
 * Keeps two editable category combos in step with the usermusic table and turns their text into
 * song queries. fill loads the top level, topChosen loads the second level for the chosen entry,
 * and songCondition reads both texts to build a condition that songListSql can wrap into a
 * statement. The combos are not owned, and a default-constructed SongCategories holds null ones,
 * so it must be given real combos before its methods are called.
 */
#include "media/song_categories.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace media {

namespace {
// These captions double as markers: topChosen and songCondition compare the combo text with them,
// so the shown text and the tests must stay the same string.
const QString kAll = QStringLiteral("全部歌曲");
const QString kOwn = QStringLiteral("我自己上传的");
} // namespace

void SongCategories::fill(ado::Connection& conn) {
    QSignalBlocker b1(do1_), b2(do2_);
    do1_->clear();
    do2_->clear();
    do1_->addItem(kAll);
    do1_->addItem(kOwn);
    const ado::Rows rows = conn.Select(QStringLiteral("select musicname from usermusic where delf=0 and t='do1' order by addtime, id"));
    for (const QVariantList& r : rows.rows) do1_->addItem(r.value(0).toString());
    do1_->setCurrentIndex(0);
    do1_->setEditText(kAll);
    do2_->setEditText(QString());
}

void SongCategories::topChosen(bool onFirstTab) {
    if (!onFirstTab) {
        msg::info(QStringLiteral("请选择第一选项卡：此功能只能在。所有歌曲选项卡中。使用!"));
        return;
    }
    {
        // clearing an editable combo keeps its text when it held no items (all
        // songs or own uploads only set the text): empty the text too
        QSignalBlocker b(do2_);
        do2_->clear();
        do2_->setEditText(QString());
    }
    const QString top = do1_->currentText();
    if (top == kOwn || top == kAll) {
        do2_->setEditText(top);
        return;
    }
    // Subcategories name their parent in lb with the prefix "do1": for the top category "X" the
    // query looks for lb = "do1X".
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select musicname from usermusic where delf=0 and t='do2' and lb=? order by addtime, id"),
        {QString(QStringLiteral("do1") + top)});
    if (rows.rows.empty()) return;
    // Set before the blocker, so this is the one change signal listeners get. Adding the first
    // item to an empty combo overwrites the edit text, hence the text is saved and restored around
    // the silent loop.
    do2_->setEditText(rows.rows.front().value(0).toString());
    QSignalBlocker b(do2_);
    const QString shown = do2_->currentText();
    for (const QVariantList& r : rows.rows) do2_->addItem(r.value(0).toString());
    do2_->setEditText(shown);
}

ado::Bound SongCategories::songCondition() const {
    const QString sub = do2_->currentText();
    const ado::Bound music(QStringLiteral("t='music'"));
    // Only this case spans all users; the conditions below are limited to the current user's rows.
    if (sub == kAll) return music;
    const ado::Bound own = music + QStringLiteral(" and userid=") + sql::value(core::session().CurrentUserId);
    if (sub == kOwn) return own;
    return own + QStringLiteral(" and do1=") + sql::value(do1_->currentText()) + QStringLiteral(" and do2=") + sql::value(sub);
}

ado::Bound songListSql(const ado::Bound& condition, int top) {
    // A top of 0 or less leaves the limit out, so every matching row is returned.
    return QStringLiteral("select ") + (top > 0 ? QStringLiteral("top %1 ").arg(top) : QString()) +
           QStringLiteral("id, musicname, musicurl, userid, addtime, id_key from usermusic where ") + condition +
           QStringLiteral(" order by addtime desc, id desc");
}

void showRows(GridList* list, ado::DataControl* control, const QString& connStr, const ado::Bound& statement) {
    control->ConnectionString = connStr;
    control->RecordSource = statement;
    list->refresh();
}

} // namespace media
