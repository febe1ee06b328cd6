// Quick records (named texts of the user, kept in the server database) and the
// cut of a link address out of a pasted coupon anchor tag.
#pragma once
#include "core/ui/form.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pricing {

class tool1 : public ui::FormBase {
    Q_OBJECT
public:
    tool1();

    QComboBox* jl;          // 快捷记录: name + "／" + id
    QLineEdit* Text1;       // the record's name
    QPlainTextEdit* Text5;  // the content; also the coupon tag and its cut
    QPushButton *Command1, *Command4, *Command11;   // 增加/修改, 优惠券链接提取, 复制

    // The record id of a list text: the part after its first "／", or the whole text.
    static std::optional<int> recordId(const QString& listText);
    // The link address of a coupon anchor tag, nullopt when the text holds none.
    static std::optional<QString> couponLink(const QString& trimmedText);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void jl_Click();
    void Command1_Click();
    void Command4_Click();
    void Command11_Click();
};

} // namespace pricing
