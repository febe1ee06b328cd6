/*
 * Turns T-SQL text into SQL that SQLite accepts, and supplies the functions the result calls.
 * translate cuts a batch into statements; each is split into tokens, edited by a fixed series of
 * passes and joined again, with the results cached per thread under the source text. The passes
 * work on tokens, so words inside literals and quoted names are left alone. Some passes write
 * names such as tsql_len, which exist only on handles given to registerFunctions, so that call
 * must come before such a statement is compiled.
 */
#include "platform/ado/tsql.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>
#include <cmath>
#include <sqlite3.h>

namespace ado::tsql {
namespace {

// Space also stands for comments and for tokens a pass has blanked out, so the searches step over
// them. Quoted covers both [name] and "name"; Punct takes what no other kind claims.
enum class Tok { Space, Word, Number, String, Quoted, Punct, Variable };

// The text is the piece of SQL that join writes back, so a pass changes the statement by changing
// the text.
struct Token {
    Tok kind;
    QString text;
    QString lower() const { return text.toLower(); }
    // Only a Word can match, so 'select' in a literal or [select] as a name is not taken for the
    // keyword.
    bool is(const char* w) const { return kind == Tok::Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    // Matches one-character tokens only: the operator "||" is not two matches of '|'.
    bool punct(QChar c) const { return kind == Tok::Punct && text.size() == 1 && text[0] == c; }
};

// Cuts the text from left to right without failing: a literal, quoted name or comment that is not
// closed runs to the end of the text.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0, n = s.size();
    while (i < n) {
        QChar c = s[i];
        int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            out.push_back({Tok::Space, s.mid(start, i - start)});
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            // A blank takes the comment's place, so the words on either side of it do not run
            // together.
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
            if (c != '\'') ++i;          // N'..': SQLite texts are Unicode already
            // q marks the quote itself, so the token starts there and a leading N is lost: N'ab'
            // becomes 'ab'.
            int q = i++;
            while (i < n) {
                if (s[i] == '\'') {
                    // A doubled quote is a quote inside the literal, so 'it''s' stays one token
                    // and does not end at the second quote.
                    if (i + 1 < n && s[i + 1] == '\'') { i += 2; continue; }
                    ++i; break;
                }
                ++i;
            }
            out.push_back({Tok::String, s.mid(q, i - q)});
        } else if (c == '[' || c == '"') {
            QChar close = c == '[' ? ']' : '"';
            ++i;
            while (i < n && s[i] != close) ++i;
            if (i < n) ++i;
            // The brackets or quotes stay in the token, because SQLite reads [name] as a quoted
            // name too.
            out.push_back({Tok::Quoted, s.mid(start, i - start)});
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == '.')) ++i;
            // The exponent belongs to the number only when a digit or sign follows: 1.5e-3 is one
            // token, 12e is the number 12 and the word e.
            if (i < n && (s[i] == 'e' || s[i] == 'E') && i + 1 < n && (s[i + 1].isDigit() || s[i + 1] == '-' || s[i + 1] == '+')) {
                i += 2;
                while (i < n && s[i].isDigit()) ++i;
            }
            out.push_back({Tok::Number, s.mid(start, i - start)});
        } else if (c == '@') {
            while (i < n && (s[i] == '@' || s[i].isLetterOrNumber() || s[i] == '_')) ++i;
            // The run of @ signs is part of the name, so @@identity arrives in rewriteNames as one
            // token.
            out.push_back({Tok::Variable, s.mid(start, i - start)});
        } else if (c.isLetter() || c == '_' || c == '#' || c.unicode() > 127) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == '_' || s[i] == '#' || s[i] == '$' || (s[i].unicode() > 127 && !s[i].isSpace()))) ++i;
            // Characters above 127 both start and continue a word, so Chinese table and column
            // names stay whole.
            out.push_back({Tok::Word, s.mid(start, i - start)});
        } else {
            // two-character operators stay one token
            if (i + 1 < n) {
                // isTextOperand looks for "||" as a single token, so it must not be split into
                // two.
                QString two = s.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("!=") || two == QLatin1String(">=") ||
                    two == QLatin1String("<=") || two == QLatin1String("||")) {
                    out.push_back({Tok::Punct, two});
                    i += 2;
                    continue;
                }
            }
            out.push_back({Tok::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

QString join(const std::vector<Token>& t) {
    QString s;
    for (const auto& k : t) s += k.text;
    return s;
}

// Index of the next non-space token at or after i, or -1.
int nextSig(const std::vector<Token>& t, int i) {
    for (; i < int(t.size()); ++i)
        if (t[i].kind != Tok::Space) return i;
    return -1;
}
// The same search backwards. An index of -1 is accepted and gives -1, so callers can pass i - 1
// without checking.
int prevSig(const std::vector<Token>& t, int i) {
    for (; i >= 0; --i)
        if (t[i].kind != Tok::Space) return i;
    return -1;
}
// Index of the parenthesis closing the one at `open`.
int closing(const std::vector<Token>& t, int open) {
    // t[open] must be the opening parenthesis. In "(a(b)c)" the depth goes 1, 2, 1, 0 and the last
    // token is the answer; -1 means the parenthesis is not closed.
    int depth = 0;
    for (int i = open; i < int(t.size()); ++i) {
        if (t[i].punct('(')) ++depth;
        else if (t[i].punct(')') && --depth == 0) return i;
    }
    return -1;
}
int opening(const std::vector<Token>& t, int close) {
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (t[i].punct(')')) ++depth;
        else if (t[i].punct('(') && --depth == 0) return i;
    }
    return -1;
}

// The text may be more than one SQL word: "from " brings its own blank, and "last_insert_rowid()"
// is a whole call in one token.
Token word(const QString& s) { return {Tok::Word, s}; }
// Quotes inside s are not doubled, so s must hold none; the caller passes the text of a Word
// token, which cannot contain one.
Token str(const QString& s) { return {Tok::String, QLatin1Char('\'') + s + QLatin1Char('\'')}; }

// select [distinct] top N [percent] ... -> select [distinct] ... limit N
void rewriteTop(std::vector<Token>& t) {
    // An outer select is handled before those nested in it. Its limit is inserted behind position
    // i, so the loop goes on to the inner selects with its index still right.
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[i].is("select")) continue;
        int j = nextSig(t, i + 1);
        if (j >= 0 && (t[j].is("distinct") || t[j].is("all"))) j = nextSig(t, j + 1);
        if (j < 0 || !t[j].is("top")) continue;
        int k = nextSig(t, j + 1);
        if (k < 0) continue;
        QString limit;
        int last;
        if (t[k].punct('(')) {
            // The parenthesised form may hold an expression, which is copied whole: top (2 + 3)
            // gives limit 2 + 3.
            int c = closing(t, k);
            if (c < 0) continue;
            std::vector<Token> inner(t.begin() + k + 1, t.begin() + c);
            limit = join(inner).trimmed();
            last = c;
        } else {
            limit = t[k].text;
            last = k;
        }
        int p = nextSig(t, last + 1);
        bool percent = p >= 0 && t[p].is("percent");
        if (percent) last = p;
        // end of this select: the parenthesis closing its scope, or the end
        int depth = 0, end = int(t.size());
        // The limit has to follow any order by, so it goes to the end of this select. Parentheses
        // opened on the way are stepped over, and a closing one at depth 0 ends a subquery:
        // (select top 1 x from t) becomes (select x from t limit 1).
        for (int m = last + 1; m < int(t.size()); ++m) {
            if (t[m].punct('(')) ++depth;
            else if (t[m].punct(')')) { if (depth == 0) { end = m; break; } --depth; }
            else if (depth == 0 && t[m].punct(';')) { end = m; break; }
        }
        // Blanked in place and not erased, so that the position found in end stays valid for the
        // insertion.
        for (int m = j; m <= last; ++m) t[m] = {Tok::Space, QString()};
        if (!percent)   // "top 100 percent" means every row
            t.insert(t.begin() + end, {Tok::Space, QStringLiteral(" limit ") + limit});
    }
}

