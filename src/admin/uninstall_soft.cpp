/*
 * Shows the programs a catalogue knows about and lets the user read their details or start their
 * uninstall command. Form_Load creates the catalogue and gives each row its catalogue key as
 * hidden data, and remove() and info() take that key from the current row to ask the same
 * catalogue again. They therefore rely on Form_Load having run. Toolbar actions carry a text key
 * of their own, which Toolbar1_ButtonClick turns into a call.
 */
#include "admin/uninstall_soft.h"
#include "admin/admin_common.h"
#include "core/rows.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/process/process.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

softinfo::softinfo() {
    setWindowTitle(QStringLiteral("信息"));
    lblprogname = ui::label(this, "lblprogname");
    lblpub = ui::label(this, "lblpub");
    lblprogver = ui::label(this, "lblprogver");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("程序名称:"), lblprogname);
    form->addRow(QStringLiteral("发行者:"), lblpub);
    form->addRow(QStringLiteral("版本:"), lblprogver);
}

uninstall_soft::uninstall_soft() {
    setWindowTitle(QStringLiteral("软件卸载"));
    setMdiChild(true);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    const QPair<const char*, const char*> buttons[] = {
        {"卸载", "REMOVE"}, {"信息", "INFO"}, {"关于", "ABOUT"}, {"退出", "EXIT"}};
    // The key goes in twice, as object name and as action data; button() and Toolbar1_ButtonClick
    // compare the data, so captions can change freely but keys cannot.
    for (const auto& [caption, key] : buttons) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(key));
        a->setData(QString::fromUtf8(key));
    }
    ui::on(Toolbar1, &QToolBar::actionTriggered, this, &uninstall_soft::Toolbar1_ButtonClick);
    lstview = ui::reportList(this, "lstview");
    lstview->setHeaderHidden(true);
    lstview->setColumnCount(1);
    lstview->setUniformRowHeights(true);
    StatusBar1 = ui::make<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    statusPanel1 = ui::label(StatusBar1, "statusPanel1");
    StatusBar1->addWidget(statusPanel1, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Toolbar1);
    v->addWidget(lstview, 1);
    v->addWidget(StatusBar1);
    resize(520, 420);
}

uninstall_soft::~uninstall_soft() = default;

// Compares key text exactly, case included, and returns null for an unknown key.
QAction* uninstall_soft::button(const QString& key) const {
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

void uninstall_soft::Form_Load() {
    writeStatus();
    catalogue_.reset(apps::createCatalogue());
    const QStringList keys = catalogue_->keys();
    const QIcon icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    QList<QTreeWidgetItem*> items;
    for (const QString& key : keys) {
        QString name = catalogue_->value(key, QString::fromUtf8(apps::kDisplayName));
        // An entry without a display name gets no row, so it can be neither inspected nor
        // uninstalled here.
        if (name.isEmpty()) continue;
        auto* item = new QTreeWidgetItem(QStringList{name});
        // The key, not the visible name, identifies the program to the catalogue later on.
        item->setData(0, Qt::UserRole, key);
        item->setIcon(0, icon);
        items << item;
    }
    // Adding the rows in one batch spares the view an update for each of them.
    lstview->addTopLevelItems(items);
    lstview->header()->setStretchLastSection(true);
    statusPanel1->setText(QString::number(keys.size()) + QStringLiteral(" 个软件安装"));
}

// 300 twips from the top and the left of the main window's area; the MDI area
// places a new child itself, so the place is taken once the child is shown in it.
void uninstall_soft::showEvent(QShowEvent* e) {
    ui::FormBase::showEvent(e);
    // Show events come again whenever the window is hidden and reshown; the flag keeps a position
    // the user has chosen since.
    if (placed_) return;
    placed_ = true;
    // Inside an MDI area the frame around the form has to move; moving the form itself would only
    // shift it within that frame. At 96 dpi, 300 twips are 20 pixels.
    QWidget* top = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    top->move(admin::twips(300), admin::twips(300));
}

void uninstall_soft::Toolbar1_ButtonClick(QAction* button) {
    // A null action gives an empty key, which matches no branch.
    const QString key = button ? button->data().toString() : QString();
    if (key == QLatin1String("REMOVE")) remove();
    else if (key == QLatin1String("INFO")) info();
    else if (key == QLatin1String("ABOUT"))
        msg::info(QStringLiteral("软件卸载工具\n列出本机安装的程序并启动其卸载命令\n适用于装有桌面程序目录的 Linux 系统"),
                  QStringLiteral("关于..."), msg::Icon::Information);
    else if (key == QLatin1String("EXIT")) {
        if (msg::yesNo(QStringLiteral("确认现在退出本程序？"), QStringLiteral("退出...."), msg::Icon::Information))
            core::exitProgram(0);   // at once, without the main window's exit steps
    }
}

// Works on the current row and does nothing without one. The row stays after the command starts,
// because the list is filled only in Form_Load.
void uninstall_soft::remove() {
    QTreeWidgetItem* item = lstview->currentItem();
    if (!item) return;
    process::Command c = catalogue_->uninstallCommand(item->data(0, Qt::UserRole).toString());
    if (!msg::yesNo(QStringLiteral("Are you sure you want to uninstall this item"), QStringLiteral("Uninstall"), msg::Icon::Information)) return;
    if (c.isEmpty()) return;   // no uninstall command known: nothing starts
    process::start(c);
}

void uninstall_soft::info() {
    QTreeWidgetItem* item = lstview->currentItem();
    if (!item) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    QString pub = catalogue_->value(key, QString::fromUtf8(apps::kPublisher)).trimmed();
    QString ver = catalogue_->value(key, QString::fromUtf8(apps::kDisplayVersion)).trimmed();
    // Publisher and version are shown as a pair: a program with a publisher but a blank version
    // shows N/A for both.
    if (pub.isEmpty() || ver.isEmpty()) pub = ver = QStringLiteral("N/A");
    softinfo& w = ui::form<softinfo>();
    w.lblprogname->setText(item->text(0));
    w.lblpub->setText(pub);
    w.lblprogver->setText(ver);
    w.ShowModal();
}

UI_REGISTER_FORM(uninstall_soft);
