#include "messenger/mybrivelle.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/ui/busy.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treewidget.h"
#include "core/ui/watch.h"
#include "core/ui/treekeys.h"
#include "messenger/chat.h"
#include "messenger/mybrivellecx.h"
#include "messenger/panel_logic.h"
#include "notebooks/trees/notetree.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace messenger {

namespace {
const QString kPlay = QStringLiteral("播放");
const QString kPause = QStringLiteral("暂停");
const QString kFirst = QStringLiteral("首次");
const QString kStart = QStringLiteral("开始");
const QString kAllSongs = QStringLiteral("全部歌曲");
const QString kOwnSongs = QStringLiteral("我自己上传的");
const QString kNoTip = QStringLiteral("无信息！！！");
const QString kEmptyInfo = QStringLiteral("信息不能为空");
const QString kNotFound = QStringLiteral("查询失败。无信息！");
const QString kEmptyOperation = QStringLiteral("操作信息不能为空！");
const QString kBadSource = QStringLiteral("原信息错误，无法完成此功能！");
const QString kToolKind = QStringLiteral("工具区");
const int kDoubleClick = 515;   // the left double click's mouse message

QPushButton* picture(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = ui::button(parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setFixedSize(40, 34);
    return b;
}

QWidget* page(QTabWidget* tabs, const QString& caption) {
    auto* w = new QWidget;
    tabs->addTab(w, caption);
    return w;
}

QString crlf() { return QStringLiteral("\r\n"); }

// The panel that shows the slot table: a reload makes the new panel before the old
// one is deleted, so the old one must not take the new one's hook away.
mybrivelle* g_slotsShownBy = nullptr;
} // namespace

mybrivelle::mybrivelle() {
    setWindowTitle(QStringLiteral("Brivelle"));
    // no Close item: the panel ends with the program
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    now = [] { return QDateTime::currentDateTime(); };
    buildTop();

    SSTab2 = ui::make<QTabWidget>(this, "SSTab2");
    SSTab2->setUsesScrollButtons(false);
    SSTab2->setDocumentMode(true);
    page(SSTab2, QStringLiteral("    "));
    {
        QWidget* p = page(SSTab2, QStringLiteral("信息播报"));
        baob = ui::make<QPlainTextEdit>(p, "baob");
        baob->setPlainText(QStringLiteral("信息播报") + QLatin1Char('\n'));
        (new QVBoxLayout(p))->addWidget(baob);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("娱乐"));
        SSTab6 = ui::make<QTabWidget>(p, "SSTab6");
        SSTab6->addTab(buildMusicTab(), QStringLiteral("音乐"));
        page(SSTab6, QStringLiteral("视频"));
        page(SSTab6, QStringLiteral("相册"));
        (new QVBoxLayout(p))->addWidget(SSTab6);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("淘"));
        SSTab5 = ui::make<QTabWidget>(p, "SSTab5");
        SSTab5->addTab(buildOrderTab(), QStringLiteral("订单查询"));
        SSTab5->addTab(buildGoodsTab(), QStringLiteral("产品查询"));
        SSTab5->addTab(buildOtherTab(), QStringLiteral("其他"));
        (new QVBoxLayout(p))->addWidget(SSTab5);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("我 "));
        SSTab4 = ui::make<QTabWidget>(p, "SSTab4");
        SSTab4->addTab(buildLinksTab(), QStringLiteral("常用网址"));
        SSTab4->addTab(buildTipsTab(), QStringLiteral("每日提醒"));
        SSTab4->addTab(buildTasksTab(), QStringLiteral("任务计划"));
        (new QVBoxLayout(p))->addWidget(SSTab4);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("公 "));
        SSTab3 = ui::make<QTabWidget>(p, "SSTab3");
        SSTab3->addTab(buildCompanyTab(), QStringLiteral("公司主页"));
        page(SSTab3, QStringLiteral("通 知"));
        page(SSTab3, QStringLiteral("考勤打卡"));
        (new QVBoxLayout(p))->addWidget(SSTab3);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("Brivelle"));
        SSTab1 = ui::make<QTabWidget>(p, "SSTab1");
        QWidget* friends = new QWidget;
        TreeView1 = ui::treeView(friends, "TreeView1");
        (new QVBoxLayout(friends))->addWidget(TreeView1);
        SSTab1->addTab(friends, QStringLiteral("我的好友"));
        page(SSTab1, QStringLiteral("我的群"));
        page(SSTab1, QStringLiteral("最近联系"));
        (new QVBoxLayout(p))->addWidget(SSTab1);
    }
    SSTab2->setCurrentIndex(6);

    // bottom row of picture buttons
    Image7 = picture(this, "Image7", QStyle::SP_ComputerIcon, QStringLiteral("主窗口"));
    Image3 = picture(this, "Image3", QStyle::SP_FileDialogContentsView, QStringLiteral("用户查询"));
    Image6 = picture(this, "Image6", QStyle::SP_FileDialogDetailedView, QStringLiteral("工作信息管理"));
    Image4 = picture(this, "Image4", QStyle::SP_FileDialogInfoView, QStringLiteral("经验管理"));
    Image5 = picture(this, "Image5", QStyle::SP_DriveHDIcon, QStringLiteral("银行账号管理"));
    Image15 = picture(this, "Image15", QStyle::SP_FileDialogListView, QStringLiteral("系统设置"));
    Image2 = picture(this, "Image2", QStyle::SP_DesktopIcon, QStringLiteral("订单流程"));
    Image8 = picture(this, "Image8", QStyle::SP_TitleBarMinButton, QStringLiteral("隐藏到通知区域"));
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {Image7, Image3, Image6, Image4, Image5, Image15, Image2, Image8}) bottom->addWidget(b);
    bottom->addStretch(1);

    auto* v = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(Image1, 0, 0, 2, 1);
    top->addWidget(Label2, 0, 1);
    top->addWidget(Image9, 0, 2);
    top->addWidget(Label1, 1, 1);
    top->addWidget(Label3, 1, 2);
    top->setColumnStretch(1, 1);
    v->addLayout(top);
    v->addWidget(SSTab2, 1);
    v->addLayout(bottom);
    resize(420, 660);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(500);
    Timer2 = ui::make<QTimer>(this, "Timer2");
    Timer2->setInterval(1000);
    ui::on(Timer1, &QTimer::timeout, this, &mybrivelle::Timer1_Timer);
    ui::on(Timer2, &QTimer::timeout, this, &mybrivelle::Timer2_Timer);

    ui::on(Image1, &QPushButton::clicked, this, &mybrivelle::Image1_Click);
    ui::on(Image8, &QPushButton::clicked, this, &mybrivelle::Image8_Click);
    ui::on(Image3, &QPushButton::clicked, this, [] { ui::form<mybrivellecx>().ShowModal(); });
    const std::pair<QPushButton*, const char*> targets[] = {
        {Image7, "corvane"}, {Image6, "myeverdaywork"}, {Image4, "jhjy"}, {Image5, "cwgl"},
        {Command12, "server"}, {Command6, "rwjh"}};
    for (const auto& [b, name] : targets) {
        const QString n = QString::fromLatin1(name);
        b->setEnabled(ui::windowBuilt(n));   // a window not built yet: its button waits disabled
        ui::on(b, &QPushButton::clicked, this, [this, n] { openByName(n); });
    }
    Image15->setEnabled(ui::windowBuilt(QStringLiteral("system")));
    ui::on(Image15, &QPushButton::clicked, this, [this] {
        if (core::session().UserRole != QStringLiteral("BOSS")) {
            msg::info(QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员"));
            return;
        }
        ui::showWindowModal(QStringLiteral("system"));   // the main menu opens it without waiting
    });
    Image2->setEnabled(ui::windowBuilt(QStringLiteral("tavqel")));
    ui::on(Image2, &QPushButton::clicked, this, [this] {
        const core::Session& s = core::session();
        if (s.UserBsMode != QStringLiteral("开通") && s.IsBoss == 0) {
            msg::info(QStringLiteral("登录失败，您未了开通此功能！"));
            return;
        }
        openByName(QStringLiteral("tavqel"));
    });
    ui::on(Image10, &QPushButton::clicked, this, &mybrivelle::Image10_Click);
    ui::on(Image11, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/clock_in_page")); });
    ui::on(Image12, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/company_home")); });
    ui::on(Image13, &QPushButton::clicked, this, [this] { companyPage(QStringLiteral("messenger/company_page2")); });
    ui::onDoubleClick(TreeView1, this, &mybrivelle::TreeView1_DblClick);

    g_slotsShownBy = this;
    setSlotsChanged([this] { user001->setText(slotTable().text()); });
}

mybrivelle::~mybrivelle() {
    if (g_slotsShownBy == this) {
        g_slotsShownBy = nullptr;
        setSlotsChanged({});
    }
    if (tray_) tray_->hide();
}

void mybrivelle::buildTop() {
    Image1 = ui::button(this, "Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image1->setIconSize(QSize(32, 32));
    Image1->setFixedSize(48, 48);
    Image1->setToolTip(QStringLiteral("刷新"));
    Label2 = ui::label(this, "Label2", QStringLiteral("我的在线状态"));
    Label1 = ui::label(this, "Label1");
    Label3 = ui::label(this, "Label3");
    Image9 = ui::label(this, "Image9");
    Image9->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16));
    Image9->setMinimumSize(16, 16);
    user001 = ui::label(this, "user001");
    user001->hide();
}

QWidget* mybrivelle::buildMusicTab() {
    auto* w = new QWidget;
    WindowsMediaPlayer2 = ui::make<media::Player>(w, "WindowsMediaPlayer2");
    WindowsMediaPlayer2->setMinimumHeight(90);
    Adodc6 = ui::make<ado::DataControl>(this, "Adodc6");
    DataGrid6 = ui::make<ado::DataGrid>(w, "DataGrid6");
    Command7 = ui::button(w, "Command7", kPlay);
    Command8 = ui::button(w, "Command8", kPause);
    Command13 = ui::button(w, "Command13", kAllSongs);
    xh = ui::check(w, "xh", QStringLiteral("单曲循环"));
    do1 = ui::editableCombo(w, "do1");
    do2 = ui::editableCombo(w, "do2");
    Label6 = ui::label(w, "Label6", QStringLiteral("歌曲名称："));
    Label7 = ui::label(w, "Label7");
    Label8 = ui::label(w, "Label8");
    Label9 = ui::label(w, "Label9");
    auto* g = new QGridLayout(w);
    g->addWidget(WindowsMediaPlayer2, 0, 0, 1, 4);
    g->addWidget(Label6, 1, 0);
    g->addWidget(Label7, 1, 1, 1, 3);
    g->addWidget(Label8, 2, 0, 1, 4);
    g->addWidget(Label9, 3, 0, 1, 4);
    g->addWidget(Command7, 4, 0);
    g->addWidget(Command8, 4, 1);
    g->addWidget(Command13, 4, 2);
    g->addWidget(xh, 4, 3);
    g->addWidget(do1, 5, 0, 1, 2);
    g->addWidget(do2, 5, 2, 1, 2);
    g->addWidget(DataGrid6, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    songs_ = new media::GridList(Adodc6, DataGrid6, this);
    songs_->setColumns({{QStringLiteral("musicname"), QStringLiteral("歌曲名称")},
                        {QStringLiteral("userid"), QStringLiteral("上传者")}});
    DataGrid6->horizontalHeader()->setStretchLastSection(true);
    songs_->moved = [this] { songMoved(); };
    ui::on(Command7, &QPushButton::clicked, this, &mybrivelle::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &mybrivelle::Command8_Click);
    ui::on(Command13, &QPushButton::clicked, this, &mybrivelle::Command13_Click);
    ui::on(do1, &QComboBox::activated, this, &mybrivelle::do1_Click);
    ui::on(do2, &QComboBox::editTextChanged, this, &mybrivelle::do2_Change);
    return w;
}

QWidget* mybrivelle::buildOrderTab() {
    auto* w = new QWidget;
    Frame1 = ui::make<QGroupBox>(w, "Frame1", QStringLiteral("发货查询"));
    searchlb = ui::editableCombo(Frame1, "searchlb", searchModes());
    searchlb->setEditText(QStringLiteral("模糊查询"));
    search = ui::lineEdit(Frame1, "search");
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("查"));
    ListView1 = ui::reportList(Frame1, "ListView1");
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("购买时间"), QStringLiteral("recid"), QStringLiteral("发货情况")});
    ListView1->setColumnWidth(0, 150);   // tag and date whole
    ListView1->setColumnHidden(1, true);
    ListView1->setColumnWidth(2, 67);    // 1000 twips
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(searchlb, 0, 0);
    f1->addWidget(search, 0, 1);
    f1->addWidget(Command2, 0, 2);
    f1->addWidget(ListView1, 1, 0, 1, 3);
    f1->setColumnStretch(1, 1);

    Frame2 = ui::make<QGroupBox>(w, "Frame2", QStringLiteral("退货查询"));
    Text3 = ui::lineEdit(Frame2, "Text3");
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("查询"));
    Command9 = ui::button(Frame2, "Command9", QStringLiteral("快递"));
    Label5 = ui::label(Frame2, "Label5");
    Label5->setWordWrap(true);
    Label5->setMinimumHeight(32);
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(Text3, 0, 0);
    f2->addWidget(Command3, 0, 1);
    f2->addWidget(Command9, 0, 2);
    f2->addWidget(Label5, 1, 0, 1, 3);
    f2->setColumnStretch(0, 1);

    Frame3 = ui::make<QGroupBox>(w, "Frame3", QStringLiteral("其他操作"));
    Command12 = ui::button(Frame3, "Command12", QStringLiteral("智能分单"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(Command12);
    f3->addStretch(1);

    auto* v = new QVBoxLayout(w);
    v->addWidget(Frame1, 1);
    v->addWidget(Frame2);
    v->addWidget(Frame3);
    ui::on(Command2, &QPushButton::clicked, this, &mybrivelle::searchClicked);
    ui::on(search, &QLineEdit::returnPressed, this, &mybrivelle::searchClicked);
    ui::on(Command3, &QPushButton::clicked, this, &mybrivelle::Command3_Click);
    ui::on(Text3, &QLineEdit::returnPressed, this, &mybrivelle::Command3_Click);
    ui::on(Command9, &QPushButton::clicked, this, &mybrivelle::Command9_Click);
    ui::onDoubleClick(ListView1, this, &mybrivelle::ListView1_DblClick);
    ui::on(ListView1, &QTreeWidget::itemClicked, this, [this] {
        if (ListView1->topLevelItemCount() == 0)
            msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
    });
    return w;
}

QWidget* mybrivelle::buildGoodsTab() {
    auto* w = new QWidget;
    Text1 = ui::lineEdit(w, "Text1");
    Command1 = ui::button(w, "Command1", QStringLiteral("查询"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(w, "DataGrid1");
    Image14 = ui::label(w, "Image14");
    Image14->setMinimumSize(160, 160);
    Image14->setAlignment(Qt::AlignCenter);
    Image14->setScaledContents(false);
    auto* g = new QGridLayout(w);
    g->addWidget(Text1, 0, 0);
    g->addWidget(Command1, 0, 1);
    g->addWidget(DataGrid1, 1, 0, 1, 2);
    g->addWidget(Image14, 2, 0, 1, 2);
    g->setRowStretch(1, 1);
    goods_ = new media::GridList(Adodc1, DataGrid1, this);
    goods_->setColumns({{QStringLiteral("GoodsNO"), QStringLiteral("货号")}});
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    goods_->moved = [this] { ui::guarded([this] { goodsMoved(); }); };
    ui::on(Command1, &QPushButton::clicked, this, &mybrivelle::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &mybrivelle::Command1_Click);
    return w;
}

QWidget* mybrivelle::buildOtherTab() {
    auto* w = new QWidget;
    TreeView3 = ui::treeView(w, "TreeView3");
    Text5 = ui::make<QPlainTextEdit>(w, "Text5");
    Command4 = ui::button(w, "Command4", QStringLiteral("优惠券链接提取"));
    Command11 = ui::button(w, "Command11", QStringLiteral("复制"));
    auto* g = new QGridLayout(w);
    g->addWidget(TreeView3, 0, 0, 1, 2);
    g->addWidget(Text5, 1, 0, 1, 2);
    g->addWidget(Command4, 2, 0);
    g->addWidget(Command11, 2, 1);
    g->setRowStretch(0, 2);
    g->setRowStretch(1, 1);
    notes_ = std::make_unique<notebooks::NoteTree>(
        TreeView3, notebooks::NoteTreeSetup{QStringLiteral("网络存储-工作信息"), QStringLiteral("信息管理中心")});
    ui::on(TreeView3, &QTreeWidget::itemClicked, this, &mybrivelle::TreeView3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &mybrivelle::Command4_Click);
    ui::on(Command11, &QPushButton::clicked, this, &mybrivelle::Command11_Click);
    return w;
}

QWidget* mybrivelle::buildLinksTab() {
    auto* w = new QWidget;
    TreeView2 = ui::treeView(w, "TreeView2");
    Picture2 = picture(w, "Picture2", QStyle::SP_FileDialogNewFolder, QStringLiteral("增加"));
    Label10 = ui::label(w, "Label10");
    auto* g = new QGridLayout(w);
    g->addWidget(TreeView2, 0, 0, 1, 2);
    g->addWidget(Picture2, 1, 0);
    g->addWidget(Label10, 1, 1);
    g->setRowStretch(0, 1);
    g->setColumnStretch(1, 1);
    ui::on(Picture2, &QPushButton::clicked, this, &mybrivelle::Picture2_Click);
    ui::on(TreeView2, &QTreeWidget::itemClicked, this, &mybrivelle::TreeView2_Click);
    return w;
}

QWidget* mybrivelle::buildTipsTab() {
    auto* w = new QWidget;
    Label4 = ui::label(w, "Label4", QStringLiteral("您忘记了吗?"));
    Picture1 = ui::make<QGroupBox>(w, "Picture1");
    Text2 = ui::make<QPlainTextEdit>(Picture1, "Text2");
    Text2->setReadOnly(true);
    (new QVBoxLayout(Picture1))->addWidget(Text2);
    tm = ui::label(w, "tm");
    tm->setMinimumWidth(24);
    cmdNextTip = ui::button(w, "cmdNextTip", QStringLiteral("下一条提示(&N)"));
    Command5 = ui::button(w, "Command5", QStringLiteral("确定完成"));
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    auto* g = new QGridLayout(w);
    g->addWidget(Label4, 0, 0, 1, 3);
    g->addWidget(Picture1, 1, 0, 1, 3);
    g->addWidget(tm, 2, 0);
    g->addWidget(cmdNextTip, 2, 1);
    g->addWidget(Command5, 2, 2);
    g->setRowStretch(1, 1);
    ui::on(cmdNextTip, &QPushButton::clicked, this, &mybrivelle::cmdNextTip_Click);
    ui::on(Command5, &QPushButton::clicked, this, &mybrivelle::Command5_Click);
    return w;
}

QWidget* mybrivelle::buildTasksTab() {
    auto* w = new QWidget;
    Adodc3 = ui::make<ado::DataControl>(this, "Adodc3");
    DataGrid3 = ui::make<ado::DataGrid>(w, "DataGrid3");
    Command6 = ui::button(w, "Command6", QStringLiteral("任务的执行计划例表"));
    Command10 = ui::button(w, "Command10", QStringLiteral("完成"));
    auto* g = new QGridLayout(w);
    g->addWidget(DataGrid3, 0, 0, 1, 2);
    g->addWidget(Command6, 1, 0);
    g->addWidget(Command10, 1, 1);
    g->setRowStretch(0, 1);
    tasks_ = new media::GridList(Adodc3, DataGrid3, this);
    tasks_->setColumns({{QStringLiteral("addtime"), QStringLiteral("发布时间")}, {QStringLiteral("pname"), QStringLiteral("任务名称")}});
    DataGrid3->horizontalHeader()->setStretchLastSection(true);
    ui::on(Command10, &QPushButton::clicked, this, &mybrivelle::Command10_Click);
    return w;
}

QWidget* mybrivelle::buildCompanyTab() {
    auto* w = new QWidget;
    Image10 = picture(w, "Image10", QStyle::SP_DirHomeIcon, QStringLiteral("管理页面"));
    Image11 = picture(w, "Image11", QStyle::SP_DialogApplyButton, QStringLiteral("考勤打卡"));
    Image12 = picture(w, "Image12", QStyle::SP_DirLinkIcon, QStringLiteral("公司主页"));
    Image13 = picture(w, "Image13", QStyle::SP_FileLinkIcon, QStringLiteral("公司网站"));
    auto* g = new QGridLayout(w);
    g->addWidget(Image10, 0, 0);
    g->addWidget(Image11, 0, 1);
    g->addWidget(Image12, 1, 0);
    g->addWidget(Image13, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
    return w;
}

// ---- load ----

void mybrivelle::Form_Load() {
    core::Session& s = core::session();
    FirstPlayMark = kFirst;
    ReminderTicks = 0;
    s.ChatOnline = QStringLiteral("在线");
    ui::letEvents();
    // goods: any ten while the box is empty
    goods_->setQuery(s.ShopConnStr, QStringLiteral("select top 10 * from G_Goods_GoodsList where GoodsNO like ") +
                                        sql::likeContains(Text1->text().trimmed()));
    loadTips();
    loadTasks();
    if (tasks_->count() > 0) Adodc3->setAbsolutePosition(tasks_->count());   // the newest task
    notes_->rebuild();
    // music
    FullListMark = kStart;
    songList(QString(), true);
    MusicBaseUrl = QStringLiteral("http://") + s.ServerHost + QLatin1Char('/');
    PlayState = kPause;
    {
        QSignalBlocker b1(do1), b2(do2);
        do1->clear();
        do2->clear();
        do1->addItem(kAllSongs);
        do1->addItem(kOwnSongs);
        const ado::Rows rows =
            s.MainConn.Select(QStringLiteral("select musicname from usermusic where delf=0 and t='do1' order by addtime, id"));
        for (const QVariantList& r : rows.rows) do1->addItem(r.value(0).toString());
        do1->setCurrentIndex(0);
    }
    placePending_ = true;   // at the right edge once shown (the frame is known then)
    Label1->setText(s.CurrentUserId);
    Label3->setText(QStringLiteral("[我在线上]"));
    // the slots of dialogs still open stay theirs (a reload keeps them apart)
    rebuildSlotsFromDialogs();
    tree1();
    tree3();
    ListView1->clear();
    Timer1->start();
    Timer2->start();
}

void mybrivelle::placeRight() {
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QRect r = sc->availableGeometry();
    const QSize sz = frameGeometry().size();
    move(std::max(r.x(), r.x() + r.width() - sz.width()), std::max(r.y(), r.y() + (r.height() - sz.height()) / 2));
}

void mybrivelle::showEvent(QShowEvent* e) {
    FormBase::showEvent(e);
    if (!placePending_) return;
    placePending_ = false;
    placeRight();
}

void mybrivelle::closeEvent(QCloseEvent* e) {
    // the panel has no Close command; the window manager's close hides nothing either
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    FormBase::closeEvent(e);
}

void mybrivelle::openByName(const QString& name) {
    if (auto open = ui::windowOpener(name)) open();
}

// ---- picture buttons and the notification area ----

void mybrivelle::Image1_Click() {
    Unload();
    ui::form<mybrivelle>().Show();
}

void mybrivelle::Image10_Click() {
    const core::Session& s = core::session();
    bool opened = false;
    if (s.UserRole == QStringLiteral("BOSS")) {
        const QString address = s.SiteKeywords + QStringLiteral("/boss/") +
                                core::settings().value(QStringLiteral("messenger/boss_page")) +
                                QStringLiteral("?corvaneuser=") + core::queryValue(s.CurrentAccountSet) +
                                QStringLiteral("&UserId=") + core::queryValue(s.CurrentUserId) +
                                QStringLiteral("&xiangmu=") + core::queryValue(s.CurrentProject);
        opened = browser::openExternal(address);
    }
    if (!opened) msg::error(QStringLiteral("调用浏览器错误！"), QStringLiteral("错误："));
}

void mybrivelle::companyPage(const QString& settingKey) {
    const core::Session& s = core::session();
    browser::openExternal(core::settings().value(settingKey) + QStringLiteral("?corvaneuser=") +
                          core::queryValue(s.CurrentAccountSet) + QStringLiteral("&shjianame=") +
                          core::queryValue(s.CurrentUserId) + QStringLiteral("&xiangmu=") +
                          core::queryValue(s.CurrentProject));
}

void mybrivelle::Image8_Click() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();   // no notification area: the panel goes to the task bar
        return;
    }
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        tray_->setIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon());
        tray_->setToolTip(QStringLiteral("企业通讯软件"));
        connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            int message = 0;
            switch (r) {
            case QSystemTrayIcon::DoubleClick: message = kDoubleClick; break;
            case QSystemTrayIcon::Trigger: message = 514; break;
            case QSystemTrayIcon::Context: message = 517; break;
            case QSystemTrayIcon::MiddleClick: message = 520; break;
            default: break;
            }
            ui::guarded([&] { trayEvent(message); });
        });
    }
    tray_->show();
    hide();
}

