// One pass of the routing job over the shop orders, as plain functions over a
// connection so the window, the tests and the benchmark run the same code.
// Each step writes its log line and pauses outside any transaction, then does
// its work in one transaction: a step that fails leaves nothing half-done.
#pragma once
#include "platform/ado/ado.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace routing {

// Rule values read once at the start of a pass and kept for its length.
struct PassRules {
    QString r12;                         // master switch
    QString r7isdo, r7kd, r7shop;        // gifts; r7shop also selects the screening
    double r7n = 0;
    QString r8isdo, r8shop;              // automatic shipped mark
    QString r9isdo, r9shop;              // orders with a courier and a remark
    QStringList r18, r19;                // goods codes: void / freight order
    QString r11isdo, r11kd;              // post words
};

struct Pass {
    explicit Pass(ado::Connection& c) : shop(c) {}
    ado::Connection& shop;
    QString userId;                                   // douser of the log rows
    std::function<void(const QString&)> log;          // one line of the window's log
    std::function<void()> pause;                      // the step pause (1000 ms)
    PassRules rules;
    // How the pass's statements reach the new orders. SQLite keeps no histogram of
    // the status, so it always goes through the status index: a row at a time in
    // RegTime order, at random, even when the new orders are most of the table.
    // Table: the statements read the table in key order instead (their tests of
    // indexed columns written "+column", which SQLite takes as "use no index").
    // Auto: readRules picks Table on the embedded store when the new orders are at
    // least a quarter of all orders, else Index. Either way the same rows change.
    enum class Reach { Auto, Index, Table };
    Reach reach = Reach::Auto;
    // The new orders are at least half of all orders (settled with an Auto reach on
    // the embedded store). The screening then reads every line in key order in place
    // of finding the selection's lines order by order, and the courier step, which
    // turns their status at once, drops the status index in its transaction and
    // builds it again before the commit (ado::IndexSetAside): sorting every entry
    // once costs about a third of moving each to a random position.
    bool mostlyNew = false;

    void logLine(const QString& text) const { if (log) log(text); }
    void stepPause() const;                           // ui::pause(1000) unless replaced
};

// Reads rule 12 and, when it is on, the values listed in PassRules; settles
// an Auto reach.
void readRules(Pass& p);

// The frame's steps 8 to 16: rules, voids, shipped mark, screening, couriers and
// the later steps. Returns false (and changes nothing) when rule 12 is off.
bool runPass(Pass& p);

void autoVoids(Pass& p);        // "[2-1]" .. "[2-4]"
void shippedMark(Pass& p);      // rule 8
void screenOrders(Pass& p);     // gifts, uncoded lines, rules 18/19, placeholders, rule 35, log rows
void assignCouriers(Pass& p);   // "[3]"

// The steps that follow the courier assignment. The frame writes their log line
// and pauses; the hook, when one is installed, does the work.
enum class LaterStep { Exchange, FreightTopUp, ReturnRecheck };
using StepHook = std::function<void(Pass&)>;
void setLaterStep(LaterStep step, StepHook hook);
QString laterStepLogLine(LaterStep step);

// The texts the steps write.
namespace text {
inline const QString placeholderGoodsName =
    QStringLiteral("因产品未作编码无法打出产品货号等信息-请手工在打出的快递单上补写产品货号等信息");
inline const QString placeholderGoodsNo = QStringLiteral("#__________");
inline const QString placeholderVariantName = QStringLiteral("________________");
inline const QString logPtxt0 = QStringLiteral("Morrigen服务器：自动分单处理 操作完成");
inline const QString logPtxt = QStringLiteral("Morrigen服务器：自动分单处理  操作完成 ");
} // namespace text

} // namespace routing
