// Statements with bound values, and texts that cannot reach a store as they are.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <utility>

namespace ado {

// A statement's text with the values its '?' marks take, in order. Typed values
// reach a statement this way and are bound at each run, never pasted into the
// text; a statement kept and run again keeps its values beside it. Joined with +
// to fixed texts and other bound pieces, as statement texts are:
//   "select ... where name like " + sql::contains(x) + " order by id"
struct Bound {
    QString text;
    QVariantList values;
    Bound() = default;
    explicit Bound(QString t, QVariantList v = {}) : text(std::move(t)), values(std::move(v)) {}
    Bound& operator+=(const Bound& o) {
        text += o.text;
        values += o.values;
        return *this;
    }
    Bound& operator+=(const QString& t) {
        text += t;
        return *this;
    }
};
inline Bound operator+(Bound a, const Bound& b) { return a += b; }
inline Bound operator+(Bound a, const QString& b) { return a += b; }
inline Bound operator+(const QString& a, const Bound& b) { return Bound(a) += b; }

inline int execute(Connection& c, const Bound& q) { return c.Execute(q.text, q.values); }
inline QVariant scalar(Connection& c, const Bound& q) { return c.Scalar(q.text, q.values); }
inline Rows select(Connection& c, const Bound& q) { return c.Select(q.text, q.values); }

// A typed text that cannot reach a store as typed: a NUL ends a pasted statement
// (and cuts the text wherever a C string carries it), and a lone UTF-16 surrogate
// has no UTF-8 form (the conversion swallows the character after it). Such a
// text is refused (Error, in Chinese), never cut. Binding refuses a lone
// surrogate in any value; a NUL only where typed text enters (core/sql_bound.h,
// sql::esc), as a bound value keeps it whole.
bool isStorableText(QStringView s);
void requireStorableText(QStringView s);

// The store itself could not be read or written (in use by another program, a
// full disk, a folder or file that refuses writing), as opposed to a fault of the
// statement: its text then starts by saying so and naming the file.
bool storeUnavailable(const Error& e);

} // namespace ado
