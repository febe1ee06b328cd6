// The one-second play-state poll of the media windows: a timer that reads the
// player's state and lets the window go on to the next row, wrap round at the
// end of its list or repeat the row. A tick that meets an error (a database
// error reading the next row) reports it once and stands still until the user
// plays or picks again (resume), so a broken list does not repeat its message
// every second.
#pragma once
#include "platform/ado/ado.h"
#include "platform/media/player.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>

class QTimer;

namespace ado {
class DataControl;
class DataGrid;
}

namespace media {

// A list with a current row that can also stand past its last row (as a record
// set after a move beyond its end).
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual int count() const = 0;
    virtual bool pastEnd() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    bool hasRow() const { return count() > 0 && !pastEnd(); }
};

// A data control and its grid as a RowCursor: Refresh stands on the first row,
// moveNext beyond the last row leaves it past its end (no row selected, no
// MoveComplete), a row the user picks becomes current. Only the named columns
// show, under their headings.
class GridList : public QObject, public RowCursor {
    Q_OBJECT
public:
    GridList(ado::DataControl* dc, ado::DataGrid* grid, QObject* parent);
    void setColumns(const QList<QPair<QString, QString>>& fieldAndHeading);
    // New statement (and connection text), read at once; its values stay bound
    // at every refresh.
    void setQuery(const QString& connStr, const ado::Bound& sql);
    void setQuery(const QString& connStr, const QString& sql) { setQuery(connStr, ado::Bound(sql)); }
    void refresh();
    int count() const override;
    bool pastEnd() const override { return pastEnd_; }
    void moveFirst() override;
    void moveNext() override;
    int position() const;   // 1-based; 0 with no current row
    // A column of the current row; invalid with no current row.
    QVariant current(const QString& field) const;
    bool hasField(const QString& field) const;
    ado::DataControl* control() const { return dc_; }
    ado::DataGrid* grid() const { return grid_; }
    // Called (under the caller's guard) when a row became current by a refresh,
    // a move or the user's pick.
    std::function<void()> moved;

private:
    void applyColumns();
    ado::DataControl* dc_;
    ado::DataGrid* grid_;
    QList<QPair<QString, QString>> columns_;
    bool pastEnd_ = false;
};

class Poller : public QObject {
    Q_OBJECT
public:
    Poller(Player* player, QObject* parent);
    void start();             // ticks every 1000 ms until stopped or the parent goes
    void stop();
    bool running() const;
    // One tick: onTick runs unless the poll is halted. Tests call it directly.
    void tick();
    void resume() { halted_ = false; }
    bool halted() const { return halted_; }
    bool finished() const { return player_ && isFinished(player_->playState()); }
    Player* player() const { return player_; }

    // The common step of the single-list players: once the title is finished,
    // the next row (the first after the list's end) or, with repeat, the same
    // row, is given to playCurrent. Nothing for an empty list.
    void advance(RowCursor& list, bool repeat, const std::function<void()>& playCurrent);

    std::function<void()> onTick;
    // How the error that halts the poll is shown (the window's guard report).
    std::function<void(const std::exception&)> onError;

private:
    QPointer<Player> player_;
    QTimer* timer_;
    bool halted_ = false;
};

} // namespace media
