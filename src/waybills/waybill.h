// The waybill window: print fields laid over a picture of one carrier's blank
// form, placed by that window's row of the template table `moban`, filled from
// the store order handed over in `OrderTradeId`, printed onto the pre-printed
// form (only the fields print), and laid out anew by the user: a click on a
// field shows its place and size, "设置确认" applies the set-up boxes and stores
// them into the row. The seven windows are this class with their own design
// (waybill_design.h); each is its own class so it carries its own name.
#pragma once
#include "core/ui/form.h"
#include "waybills/waybill_design.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <vector>

namespace waybills {

// A number as the set-up boxes show it: the shortest decimal text of a
// single-precision value, no leading blank (1440, 10.5, -120).
QString numberText(float v);
// A number as a single-precision value; one beyond its range takes the largest.
float toSingle(double v);

class WaybillForm : public ui::FormBase {
    Q_OBJECT
public:
    const Design& design() const { return d_; }

    QFrame* Frame1;
    QLabel* Image1;
    QToolButton* Image2;
    QLabel* pname;       // the current field's name; "Label7" names none
    QComboBox* kdname;
    QComboBox* zt = nullptr;
    QLineEdit* Text17 = nullptr;
    QLineEdit *Text18, *Text19, *Text20, *Text21, *Text22;
    QPushButton* sz;
    QLabel *Label1, *Label2 = nullptr, *Label3, *Label4, *Label5, *Label6;

    // A print field by name (nullptr when the window has none of that name).
    QWidget* field(const QString& name) const;
    // Its text with CR LF line breaks, as the template stores it.
    QString fieldText(const QString& name) const;
    // Its place inside Frame1 (twips) and its font size (points).
    float fieldTop(const QString& name) const;
    float fieldLeft(const QString& name) const;
    float fieldFontSize(const QString& name) const;
    float frameTop() const { return frameTop_; }
    float frameLeft() const { return frameLeft_; }

    void fieldClick(const QString& name);
    void Image2_Click();
    void sz_Click();

protected:
    explicit WaybillForm(const Design& d);
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        const FieldDesign* design;
        QWidget* widget;
        float top, left, size;
    };
    const Design& d_;
    std::vector<Field> fields_;
    float frameTop_, frameLeft_;
    QSet<QString> filled_;   // fields the load wrote over the template's text

    Field* find(const QString& name);
    const Field* find(const QString& name) const;
    void setText(Field& f, const QString& text);
    void place(Field& f);
    void placeFrame();
    void applyTemplate();
    void fillFromOrder();
    QList<QWidget*> setupControls() const;
};

} // namespace waybills

class EMS2010 : public waybills::WaybillForm {
    Q_OBJECT
public:
    EMS2010();
};
class yongtong2010a : public waybills::WaybillForm {
    Q_OBJECT
public:
    yongtong2010a();
};
class stokd1 : public waybills::WaybillForm {
    Q_OBJECT
public:
    stokd1();
};
class SF2010 : public waybills::WaybillForm {
    Q_OBJECT
public:
    SF2010();
};
class yd2010 : public waybills::WaybillForm {
    Q_OBJECT
public:
    yd2010();
};
class zt2010 : public waybills::WaybillForm {
    Q_OBJECT
public:
    zt2010();
};
class wgprinter : public waybills::WaybillForm {
    Q_OBJECT
public:
    wgprinter();
};
