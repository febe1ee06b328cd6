/*
 * Edits the server addresses kept in fixed rows of the Class table, in two windows that share one
 * confirm routine. Loading copies columns of those rows into the fields; confirming hands the
 * typed texts, the rows to update and the tvip title to storeAddresses, which checks the right and
 * the addresses before it opens a transaction. The windows read stored values back and update the
 * session after it returns true, so a refused or failed confirm leaves the running session as it
 * was.
 */
#include "media/datasource.h"

#include "core/cloud.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "media/media_common.h"
#include "media/video.h"
#include "platform/ado/ado.h"
#include "platform/browser/address.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace media {

namespace {

const QString kDone = QStringLiteral("ok\"");

// A missing row and a NULL value both come back as an empty string; rowExists is there for callers
// that must tell a missing row from an empty one.
QString firstValue(ado::Connection& c, const QString& sql, const QVariantList& params = {}) {
    const ado::Rows r = c.Select(sql, params);
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
}
bool rowExists(ado::Connection& c, int classId) {
    return !c.Select(QStringLiteral("select Classid from Class where Classid=?"), {classId}).rows.empty();
}

// A typed address: its label for the refusal and, for a field that may not be
// empty, the refusal of an empty one.
struct Field {
    QString label, text, emptyRefusal;
};
// A fixed Class row and what the confirm writes into it.
struct FixedRow {
    // `sets` is the text between `set` and `where`, with one ? per value; `values` must have the
    // same number and order. The Classid is added by storeAddresses and does not belong here.
    int classId;
    QString sets;
    QVariantList values;
};

// The confirm of both windows: only the administrator; every typed address
// checked before anything is written; the fixed rows and the tvip title stored in
// one transaction per database, and nothing at all when a fixed row is missing
// (`missingText` names them at %1). True when stored.
bool storeAddresses(const QList<Field>& typed, ado::Connection& classes, const QList<FixedRow>& rows,
                    const QString& missingText, ado::Connection& tvip, const QString& tvipTitle) {
    // Tested before the addresses, so a user without the right gets this message whatever the
    // fields contain.
    if (auto refusal = settingsRefusal()) {
        msg::info(*refusal);
        return false;
    }
    // Checks the trimmed text because the trimmed text is what the callers store. The first bad
    // field ends the confirm, and its label tells the user which one it is.
    for (const Field& f : typed)
        if (!acceptableServerAddress(trimBlanks(f.text))) {
            msg::warn(QStringLiteral("“%1”的地址不正确：只能填主机名、主机名:端口或 http(s) 地址，不能含空格、引号、分号或大括号。").arg(f.label));
            return false;
        }
    // Runs as a second pass because acceptableServerAddress lets an empty text through. A data
    // server field of three blanks passes the loop above as "" and is refused here; fields without
    // an emptyRefusal may stay empty.
    for (const Field& f : typed)
        if (!f.emptyRefusal.isEmpty() && trimBlanks(f.text).isEmpty()) {
            msg::warn(f.emptyRefusal);
            return false;
        }
    // Left without a commit on the early return or an exception, which is what undoes the updates
    // already made.
    ado::Transaction t(classes);
    QStringList missing;
    // Goes on after a missing row so that one message can name them all: with 1383 and 1385 absent
    // the text lists "1383、1385".
    for (const FixedRow& r : rows) {
        QVariantList params = r.values;
        // The Classid goes last because its ? stands in the where clause, after those of `sets`.
        // Row 1381 has six values and so sends seven parameters.
        params << r.classId;
        // A count of 0 means that no row has this Classid; the update does not create one.
        if (classes.Execute(QStringLiteral("update Class set ") + r.sets + QStringLiteral(" where Classid=?"), params) == 0)
            missing << QString::number(r.classId);
    }
    if (!missing.isEmpty()) {
        msg::warn(missingText.arg(missing.join(QStringLiteral("、"))));
        return false;   // rolled back: nothing stored half-way
    }
    // tvip may be the same connection as classes, as server1 passes it, or a second database, as
    // s1 does. This update runs before either commit, so an exception from it leaves the Class
    // rows uncommitted too.
    ado::Transaction t2(tvip);
    // Gives the title to all rows of ptype tvip, and the count is not looked at: having no such
    // row is not an error here.
    tvip.Execute(QStringLiteral("update Performance set title=? where ptype='tvip'"), {tvipTitle});
    t2.commit();
    t.commit();
    return true;
}

// Puts the label in column 0 of the row; the callers place the matching field in column 1 of the
// same row.
QLabel* labelAt(QWidget* parent, QGridLayout* g, int row, const char* name, const QString& text) {
    QLabel* l = ui::label(parent, name, text);
    g->addWidget(l, row, 0);
    return l;
}

} // namespace

