// Further purchase pages: four pages of the server's web application for the
// ticked records of the module record list window cg_wg, opened in the
// desktop's browser.
#pragma once
#include "core/ui/form.h"

#include <QGroupBox>
#include <QPushButton>
#include <optional>

class cgother : public ui::FormBase {
    Q_OBJECT
public:
    cgother();
    QGroupBox *Frame1, *Frame2;
    QPushButton *Command1, *Command2, *Command3, *dfdj;

    // The address of a page for the ticked records; nullopt after the message
    // (nothing ticked, or the site refused).
    std::optional<QString> pageAddress(bool serverBase, const QString& path);
    void openPage(bool serverBase, const QString& path);
};
