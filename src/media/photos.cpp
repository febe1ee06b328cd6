/*
 * Builds three windows over the Product table, where big classes, small classes and photos are
 * rows told apart by their ptype text. The viewer keeps two independent readings of the user's
 * photos: a recordset that fills eight thumbnails a page, and a data control that steps the large
 * picture row by row. A change of class or a search has to set both, while the page buttons touch
 * only the thumbnails. The entry window runs in a fixed order: open a new entry, upload under a
 * fresh key, read the address back by that key, then save. Its save also refreshes the viewer's
 * row navigator. The class window adds the class rows that fill the combos of the other two.
 */
#include "media/photos.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/browser/address.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace media {

namespace {
// These three texts are the ptype values written by the inserts and matched by the selects in all
// three windows. Changing one here would hide the rows already stored under the old text.
const QString kPhoto = QStringLiteral("图片");
const QString kBig = QStringLiteral("图片大类");
const QString kSmall = QStringLiteral("图片小类");
// The mark has to stay a part of the prefix below: Form_Load puts the prefix before small classes,
// classCondition looks for the mark, and mytype_Click removes the prefix.
const QString kSmallMark = QStringLiteral("|－");
const QString kSmallPrefix = QStringLiteral("  |－");
const QString kNoInfo = QStringLiteral("没信息！！！");
// what the address box of a new photo starts with, as the window is described
const QString kNewPhotoAddress = QStringLiteral("http://");

// A null image clears the label. Any other image is scaled once, to the size the label has at this
// call, so a later resize of the window does not rescale it.
void showPicture(QLabel* l, const QImage& img) {
    if (img.isNull()) l->clear();
    else l->setPixmap(QPixmap::fromImage(img).scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// No address becomes an empty string, which Adodc1_MoveComplete puts in Label1 and ImgOrig_Click
// then tests before opening anything.
QString photoAddress(const QString& value) {
    return browser::pictureAddress(value, core::session().SiteKeywords).value_or(QString());
}

// ---- myphoto ----

myphoto::myphoto() {
    setWindowTitle(QStringLiteral("相册"));
    setMdiChild(true);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    const QStringList faces{QStringLiteral("相册"), QStringLiteral("增加照片"), QStringLiteral("-"), QStringLiteral("相册分类")};
    const QList<QStyle::StandardPixmap> icons{QStyle::SP_DirHomeIcon, QStyle::SP_FileDialogNewFolder, QStyle::SP_DirIcon,
                                              QStyle::SP_FileDialogDetailedView};
    // All four entries run through the same loop, so the separator also needs a face and an icon
    // in the lists. It is kept in Toolbar1_Buttons too, which makes the class button index 3 and
    // not 2.
    for (int i = 0; i < 4; ++i) {
        auto* a = ui::make<QAction>(this, QStringLiteral("Toolbar1_Button%1").arg(i + 1), style()->standardIcon(icons[i]), faces[i]);
        if (i == 2) a->setSeparator(true);
        Toolbar1_Buttons << a;
        Toolbar1->addAction(a);
    }

    Frame7 = ui::make<QGroupBox>(this, "Frame7", QStringLiteral("导航区"));
    mytype = ui::editableCombo(Frame7, "mytype");
    Command11 = ui::button(Frame7, "Command11", QStringLiteral("首页"));
    Command21 = ui::button(Frame7, "Command21", QStringLiteral("尾页"));
    Command31 = ui::button(Frame7, "Command31", QStringLiteral("上页"));
    Command41 = ui::button(Frame7, "Command41", QStringLiteral("下页"));
    myty = ui::label(Frame7, "myty");
    page = ui::label(Frame7, "page");
    Label4 = ui::label(Frame7, "Label4");
    Label3 = ui::label(Frame7, "Label3");
    for (QLabel* l : {myty, page, Label4}) l->setMinimumWidth(30);
    Label3->setMinimumWidth(80);
    auto* nav = new QGridLayout(Frame7);
    nav->addWidget(mytype, 0, 0, 1, 4);
    for (int i = 0; i < 8; ++i) {
        auto* img = ui::make<ClickLabel>(Frame7, QStringLiteral("Image%1").arg(i + 1));
        img->setFixedSize(110, 82);
        img->setFrameShape(QFrame::Box);
        img->setAlignment(Qt::AlignCenter);
        img->setCursor(Qt::PointingHandCursor);
        Image << img;
        // Two thumbnails a row, each two columns wide below the combo in row 0: i = 5 gives row 1
        // + 2 = 3 and column 1 * 2 = 2. The eight end in row 4, so the buttons start in row 5.
        nav->addWidget(img, 1 + i / 2, i % 2 * 2, 1, 2);
        // The index is captured by value and shown_ is read at click time, so a thumbnail follows
        // the page now loaded. A tile past the end of a short page gives a null image, which
        // clears the large picture.
        ui::on(img, &ClickLabel::clicked, this, [this, i] {
            pic(i < shown_.size() ? shown_[i] : QImage());
        });
    }
    nav->addWidget(Command11, 5, 0);
    nav->addWidget(Command31, 5, 1);
    nav->addWidget(Command41, 5, 2);
    nav->addWidget(Command21, 5, 3);
    auto* labels = new QHBoxLayout;
    labels->addWidget(myty);
    labels->addWidget(page);
    labels->addWidget(ui::label(Frame7, "pageOf", QStringLiteral("/")));
    labels->addWidget(Label4);
    labels->addWidget(Label3, 1);
    nav->addLayout(labels, 6, 0, 1, 4);

    Frame14 = ui::make<QGroupBox>(this, "Frame14", QStringLiteral("显示区"));
    Text1 = ui::lineEdit(Frame14, "Text1");
    Command3 = ui::button(Frame14, "Command3", QStringLiteral("搜索"));
    Command1 = ui::button(Frame14, "Command1", QStringLiteral("放大图片"));
    Command2 = ui::button(Frame14, "Command2", QStringLiteral("缩小图片"));
    Command1->setEnabled(false);   // the picture is shown fitted; zoom is not offered
    Command2->setEnabled(false);
    Frame1 = ui::make<QGroupBox>(Frame14, "Frame1");
    Label1 = ui::label(Frame1, "Label1");
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ImgOrig = ui::make<ClickLabel>(Frame1, "ImgOrig");
    ImgOrig->setAlignment(Qt::AlignCenter);
    ImgOrig->setMinimumSize(300, 220);
    ImgOrig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ImgOrig->setCursor(Qt::PointingHandCursor);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Label1);
    f1->addWidget(ImgOrig, 1);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    Adodc1First = ui::button(Frame14, "Adodc1First");
    Adodc1Previous = ui::button(Frame14, "Adodc1Previous");
    Adodc1Next = ui::button(Frame14, "Adodc1Next");
    Adodc1Last = ui::button(Frame14, "Adodc1Last");
    Adodc1First->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    Adodc1Previous->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    Adodc1Next->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    Adodc1Last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    Adodc1Caption = ui::label(Frame14, "Adodc1Caption");
    Adodc1Caption->setAlignment(Qt::AlignCenter);
    Adodc1Caption->setMinimumWidth(120);
    auto* top = new QHBoxLayout;
    top->addWidget(Text1, 1);
    top->addWidget(Command3);
    top->addWidget(Command1);
    top->addWidget(Command2);
    auto* navBar = new QHBoxLayout;
    navBar->addWidget(Adodc1First);
    navBar->addWidget(Adodc1Previous);
    navBar->addWidget(Adodc1Caption, 1);
    navBar->addWidget(Adodc1Next);
    navBar->addWidget(Adodc1Last);
    auto* f14 = new QVBoxLayout(Frame14);
    f14->addLayout(top);
    f14->addWidget(Frame1, 1);
    f14->addLayout(navBar);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame7);
    body->addWidget(Frame14, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addLayout(body, 1);
    resize(900, 600);

    ui::on(Command11, &QPushButton::clicked, this, [this] { pageButton(1); });
    ui::on(Command21, &QPushButton::clicked, this, [this] { pageButton(2); });
    ui::on(Command31, &QPushButton::clicked, this, [this] { pageButton(3); });
    ui::on(Command41, &QPushButton::clicked, this, [this] { pageButton(4); });
    ui::on(Command3, &QPushButton::clicked, this, &myphoto::Command3_Click);
    // The activated signal follows a choice by the user, not a change made in code, so filling the
    // combo does not start a query.
    ui::on(mytype, &QComboBox::activated, this, &myphoto::mytype_Click);
    ui::on(ImgOrig, &ClickLabel::clicked, this, &myphoto::ImgOrig_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &myphoto::Adodc1_MoveComplete);
    ui::on(Adodc1First, &QPushButton::clicked, this, [this] { navigate(1); });
    // The position is read when the button is clicked, not when it is connected, so the step
    // starts from the row then current.
    ui::on(Adodc1Previous, &QPushButton::clicked, this, [this] { navigate(Adodc1->AbsolutePosition() - 1); });
    ui::on(Adodc1Next, &QPushButton::clicked, this, [this] { navigate(Adodc1->AbsolutePosition() + 1); });
    ui::on(Adodc1Last, &QPushButton::clicked, this, [this] { navigate(Adodc1->count()); });
    ui::on(Toolbar1_Buttons[1], &QAction::triggered, this, [] { ui::form<photoadd>().ShowModal(); });
    ui::on(Toolbar1_Buttons[3], &QAction::triggered, this, [] { ui::form<photoclass>().ShowModal(); });
}

// The extra condition is placed between the user filter and the order clause, so it must be empty
// or begin with " and ". Values go in through sql::value instead of being pasted into the text.
ado::Bound myphoto::photoQuery(const ado::Bound& extra) const {
    // The id in the sort order settles rows with the same UpdateTime. Without it their order could
    // differ between two runs of the query, and a photo could repeat or go missing between pages.
    return QStringLiteral("select * from Product where delf=0 and ptype=") + sql::value(kPhoto) + QStringLiteral(" and username=") +
           sql::value(core::session().CurrentUserId) + extra + QStringLiteral(" order by UpdateTime desc, id desc");
}

// A small class when the combo shows a small-class item, else a big class.
ado::Bound myphoto::classCondition(const QString& name) const {
    // The column comes from the combo's text and the value from name, so the combo must still show
    // the item that name was taken from. With "  |－A" in the combo and "A" in name the condition
    // is on SmallClassName; with plain "A" in both it is on BigClassName.
    return (mytype->currentText().contains(kSmallMark) ? QStringLiteral(" and SmallClassName=") : QStringLiteral(" and BigClassName=")) +
           sql::value(name);
}

void myphoto::Form_Load() {
    core::Session& s = core::session();
    move(20, 7);
    {
        // Holds back the combo's signals for the whole refill, up to the end of this block.
        QSignalBlocker b(mytype);
        mytype->clear();
        const ado::Rows big = s.MainConn.Select(
            QStringLiteral("select BigClassName from Product where delf=0 and ptype=? and userid=? order by id"), {kBig, s.CurrentUserId});
        // Each big class is followed at once by its small classes, with one further select for
        // each, so the flat list reads as a two-level tree.
        for (const QVariantList& r : big.rows) {
            const QString name = r.value(0).toString();
            mytype->addItem(name);
            const ado::Rows small = s.MainConn.Select(
                QStringLiteral("select SmallClassName from Product where delf=0 and ptype=? and BigClassName=? order by id"), {kSmall, name});
            for (const QVariantList& sr : small.rows) mytype->addItem(kSmallPrefix + sr.value(0).toString());
        }
        // Only the text is set; no class filter is applied by it.
        if (!big.rows.empty()) mytype->setEditText(big.rows.front().value(0).toString());
    }
    // An empty category leaves the class condition out, so the first page covers all the user's
    // photos whatever the combo shows.
    mypic(1, QString());
    // pageButton passes this label's text on as the category, so it has to be empty for the page
    // buttons to keep to the unfiltered list.
    myty->clear();
    pic(shown_.isEmpty() ? QImage() : shown_.first());
    // The navigator has its own connection string and result set, apart from MainConn, which
    // serves the thumbnails. Moving in one does not move the other.
    Adodc1->ConnectionString = s.ServerConnStr;
    Adodc1->RecordSource = photoQuery(ado::Bound());
    Adodc1->Refresh();
}

QImage myphoto::placeholder() {
    // The flag, not the image, tells whether the load was tried. Whatever the first load returned
    // is kept for the life of the form, so a null result is not fetched again for every empty
    // tile.
    if (!placeholderRead_) {
        placeholder_ = core::LoadPictureFromUrl(core::session().SiteRemai + QStringLiteral("/images/no.jpg"));
        placeholderRead_ = true;
    }
    return placeholder_;
}

void myphoto::mypic(const QVariant& pageNo, const QString& category) {
    showPage(pageNo, photoQuery(category.isEmpty() ? ado::Bound() : classCondition(category)));
}

// Both the navigator and the thumbnails get a title filter, so the two views change together;
// pageNo reaches only the thumbnails.
void myphoto::search(const QVariant& pageNo, const QString& text) {
    Adodc1->ConnectionString = core::session().ServerConnStr;
    Adodc1->RecordSource =
        photoQuery(QStringLiteral(" and title like ") + sql::contains(core::StripLineBreaks(Text1->text())));
    Adodc1->Refresh();
    showPage(pageNo, photoQuery(QStringLiteral(" and title like ") + sql::contains(core::StripLineBreaks(trimBlanks(text)))));
}

// Runs the query afresh for every page and loads at most eight pictures from it. It also settles
// the page number, so callers may pass one that is out of range or not a number.
void myphoto::showPage(const QVariant& pageNo, const ado::Bound& sql) {
    ado::Recordset rs(sql, core::session().MainConn);
    const int rows = rs.RecordCount();
    // Cleared before the test for an empty result, so that a click on a placeholder cannot bring
    // up a picture from the page shown before.
    shown_.clear();
    if (rows <= 0) {
        const QImage none = placeholder();
        for (ClickLabel* img : Image) showPicture(img, none);
        showPicture(ImgOrig, none);
        msg::info(kNoInfo);
        return;
    }
    bool numeric = false;
    const double asked = pageNo.toString().trimmed().toDouble(&numeric);
    // Rounds up in whole numbers: 16 rows give 23 / 8 = 2 pages, 17 rows give 24 / 8 = 3. There is
    // at least one row here, so pages is at least 1.
    const int pages = (rows + 7) / 8;
    // Text that is no number, and anything up to 1, means the first page; a fraction is cut down,
    // so 2.9 asks for page 2. The next line brings numbers past the end back to the last page.
    int p = (!numeric || asked <= 1) ? 1 : int(std::floor(asked));
    if (p > pages) p = pages;
    // The corrected number is written back because pageButton reads the current page from this
    // label, and the last page from Label4.
    page->setText(QString::number(p));
    Label4->setText(QString::number(pages));
    Label3->setText(QStringLiteral("请选择图片"));
    // Positions count from 1: page 1 starts at row 1, page 3 at (3 - 1) * 8 + 1 = row 17.
    rs.setAbsolutePosition((p - 1) * 8 + 1);
    for (int i = 0; i < 8; ++i) {
        // A short last page ends here. With 17 rows, page 3 loads one picture and i = 1 sends the
        // other seven tiles to the placeholder, so none keeps a picture from the previous page.
        if (rs.eof()) {
            const QImage none = placeholder();
            for (int k = i; k < 8; ++k) showPicture(Image[k], none);
            break;
        }
        const QImage img = core::LoadPictureFromUrl(photoAddress(rs.text(QStringLiteral("DefaultPicUrl"))));
        // Added even when the image is null, so that index i in shown_ stays the index of its tile
        // in Image.
        shown_ << img;
        showPicture(Image[i], img);
        rs.MoveNext();
    }
}

void myphoto::pic(const QImage& picture) { showPicture(ImgOrig, picture); }

void myphoto::mytype_Click() {
    QString name = mytype->currentText();
    // Drops the prefix only from this copy. The combo keeps it, and classCondition needs it there
    // to choose the small-class column.
    name.remove(kSmallPrefix);
    // Keeps the chosen class for the page buttons, which hand it back to mypic.
    myty->setText(name);
    mypic(1, name);
    Adodc1->ConnectionString = core::session().ServerConnStr;
    Adodc1->RecordSource = photoQuery(classCondition(name));
    Adodc1->Refresh();
}

// The labels are the paging state: the new number is written into page first and then read back by
// mypic. No range check is needed here, since showPage corrects it when there are rows: back from
// page 1 asks for 0 and gets 1, forward from the last page gets the last page.
void myphoto::pageButton(int which) {
    const int now = page->text().toInt();
    switch (which) {
    case 1: page->setText(QStringLiteral("1")); break;
    case 2: page->setText(Label4->text()); break;
    case 3: page->setText(QString::number(now - 1)); break;
    default: page->setText(QString::number(now + 1)); break;
    }
    mypic(page->text(), myty->text());
}

void myphoto::Command3_Click() {
    if (trimBlanks(Text1->text()).isEmpty()) {
        msg::info(QStringLiteral("不能为空"));
        return;
    }
    search(1, Text1->text());
}

void myphoto::refreshNavigator() { Adodc1->Refresh(); }

// The target is a position counted from 1. With no rows there is nothing to move to, so the move
// handler is called directly, as it holds the message for an empty list.
void myphoto::navigate(int to) {
    if (Adodc1->count() <= 0) {
        Adodc1_MoveComplete();
        return;
    }
    Adodc1->setAbsolutePosition(to);   // the arrows stop at the first and the last row
}

void myphoto::Adodc1_MoveComplete() {
    // Positions count from 1, so zero or less means there is no current row to read fields from.
    if (Adodc1->AbsolutePosition() <= 0) {
        msg::info(kNoInfo);
        return;
    }
    const QString address = photoAddress(Adodc1->currentText(QStringLiteral("DefaultPicUrl")));
    pic(core::LoadPictureFromUrl(address));
    // The caption takes the form of the time, then position and count: the third of twelve rows
    // ends in "共3/12张".
    Adodc1Caption->setText(Adodc1->currentText(QStringLiteral("UpdateTime")) + QStringLiteral(" 共") +
                           QString::number(Adodc1->AbsolutePosition()) + QLatin1Char('/') + QString::number(Adodc1->count()) +
                           QStringLiteral("张"));
    // The label is also the store for the address: ImgOrig_Click opens what stands here.
    Label1->setText(address);
    Frame14->setTitle(QStringLiteral("显示区：") + Adodc1->currentText(QStringLiteral("title")));
}

// The large picture's address opens in the desktop's browser, web addresses only
// (any other is told); with no picture shown there is nothing to open.
void myphoto::ImgOrig_Click() {
    const QString address = Label1->text();
    if (!address.trimmed().isEmpty()) browser::openExternal(address);
    // a picture shown without an address: its site is not set or refused, and named
    else if (Adodc1->AbsolutePosition() > 0) browser::siteBase(core::keywordsSite());
}

UI_REGISTER_FORM(myphoto);

// ---- photoadd ----

photoadd::photoadd() {
    setWindowTitle(QStringLiteral("相册管理"));
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("照片列表"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame2, "DataGrid1");
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Image1 = ui::label(Frame2, "Image1");
    Image1->setFixedSize(160, 120);
    Image1->setFrameShape(QFrame::Box);
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(DataGrid1, 1);
    f2->addWidget(Image1, 0, Qt::AlignTop);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    c1 = ui::editableCombo(Frame1, "c1");
    c2 = ui::editableCombo(Frame1, "c2");
    Text1 = ui::lineEdit(Frame1, "Text1");
    picurl = ui::lineEdit(Frame1, "picurl", kNewPhotoAddress);
    mypicurl = ui::label(Frame1, "mypicurl");
    mypicurl->setMinimumWidth(60);
    img2 = ui::label(Frame1, "img2");
    img2->setFixedSize(120, 90);
    img2->setFrameShape(QFrame::Box);
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("上传图片"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("读取地址"));
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(ui::label(Frame1, "classCaption", QStringLiteral("类目选择：")), 0, 0);
    f1->addWidget(c1, 0, 1);
    f1->addWidget(c2, 0, 2);
    f1->addWidget(ui::label(Frame1, "nameCaption", QStringLiteral("名称地址：")), 1, 0);
    f1->addWidget(Text1, 1, 1);
    f1->addWidget(picurl, 1, 2);
    f1->addWidget(mypicurl, 2, 0);
    f1->addWidget(Command2, 2, 1);
    f1->addWidget(Command1, 2, 2);
    f1->addWidget(img2, 0, 3, 3, 1);
    f1->setColumnStretch(2, 1);

    Command3 = ui::button(this, "Command3", QStringLiteral("新建"));
    Command5 = ui::button(this, "Command5", QStringLiteral("保存"));
    Command4 = ui::button(this, "Command4", QStringLiteral("修改"));
    Command4->setEnabled(false);   // a saved photo is not changed here
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame2, 1);
    v->addWidget(Frame1);
    v->addLayout(buttons);
    resize(760, 520);

    // The grid and the preview share Adodc1: the grid lists its rows, and MoveComplete shows the
    // picture of the current one.
    DataGrid1->setDataSource(Adodc1);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, &photoadd::Adodc1_MoveComplete);
    ui::on(c1, &QComboBox::activated, this, &photoadd::fillSmallClasses);
    ui::on(Command1, &QPushButton::clicked, this, &photoadd::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &photoadd::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &photoadd::Command3_Click);
    ui::on(Command5, &QPushButton::clicked, this, &photoadd::Command5_Click);
}

