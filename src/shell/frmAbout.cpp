/*
 * Shows the program's about box as a child of the main window. The title is fixed text, while
 * version, legal notice, credit and contact are read from the settings when the window is
 * constructed, so a later change appears only in a new instance.
 */
#include "shell/frmAbout.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// Wraps long lines, which the legal notice and the other texts from the settings need to fit their
// grid column.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = ui::label(parent, QString::fromUtf8(name), text);
    l->setWordWrap(true);
    return l;
}
} // namespace

frmAbout::frmAbout() {
    setMdiChild(true);
    setWindowTitle(QStringLiteral("关于 Vennaro软件"));
    auto* grid = new QGridLayout(this);
    picIcon = label(this, "picIcon", QString());
    picIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblTitle = label(this, "lblTitle", QStringLiteral("Vennaro软件管理系统"));
    QFont f = lblTitle->font();
    // Enlarges relative to the default font, so the title stays in proportion: 9 points become 13.
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = label(this, "lblVersion", core::setting(u"about/version"));
    lblDisclaimer = label(this, "lblDisclaimer", core::setting(u"about/legal_notice"));
    lblCredit = label(this, "lblCredit", core::setting(u"about/credit"));
    lblContact = label(this, "lblContact", core::setting(u"about/contact"));
    auto* line = ui::make<QFrame>(this, "Line1");
    line->setFrameShape(QFrame::HLine);
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("确定"));
    cmdSysInfo = ui::button(this, "cmdSysInfo", QStringLiteral("系统信息(&S)..."));
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDisclaimer, 2, 1);
    // The line crosses all three columns; below it the buttons stand in column 2 beside the credit
    // and contact texts.
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(lblCredit, 4, 1);
    grid->addWidget(lblContact, 5, 1);
    grid->addWidget(cmdOK, 4, 2);
    grid->addWidget(cmdSysInfo, 5, 2);
    ui::on(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() { writeStatus(); }

// Unloads the form rather than just hiding it.
void frmAbout::cmdOK_Click() { Unload(); }

UI_REGISTER_FORM(frmAbout);
