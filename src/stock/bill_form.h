// The stock bill windows: one class, three kinds of bill. cg_add ("外部采购入库")
// makes purchase reports and receipts with paging, a per-goods summary, merging
// and the courier scan; cg_add1 ("库存内部调整") stores adjustment pairs;
// cg_add2 ("质量问题出库单") single stock-out lines. Lines are stored at once in
// the server database under the bill number taken at opening; "提交" stores the
// header (and the log rows); closing without it drops the lines.
#pragma once
#include "core/ui/customer_form.h"
#include "core/ui/goodslines.h"
#include "core/ui/pagedlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

namespace stock {

class BillForm : public ui::CustomerLinesForm {
    Q_OBJECT
public:
    enum class Kind { Purchase, Adjustment, QualityOut };
    explicit BillForm(Kind kind);

    QLineEdit* Text5;   // 订单编号
    QDateEdit* buydate;
    QComboBox* ly;      // kind
    QComboBox* Text1;   // supplier: providername／providerid ("text1" in cg_add1/cg_add2)
    QLineEdit *Text2, *Text8, *Text4;
    QPushButton* Command2;   // 提交
    ui::GoodsLinePanel* goods;

    // cg_add only
    QLabel* Label17 = nullptr;
    QPushButton *sypage = nullptr, *spage = nullptr, *xpage = nullptr, *mpage = nullptr;
    QPushButton* Command7 = nullptr;   // 合并记录
    QLineEdit* Text7 = nullptr;        // courier number
    QPlainTextEdit* Text9 = nullptr;   // summary
    QLabel* Label16 = nullptr;
    QPushButton* Command3 = nullptr;   // web summary
    // cg_add1 only
    QComboBox* Combo1 = nullptr;       // incoming variant

    Q_INVOKABLE int addXX();
    void cg(const QString& courierNo);
    int currentPage() const { return pager_.pageno; }
    int pageCount() const { return pager_.pageCount; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    virtual void reopen() = 0;

private:
    Kind kind_;
    ui::Pager pager_{20, 0};   // 20 lines a page; page 0 until the first fill
    qint64 remembered_ = 0;
    bool summary_ = true;
    QSet<QString> pulled_;   // courier numbers already pulled into this bill

    void Text1_Change();
    void Combo2_Change();
    void ListView1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Pair();
    void Command5_Change();
    void Command7_Click();
    void page(int which);
    QList<qint64> checkedLines() const;
    // After "确定操作？" is answered Yes, the ticked lines; empty, with the
    // message shown, on No or when none is ticked.
    QList<qint64> confirmedChecked();
};

class cg_add : public BillForm {
    Q_OBJECT
public:
    cg_add() : BillForm(Kind::Purchase) {}

protected:
    void reopen() override;
};

class cg_add1 : public BillForm {
    Q_OBJECT
public:
    cg_add1() : BillForm(Kind::Adjustment) {}

protected:
    void reopen() override;
};

class cg_add2 : public BillForm {
    Q_OBJECT
public:
    cg_add2() : BillForm(Kind::QualityOut) {}

protected:
    void reopen() override;
};

} // namespace stock
