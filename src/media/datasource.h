// The data-source settings: `server1` holds the addresses of the system's servers
// (fixed Class rows 1380-1386 and the tvip row of the cloud database), `s1` the
// video data source (Class 1402 of the server database and the tvip row). Both
// change every client's addresses, so only the system's administrator confirms them.
#pragma once
#include "core/ui/form.h"

#include <QString>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace media {

// An address a settings field may hold: empty, a host, host:port or an http(s)
// address, without blanks, quotes, ";" or braces.
bool acceptableServerAddress(const QString& address);
// The refusal of the settings windows' confirm when the user is not the
// administrator; nothing for "BOSS".
std::optional<QString> settingsRefusal();

class server1 : public ui::FormBase {
    Q_OBJECT
public:
    server1();
    QComboBox *text1, *Text31, *Text2;
    QLineEdit *Text32, *Text33, *Text34, *Text35, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Load() override;
};

class s1 : public ui::FormBase {
    Q_OBJECT
public:
    s1();
    QLineEdit *Text1, *Text3, *Text31, *Text32, *Text33, *Text34, *Text35;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace media