// datediff(day, a, b) -> datediff('day', a, b); the same for dateadd and datepart;
// convert(varchar(20), x, 120) -> convert('varchar', x, 120)
void rewriteKeywordArgs(std::vector<Token>& t) {
    // In T-SQL the first argument of these calls is a bare keyword, which SQLite would look up as
    // a column. As a quoted literal it reaches the registered functions as text.
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[i].kind != Tok::Word) continue;
        QString w = t[i].lower();
        bool datefn = w == QLatin1String("datediff") || w == QLatin1String("dateadd") || w == QLatin1String("datepart") || w == QLatin1String("datename");
        bool conv = w == QLatin1String("convert");
        if (!datefn && !conv) continue;
        int p = nextSig(t, i + 1);
        if (p < 0 || !t[p].punct('(')) continue;
        int a = nextSig(t, p + 1);
        // A first argument that is not a bare word, such as a literal, leaves the call as it was
        // written.
        if (a < 0 || t[a].kind != Tok::Word) continue;
        QString type = t[a].lower();
        int after = a;
        int q = nextSig(t, a + 1);
        if (conv && q >= 0 && t[q].punct('(')) {     // varchar(20)
            int c = closing(t, q);
            if (c < 0) continue;
            // Only the type's name is passed on; its size, with the parentheses, is blanked so
            // that the comma follows the name.
            for (int m = a + 1; m <= c; ++m) t[m] = {Tok::Space, QString()};
            after = c;
        }
        Q_UNUSED(after);
        t[a] = str(type);
        // Renamed only after the type was found and quoted, because fnConvert expects the type as
        // its first argument.
        if (conv) t[i] = word(QStringLiteral("tsql_convert"));
    }
}

