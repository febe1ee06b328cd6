// Shared pieces of the listing-title workshop and the promotion plans: the word
// list bound to a query, the title-line rules, the keyword-score cut, and the
// marketplace page addresses (hosts from the installation settings, market/).
#pragma once
#include "platform/ado/ado.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QComboBox;
class QTreeWidget;

namespace titles {

// Record kinds of the general item table kept here.
inline const QString kTitleStore = QStringLiteral("宝贝起名标题库");
inline const QString kProductNames = QStringLiteral("产品名称-推广");
inline const QString kTargetGroups = QStringLiteral("产品人群-推广");
inline const QString kPlanKind = QStringLiteral("宝贝推广计划");
inline const QString kInvestmentKind = QStringLiteral("tz-chongwushop");

// A grid bound to one select: the rows are read at each refresh, the first row
// becomes current, and the window reads the current row's fields by name.
// `columns` are (field, heading) pairs shown; the select may carry further
// fields (the key) that stay hidden.
class RowList : public QObject {
    Q_OBJECT
public:
    RowList(QTreeWidget* grid, const QList<QPair<QString, QString>>& columns, const QString& name);
    // The connection the select runs on (the session's server connection unless set).
    std::function<ado::Connection&()> connection;
    void setQuery(const QString& sql, const QVariantList& params = {});
    // Reads the rows again; the first row becomes current (picked() runs).
    void refresh();
    int count() const { return int(rows_.rows.size()); }
    bool hasRow() const;
    // A field of the current row; nullopt when there is no current row or the
    // field holds no value.
    std::optional<QVariant> current(const QString& field) const;
    QString currentText(const QString& field) const;
    QTreeWidget* grid() const { return grid_; }
Q_SIGNALS:
    void picked();   // a row became current

private:
    QTreeWidget* grid_;
    QList<QPair<QString, QString>> columns_;
    QString sql_;
    QVariantList params_;
    ado::Rows rows_;
};

// The user's `pname` entries of one kind, newest first (drop-down lists).
QStringList userEntries(const QString& kind);
// Fills an editable drop-down with the entries, showing the prompt (no entry chosen).
void fillPickList(QComboBox* box, const QStringList& entries, const QString& prompt);
// Adds a softworker row of the signed-in user: (column, value) pairs, values bound.
void addItem(const QList<QPair<QString, QVariant>>& fields);
// Deletes the user's item row by its key.
void deleteItem(const QVariant& pid);
// "增加" of the item lists: a row of the signed-in user of this kind (atype) with
// the fields, the list read again, "add ok".
void addOwnRow(RowList* list, const QString& kind, QList<QPair<QString, QVariant>> fields);
// "删除" of the item lists: the current row goes, the list read again,
// "delete ok"; nothing without a current row.
void deleteCurrent(RowList* list);

// The search of the promotion plans and the article lists: the typed text
// (trimmed) is refused with "搜索不能为空！" when empty (nullopt); else the
// condition "<column> like ?" with "%text%" bound (wildcards in it literal) for
// the field chosen ("货号" title, "产品名称" State, "投放平台" shijian), an empty
// condition for any other field.
std::optional<ado::Bound> searchBound(const QString& typed, const QString& field);

// The title lines: texts joined by one blank each, empty texts included.
QString joinLine(const QStringList& words);
// Characters counted for a line: every blank (U+0020) and "/" left out.
int lineLength(const QString& text);
// The merged title: the fine-tuning line followed by every piece of the combined
// line (split at each blank) that the fine-tuning line does not contain.
QString mergeTitle(const QString& combined, const QString& fineTuning);

// A number cut (not rounded) to two decimals. The product is first settled to
// nine decimals so that a binary fraction just below a whole cent (0.29 * 100)
// does not lose that cent.
double trunc2(double x);

// Marketplace pages opened in the default browser. Words are percent-encoded
// from their GBK bytes (the pages are GB2312). Empty when the host setting is
// not set (the caller says so).
QString trendIndexHome();
QString trendIndexPage(const QString& word, bool queryAndTrade = false);
QString dataCubePage();
QString marketSearchPage(const QString& keyword);
QString mallSearchPage(const QString& keyword);
// Opens a built page address in the default browser; an empty address (host not
// set) tells the user which setting is missing.
void openMarketPage(const QString& address, const QString& settingKey);

} // namespace titles