void mybrivelle::trayEvent(int message) {
    if (core::orderWindowState() == QStringLiteral("show1")) {
        msg::info(QStringLiteral("当主窗口，有程序在活动！无法打开本程序！"));
        return;
    }
    if (message != kDoubleClick) return;
    showNormal();
    raise();
    if (tray_) tray_->hide();
}

// ---- chat ----

void mybrivelle::Timer1_Timer() {
    // one tick at a time: a tick or its message box still open keeps the next out
    if (polling_) return;
    ui::BusyMark busy{polling_};
    core::Session& s = core::session();
    const ado::Rows rows = s.ServerConn.Select(
        QStringLiteral("select id, senduser, message, addtime from brivelle_online where accptuser=? and delf=0"),
        {s.CurrentUserId});
    for (const QVariantList& r : rows.rows) {
        const QString sender = r.value(1).toString();
        const int slot = slotFor(sender);
        if (slot == 0) {
            msg::info(tooManyDialogsText());
            return;
        }
        RouteChatMessage(SlotTable::slotText(slot), sender, r.value(2), r.value(3), 0);
        s.ServerConn.Execute(QStringLiteral("update brivelle_online set delf=1 where id=?"), {r.value(0)});
    }
}

void mybrivelle::tree1() {
    TreeView1->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView1, nullptr, QStringLiteral("bktree_boot"), QStringLiteral("我的好友管理"));
    const ado::Rows rows = core::session().ServerConn2.Select(
        QStringLiteral("select id_key, userid from buser where pid_userid=? and usertype=?"),
        {core::session().CurrentUserId, QStringLiteral("我的好友")});
    for (const QVariantList& r : rows.rows)
        ui::addNode(TreeView1, root, QStringLiteral("bktree_treepid_K_") + r.value(0).toString(), r.value(1).toString().trimmed());
    root->setExpanded(true);
}