void photoadd::Form_Load() {
    core::Session& s = core::session();
    Adodc1->ConnectionString = s.ServerConnStr;
    // The same filter and order as the viewer's unfiltered photoQuery; a change to one needs the
    // same change in the other if the two lists are to agree.
    Adodc1->RecordSource = QStringLiteral("select * from Product where delf=0 and ptype=") + sql::value(kPhoto) +
                           QStringLiteral(" and username=") + sql::value(s.CurrentUserId) +
                           QStringLiteral(" order by UpdateTime desc, id desc");
    Adodc1->Refresh();
    // Whether Frame1 is enabled is the record of an open entry: Command3_Click enables it, and
    // Command5_Click saves only while it is enabled.
    Frame1->setEnabled(false);
    c1->clear();
    const ado::Rows big = s.MainConn.Select(
        QStringLiteral("select BigClassName from Product where delf=0 and ptype=? and userid=? order by id"), {kBig, s.CurrentUserId});
    for (const QVariantList& r : big.rows) c1->addItem(r.value(0).toString());
    c1->setEditText(big.rows.empty() ? QString() : big.rows.front().value(0).toString());
    // Has to come after the text of c1 is set, because the small classes are selected by that
    // text.
    fillSmallClasses();
}

void photoadd::fillSmallClasses() {
    c2->clear();
    const ado::Rows small = core::session().MainConn.Select(
        QStringLiteral("select SmallClassName from Product where delf=0 and ptype=? and BigClassName=? order by id"),
        {kSmall, c1->currentText()});
    for (const QVariantList& r : small.rows) c2->addItem(r.value(0).toString());
    // Sets the text explicitly in both cases, so a big class without small classes leaves c2 empty
    // instead of keeping the last choice.
    c2->setEditText(small.rows.empty() ? QString() : small.rows.front().value(0).toString());
}