// cast(x as datetime) -> tsql_datetime(x): SQLite would cast to a number.
void rewriteCastDate(std::vector<Token>& t) {
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[i].is("cast")) continue;
        int p = nextSig(t, i + 1);
        if (p < 0 || !t[p].punct('(')) continue;
        int c = closing(t, p);
        if (c < 0) continue;
        int depth = 0, as = -1;
        // Only an "as" directly inside this cast counts. In cast(cast(a as int) as date) the inner
        // one lies at depth 1 and is passed over.
        for (int m = p + 1; m < c; ++m) {
            if (t[m].punct('(')) ++depth;
            else if (t[m].punct(')')) --depth;
            else if (depth == 0 && t[m].is("as")) as = m;
        }
        if (as < 0) continue;
        int ty = nextSig(t, as + 1);
        if (ty < 0) continue;
        QString type = t[ty].lower();
        // Casts to other types stay for SQLite's own cast.
        if (type != QLatin1String("datetime") && type != QLatin1String("smalldatetime") && type != QLatin1String("date")) continue;
        t[i] = word(type == QLatin1String("date") ? QStringLiteral("tsql_date") : QStringLiteral("tsql_datetime"));
        // Blanks everything after the last token of x up to the closing parenthesis, that is " as
        // datetime", and leaves tsql_datetime(x).
        for (int m = prevSig(t, as - 1) + 1; m < c; ++m) t[m] = {Tok::Space, QString()};
    }
}

bool isOperandToken(const Token& k) {
    return k.kind == Tok::Word || k.kind == Tok::Number || k.kind == Tok::String ||
           k.kind == Tok::Quoted || k.kind == Tok::Variable;
}

// Tells clause words from names, as both are Word tokens. In "where (a) + 'x'" the word before the
// parenthesis is a keyword, so (a) is a parenthesised operand and not a call of where.
bool isKeyword(const Token& k) {
    static const QStringList kw = {"select", "from", "where", "and", "or", "not", "as", "on", "then", "else",
                                   "when", "end", "case", "order", "group", "by", "having", "like", "in",
                                   "is", "set", "values", "into", "union", "join", "between", "distinct", "desc", "asc"};
    return k.kind == Tok::Word && kw.contains(k.lower());
}

// Start of the operand that ends at i (a token, a dotted name or a call).
int operandStart(const std::vector<Token>& t, int i) {
    if (i < 0) return -1;
    if (t[i].punct(')')) {
        int o = opening(t, i);
        if (o < 0) return -1;
        int f = prevSig(t, o - 1);
        // A name in front of the parentheses makes it a call, so the operand that ends in ltrim(a)
        // starts at ltrim.
        if (f >= 0 && t[f].kind == Tok::Word && !isKeyword(t[f])) return f;
        return o;
    }
    if (!isOperandToken(t[i]) || isKeyword(t[i])) return -1;
    int s = i;
    // Follows a dotted name to the left: from name in dbo.t.name it moves to t and then to dbo.
    while (true) {
        int d = prevSig(t, s - 1);
        if (d >= 0 && t[d].punct('.')) {
            int w = prevSig(t, d - 1);
            if (w >= 0 && (t[w].kind == Tok::Word || t[w].kind == Tok::Quoted)) { s = w; continue; }
        }
        break;
    }
    return s;
}
// The mirror of operandStart: the index of the last token of the operand starting at i, or -1 when
// none starts there or a parenthesis is not closed.
int operandEnd(const std::vector<Token>& t, int i) {
    if (i < 0 || i >= int(t.size())) return -1;
    if (t[i].punct('(')) return closing(t, i);
    if (!isOperandToken(t[i]) || isKeyword(t[i])) return -1;
    int e = i;
    while (true) {
        int n = nextSig(t, e + 1);
        if (n < 0) break;
        // A word followed by a parenthesis is a call, and the operand goes on to the end of its
        // arguments. The loop then looks further, for a dot after it.
        if (t[n].punct('(') && t[e].kind == Tok::Word) { e = closing(t, n); if (e < 0) return -1; continue; }
        if (t[n].punct('.')) {
            int w = nextSig(t, n + 1);
            if (w >= 0 && (t[w].kind == Tok::Word || t[w].kind == Tok::Quoted)) { e = w; continue; }
        }
        break;
    }
    return e;
}