void mybrivelle::TreeView1_DblClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = ui::nodeKey(node);
    if (!key.contains(QStringLiteral("treepid_")) || node->childCount() > 0) return;
    const QString linkKey = key.mid(QStringLiteral("bktree_treepid_K_").size());
    const ado::Rows rows = core::session().ServerConn2.Select(
        QStringLiteral("select top 1 userid from buser where id_key=?"), {linkKey});
    if (rows.rows.empty()) return;   // the link row is gone: nothing to open
    const QString partner = rows.rows.front().value(0).toString();
    const int slot = slotFor(partner);
    if (slot == 0) {
        msg::info(tooManyDialogsText());
        return;
    }
    RouteChatMessage(SlotTable::slotText(slot), partner, QStringLiteral("0"), QStringLiteral("0"), 1);
}

// ---- clock, reminders and music ----

void mybrivelle::songList(const QString& condition, bool top10) {
    const QString sql = QStringLiteral("select ") + (top10 ? QStringLiteral("top 10 ") : QString()) +
                        QStringLiteral("id, musicname, musicurl, userid, addtime, id_key from usermusic where t='music'") +
                        condition + QStringLiteral(" order by addtime desc, id desc");
    songs_->setQuery(core::session().ServerConnStr, sql);
}

void mybrivelle::songLabels() {
    Label7->setText(songs_->current(QStringLiteral("musicname")).toString());
    Label8->setText(QStringLiteral("上传作者：") + songs_->current(QStringLiteral("userid")).toString());
    Label9->setText(QStringLiteral("上传时间：") + songs_->current(QStringLiteral("addtime")).toString());
}