void photoadd::Adodc1_MoveComplete() {
    // An empty list is passed over without a message here, and Image1 keeps what it showed.
    if (Adodc1->AbsolutePosition() <= 0) return;
    // a relative address shows from the outer site here, where the viewer joins it to the gathering site
    const auto address = browser::pictureAddress(Adodc1->currentText(QStringLiteral("DefaultPicUrl")), core::session().SiteRemai);
    showPicture(Image1, address ? core::LoadPictureFromUrl(*address) : QImage());
}

void photoadd::Command3_Click() {
    picurl->setText(kNewPhotoAddress);
    Frame1->setEnabled(true);
    // This text is a marker as well as a caption: Command1_Click takes it to mean that no upload
    // has been started for this entry.
    mypicurl->setText(QStringLiteral("上图"));
}

void photoadd::Command2_Click() {
    // The key names the picture before it exists. It goes to the upload page as part of fupname,
    // and Command1_Click later builds the picture's path from the same key.
    const QString key = core::NewRecordKey();
    // no upload page, no picture name to read back later
    const auto page = browser::sitePage(core::keywordsSite(), QStringLiteral("/admin/upload.asp?fuptype=pic&fupname=") + key +
                                                                  QStringLiteral("_sml2&frmname=ImgPrev"));
    // Leaves before mypicurl is changed, so the marker, or the key of an earlier upload, stays in
    // place.
    if (!page) return;
    const QString address = *page;
    // From here the label holds the key instead of the marker. This shows that the upload page was
    // asked for, not that a picture has arrived there.
    mypicurl->setText(key);
    msg::info(QStringLiteral("本地上传图片之后不要忘记读取图片地址！！！"));
    browser::openExternal(address, core::keywordsSite());
}

