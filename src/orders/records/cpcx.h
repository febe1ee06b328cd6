// The product lookup: the first 50 goods whose article number holds the typed
// text, and the picture of the goods row the grid stands on. Opened modally by
// the order console (with the console's typed text) and the main window's toolbar.
#pragma once
#include "core/ui/form.h"
#include "platform/ado/datagrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace records {
// The goods statement for a text: at most 50 goods whose GoodsNO holds it,
// wildcards in it taken literally.
ado::Bound goodsStatement(const QString& text);
// The base of SiteBaseUrl (a site address or a bare host, through the site gate's
// silent form) + "/File/" + picIndex: a refused site, or a picture name holding a
// scheme, a path separator or "..", gives nothing, so data never makes the lookup
// read a local file.
std::optional<QString> pictureAddress(const QString& siteBaseUrl, const QString& picIndex);
}

class cpcx : public ui::FormBase {
    Q_OBJECT
public:
    cpcx();
    QLineEdit* Text1;
    QPushButton* Command1;
    ado::DataControl* Adodc1;
    ado::DataGrid* DataGrid1;
    QLabel* Image1;

    void Command1_Click();
    void Adodc1_MoveComplete();

protected:
    void Form_Load() override;
};
