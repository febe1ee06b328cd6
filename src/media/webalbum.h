// The web album windows: `photo` shows the album's main page inside the main
// window; `photo2` its administration pages, keeping every new window inside.
#pragma once
#include "core/ui/form.h"

class QGroupBox;
class QPushButton;

namespace browser {
class WebView;
}

namespace media {

class photo : public ui::FormBase {
    Q_OBJECT
public:
    photo();
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2;
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};

class photo2 : public ui::FormBase {
    Q_OBJECT
public:
    photo2();
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};

} // namespace media