// Judges the tokens s to e, both included. A plain column is not taken for text, since its type is
// not known here, so a + b alone remains an addition.
bool isTextOperand(const std::vector<Token>& t, int s, int e) {
    if (s == e && t[s].kind == Tok::String) return true;
    // a call of a text function (ltrim(...), convert to varchar ...)
    static const QStringList textFns = {"ltrim", "rtrim", "tsql_convert", "upper", "lower", "substring", "substr",
                                        "tsql_left", "tsql_right", "replace", "str", "newid", "trim"};
    // These are the names as they read after the earlier passes, for example tsql_left and not
    // left, so rewriteConcat has to run after the renaming.
    if (t[s].kind == Tok::Word && textFns.contains(t[s].lower())) return true;
    if (t[s].punct('(')) {   // a parenthesised text expression
        for (int m = s; m <= e; ++m)
            if (t[m].kind == Tok::String || t[m].punct(QChar(0x2016))) return true;
        for (int m = s; m <= e; ++m)
            if (t[m].kind == Tok::Punct && t[m].text == QLatin1String("||")) return true;
    }
    return false;
}

// a + 'x' + b -> a || 'x' || b: a chain of '+' that holds a text operand
// concatenates in T-SQL.
void rewriteConcat(std::vector<Token>& t) {
    // The first '+' of a text chain converts the whole chain. The later ones then read "||" and no
    // longer match, so they are not handled twice.
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[i].punct('+')) continue;
        // walk to the chain's first operand
        std::vector<int> pluses;
        int first = operandStart(t, prevSig(t, i - 1));
        if (first < 0) continue;
        int cur = first;
        while (true) {
            // Only '+' links the chain; any other operator, a comma or a keyword to the left ends
            // the walk.
            int p = prevSig(t, cur - 1);
            if (p >= 0 && t[p].punct('+')) {
                int s = operandStart(t, prevSig(t, p - 1));
                if (s < 0) break;
                cur = s;
            } else break;
        }
        // walk forward collecting operands and pluses
        bool text = false;
        int s = cur;
        while (true) {
            int e = operandEnd(t, s);
            // The plus before an operand that cannot be read is already collected. In 'a' + -1 the
            // walk stops at the sign, and the result is still 'a' || -1.
            if (e < 0) break;
            if (isTextOperand(t, s, e)) text = true;
            int p = nextSig(t, e + 1);
            if (p < 0 || !t[p].punct('+')) break;
            int ns = nextSig(t, p + 1);
            if (ns < 0) break;
            // unary sign or number after '+' still counts as an operand
            pluses.push_back(p);
            s = ns;
        }
        // In code + '-' + name the literal marks the chain as text, so both pluses change,
        // although neither column is known to be text.
        if (text)
            for (int p : pluses) t[p].text = QStringLiteral("||");
    }
}

void rewriteNames(std::vector<Token>& t) {
    for (int i = 0; i < int(t.size()); ++i) {
        // A reference into the vector: this pass replaces tokens in place and inserts none, so it
        // stays valid for the whole step.
        Token& k = t[i];
        if (k.kind == Tok::Variable) {
            if (k.text.compare(QLatin1String("@@identity"), Qt::CaseInsensitive) == 0) k = word(QStringLiteral("last_insert_rowid()"));
            continue;
        }
        if (k.kind != Tok::Word) continue;
        int p = nextSig(t, i + 1);
        // Names are replaced only where a parenthesis follows, so "left join" and a column called
        // len keep their words.
        bool call = p >= 0 && t[p].punct('(');
        QString w = k.lower();
        if (call) {
            // Where SQLite has a function for the job the call is just renamed; the tsql_ names
            // lead to the functions defined below.
            if (w == QLatin1String("isnull")) k = word(QStringLiteral("ifnull"));
            else if (w == QLatin1String("len")) k = word(QStringLiteral("tsql_len"));
            else if (w == QLatin1String("substring")) k = word(QStringLiteral("substr"));
            else if (w == QLatin1String("left")) k = word(QStringLiteral("tsql_left"));
            else if (w == QLatin1String("right")) k = word(QStringLiteral("tsql_right"));
            else if (w == QLatin1String("scope_identity")) k = word(QStringLiteral("last_insert_rowid"));
            else if (w == QLatin1String("getdate") || w == QLatin1String("now")) k = word(QStringLiteral("getdate"));
        }
        // "with (nolock)" table hints mean nothing to SQLite
        if (w == QLatin1String("with") && call) {
            // The first hint decides, and then the whole parenthesis goes. A with followed by
            // anything else stays.
            int h = nextSig(t, p + 1);
            if (h >= 0 && (t[h].is("nolock") || t[h].is("rowlock") || t[h].is("updlock") || t[h].is("readpast"))) {
                int c = closing(t, p);
                for (int m = i; m <= c; ++m) t[m] = {Tok::Space, QStringLiteral(" ")};
            }
        }
    }
}