void mybrivelle::songMoved() {
    // the song list's own errors never stop the player (nothing is reported)
    try {
        if (PlayState == kPlay)
            WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
        songLabels();
    } catch (const std::exception&) {
    }
}

void mybrivelle::playSound(const QVariant& musicurl) {
    WindowsMediaPlayer2->setVolume(100);
    WindowsMediaPlayer2->play();
    WindowsMediaPlayer2->setUrl(
        soundAddress(musicurl.toString(), QStringLiteral("http://") + core::session().ServerHost + QLatin1Char('/')));
}

void mybrivelle::Timer2_Timer() {
    core::Session& s = core::session();
    // 1. music
    if (songs_->count() > 0 && songs_->pastEnd()) songs_->moveFirst();
    if (PlayState == kPlay && songs_->hasRow()) {
        if (xh->isChecked()) {
            WindowsMediaPlayer2->play();
        } else if (media::isFinished(WindowsMediaPlayer2->playState())) {
            if (FullListMark == kStart) {
                songList(QString());
                FullListMark = QStringLiteral("no开始");
            }
            songs_->moveNext();
            if (songs_->pastEnd()) songs_->moveFirst();
        }
    }
    if (s.RunMode == QStringLiteral("主程序")) return;
    // 2. the periodic reminder: one counter, interval, sound and text of the first row
    const ado::Rows periodic = s.ServerConn.Select(
        QStringLiteral("select top 1 pl, musicurl, sj from worktx where userid=? and isok=? and txtime='-1:-1'"),
        {s.CurrentUserId, QStringLiteral("开")});
    if (!periodic.rows.empty()) {
        ++ReminderTicks;
        const QVariantList& r = periodic.rows.front();
        const int pl = wholeSeconds(r.value(0));
        // reached or passed: a lowered interval rings at once instead of never
        if (pl > 0 && ReminderTicks >= pl) {
            ReminderTicks = 0;
            playSound(r.value(1));
            msg::info(periodicReminderText(r.value(2).toString(), r.value(0)), msg::programTitle());
        }
    }
    // 3. the clock
    const QDateTime t = now();
    const QLocale zh(QLocale::Chinese, QLocale::China);
    Label10->setText(zh.dayName(t.date().dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
                     t.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                     t.time().toString(QStringLiteral("H:mm:ss")));
    // 4. a timed reminder rings only while nothing plays, is paused or loads
    const int state = WindowsMediaPlayer2->playState();
    if (!media::isFinished(state) && state != media::Undefined) return;
    const ado::Rows timed = s.ServerConn.Select(
        QStringLiteral("select top 1 musicurl from worktx where userid=? and isok=? and txtime=?"),
        {s.CurrentUserId, QStringLiteral("开"), reminderClockText(t.time())});
    if (!timed.rows.empty()) playSound(timed.rows.front().value(0));
}

void mybrivelle::Command7_Click() {
    if (songs_->count() == 0) return;
    try {
        if (FirstPlayMark == kFirst && songs_->hasRow()) {
            WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
            songLabels();
        }
        if (songs_->pastEnd()) songs_->moveFirst();
        if (Label7->text() == songs_->current(QStringLiteral("musicname")).toString()) WindowsMediaPlayer2->play();
        else WindowsMediaPlayer2->setUrl(soundAddress(songs_->current(QStringLiteral("musicurl")).toString(), MusicBaseUrl));
    } catch (const std::exception&) {
    }
    FirstPlayMark = QStringLiteral("no首次");
    PlayState = kPlay;
}

void mybrivelle::Command8_Click() {
    WindowsMediaPlayer2->pause();
    PlayState = kPause;
}

void mybrivelle::Command13_Click() {
    if (FullListMark != kStart) return;
    songList(QString());
    FullListMark = QStringLiteral("no开始");
}

void mybrivelle::do1_Click() {
    if (SSTab6->currentIndex() != 0) {
        msg::info(QStringLiteral("请选择第一选项卡：此功能只能在。所有歌曲选项卡中。使用!"));
        return;
    }
    {
        QSignalBlocker b(do2);
        do2->clear();
    }
    const QString top = do1->currentText();
    if (top == kOwnSongs || top == kAllSongs) {
        do2->setEditText(top);
        return;
    }
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select musicname from usermusic where delf=0 and t='do2' and lb=? order by addtime, id"),
        {QString(QStringLiteral("do1") + top)});
    if (rows.rows.empty()) return;
    {
        QSignalBlocker b(do2);
        for (const QVariantList& r : rows.rows) do2->addItem(r.value(0).toString());
        do2->setEditText(QString());
    }
    do2->setEditText(rows.rows.front().value(0).toString());
}