bool acceptableServerAddress(const QString& address) {
    // Empty means "no address set" and is allowed here; a field that must be filled is handled by
    // its emptyRefusal.
    if (address.isEmpty()) return true;
    static const QRegularExpression bad(QStringLiteral("[\\s'\"`;{}]"));
    // Comes before the two forms are told apart, so blanks, quotes, semicolons and braces are
    // refused in full web addresses as well as in bare hosts.
    if (address.contains(bad)) return false;
    if (browser::beginsWithWebScheme(address)) {
        // A scheme with nothing after it has no host and is refused. A path or a port is left to
        // the strict URL parse.
        const QUrl u(address, QUrl::StrictMode);
        return u.isValid() && !u.host().isEmpty();
    }
    // The host must begin and end with a letter or digit, with dots, underscores and hyphens
    // allowed between; "db-" fails. A slash fits nowhere, so a path needs the full web form. Group
    // 3 holds the port digits without the colon.
    static const QRegularExpression hostPort(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9._-]*[A-Za-z0-9])?(:(\\d{1,5}))?$"));
    const auto m = hostPort.match(address);
    if (!m.hasMatch()) return false;
    const QString port = m.captured(3);
    // The pattern limits the port to five digits, not its value: "db-01:1433" passes,
    // "db-01:70000" and "db-01:0" match but are refused here. Without a port the group is empty
    // and the host alone is enough.
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}

std::optional<QString> settingsRefusal() {
    // The role is compared exactly, including case. A nullopt means that saving is allowed;
    // otherwise the result is the text to show.
    if (core::session().UserRole == QStringLiteral("BOSS")) return std::nullopt;
    return QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员");
}

// ---- server1 ----

server1::server1() {
    setWindowTitle(QStringLiteral("数据源服务器"));
    auto* top = new QGridLayout;
    // These combos are editable, so the list offers known addresses while a new one can still be
    // typed.
    text1 = ui::editableCombo(this, "text1");
    Text31 = ui::editableCombo(this, "Text31");
    Text32 = ui::lineEdit(this, "Text32");
    Text33 = ui::lineEdit(this, "Text33");
    Text34 = ui::lineEdit(this, "Text34");
    Text35 = ui::lineEdit(this, "Text35");
    labelAt(this, top, 0, "Label1", QStringLiteral("自建Vennaropics数据源http://"));
    labelAt(this, top, 1, "Label2", QStringLiteral("tv/pics 来源ip："));
    labelAt(this, top, 2, "Label3", QStringLiteral("2号服务器："));
    labelAt(this, top, 3, "Label4", QStringLiteral("3号服务器："));
    labelAt(this, top, 4, "Label5", QStringLiteral("4号服务器："));
    labelAt(this, top, 5, "Label6", QStringLiteral("5号服务器："));
    top->addWidget(text1, 0, 1);
    top->addWidget(Text31, 1, 1);
    top->addWidget(Text32, 2, 1);
    top->addWidget(Text33, 3, 1);
    top->addWidget(Text34, 4, 1);
    top->addWidget(Text35, 5, 1);
    top->addWidget(ui::label(this, "Label7", QStringLiteral("自己服务器")), 0, 2);
    top->addWidget(ui::label(this, "Label8", QStringLiteral("播放源=播放地址=数据地址")), 1, 2);
    Command1 = ui::button(this, "Command1", QStringLiteral("确认"));
    top->addWidget(Command1, 5, 2);
    top->setColumnStretch(1, 1);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("vnserver_data_Data"));
    auto* f1 = new QGridLayout(Frame1);
    Text2 = ui::editableCombo(Frame1, "Text2");
    Text4 = ui::lineEdit(Frame1, "Text4");
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text5 = ui::lineEdit(Frame1, "Text5");
    labelAt(Frame1, f1, 0, "Label9", QStringLiteral("mssql数据服务器Vennaro"));
    labelAt(Frame1, f1, 1, "Label10", QStringLiteral("localYCIISHTTP:"));
    labelAt(Frame1, f1, 2, "Label11", QStringLiteral("YCIIS1号"));
    labelAt(Frame1, f1, 3, "Label12", QStringLiteral("YCIIS 2号"));
    f1->addWidget(Text2, 0, 1);
    f1->addWidget(Text4, 1, 1);
    f1->addWidget(Text3, 2, 1);
    f1->addWidget(Text5, 3, 1);
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("wdgj31_Data"));
    auto* f2 = new QGridLayout(Frame2);
    Text6 = ui::lineEdit(Frame2, "Text6");
    labelAt(Frame2, f2, 0, "Label13", QStringLiteral("典当系统ip"));
    f2->addWidget(Text6, 0, 1);
    Frame3 = ui::make<QGroupBox>(this, "Frame3", QStringLiteral("cloud_tavorinq_com 数据库IPserver"));
    auto* f3 = new QGridLayout(Frame3);
    Text7 = ui::lineEdit(Frame3, "Text7");
    Text8 = ui::lineEdit(Frame3, "Text8");
    // For display: the two fields show the stored server address and the one the session is using,
    // and the confirm reads neither.
    Text7->setReadOnly(true);
    Text8->setReadOnly(true);
    f3->addWidget(Text7, 0, 0);
    f3->addWidget(Text8, 0, 1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addWidget(Frame3);
    resize(620, 560);
    ui::on(Command1, &QPushButton::clicked, this, &server1::Command1_Click);
}

