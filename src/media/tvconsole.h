// The TV console `zktv`: the TV server's newest media entries of the cloud's
// `article`, nineteen folder buttons, every video of every server, and the
// buttons that open the cloud music player, the upload page, the launch panel,
// the TV site and the data-source settings.
#pragma once
#include "media/consoles.h"
#include "platform/ado/ado.h"

namespace media {

// The statement of "all videos": every mp4/mov entry of any server, newest first.
QString allVideosSql();

class zktv : public MediaConsole {
    Q_OBJECT
public:
    zktv();
    static constexpr int kFolders = 19;
    QPushButton *Command2, *Command3, *Command8, *Command10;

    void Command1_Click() override;
    void Command5_Click();
    void Command7_Click(int index) override;
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    QString tvTitle();
    void setList(const ado::Bound& sql);
};

} // namespace media