void mybrivelle::do2_Change() {
    const QString sub = do2->currentText();
    const QString user = sql::quote(core::session().CurrentUserId);
    if (sub == kAllSongs) songList(QString());
    else if (sub == kOwnSongs) songList(QStringLiteral(" and userid=") + user);
    else
        songList(QStringLiteral(" and userid=") + user + QStringLiteral(" and do1=") + sql::quote(do1->currentText()) +
                 QStringLiteral(" and do2=") + sql::quote(sub));
}

// ---- lookups ----

void mybrivelle::searchClicked() { runSearch(true); }

void mybrivelle::Command2_Click() { runSearch(false); }

void mybrivelle::runSearch(bool fromButton) {
    if (search->text().trimmed().isEmpty()) {
        // an order window repeating the search over an empty box says nothing
        if (fromButton) msg::info(kEmptyInfo, QString(), msg::Icon::Warning);
        return;
    }
    QString t = search->text();
    t.remove(QLatin1Char(' '));
    t = core::StripLineBreaks(t);
    search->setText(t);
    ListView1->clear();
    const QString mode = searchlb->currentText().trimmed();
    const OrderQuery q = orderQuery(mode, t, core::session().UserShopList);
    if (q.result == OrderQuery::NotNumber) {
        msg::info(QStringLiteral("请输入数字：") + mode);
        return;
    }
    if (q.result == OrderQuery::NoSearch) {
        msg::info(kNotFound);
        return;
    }
    const ado::Rows rows = core::session().ShopConn.Select(q.sql, q.params);
    if (rows.rows.empty()) {
        msg::info(kNotFound);
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (const QVariantList& r : rows.rows) {
        QDateTime reg = r.value(1).toDateTime();
        if (!reg.isValid()) reg = QDateTime::fromString(r.value(1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString day = reg.isValid() ? reg.date().toString(QStringLiteral("yyyy-MM-dd")) : r.value(1).toString().left(10);
        items << new QTreeWidgetItem(QStringList{kindTag(r.value(2)) + day, r.value(0).toString(),
                                                 r.value(3).isNull() ? QStringLiteral("无数据") : r.value(3).toString()});
    }
    ListView1->addTopLevelItems(items);
}

void mybrivelle::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) {
        msg::info(QStringLiteral("没有选择任何数据!"), QStringLiteral("操作提示"));
        return;
    }
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item) return;
    core::session().OrderTradeId = item->text(1);
    openByName(QStringLiteral("showxy"));
}

