// Own shop rights: the shops the signed-in user's rights list covers; read only.
#pragma once
#include "core/ui/form.h"

class QTreeWidget;

namespace admin {

class userallqx : public ui::FormBase {
    Q_OBJECT
public:
    userallqx();
    QTreeWidget* TreeView1;

protected:
    void Form_Load() override;
};

} // namespace admin