void server1::Form_Load() {
    ado::Connection& c = core::session().MainConn;
    // The ClassName of the rows below each of these parents become the choices. Rows 1381 and 1382
    // have two roles: parent of the choices, and holder of the current address in their own
    // LinkUrl.
    const std::pair<QComboBox*, int> lists[] = {{text1, 1381}, {Text31, 1387}, {Text2, 1382}};
    for (const auto& [box, parent] : lists) {
        // Loading again would otherwise append the same choices a second time.
        box->clear();
        const ado::Rows r = c.Select(QStringLiteral("select ClassName from Class where ParentID=? order by Classid"), {parent});
        for (const QVariantList& row : r.rows) box->addItem(row.value(0).toString());
    }
    auto linkOf = [&](int id) { return firstValue(c, QStringLiteral("select LinkUrl from Class where Classid=?"), {id}); };
    auto col1381 = [&](const char* col) {
        // A column name cannot be a bound parameter, so it is placed in the statement's text; the
        // names passed in are the literals below.
        return firstValue(c, QStringLiteral("select %1 from Class where Classid=1381").arg(QLatin1String(col)));
    };
    // Set after the lists are filled: the first item added to an empty combo becomes current and
    // would replace the text in the edit field.
    text1->setEditText(linkOf(1381));
    // Shows the title of the first tvip row by id, although the confirm writes the typed text to
    // Readme of row 1381 as well.
    Text31->setEditText(firstValue(c, QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")));
    Text2->setEditText(linkOf(1382));
    // server 2 opens with its stored value, so a confirm without change keeps it
    Text32->setText(col1381("AddIsChk"));
    Text33->setText(col1381("id_key"));
    Text34->setText(col1381("cm"));
    Text35->setText(col1381("ys"));
    Text3->setText(linkOf(1383));
    Text4->setText(linkOf(1384));
    Text5->setText(linkOf(1385));
    Text6->setText(linkOf(1386));
    Text7->setText(QStringLiteral("SERVERIP:") + linkOf(1380));
    Text8->setText(QStringLiteral("当前登录SERVERIP:") + core::session().CloudServer);
    QStringList missing;
    // These six are the rows the confirm updates, and one missing row blocks the whole save, so
    // the user hears of it on opening. Row 1380 is just displayed and therefore not tested.
    for (int id : {1381, 1382, 1383, 1384, 1385, 1386})
        if (!rowExists(c, id)) missing << QString::number(id);
    if (!missing.isEmpty())
        msg::warn(QStringLiteral("服务器地址设置缺少固定行（Class %1），这些地址无法保存。").arg(missing.join(QStringLiteral("、"))));
}

void server1::Command1_Click() {
    core::Session& s = core::session();
    ado::Connection& c = s.MainConn;
    // Trimmed once, so the text that is checked and the text that is stored in row 1382 are the
    // same.
    const QString data = trimBlanks(Text2->currentText());
    // Two parallel lists: the typed fields to check, then the columns to store. A new address
    // needs an entry in both, or it is saved unchecked or checked and not saved. The data server
    // is the one field that may not be empty. The same connection is passed for the Class rows and
    // for the tvip title, and Text31 goes to both places.
    if (!storeAddresses({{QStringLiteral("自建数据源"), text1->currentText()},
                         {QStringLiteral("tv/pics 来源ip"), Text31->currentText()},
                         {QStringLiteral("2号服务器"), Text32->text()},
                         {QStringLiteral("3号服务器"), Text33->text()},
                         {QStringLiteral("4号服务器"), Text34->text()},
                         {QStringLiteral("5号服务器"), Text35->text()},
                         {QStringLiteral("mssql数据服务器"), data, QStringLiteral("数据服务器地址不能为空。")},
                         {QStringLiteral("YCIIS1号"), Text3->text()},
                         {QStringLiteral("localYCIISHTTP"), Text4->text()},
                         {QStringLiteral("YCIIS 2号"), Text5->text()},
                         {QStringLiteral("典当系统ip"), Text6->text()}},
                        c,
                        {{1381, QStringLiteral("LinkUrl=?, Readme=?, AddIsChk=?, id_key=?, cm=?, ys=?"),
                          {trimBlanks(text1->currentText()), trimBlanks(Text31->currentText()), trimBlanks(Text32->text()),
                           trimBlanks(Text33->text()), trimBlanks(Text34->text()), trimBlanks(Text35->text())}},
                         {1382, QStringLiteral("LinkUrl=?"), {data}},
                         {1383, QStringLiteral("LinkUrl=?"), {trimBlanks(Text3->text())}},
                         {1384, QStringLiteral("LinkUrl=?"), {trimBlanks(Text4->text())}},
                         {1385, QStringLiteral("LinkUrl=?"), {trimBlanks(Text5->text())}},
                         {1386, QStringLiteral("LinkUrl=?"), {trimBlanks(Text6->text())}}},
                        QStringLiteral("缺少固定行（Class %1），地址没有保存。"), c, trimBlanks(Text31->currentText())))
        return;
    // Read back from the table, so the field shows what was stored, without the blanks that were
    // trimmed.
    Text31->setEditText(firstValue(c, QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")));
    auto linkOf = [&](int id) { return firstValue(c, QStringLiteral("select LinkUrl from Class where Classid=?"), {id}); };
    s.MediaServer = text1->currentText();
    s.MediaServerNote = firstValue(c, QStringLiteral("select Readme from Class where Classid=1381"));
    // The session takes the stored addresses at once, so code that reads these fields later sees
    // the new servers without a new sign-in.
    s.DataServer = linkOf(1382);
    s.UploadServer = linkOf(1383);
    s.WebServer2 = linkOf(1385);
    s.PawnShopServer = linkOf(1386);
    msg::info(kDone);
}

// ---- s1 ----

s1::s1() {
    setWindowTitle(QStringLiteral("tv数据源服务器"));
    auto* g = new QGridLayout(this);
    Text1 = ui::lineEdit(this, "Text1", QStringLiteral("http://"));
    Text3 = ui::lineEdit(this, "Text3");
    Text31 = ui::lineEdit(this, "Text31");
    Text32 = ui::lineEdit(this, "Text32");
    Text33 = ui::lineEdit(this, "Text33");
    Text34 = ui::lineEdit(this, "Text34");
    // The starting texts of this field and of Text1 are placeholders; Form_Load replaces them.
    Text35 = ui::lineEdit(this, "Text35", QStringLiteral("Text4"));
    const std::pair<const char*, QString> labels[] = {
        {"Label1", QStringLiteral("服务器IP/域名")}, {"Label2", QStringLiteral("播放ipurlsyst")}, {"Label3", QStringLiteral("ip1:")},
        {"Label4", QStringLiteral("ip2:")},          {"Label5", QStringLiteral("ip3:")},           {"Label6", QStringLiteral("播放ip2:")},
        {"Label7", QStringLiteral("播放ip1:")}};
    // Runs parallel to `labels`: entry i of both arrays lands in grid row i. Adding a field means
    // extending both arrays and the loop's bound together.
    QLineEdit* fields[] = {Text1, Text3, Text31, Text32, Text33, Text34, Text35};
    for (int i = 0; i < 7; ++i) {
        labelAt(this, g, i, labels[i].first, labels[i].second);
        g->addWidget(fields[i], i, 1);
    }
    g->addWidget(ui::label(this, "Label8", QStringLiteral("数据源")), 0, 2);
    g->addWidget(ui::label(this, "Label9", QStringLiteral("播放源=播放地址")), 1, 2);
    Command1 = ui::button(this, "Command1", QStringLiteral("确认"));
    g->addWidget(Command1, 6, 2);
    g->setColumnStretch(1, 1);
    resize(520, 300);
    ui::on(Command1, &QPushButton::clicked, this, &s1::Command1_Click);
}

void s1::Form_Load() {
    ado::Connection& c = core::session().ServerConn;
    // the fields show the video source's own row; row 1381 only stands in while
    // 1402 holds no address, so a confirm without change copies nothing over
    const QString own = firstValue(c, QStringLiteral("select LinkUrl from Class where Classid=1402"));
    // A LinkUrl of blanks counts as no address. The row is chosen once and used for all columns
    // below, so the fields do not mix values of the two rows.
    const int from = own.trimmed().isEmpty() ? 1381 : 1402;
    auto col = [&](const char* name) {
        // The column name goes into the text, the row number is bound; `from` decides which row
        // each call reads.
        return firstValue(c, QStringLiteral("select %1 from Class where Classid=?").arg(QLatin1String(name)), {from});
    };
    Text1->setText(col("LinkUrl"));
    Text31->setText(col("Readme"));
    // Row 1381 supplies its LinkUrl here in place of AddIsChk, so while it stands in, Text1 and
    // Text32 open with the same address.
    Text32->setText(from == 1381 ? col("LinkUrl") : col("AddIsChk"));
    Text33->setText(col("id_key"));
    Text34->setText(col("cm"));
    Text35->setText(col("ys"));
    core::PrivateCloud netconntv;
    // The title lives in the private cloud database, not in the one that holds the Class rows;
    // without a value the field opens empty.
    Text3->setText(ensureTvip(netconntv.conn()).value_or(QString()));
}

void s1::Command1_Click() {
    ado::Connection& c = core::session().ServerConn;
    // Opened before the checks and before any update, so if this database cannot be reached and
    // opening throws, nothing has been written to the other.
    core::PrivateCloud netconntv;
    // Only row 1402 is updated. If the fields were filled from 1381, confirming gives 1402 its own
    // copy and leaves 1381 as it is, and the next load then reads 1402. The Class row and the tvip
    // title go to different connections, which is why storeAddresses takes two.
    if (!storeAddresses({{QStringLiteral("服务器IP/域名"), Text1->text()},
                         {QStringLiteral("播放ipurlsyst"), Text3->text()},
                         {QStringLiteral("ip1"), Text31->text()},
                         {QStringLiteral("ip2"), Text32->text()},
                         {QStringLiteral("ip3"), Text33->text()},
                         {QStringLiteral("播放ip2"), Text34->text()},
                         {QStringLiteral("播放ip1"), Text35->text()}},
                        c,
                        {{1402, QStringLiteral("LinkUrl=?, Readme=?, AddIsChk=?, id_key=?, cm=?, ys=?"),
                          {trimBlanks(Text1->text()), trimBlanks(Text31->text()), trimBlanks(Text32->text()),
                           trimBlanks(Text33->text()), trimBlanks(Text34->text()), trimBlanks(Text35->text())}}},
                        QStringLiteral("缺少固定行（Class %1），视频数据源没有保存。"), netconntv.conn(), trimBlanks(Text3->text())))
        return;
    Text3->setText(firstValue(netconntv.conn(), QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id")));
    // The field is refilled from the table before the session copies it, so the session receives
    // the trimmed, stored address and not the raw input.
    Text1->setText(firstValue(c, QStringLiteral("select LinkUrl from Class where Classid=1402")));
    core::session().CloudServer = Text1->text();
    msg::info(kDone);
}

// Any user opens them (their commands test no right); the confirm is the administrator's.
UI_REGISTER_FORM(server1);
UI_REGISTER_FORM(s1);

} // namespace media
