// The product catalogue window `progl` and its reduced twin `progl2`: one class
// whose configuration holds the twin's differences (toolbar, refreshes after a
// product change, where "修改产品" takes the maker's number, no product-link
// button, a dead picture click).
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace ado { class DataControl; class DataGrid; struct Rows; }
namespace browser { class WebView; }

namespace products {

// A label that reports clicks (the clickable picture).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
Q_SIGNALS:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
};

struct CatalogueConfig {
    const char* window;
    int toolbarButtons;          // 11 or 7
    bool fullRefreshAfterChange; // the grids reload after "修改产品"
    bool text2FromRow;           // "修改产品" takes prod2 from the row read, not the grid
    bool productLink;            // Command9 "产品链接" and the picture click
};

class CatalogueWindow : public ui::FormBase {
    Q_OBJECT
public:
    explicit CatalogueWindow(const CatalogueConfig& cfg);

    QToolBar* Toolbar1;
    QGroupBox *Frame4, *Frame3, *Frame1, *Frame2;
    QTreeWidget* TreeView1;
    QPushButton* Image3;
    QLineEdit* cp1;
    QComboBox* cp2;
    QPushButton* Command4;
    ado::DataControl *Adodc1, *Adodc2;
    ado::DataGrid *DataGrid1, *DataGrid2;
    QLabel *myadd, *myproid, *pic, *zc1, *zc2, *Adodc1Caption;
    QLabel *Label3, *Label12;
    QPushButton *Command7, *Command5, *Command1, *Label10;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *cpkc;
    QComboBox *Combo1, *midclass, *Combo3;
    ClickLabel* Image2;
    browser::WebView* WebBrowser1;
    QPushButton *Command3, *Command6, *Command8, *Command2;
    QPushButton* Command9 = nullptr;

    const CatalogueConfig& config() const { return cfg_; }

    Q_INVOKABLE void tree();
    void Toolbar1_ButtonClick(int index);
    void TreeView1_NodeClick();
    void Command4_Click();
    void Combo1_Click();
    void midclass_Change();
    void Command1_Click();
    void Image3_Click();
    void Label10_Click();
    void Command9_Click();
    void Image2_Click();
    void Command7_Click();
    void Command3_Click();
    void Command6_Click();
    void Command8_Click();
    void Command5_Click();
    void Command2_Click();

    // The product key the content window shows: this window's current product.
    Q_INVOKABLE QString currentProductKey();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void Adodc1_MoveComplete();
    void Adodc2_MoveComplete();
    void fillSubCategories(bool asChange);
    void showPickers(const QVariant& larCode, const QVariant& haoping);
    void showPicture(const QString& imgPrev);
    bool rightToEdit();
    void resetDetail();
    void startMode(const QString& mode, const QString& frameCaption);
    // The two edit modes start alike: a fresh upload key, then the row dc points
    // at, read by readSql (no rows when there is none to edit).
    ado::Rows beginEdit(const QString& mode, ado::DataControl* dc, const QString& readSql);
    // The fields both edit modes fill from the row read.
    void showEditFields(const ado::Rows& read, const QString& text2);
    void setProductQuery(const ado::Bound& sql);
    void setProductQuery(const QString& sql) { setProductQuery(ado::Bound(sql)); }
    void setVariantQuery(const QString& key, const QString& tejia);
    void refreshKeeping(ado::DataControl* dc, QLabel* keeper);
    QString stockTotals();

    const CatalogueConfig& cfg_;
    int treeFlag_ = 0;
    bool quietPickers_ = false;
};

class progl : public CatalogueWindow {
    Q_OBJECT
public:
    progl();
};

class progl2 : public CatalogueWindow {
    Q_OBJECT
public:
    progl2();
};

} // namespace products
