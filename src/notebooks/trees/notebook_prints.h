// Printing notebook entries and item lists through the shared report layouts.
// Each print starts from the layout's design state, fills the title, headings
// and fields, binds its record set and shows the preview modally.
#pragma once
#include "platform/ado/ado.h"

#include <QString>

namespace notebooks {

// "   打印时间：" + month + "月" + day + "日" (today); the content print of the
// plain notebooks puts four blanks before the separator.
QString printedOn(int blanks = 3);

// titleLine: the whole title line (a title + printedOn()).
// DataReport4: the entries of a folder ("序号" id, "名称" title), oldest first.
void printFolderTitles(int folderId, const QString& titleLine);
// DataReport3: one entry's "内容" (pcontent).
void printEntryContent(int entryId, const QString& titleLine);
// DataReport1: every row of an item-list query (server database), titled with the
// list's status text; the stock list shows six columns, the issued list seven.
void printItemList(const ado::Bound& query, const QString& statusText, bool issued);

} // namespace notebooks
