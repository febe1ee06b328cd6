/*
 * Turns stored diary values into the texts the notebook windows display, and reads two
 * installation settings.
 */
#include "notebooks/diary/notebook_util.h"
#include "core/settings.h"

namespace notebooks {

QDateTime dateTimeOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // fromString needs the whole text to fit the format, so a value with milliseconds fails the
    // first one and is taken by the second.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid()) return t;
    }
    return QDateTime::fromString(s, Qt::ISODate);
}

QString generalDateTime(const QDateTime& t) {
    if (!t.isValid()) return {};
    // Midnight is taken as a date without a time: 2026-03-07 00:00:00 shows as 2026/3/7.
    if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("yyyy/M/d"));
    return t.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString storedToShown(QString text) {
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString diaryAttachmentKey() {
    return core::setting(u"notebooks/diary_attachment_key");
}

QString noteSiteHost() { return core::setting(u"notebooks/note_site_host"); }

} // namespace notebooks
