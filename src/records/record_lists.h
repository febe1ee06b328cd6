// The record browser hdbm (the newest raw Performance rows of the cloud database)
// and the seven record-list windows of the business and finance menus, one class
// configured per window: each lists its own kinds from the server database in
// pages of 27, searches the user's sign-up records (cloud database), deletes
// ticked rows after asking and opens the sign-up editor.
#pragma once
#include "core/ui/form.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/ado.h"
#include "records/signup_editor.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace record_lists {

// The seventeen fields of a sign-up record, in the editor's order (the search
// chooser and the list headings).
const QStringList& signUpCaptions();
const QStringList& signUpColumns();

// Shared frame: operation area with search box, chooser and buttons, paged list.
class RecordFrame : public ui::FormBase {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2, *Command3 = nullptr, *Command4, *Command5, *Command6, *Command7, *Command8;
    QTreeWidget* ListView1;

    const ui::Pager& pager() const { return pages_->pager; }
    // The ids of the ticked rows; asks "确定删除？" and deletes them from the
    // database the list was read from; then refills.
    void deleteTicked();
    void ListView1_DblClick();

protected:
    RecordFrame(const QString& caption, const QString& deleteCaption, bool addButton);
    ui::PagedList* pages_;
    RecordDb shownDb_ = RecordDb::Server;   // where the rows shown were read
    virtual void refill() = 0;
    // the rows removed: fewer than ticked when others removed some meanwhile
    virtual int removeRows(const QString& ids) = 0;
};

class hdbm : public RecordFrame {
    Q_OBJECT
public:
    hdbm();
    Q_INVOKABLE int addXX(const QString& query);
    static QVariant isnu(const QVariant& v);
    void Command1_Click();

protected:
    void Form_Load() override;
    void refill() override;
    int removeRows(const QString& ids) override;

private:
    QString query_;
};

struct RecordListKind {
    ado::Bound query;       // the window's own rows (server database)
    QStringList fields;     // columns 3..19 of the list
};

class RecordList : public RecordFrame {
    Q_OBJECT
public:
    Q_INVOKABLE int addXX();
    void Command1_Click();
    void Command3_Click();
    const RecordListKind& kind() const { return kind_; }

protected:
    explicit RecordList(RecordListKind kind);
    void Form_Load() override;
    void refill() override { addXX(); }
    int removeRows(const QString& ids) override;

private:
    RecordListKind kind_;
};

// The members differ only in their kind, so they carry no meta object of their own.
#define RECORDS_LIST(name) \
    class name : public RecordList { \
    public: \
        name(); \
    };
RECORDS_LIST(chuzu)
RECORDS_LIST(zcfz0)
RECORDS_LIST(bank0)
RECORDS_LIST(shouru)
RECORDS_LIST(xiaofei)
RECORDS_LIST(cwlishu)
RECORDS_LIST(rsjtaobao)
#undef RECORDS_LIST

// bank0's list query with the installation's owner value and account set.
ado::Bound bankQuery();

} // namespace record_lists
