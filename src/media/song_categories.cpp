#include "media/song_categories.h"

#include "core/session.h"
#include "core/sql.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace media {

namespace {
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
        QSignalBlocker b(do2_);
        do2_->clear();
    }
    const QString top = do1_->currentText();
    if (top == kOwn || top == kAll) {
        do2_->setEditText(top);
        return;
    }
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select musicname from usermusic where delf=0 and t='do2' and lb=? order by addtime, id"),
        {QString(QStringLiteral("do1") + top)});
    if (rows.rows.empty()) return;
    do2_->setEditText(rows.rows.front().value(0).toString());
    QSignalBlocker b(do2_);
    const QString shown = do2_->currentText();
    for (const QVariantList& r : rows.rows) do2_->addItem(r.value(0).toString());
    do2_->setEditText(shown);
}

QString SongCategories::songCondition() const {
    const QString sub = do2_->currentText();
    const QString music = QStringLiteral("t='music'");
    if (sub == kAll) return music;
    const QString own = music + QStringLiteral(" and userid=") + sql::quote(core::session().CurrentUserId);
    if (sub == kOwn) return own;
    return own + QStringLiteral(" and do1=") + sql::quote(do1_->currentText()) + QStringLiteral(" and do2=") + sql::quote(sub);
}

QString songListSql(const QString& condition, int top) {
    return QStringLiteral("select ") + (top > 0 ? QStringLiteral("top %1 ").arg(top) : QString()) +
           QStringLiteral("id, musicname, musicurl, userid, addtime, id_key from usermusic where ") + condition +
           QStringLiteral(" order by addtime desc, id desc");
}

} // namespace media