// "delete t where" -> "delete from t where"; "insert t (...)" -> "insert into t (...)"
void rewriteOptionalKeywords(std::vector<Token>& t) {
    // Looks only at the first two words of the text, so it relies on getting one statement at a
    // time, as splitBatch delivers them.
    int f = nextSig(t, 0);
    if (f < 0) return;
    int n = nextSig(t, f + 1);
    if (n < 0) return;
    if (t[f].is("delete") && !t[n].is("from")) t.insert(t.begin() + n, word(QStringLiteral("from ")));
    else if (t[f].is("insert") && !t[n].is("into")) t.insert(t.begin() + n, word(QStringLiteral("into ")));
}

QStringList splitBatch(const QString& sql) {
    QStringList out;
    auto toks = tokenize(sql);
    QString cur;
    int depth = 0;
    // A semicolon inside a literal is part of a String token and does not split. Pieces holding
    // only blanks are dropped: "a;;b;" gives a and b.
    for (const auto& k : toks) {
        if (k.punct('(')) ++depth;
        if (k.punct(')')) --depth;
        if (depth == 0 && k.punct(';')) {
            if (!cur.trimmed().isEmpty()) out << cur;
            cur.clear();
            continue;
        }
        cur += k.text;
    }
    if (!cur.trimmed().isEmpty()) out << cur;
    return out;
}

// ---- functions registered on each SQLite handle ----

QDateTime parseDate(const QString& s0) {
    // Reads year, month and day with '-' or '/', one or two digits for month and day, and an
    // optional time. The pattern is not tied to the end of the text, so whatever follows the
    // matched part is ignored.
    QString s = s0.trimmed();
    s.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('T'), QLatin1Char(' '));
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d+))?)?)?)"));
    auto m = re.match(s);
    if (!m.hasMatch()) return {};
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not match read as 0: "2024-3-5" gets 00:00:00 and "2024-3-5 14:30" gets
    // 14:30:00.
    QTime tm(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid()) return {};
    return QDateTime(d, tm.isValid() ? tm : QTime(0, 0));
}

// Whole seconds in fixed width, so that comparing two such texts as text also compares them in
// time.
QString fmt(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The date part alone: no local-time conversion, which reads the time zone for
// every row of a scan.
QDate parseDay(const QString& s0) {
    // Stricter than parseDate about what follows the day: a blank, a T or the end. For other input
    // it returns an invalid date, and fnDatediff then tries parseDate.
    QString s = s0.trimmed();
    s.replace(QLatin1Char('/'), QLatin1Char('-'));
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]|$))"));
    auto m = re.match(s);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// SQL NULL comes back as a null QString, which looks like an empty text, so functions that must