void photoadd::Command1_Click() {
    // The marker is compared as text, so it must stay the same as the one set in Command3_Click.
    if (mypicurl->text() == QStringLiteral("上图")) {
        msg::info(QStringLiteral("您还没有上传图片!!!"));
        return;
    }
    // The "_sml2" part has to match the fupname sent by Command2_Click: a key K is uploaded as
    // K_sml2 and read back as /pic/digi/K_sml2.jpg.
    const QString picture = QStringLiteral("/pic/digi/") + mypicurl->text() + QStringLiteral("_sml2.jpg");
    const auto page = browser::sitePage(core::keywordsSite(), picture);
    if (!page) return;
    picurl->setText(*page);
    // The address to be stored is on the keywords site, while the preview loads the same path from
    // SiteRemai. If that site gives no base, img2 is cleared but picurl keeps the address.
    const auto shownFrom = browser::siteBaseOf(core::session().SiteRemai);
    showPicture(img2, shownFrom ? core::LoadPictureFromUrl(*shownFrom + picture) : QImage());
}

void photoadd::Command5_Click() {
    // Also stops a second click after a save from inserting the same photo twice, since a finished
    // save disables the frame.
    if (!Frame1->isEnabled()) {
        msg::info(QStringLiteral("当前状态不能保存，或者已经保存过！！！"));
        return;
    }
    // only an address that begins as a web address is stored: the viewer shows it
    // as it stands and opens it in the browser
    const QString address = picurl->text();
    if (!browser::beginsWithWebScheme(address)) {
        msg::info(QStringLiteral("图片地址不对！！！"));
        // A refused address closes the entry as well. The user has to start again with
        // Command3_Click, which resets the address box but leaves the title as typed.
        Frame1->setEnabled(false);
        return;
    }
    core::Session& s = core::session();
    // A new key for the row and its change record; it is not the key in the picture's name.
    const QString key = core::NewRecordKey();
    // The user id goes into both username and userid, and the photo lists filter on username. The
    // columns delf and UpdateTime are not set here, so the row shows up in those lists only if the
    // table itself gives delf the value 0.
    s.MainConn.Execute(QStringLiteral("insert into Product (BigClassName, SmallClassName, DefaultPicUrl, ptype, username, userid, id_key, title) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {c1->currentText(), c2->currentText(), address, kPhoto, s.CurrentUserId, s.CurrentUserId, key, Text1->text()});
    core::LogChange(QStringLiteral("Product"), key, QStringLiteral("增加新的相册 信息...."));
    Adodc1->Refresh();
    // Only the viewer's large-picture navigator is read again; its thumbnails stay as they are
    // until the next page, class or search.
    ui::form<myphoto>().refreshNavigator();
    Text1->clear();
    msg::info(QStringLiteral("增加成功!!!"));
    // Closes the entry, so the next photo has to start from Command3_Click with a fresh marker.
    Frame1->setEnabled(false);
}

UI_REGISTER_MODAL_FORM(photoadd);

// ---- photoclass ----

photoclass::photoclass() {
    setWindowTitle(QStringLiteral("相册分类管理工作"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("分类管理"));
    lb = ui::editableCombo(Frame1, "lb", {QStringLiteral("大类"), QStringLiteral("小类")});
    lb->setEditText(QStringLiteral("大类"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    List1 = ui::make<QListWidget>(Frame1, "List1");
    List2 = ui::make<QListWidget>(Frame1, "List2");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("修改"));
    Command2->setEnabled(false);   // renaming a class is not offered
    auto* g = new QGridLayout(Frame1);
    g->addWidget(lb, 0, 0);
    g->addWidget(ui::label(Frame1, "nameCaption", QStringLiteral("分类名称：")), 0, 1);
    g->addWidget(Text1, 0, 2);
    g->addWidget(Command1, 0, 3);
    g->addWidget(Command2, 0, 4);
    g->addWidget(List1, 1, 0, 1, 3);
    g->addWidget(List2, 1, 3, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    resize(560, 360);
    ui::on(List1, &QListWidget::itemClicked, this, &photoclass::List1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &photoclass::Command1_Click);
}

void photoclass::Form_Load() { mlist(); }

// Rebuilds the list of big classes from the table. Clearing it also drops the selection, which
// List1_Click and the small-class branch of Command1_Click depend on.
void photoclass::mlist() {
    List1->clear();
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select BigClassName from Product where delf=0 and ptype=? and userid=? order by id"),
        {kBig, core::session().CurrentUserId});
    for (const QVariantList& r : rows.rows) List1->addItem(r.value(0).toString());
}

// Serves both a click on a big class and the re-read after a small class was added, so it takes
// the class from the list's current item and not from an argument.
void photoclass::List1_Click() {
    List2->clear();
    const QString big = List1->currentItem() ? List1->currentItem()->text() : QString();
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select SmallClassName from Product where delf=0 and ptype=? and BigClassName=? order by id"), {kSmall, big});
    for (const QVariantList& r : rows.rows) List2->addItem(r.value(0).toString());
}

void photoclass::Command1_Click() {
    core::Session& s = core::session();
    const QString key = core::NewRecordKey();
    // Only this exact text adds a big class. The combo can be edited, so any other text, not just
    // the second item, leads to the small-class branch.
    if (lb->currentText() == QStringLiteral("大类")) {
        s.MainConn.Execute(QStringLiteral("insert into Product (id_key, ptype, username, BigClassName, userid) values (?, ?, ?, ?, ?)"),
                           {key, kBig, s.CurrentUserId, Text1->text(), s.CurrentUserId});
        core::LogChange(QStringLiteral("Product"), key, QStringLiteral("增加新的相册类目信息...."));
        mlist();
    } else {
        // The big class selected in List1 becomes the parent, stored by name and not by id, which
        // is how the selects find its small classes.
        const QString big = List1->currentItem() ? List1->currentItem()->text() : QString();
        s.MainConn.Execute(QStringLiteral("insert into Product (id_key, SmallClassName, userid, BigClassName, ptype) values (?, ?, ?, ?, ?)"),
                           {key, Text1->text(), s.CurrentUserId, big, kSmall});
        core::LogChange(QStringLiteral("Product"), key, QStringLiteral("增加新的相册类目信息...."));
        // Reads the small classes again for the same selection, which this branch has not touched,
        // so the new one appears in List2.
        List1_Click();
    }
    // Cleared last, because both inserts read the name straight from this box.
    Text1->clear();
    msg::info(QStringLiteral("ok"));
}

UI_REGISTER_MODAL_FORM(photoclass);

} // namespace media