void mybrivelle::Command3_Click() {
    if (Text3->text().trimmed().isEmpty()) {
        msg::info(kEmptyInfo, QString(), msg::Icon::Warning);
        return;
    }
    const ado::Rows rows = core::session().ShopConn.Select(
        QStringLiteral("select top 1 datea, userid from thh where wldh=? order by id desc"), {Text3->text().toUpper().trimmed()});
    Frame2->setTitle(QStringLiteral("单号[") + Text3->text() + QStringLiteral("] 查询结果"));
    if (rows.rows.empty()) {
        Label5->setText(QStringLiteral("仓库  未收到此货"));
        return;
    }
    const QVariantList& r = rows.rows.front();
    Label5->setText(QStringLiteral("恭喜：") + Text3->text() + QStringLiteral(" 退货已经收到!    扫件时间：") +
                    r.value(0).toString() + QStringLiteral(" 扫件人：") + r.value(1).toString());
}

void mybrivelle::Command9_Click() {
    const QString number = Text3->text().trimmed();
    if (number.isEmpty()) {
        msg::info(QStringLiteral("单号不能为空！ "));
        return;
    }
    auto open = ui::windowOpener(QStringLiteral("toolie"));
    if (!open) return;
    // the browser window is a new one each time: the one that was not there before
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("toolie")) before.insert(w);
    core::session().BrowserUrl = core::settings().value(QStringLiteral("sites/parcel_tracking"));
    open();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("toolie") && !before.contains(w))
            if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setText(QStringLiteral("查询单号：") + number);
}