// tell them apart test the value's type first.
QString argText(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p)) : QString();
}
void resultText(sqlite3_context* c, const QString& s) {
    QByteArray b = s.toUtf8();
    // SQLite has to copy the bytes, because b is destroyed when this returns.
    sqlite3_result_text(c, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// Maps the spellings to one name each, so the functions compare against a single word. Mind that m
// is month, while n and mi are minute.
QString unit(const QString& u0) {
    QString u = u0.toLower();
    if (u == "dd" || u == "d" || u == "day" || u == "dy" || u == "y" || u == "dayofyear") return QStringLiteral("day");
    if (u == "mm" || u == "m" || u == "month") return QStringLiteral("month");
    if (u == "yy" || u == "yyyy" || u == "year") return QStringLiteral("year");
    if (u == "hh" || u == "hour") return QStringLiteral("hour");
    if (u == "mi" || u == "n" || u == "minute") return QStringLiteral("minute");
    if (u == "ss" || u == "s" || u == "second") return QStringLiteral("second");
    if (u == "wk" || u == "ww" || u == "week") return QStringLiteral("week");
    if (u == "dw" || u == "weekday") return QStringLiteral("weekday");
    if (u == "qq" || u == "q" || u == "quarter") return QStringLiteral("quarter");
    return u;
}

void fnGetdate(sqlite3_context* c, int, sqlite3_value**) {
    // formatted once a second: a scan calls it for every row
    static qint64 second = -1;
    static QString text;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != second) {
        text = fmt(QDateTime::currentDateTime());
        second = now;
    }
    resultText(c, text);
}

// The arguments are the unit, the start and the end. The result counts the boundaries crossed
// between the two and is negative when the end comes first.
void fnDatediff(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL || sqlite3_value_type(a[2]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QString u = unit(argText(a[0]));
    if (u == "day") {
        const QDate dx = parseDay(argText(a[1])), dy = parseDay(argText(a[2]));
        if (dx.isValid() && dy.isValid()) {
            sqlite3_result_int64(c, dx.daysTo(dy));
            return;
        }
    }
    QDateTime x = parseDate(argText(a[1])), y = parseDate(argText(a[2]));
    if (!x.isValid() || !y.isValid()) { sqlite3_result_error(c, "Conversion failed when converting date and/or time from character string.", -1); return; }
    qint64 r = 0;
    // Only the calendar fields count, not the time elapsed: from 2024-01-31 to 2024-02-01 is 0 *
    // 12 + (2 - 1) = 1 month, and from 2023-12-31 to 2024-01-01 is 1 year.
    if (u == "day") r = x.date().daysTo(y.date());
    else if (u == "month") r = (y.date().year() - x.date().year()) * 12 + (y.date().month() - x.date().month());
    else if (u == "year") r = y.date().year() - x.date().year();
    else if (u == "quarter") r = (y.date().year() - x.date().year()) * 4 + ((y.date().month() - 1) / 3 - (x.date().month() - 1) / 3);
    else if (u == "week") {
        // weeks start on Sunday, as SQL Server counts them
        QDate xs = x.date().addDays(-(x.date().dayOfWeek() % 7)), ys = y.date().addDays(-(y.date().dayOfWeek() % 7));
        // Both dates were moved back to their Sunday. Saturday 2024-03-02 goes to 02-25 and Sunday
        // 2024-03-03 stays, so the gap is 7 days and the result 1.
        r = xs.daysTo(ys) / 7;
    } else {
        // Cutting off the smaller parts makes the division count boundaries: from 10:59 to 11:01
        // is 10:00 to 11:00, 3600 / 3600 = 1 hour, where the raw 120 seconds would give 0.
        auto trunc = [&](const QDateTime& d) {
            QTime t = d.time();
            if (u == "hour") t = QTime(t.hour(), 0);
            else if (u == "minute") t = QTime(t.hour(), t.minute());
            else t = QTime(t.hour(), t.minute(), t.second());
            return QDateTime(d.date(), t);
        };
        qint64 secs = trunc(x).secsTo(trunc(y));
        r = u == "hour" ? secs / 3600 : u == "minute" ? secs / 60 : secs;
    }
    sqlite3_result_int64(c, r);
}

void fnDateadd(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[2]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QDateTime d = parseDate(argText(a[2]));
    if (!d.isValid()) { sqlite3_result_error(c, "Conversion failed when converting date and/or time from character string.", -1); return; }
    // A fractional amount loses its fraction: 1.9 adds 1.
    qint64 n = sqlite3_value_int64(a[1]);
    QString u = unit(argText(a[0]));
    // Months and years keep the day within the target month: 2024-01-31 plus one month is
    // 2024-02-29.
    if (u == "day" || u == "weekday") d = d.addDays(n);
    else if (u == "week") d = d.addDays(7 * n);
    else if (u == "month") d = d.addMonths(int(n));
    else if (u == "quarter") d = d.addMonths(int(3 * n));
    else if (u == "year") d = d.addYears(int(n));
    else if (u == "hour") d = d.addSecs(3600 * n);
    else if (u == "minute") d = d.addSecs(60 * n);
    else d = d.addSecs(n);
    // The result carries a time even if the input had none: '2024-03-05' plus one day is
    // '2024-03-06 00:00:00'.
    resultText(c, fmt(d));
}

void fnDatepart(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QDateTime d = parseDate(argText(a[1]));
    // Unlike fnDatediff and fnDateadd, a text that is not a date gives NULL here and does not fail
    // the statement.
    if (!d.isValid()) { sqlite3_result_null(c); return; }
    QString u = unit(argText(a[0]));
    int r = 0;
    // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 makes Sunday 1 and Saturday 7. Quarters come
    // from integer division: May is (5 - 1) / 3 + 1 = 2.
    if (u == "year") r = d.date().year();
    else if (u == "month") r = d.date().month();
    else if (u == "day") r = d.date().day();
    else if (u == "hour") r = d.time().hour();
    else if (u == "minute") r = d.time().minute();
    else if (u == "second") r = d.time().second();
    else if (u == "weekday") r = d.date().dayOfWeek() % 7 + 1;
    else if (u == "quarter") r = (d.date().month() - 1) / 3 + 1;
    else if (u == "week") r = d.date().weekNumber();
    sqlite3_result_int(c, r);
}

// Part is 0 for year, 1 for month and 2 for day. As a template argument it gives each SQL function
// its own plain function pointer, which is what the registration table holds.
template <int Part>
void fnDateComponent(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QDateTime d = parseDate(argText(a[0]));
    if (!d.isValid()) { sqlite3_result_null(c); return; }
    sqlite3_result_int(c, Part == 0 ? d.date().year() : Part == 1 ? d.date().month() : d.date().day());
}

// Serves both the rewritten cast and fnConvert. It brings dates to one form, '2024/3/5' to
// '2024-03-05 00:00:00', and fails the statement when the text is not a date.
void fnToDatetime(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QDateTime d = parseDate(argText(a[0]));
    if (!d.isValid()) { sqlite3_result_error(c, "Conversion failed when converting date and/or time from character string.", -1); return; }
    resultText(c, fmt(d));
}
void fnToDate(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QDateTime d = parseDate(argText(a[0]));
    if (!d.isValid()) { sqlite3_result_error(c, "Conversion failed when converting date and/or time from character string.", -1); return; }
    resultText(c, d.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void fnLen(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QString s = argText(a[0]);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);   // LEN ignores trailing blanks
    // Counts UTF-16 units, not bytes: '中文' has length 2, and 'ab' with two trailing blanks also 2.
    sqlite3_result_int(c, int(s.size()));
}
void fnLeft(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    // The clamp matters, because Qt returns the whole text for a negative count; here it gives an
    // empty one.
    resultText(c, argText(a[0]).left(qMax(0, sqlite3_value_int(a[1]))));
}
void fnRight(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    resultText(c, argText(a[0]).right(qMax(0, sqlite3_value_int(a[1]))));
}
void fnCharindex(sqlite3_context* c, int n, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    // SQL positions start at 1 and Qt's at 0, so a start of 3 becomes 2. The + 1 below converts
    // back and also turns Qt's -1 for "not found" into 0.
    int from = n > 2 ? qMax(1, sqlite3_value_int(a[2])) - 1 : 0;
    sqlite3_result_int(c, int(argText(a[1]).indexOf(argText(a[0]), from, Qt::CaseInsensitive) + 1));
}
void fnNewid(sqlite3_context* c, int, sqlite3_value**) {
    resultText(c, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}
void fnIsnumeric(sqlite3_context* c, int, sqlite3_value** a) {
    int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) { sqlite3_result_int(c, 1); return; }
    bool ok = false;
    // Text counts as numeric when the whole of it, without outer blanks, reads as a number: '1e3'
    // gives 1, '12a' gives 0. NULL arrives as an empty text and gives 0.
    argText(a[0]).trimmed().toDouble(&ok);
    sqlite3_result_int(c, ok ? 1 : 0);
}
// The arguments are the type name, as rewriteKeywordArgs quoted it in lower case, then the value
// and an optional style. The order of the tests matters: the first branch whose name fits decides.
void fnConvert(sqlite3_context* c, int n, sqlite3_value** a) {
    QString type = argText(a[0]);
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    QString v = argText(a[1]);
    // The substring test covers char, varchar, nchar and nvarchar alike.
    if (type.contains(QLatin1String("char")) || type == QLatin1String("text") || type == QLatin1String("ntext")) {
        if (n > 2) {
            QDateTime d = parseDate(v);
            int style = sqlite3_value_int(a[2]);
            // The style applies only to a value that reads as a date: '2024-3-5' with style 112
            // gives '20240305'. Other values, and styles not listed, leave the text as it was.
            if (d.isValid()) {
                if (style == 23) v = d.toString(QStringLiteral("yyyy-MM-dd"));
                else if (style == 120 || style == 20) v = fmt(d);
                else if (style == 111) v = d.toString(QStringLiteral("yyyy/MM/dd"));
                else if (style == 112) v = d.toString(QStringLiteral("yyyyMMdd"));
                else if (style == 108) v = d.toString(QStringLiteral("HH:mm:ss"));
                else if (style == 102) v = d.toString(QStringLiteral("yyyy.MM.dd"));
            }
        }
        resultText(c, v);
    } else if (type.contains(QLatin1String("int")) || type == QLatin1String("bit")) {
        sqlite3_result_int64(c, sqlite3_value_int64(a[1]));
    } else if (type == QLatin1String("datetime") || type == QLatin1String("smalldatetime")) {
        // Moving the argument pointer on by one makes the value the first argument, where
        // fnToDatetime expects it.
        fnToDatetime(c, 1, a + 1);
    } else if (type == QLatin1String("date")) {
        fnToDate(c, 1, a + 1);
    } else {
        // Every remaining type name ends here as a floating-point number.
        sqlite3_result_double(c, sqlite3_value_double(a[1]));
    }
}
void fnCeiling(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    // The result stays a floating-point number: 2.1 gives 3.0 and -2.1 gives -2.0.
    sqlite3_result_double(c, std::ceil(sqlite3_value_double(a[0])));
}
void fnFloor(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    sqlite3_result_double(c, std::floor(sqlite3_value_double(a[0])));
}
void fnStr(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(c); return; }
    // Rounded to a whole number and padded on the left to 10 characters: 12.6 gives eight blanks
    // and 13. A longer number is not cut.
    resultText(c, QString::number(qRound64(sqlite3_value_double(a[0]))).rightJustified(10, QLatin1Char(' ')));
}

} // namespace

namespace {
// Translated texts of the statements run again and again (the import's and the
// pass's fixed statements), so each is tokenised once. Bounded: long texts (id
// lists, built conditions) are one-offs and stay out; a full cache starts over.
template <class V>
class TextCache {
public:
    // The pointer leads into the map and holds only until the next put, so callers copy the value
    // at once.
    const V* find(const QString& sql) const {
        auto it = map_.constFind(sql);
        return it == map_.cend() ? nullptr : &it.value();
    }
    void put(const QString& sql, const V& v) {
        if (sql.size() > kMaxText) return;
        // Emptying the map at 512 entries needs no record of use; texts still in demand come back
        // at their next translation.
        if (map_.size() >= kMaxEntries) map_.clear();
        map_.insert(sql, v);
    }
private:
    static constexpr int kMaxEntries = 512;
    static constexpr qsizetype kMaxText = 4096;
    QHash<QString, V> map_;
};

QString translateUncached(const QString& sql);
} // namespace

QStringList translate(const QString& sql) {
    // One cache per thread, so no lock is needed. It is keyed by the whole batch, while
    // translateOne keeps its own by single statement, so a statement shared by two batches is
    // still tokenised once.
    thread_local TextCache<QStringList> cache;
    if (const QStringList* hit = cache.find(sql)) return *hit;
    QStringList out;
    for (const QString& one : splitBatch(sql)) out << translateOne(one);
    cache.put(sql, out);
    return out;
}

QString translateOne(const QString& sql) {
    thread_local TextCache<QString> cache;
    if (const QString* hit = cache.find(sql)) return *hit;
    QString out = translateUncached(sql);
    cache.put(sql, out);
    return out;
}

namespace {
QString translateUncached(const QString& sql) {
    auto t = tokenize(sql);
    // Renaming must come before rewriteConcat, which knows text functions by their new names. For
    // example "select top 2 left(a,1) + b from t" first gets tsql_left, then loses "top 2" for a
    // limit 2 at the end, and last has its plus turned into "||" because tsql_left yields text.
    rewriteOptionalKeywords(t);
    rewriteNames(t);
    rewriteKeywordArgs(t);
    rewriteCastDate(t);
    rewriteTop(t);
    rewriteConcat(t);
    return join(t);
}
} // namespace

void registerFunctions(sqlite3* db) {
    // det marks functions whose result depends on their arguments alone, which lets SQLite reuse a
    // result. getdate and newid must not carry it, or a repeated call could return an old value.
    struct F { const char* name; int args; void (*fn)(sqlite3_context*, int, sqlite3_value**); bool det; };
    // SQLite picks a function by name and argument count, so charindex and tsql_convert have one
    // row for each count, and their code looks at n to see whether the third argument is there.
    static const F fns[] = {
        {"getdate", 0, fnGetdate, false},       {"datediff", 3, fnDatediff, true},
        {"dateadd", 3, fnDateadd, true},        {"datepart", 2, fnDatepart, true},
        {"year", 1, fnDateComponent<0>, true},  {"month", 1, fnDateComponent<1>, true},
        {"day", 1, fnDateComponent<2>, true},   {"tsql_datetime", 1, fnToDatetime, true},
        {"tsql_date", 1, fnToDate, true},       {"tsql_len", 1, fnLen, true},
        {"tsql_left", 2, fnLeft, true},         {"tsql_right", 2, fnRight, true},
        {"charindex", 2, fnCharindex, true},    {"charindex", 3, fnCharindex, true},
        {"newid", 0, fnNewid, false},           {"isnumeric", 1, fnIsnumeric, true},
        {"tsql_convert", 2, fnConvert, true},   {"tsql_convert", 3, fnConvert, true},
        {"ceiling", 1, fnCeiling, true},        {"floor", 1, fnFloor, true},
        {"str", 1, fnStr, true},
    };
    for (const F& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | (f.det ? SQLITE_DETERMINISTIC : 0), nullptr, f.fn,
                                   nullptr, nullptr, nullptr);
}

} // namespace ado::tsql
