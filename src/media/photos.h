// The photo album: the viewer `myphoto` (eight thumbnails a page by album class or
// search text, and a large picture with its own row navigator), the photo entry
// `photoadd` and the album classes `photoclass`. Photos and classes are Product rows.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/ado.h"

#include <QImage>
#include <QVariant>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace ado {
class DataControl;
class DataGrid;
}

namespace media {

class ClickLabel;

// The picture address of a DefaultPicUrl value (browser::pictureAddress on the
// gathering site SiteKeywords): a whole web address as it stands, any other value
// joined to that site; empty while the site is refused.
QString photoAddress(const QString& value);

class myphoto : public ui::FormBase {
    Q_OBJECT
public:
    myphoto();
    QGroupBox *Frame7, *Frame14, *Frame1;
    QComboBox* mytype;
    QPushButton *Command11, *Command21, *Command31, *Command41, *Command3, *Command1, *Command2;
    QLabel *myty, *page, *Label4, *Label3;
    QList<ClickLabel*> Image;   // Image1..Image8
    QToolBar* Toolbar1;
    QList<QAction*> Toolbar1_Buttons;   // Toolbar1_Button1..4
    QLineEdit* Text1;
    QLabel* Label1;
    ClickLabel* ImgOrig;
    ado::DataControl* Adodc1;
    QPushButton *Adodc1First, *Adodc1Previous, *Adodc1Next, *Adodc1Last;
    QLabel* Adodc1Caption;

    Q_INVOKABLE void mypic(const QVariant& pageNo, const QString& category);
    Q_INVOKABLE void search(const QVariant& pageNo, const QString& text);
    Q_INVOKABLE QString mypicurl(const QString& value) const { return photoAddress(value); }
    void pic(const QImage& picture);
    // The large-picture navigator read again (after a photo was saved).
    Q_INVOKABLE void refreshNavigator();
    void ImgOrig_Click();
    void pageButton(int which);   // 1 首页, 2 尾页, 3 上页, 4 下页

protected:
    void Form_Load() override;

private:
    ado::Bound photoQuery(const ado::Bound& extra) const;
    ado::Bound classCondition(const QString& name) const;
    void showPage(const QVariant& pageNo, const ado::Bound& sql);
    void mytype_Click();
    void Command3_Click();
    void Adodc1_MoveComplete();
    void navigate(int to);
    QImage placeholder();
    QImage placeholder_;
    bool placeholderRead_ = false;
    QList<QImage> shown_;
};

class photoadd : public ui::FormBase {
    Q_OBJECT
public:
    photoadd();
    QGroupBox *Frame1, *Frame2;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel *Image1, *img2, *mypicurl;
    QComboBox *c1, *c2;
    QLineEdit *Text1, *picurl;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;

protected:
    void Form_Load() override;

private:
    void fillSmallClasses();
    void Adodc1_MoveComplete();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
};

class photoclass : public ui::FormBase {
    Q_OBJECT
public:
    photoclass();
    QGroupBox* Frame1;
    QComboBox* lb;
    QLineEdit* Text1;
    QListWidget *List1, *List2;
    QPushButton *Command1, *Command2;
    Q_INVOKABLE void mlist();

protected:
    void Form_Load() override;

private:
    void List1_Click();
    void Command1_Click();
};

} // namespace media
