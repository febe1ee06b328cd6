// The server media console `musicav`: the media site's av entries of the server
// database, by category (the Class rows under 1073), favourites and pinned
// favourites, played from the media server's av folder; the chosen category goes
// to the video upload page. None of its commands writes to a database.
#pragma once
#include "media/consoles.h"
#include "platform/ado/ado.h"

namespace media {

class musicav : public MediaConsole {
    Q_OBJECT
public:
    musicav();
    static constexpr int kCategories = 17;
    QPushButton *Command2, *Command3, *Command8;

    void Command1_Click() override;
    void Command7_Click(int index) override;
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    void showList(const ado::Bound& condition, bool newestFirst = true);
};

// The conditions of its lists: the av entries, one category's, the favourite
// videos and the pinned ones.
ado::Bound avListCondition();
ado::Bound avCategoryCondition(const QString& category);
ado::Bound avFavouriteCondition();
ado::Bound avPinnedCondition();

} // namespace media
