// The catalogue's three web windows: the category page (`prfl`), the collection
// page (`prcpcj`) and one product's content page (`proie`). Each is one browser;
// closing unloads it, so every opening loads its page anew.
#pragma once
#include "core/ui/form.h"

namespace browser { class WebView; }

namespace products {

class ProductPageWindow : public ui::FormBase {
    Q_OBJECT
public:
    ProductPageWindow(const char* window, const QString& caption);
    browser::WebView* WebBrowser1;
};

class prfl : public ProductPageWindow {
    Q_OBJECT
public:
    prfl();
protected:
    void Form_Load() override;
};

class prcpcj : public ProductPageWindow {
    Q_OBJECT
public:
    prcpcj();
protected:
    void Form_Load() override;
};

class proie : public ProductPageWindow {
    Q_OBJECT
public:
    proie();
    // Shows the content page of `productKey` modally (the opener's current product).
    static void open(const QString& productKey);
    QString productKey() const { return key_; }
protected:
    void Form_Load() override;
private:
    QString key_;
};

} // namespace products
