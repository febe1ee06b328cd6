// The price formula editor: twenty cost items of a named formula, added or
// changed, applied from cost to price and back, with the discount converters.
#pragma once
#include "core/ui/form.h"
#include "pricing/formula.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pricing {

class jgjsadd : public ui::FormBase {
    Q_OBJECT
public:
    jgjsadd();
    // Shows a fresh editor modally: each opening starts from the initial boxes.
    static void open();

    QGroupBox *Frame1, *Frame2, *Frame3;
    QLineEdit* Text1;                                  // 公式名称
    std::array<QLineEdit*, 20> names{}, values{};      // the items in window order
    QPushButton *Command4, *Command5, *Command1;        // 修改, 修改并保存, 增加并保存
    QLineEdit *Text34, *Text35, *Text36, *Text37;
    QLabel *Label29, *Label30;
    QLineEdit *Text46, *Text47, *Text48, *Text49, *Text50, *Text51;
    QLabel *Label36, *Label38, *Label39, *Label41;

    void ql();   // the clear step

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Text34_Change();
    void Text36_Change();
    void Text48_Change();
    void Text49_Change();
    void Text50_Change();
    void Text51_Change();

    std::optional<Formula> current();
    // The item values typed, or nullopt after telling which box holds no number.
    std::optional<std::array<core::Amount, 20>> typedValues();
    void addState();
    void viewState();
    void reloadList();
};

} // namespace pricing
