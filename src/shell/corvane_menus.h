// The main window's commands as data: the twelve menus, the toolbar buttons and
// the button menus, each row naming its rights gate, its target and how the
// target opens. corvane builds its menus and toolbar from these tables and runs
// every command through one dispatcher.
#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace shell {

// Rights gates, tested when a command is chosen.
enum class Gate {
    None,
    N1, N2, N3, N4,   // networked sign-in, each with its own refusal text
    B1, B2, B3, B0,   // role "BOSS"; B0 refuses silently
    BN,               // "BOSS" and a networked sign-in
    M2, M3,           // mode switch UserBsMode / UserWebMode "开通", or IsBoss
    NL,               // networked sign-in; then the local network opens the window, else the page
    Code,             // the access-code prompt
    IB,               // IsBoss not 0 (windows that book stock)
};

enum class Way {
    None,        // no action
    Separator,
    Submenu,     // holds the items whose parent names it
    Child,       // window shown as a child of the main window
    Modal,       // window shown modally
    Top,         // window shown as a top-level window
    Page,        // server page: MenuSignInUrl(target) in a new browser window oaie
    Browser,     // address (see resolveAddress) in a new browser window oaie
    ToolBrowser, // address in a new browser window toolie
    Desktop,     // address in the desktop's browser
    Ftp,         // the company FTP folder (the desktop's handler)
    Command,     // one of the main window's own commands
    Ask,         // a question, then the window as a child
    Program,     // the user's stored program for the item
    Remote,      // the remote-desktop client
};

struct MenuDef {
    const char* name;      // control name of the menu
    const char* caption;
};

struct MenuItemDef {
    const char* menu;      // control name of the menu it stands in
    const char* name;      // control name of the item
    const char* caption;
    Gate gate;
    Way way;
    const char* target;    // window name, page, address pattern or command
    const char* page;      // NL: the server page when the database is not on the local network
    const char* parent;    // control name of the submenu that holds it
};

struct ToolButtonDef {
    int index;             // 1..27, odd ones are separators
    const char* caption;
    const char* key;
    const char* tip;
    int picture;           // the system's ImageList1 index (1-based; 0 none); the face shows corvaneToolPictures()
    bool dropDown;
    Way way;
    const char* target;
};

struct ToolMenuItemDef {
    int button;            // index of the button that carries it
    const char* text;      // nullptr: the text equals the key
    const char* key;
    Way way;
    const char* target;
};

// The picture of each toolbar face and button-menu item: a file of
// resources/icons, named by its freedesktop icon name.
struct ToolPictureDef {
    int button;            // index of the button
    const char* key;       // button-menu item key; nullptr: the button's face
    const char* icon;
};

const std::vector<MenuDef>& corvaneMenus();
const std::vector<MenuItemDef>& corvaneMenuItems();
const std::vector<ToolButtonDef>& corvaneToolButtons();
const std::vector<ToolMenuItemDef>& corvaneToolMenuItems();
const std::vector<ToolPictureDef>& corvaneToolPictures();
// ":/icons/<name>.png" for the face (key nullptr) or the item; empty when the
// table names none.
QString toolPicture(int button, const char* key);

const MenuItemDef* findMenuItem(const QString& name);
const ToolMenuItemDef* findToolMenuItem(const QString& key);
const ToolButtonDef* findToolButton(int index);

// nullopt when the gate passes now; the refusal text otherwise (empty: refuse
// silently). Code is not tested here (it asks).
std::optional<QString> gateRefusal(Gate g);
// NL after its network test: true when the native window opens.
bool onLocalNetwork();

// Whether the command can run in this build: a window target that no window
// registers stays disabled.
bool commandBuilt(Way way, const char* target);
// Whether a menu item is enabled for the signed-in user: its window is built, or
// what the item does for this user comes before any window (the gate's refusal,
// the access-code prompt, or the server page of a wide-area sign-in).
bool menuItemEnabled(const MenuItemDef& item);

// Address patterns of the tables: "site1:<path>", "site2:<path>", "server:<path>"
// (the base of site address 1 or 2 or of ServerHost, browser::siteBase, + path),
// "parcel:" (the parcel-tracking page), or "site1host" (the text of the item: the
// host of site address 1, empty when it is not a site address). nullopt when the
// setting is refused: the refusal is told, naming it.
std::optional<QString> resolveAddress(const QString& pattern);

// The kind value under which the program paths window stores the item's path.
QString programKind(const QString& key);

// The question before the order import opens.
QString importOrdersQuestion();

} // namespace shell
