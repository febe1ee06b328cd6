// Small helpers the diary and article notebook windows share.
#pragma once
#include "core/ui/form.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace notebooks {

// A stored date and time ("yyyy-MM-dd HH:mm:ss" or a date value); invalid when none.
QDateTime dateTimeOf(const QVariant& v);
// The system's general date-time text (2026/3/7 9:05:00).
QString generalDateTime(const QDateTime& t);
// A stored text as a text box shows it: "<br/>" and CR LF become line breaks.
QString storedToShown(QString text);
// The installation's fixed site and category key of the diary's attachments.
QString diaryAttachmentKey();
// The host of the notes web site of the cloud notebook.
QString noteSiteHost();

// A modal window that loads anew at each opening: a copy still loaded goes first.
template <class T>
void showFresh() {
    if (ui::formLoaded<T>()) ui::form<T>().Unload();
    ui::form<T>().ShowModal();
}

} // namespace notebooks