void mybrivelle::Command1_Click() {
    const QString like = sql::likeContains(Text1->text().trimmed());
    Text1->clear();
    goods_->setQuery(core::session().ShopConnStr, QStringLiteral("select top 50 * from G_Goods_GoodsList where GoodsNO like ") + like);
}

void mybrivelle::goodsMoved() {
    if (!goods_->hasRow()) return;
    const ado::Rows pic = core::session().ShopConn.Select(QStringLiteral("select top 1 PicIndex from G_Goods_Pic where GoodsID=?"),
                                                          {goods_->current(QStringLiteral("GoodsID"))});
    if (pic.rows.empty()) {   // the address would end in "/File/": no picture
        Image14->clear();
        return;
    }
    const QImage img =
        core::LoadPictureFromUrl(core::session().SiteBaseUrl + QStringLiteral("/File/") + pic.rows.front().value(0).toString());
    if (img.isNull()) Image14->clear();
    else Image14->setPixmap(QPixmap::fromImage(img).scaled(Image14->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- tips and tasks ----

void mybrivelle::loadTips() {
    Adodc2->ConnectionString = core::session().ServerConnStr;
    Adodc2->RecordSource = QStringLiteral("select addtime, pics, id_key from Performance where money=0 and delf=0 and userid=") +
                           sql::quote(core::session().CurrentUserId) + QStringLiteral(" and ok=10001 order by addtime desc, id desc");
    Adodc2->Refresh();
    tm->setText(QStringLiteral("1"));
    cmdNextTip->setText(QStringLiteral("下一条(共") + QString::number(Adodc2->count()) + QStringLiteral("条)"));
    if (Adodc2->count() == 0) Text2->setPlainText(kNoTip);
    else showTip();
}

void mybrivelle::showTip() {
    Text2->setPlainText(QStringLiteral("第") + tm->text() + QStringLiteral("条 创建日期：") +
                        Adodc2->currentText(QStringLiteral("addtime")) + crlf() + crlf() +
                        Adodc2->currentText(QStringLiteral("pics")));
}

void mybrivelle::cmdNextTip_Click() {
    if (Adodc2->AbsolutePosition() == 0) {
        msg::info(QStringLiteral("没有记录"));
        return;
    }
    if (Adodc2->AbsolutePosition() >= Adodc2->count()) {
        msg::info(QStringLiteral("已经是最后一条记录！"), QStringLiteral("提示信息"), msg::Icon::Warning);
    } else {
        Adodc2->setAbsolutePosition(Adodc2->AbsolutePosition() + 1);
        tm->setText(QString::number(tm->text().toInt() + 1));
    }
    showTip();
}

void mybrivelle::Command5_Click() {
    if (Adodc2->AbsolutePosition() == 0) return;
    core::UpdateFirstRow(QStringLiteral(" Performance  where id_key=") + sql::quote(Adodc2->currentText(QStringLiteral("id_key"))) +
                             QLatin1Char(' '),
                         QStringLiteral("money|updatetime"), QStringLiteral("1|") + core::nowStamp());
    loadTips();
    msg::info(QStringLiteral("设置成功！！！"));
}

void mybrivelle::loadTasks() {
    const core::Session& s = core::session();
    tasks_->setQuery(s.ServerConnStr2,
                     QStringLiteral("select * from Performance where delf=0 and ptype='公司任务发布' and zhangtao=") +
                         sql::quote(s.CurrentAccountSet) + QStringLiteral(" and State='否' and lj=") + sql::quote(s.CurrentUserId) +
                         QStringLiteral(" order by addtime, id"));
}

void mybrivelle::Command10_Click() {
    if (tasks_->count() == 0) return;
    core::Session& s = core::session();
    const QVariant id = tasks_->current(QStringLiteral("id"));
    const ado::Rows rows = s.ServerConn.Select(QStringLiteral("select enddate from Performance where lj=? and id=?"),
                                               {s.CurrentUserId, id});
    if (rows.rows.empty()) {
        msg::info(QStringLiteral("这是别人的任务,只能完成自己的任务!!!"));
        return;
    }
    const QDate today = now().date();
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QVariant due = rows.rows.front().value(0);
    QDate dueDay = due.toDate();
    if (!dueDay.isValid()) dueDay = QDate::fromString(due.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    const QString note = (dueDay == today ? QStringLiteral("按时完成:") : QStringLiteral("没按时完成:")) + day;
    s.ServerConn.Execute(QStringLiteral("update Performance set userid=?, State=?, month2=?, pcontent2=? where lj=? and id=?"),
                         {s.CurrentUserId, QStringLiteral("完成"), day, note, s.CurrentUserId, id});
    loadTasks();
    msg::info(QStringLiteral("成功!!!"));
}

// ---- notes, operation box and tool area ----

void mybrivelle::TreeView3_Click() {
    const QString key = ui::nodeKey(TreeView3->currentItem());
    if (!key.contains(QStringLiteral("xxtree_treepid_K_"))) return;
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select pcontent from Performance where id=? and delf=0"), {notebooks::rowIdOf(key)});
    if (rows.rows.empty()) return;   // deleted elsewhere: the box keeps its text
    Text5->setPlainText(rows.rows.front().value(0).toString());
}

void mybrivelle::Command11_Click() {
    if (Text5->toPlainText().trimmed().isEmpty()) {
        msg::info(kEmptyOperation);
        return;
    }
    QApplication::clipboard()->setText(Text5->toPlainText());
    msg::info(QStringLiteral("复制到粘贴成功！"));
}

void mybrivelle::Command4_Click() {
    const QString t = Text5->toPlainText().trimmed();
    if (t.isEmpty()) {
        msg::info(kEmptyOperation);
        return;
    }
    const std::optional<QString> link = extractLink(t);
    if (!link) {
        msg::info(kBadSource);
        return;
    }
    Text5->setPlainText(*link);
}

void mybrivelle::tree3() {
    TreeView2->clear();
    QTreeWidgetItem* root = ui::addNode(TreeView2, nullptr, QStringLiteral("xxtree_boot"), QStringLiteral("我的工具区"));
    core::Session& s = core::session();
    const ado::Rows folders = s.MainConn.Select(
        QStringLiteral("select id_key, pname from softworker where delf=0 and atype=? and pid_key='0' and userid=? "
                       "order by addtime, pid"),
        {kToolKind, s.CurrentUserId});
    for (const QVariantList& f : folders.rows) {
        const QString key = f.value(0).toString();
        QTreeWidgetItem* folder = ui::addNode(TreeView2, root, QStringLiteral("xxtree_K_") + key, f.value(1).toString());
        const ado::Rows links = s.MainConn.Select(
            QStringLiteral("select id_key, pname from softworker where delf=0 and pid_key=? order by addtime, pid"), {key});
        for (const QVariantList& l : links.rows)
            ui::addNode(TreeView2, folder, QStringLiteral("xxtree_treepid_K_") + l.value(0).toString(), l.value(1).toString());
    }
    root->setExpanded(true);
}

void mybrivelle::Picture2_Click() {
    QTreeWidgetItem* node = TreeView2->currentItem();
    if (!node) {
        msg::info(QStringLiteral("您没有选择节点!!!"));
        return;
    }
    const QString key = ui::nodeKey(node);
    if (!key.startsWith(QStringLiteral("xxtree_"))) return;
    const QString title = QStringLiteral("增加内容");
    const QString name = msg::input(QStringLiteral("请输入要增加名称:"), title).value_or(QString()).trimmed();
    const core::Session& s = core::session();
    const QString newKey = core::NewRecordKey();
    QString folderKey;
    if (key == QStringLiteral("xxtree_boot")) {
        core::InsertRow(QStringLiteral("softworker"), QStringLiteral("id_key,UserId,pname,atype,pcontent"),
                        sql::quote(newKey) + QLatin1Char(',') + sql::quote(s.CurrentUserId) + QLatin1Char(',') +
                            sql::quote(name) + QLatin1Char(',') + sql::quote(kToolKind) + QStringLiteral(",' '"));
        core::LogChange(QStringLiteral("softworker"), newKey, QStringLiteral("MYIE:增加新的收藏...."));
    } else {
        const bool onFolder = key.startsWith(QStringLiteral("xxtree_K_"));
        QTreeWidgetItem* folder = onFolder ? node : node->parent();
        if (!folder) return;
        folderKey = ui::nodeKey(folder).mid(QStringLiteral("xxtree_K_").size());
        const QString prompt = onFolder ? QStringLiteral("请输入链接地址 例如: http://www.example.com")
                                        : QStringLiteral("请输入链接地址  例如: http://www.example.com");
        const QString link = msg::input(prompt, title).value_or(QString()).trimmed();
        core::InsertRow(QStringLiteral("softworker"), QStringLiteral("id_key,UserId,pname,pcontent,atype,pid_key"),
                        sql::quote(newKey) + QLatin1Char(',') + sql::quote(s.CurrentUserId) + QLatin1Char(',') +
                            sql::quote(name) + QLatin1Char(',') + sql::quote(link) + QLatin1Char(',') +
                            sql::quote(kToolKind) + QLatin1Char(',') + sql::quote(folderKey));
        core::LogChange(QStringLiteral("softworker"), newKey,
                        onFolder ? QStringLiteral("MYIE:增加名称....") : QStringLiteral("MYIE:增加 输入链接名称...."));
    }
    tree3();
    if (!folderKey.isEmpty())
        if (QTreeWidgetItem* f = ui::findNode(TreeView2, QStringLiteral("xxtree_K_") + folderKey)) f->setExpanded(true);
}

void mybrivelle::TreeView2_Click() {
    QTreeWidgetItem* node = TreeView2->currentItem();
    const QString key = ui::nodeKey(node);
    if (!key.contains(QStringLiteral("treepid_")) || node->childCount() > 0) return;
    const ado::Rows rows = core::session().MainConn.Select(
        QStringLiteral("select pcontent from softworker where id_key=? and delf=0"),
        {key.mid(QStringLiteral("xxtree_treepid_K_").size())});
    if (rows.rows.empty()) return;
    // links come from data: only web addresses open
    const QUrl url(rows.rows.front().value(0).toString().trimmed());
    if (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) return;
    browser::openExternal(url.toString());
}

UI_REGISTER_FORM(mybrivelle);

} // namespace messenger
