// The harvest window: turns marketplace order pages into store orders. Heads of
// kind "销售开单" are harvested (buyer, address, notes) by hand or one per timer tick,
// reviewed beside their detail page, given lines and confirmed with "更新". The
// work is the harvester's (marketplace/harvester.h); the window keeps the run's
// flags, its lists and what it shows.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QSet>
#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
namespace ado { class DataControl; class DataGrid; }
namespace browser { class WebView; }
namespace market { class Harvester; struct GoodsLine; }

class taobao : public ui::FormBase {
    Q_OBJECT
public:
    taobao();

    ado::DataControl *Adodc1, *Adodc2, *Adodc3, *Adodc4, *Adodc5;
    ado::DataGrid *DataGrid1, *DataGrid2, *DataGrid3, *DataGrid4, *DataGrid5;
    browser::WebView* WebBrowser1;
    QGroupBox *Frame1, *Frame2;
    QTabWidget* SSTab1;
    QComboBox *cp2, *js, *pinpai, *pkd, *jiajijian, *Combo1;
    QLineEdit *cp1, *ProdName, *hh, *sx, *ss, *Text9, *tda, *mm, *Text1, *Text2, *Text3, *Text8, *myurl;
    QPlainTextEdit *Text6, *webhtml;
    QLabel *Image1, *Image2, *zss, *wzbj, *cjstart;
    QPushButton *sc, *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Commadnd10, *dc, *dl;
    QCheckBox* zd;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    QLineEdit *t1, *t2, *t3, *t4, *bb1, *bb2, *wurl1, *wurl2, *sx1, *sx2, *sl1, *sl2, *hh1, *hh2, *tp1, *tp2;

    // The automatic harvest step on the current row of the to-harvest list.
    Q_INVOKABLE void zdcj();

    // The rows a run gave up on (page never signed in, unknown number, a copy that
    // did not come): left in the list, not tried again in this run.
    QSet<QString> skippedInRun() const { return skipped_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Commadnd10_Click();
    void dc_Click();
    void dl_Click();
    void sc_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Timer1_Timer();
    void Adodc1_MoveComplete();
    void Adodc2_MoveComplete();
    void Adodc3_MoveComplete();
    void Adodc4_MoveComplete();
    void Adodc5_MoveComplete();

    void zdcjRun();
    void harvestCurrent();
    market::Harvester& engine();
    bool relayLogin();
    bool signedInOnSomeOrder();
    void endRun();
    bool refuseWhileBusy();
    void writeHead(const QString& key, const QString& page, const QString& zippy, bool oneStep, const QString& number,
                   const QList<market::GoodsLine>& lines);
    std::optional<QList<market::GoodsLine>> readGoodsLines(const QString& orderPageAddress);
    void deleteHead(ado::DataControl* list);
    void showPicture(QLabel* target, const QString& imgPrev);
    bool moveToUnskipped();
    bool homeShown() const;

    market::Harvester* harvester_ = nullptr;
    ado::Bound harvestedSource_;
    QString productSource_;
    QSet<QString> skipped_;
    bool busy_ = false;
    bool homePending_ = false;   // the home page was asked for and its load has not ended
};
