// The two category lists over the song library that the music windows share:
// do1 offers all songs, the user's own uploads and the top categories; choosing
// one gives do2 its subcategories; do2's text picks the songs listed.
#pragma once
#include "platform/ado/ado.h"

#include <QString>

class QComboBox;
namespace ado { class DataControl; }

namespace media {

class SongCategories {
public:
    SongCategories() = default;
    SongCategories(QComboBox* do1, QComboBox* do2) : do1_(do1), do2_(do2) {}

    // do1 refilled (all songs, own uploads, then the top categories read through
    // `conn`) and showing all songs; do2 empty. No change signal runs.
    void fill(ado::Connection& conn);
    // do1 chosen: all songs or own uploads show in do2 as they are; a category
    // gives do2 its subcategories, showing the first (do2's change signal runs
    // once). Off the first tab (`onFirstTab` false) it only says where it works.
    void topChosen(bool onFirstTab);
    // The condition on usermusic of the songs do2's text picks.
    ado::Bound songCondition() const;

private:
    QComboBox *do1_ = nullptr, *do2_ = nullptr;
};

class GridList;

// The song list statement: the usermusic rows of `condition`, newest first, the
// first `top` only when given.
ado::Bound songListSql(const ado::Bound& condition, int top = 0);
// A list (over its data control) shows the statement's rows from `connStr`.
void showRows(GridList* list, ado::DataControl* control, const QString& connStr, const ado::Bound& statement);

} // namespace media
