// The launcher settings file of the B/S mode: one line of seven "|"-separated
// fields in code page 936, kept under the local folder as cwd.txt and shared by
// every user of the computer. Fields 0 to 5 live in the session's launcher
// values while the program runs (LauncherSetting1 to LauncherSetting6).
#pragma once
#include <QString>
#include <QStringList>

namespace desk {

struct LauncherSettings {
    enum State { Missing, NoSettings, Fields };
    State state = Missing;
    QStringList fields;   // with Fields: at least six, padded with empty texts
};

QString launcherFile();       // <local folder>/cwd.txt
QString launcherTempFile();   // <local folder>/servertemp.txt

LauncherSettings ReadLauncherSettings();
// Writes fields 0 to 5 (already trimmed) and TypedServer as field 6; throws on failure.
void WriteLauncherSettings(const QStringList& six);
// The placeholder a first start leaves: one line of two double quotes.
void CreateLauncherPlaceholder();

// Field i of the file in the session (LauncherSetting1 .. LauncherSetting6).
QString& launcherValue(int field);
// Sets the six session values from the fields read.
void applyLauncherSettings(const QStringList& fields);

} // namespace desk
