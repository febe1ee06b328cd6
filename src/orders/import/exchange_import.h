// The order import: one pending row of the exchange table `shou` (with its
// `Item` lines) becomes one shop order with its customer, goods, variants,
// pictures and lines. Plain functions over two connections, so the import
// window, the tests and the benchmark run the same code.
#pragma once
#include "platform/ado/ado.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

namespace exchange {

// One `Item` row as the import reads it.
struct Line {
    QString goodsId;      // 货品ID
    QString articleNo;    // 货号
    QString variantText;  // 规格
    QString name;         // 货品名称
    QString colour;       // 颜色
    QString size;         // 尺码
    QVariant quantity;    // 数量
    QString picture;      // 图片
};

// The goods code of a line. `carried` is the code of the previous line of the
// same order (empty for the first line).
QString goodsCode(const QString& carried, const Line& line, const QString& colourCode, const QString& sizeCode);

// The picture's file name: goods code + "_" + key + ".jpg", made safe to live
// inside the picture folder (separators and ".." become "_").
QString pictureFileName(const QString& goodsCode, const QString& key);
// The full picture's address: the thumbnail ending "_sum.jpg" removed.
QString pictureAddress(const QString& picture);

// Pending rows (dr = 0) of the exchange table.
int pendingCount(ado::Connection& exchange);

// True when both connections reach one store, so a transaction on one covers
// the other's statements.
bool sameStore(ado::Connection& a, ado::Connection& b);

enum class Outcome { NothingPending, Duplicate, Imported };

// One import tick. The shop writes of the order run in one transaction; the
// exchange row is marked handled inside it when both live in one store, else
// right after the commit (a failed mark leaves the row pending, and the next
// tick finds the order number and only marks it). Window events run only
// outside the transaction, so no other window's statement can join it.
class ImportTick {
public:
    ImportTick(ado::Connection& exchange, ado::Connection& shop);

    std::function<void()> events;                    // let pending window events run
    std::function<void(const QString&)> setText;     // the window's text
    std::function<void(const QString&)> appendText;
    bool downloadPictures = true;
    int downloadTimeoutMs = 15000;
    QString pictureDir;                              // empty: core::settings().pictureDir

    Outcome run();

    // Of the last imported order.
    qint64 tradeId = 0;
    qint64 customerId = 0;
    bool shopFound = true;

private:
    ado::Connection& exchange_;
    ado::Connection& shop_;
    struct Picture { QString address, file; };
    std::vector<Picture> pictures_;

    QElapsedTimer countClock_;       // when the pending rows were last counted
    qint64 countedUpTo_ = 0;         // the largest row id then
    int counted_ = 0;                // pending rows up to it, less those marked since
    // The look-up statements' texts by the order's number of lines, built once.
    QHash<int, QString> firstLookUps_, goodsLookUps_;
    // Positions of the wanted columns in a result, found again only when the
    // result's names change (a changed table); -1 for a column it lacks.
    class Positions {
    public:
        Positions(std::initializer_list<const char*> wanted, Qt::CaseSensitivity cs);
        const std::vector<int>& in(const QStringList& names);
    private:
        QStringList wanted_, seen_;
        Qt::CaseSensitivity cs_;
        std::vector<int> at_;
        bool found_ = false;
    };
    Positions rowColumns_, lineColumns_;

    void recountIfDue();
    void runEvents() { if (events) events(); }
    void show(const QString& t) { if (setText) setText(t); }
    void append(const QString& t) { if (appendText) appendText(t); }
    QString variantCode(int type, const QString& name);
    qint64 goodsFor(const QString& code, const Line& line);
    qint64 variantFor(qint64 goodsId, const QString& code, const QString& name);
    void addLines(const std::vector<Line>& lines, const QStringList& colours, const QStringList& sizes, const QVariantList& variantKeys);
};

// Texts of the import windows.
namespace text {
inline const QString nothingPending = QStringLiteral("无订单需要补充地址/所有全部完成！");
inline const QString duplicate = QStringLiteral("此单存在，下载失败！");
inline const QString unknownColour = QStringLiteral("<未知颜色>");
inline const QString unknownSize = QStringLiteral("<未知尺码>");
inline const QString greenFlag = QStringLiteral("绿旗");
inline const QString pendingHead = QStringLiteral("总计： 还有");
inline const QString pendingTail = QStringLiteral("单未下载...");
} // namespace text

} // namespace exchange
