// Fixture of the user and account-set window tests: a signed-in administrator,
// a few shops and the pick lists.
#pragma once
#include "admin/admin_common.h"
#include "core/helpers.h"
#include "core/session.h"
#include "support/suite_test.h"

#include <QTreeWidget>

// Tests derive from this class and add their own rows after AdminTest::SetUp().
class AdminTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // As text, 3 is part of 13 and 37, and 7 is part of 37, so code that searches a shop list
        // by substring would tick the wrong shops.
        for (auto [id, name] : {std::pair{3, "店三"}, std::pair{7, "店七"}, std::pair{13, "店十三"}, std::pair{37, "店三七"}})
            exec("shop", QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (%1, '%2')").arg(id).arg(QString::fromUtf8(name)));
        exec("server", "insert into Rc_departinfo (departid, departname) values (1, '销售部'), (2, '财务部')");
        exec("server", "insert into Rc_RoleInfo (RoleID, RoleName) values (1, '总裁'), (2, '经理')");
        // Only 旧类 has delf 1, which gives a list that filters on delf something to leave out.
        exec("server", "insert into usertype (usertype, delf) values ('系统用户', 0), ('我的好友', 0), ('旧类', 1)");
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("boss");
        s.CurrentAccountSet = QStringLiteral("甲账套");
        s.CurrentProject = QStringLiteral("甲项目");
        s.UserRole = QStringLiteral("BOSS");
        s.RunMode = QStringLiteral("主程序");
    }

    // One system user of the current set; returns its usernum.
    int addUser(const QString& id, const QString& password, const QString& extra = QString(), const QString& extraValues = QString()) {
        // extra and extraValues extend the two lists in step, so they need the same number of
        // entries, and text values bring their own quotes, as '2026-03-04' does.
        exec("server", QStringLiteral("insert into buser (UserId, UserPassword, usertype, zhangtao, xiangmu, delf%1) values ('%2', '%3', '系统用户', '甲账套', '甲项目', 0%4)")
                           .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, id, core::Md5Hex(password),
                                extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
        // This relies on the new row having the highest usernum.
        return count("server", QStringLiteral("select max(usernum) from buser"));
    }

    // What the sign-in looks up in the cloud copy: a system user with this digest.
    bool canSignIn(const QString& id, const QString& password) {
        // Exactly one match counts, so a duplicated user fails just as a missing one does.
        return count("cloud", QStringLiteral("select count(*) from buser where UserId='%1' and UserPassword='%2' and usertype='系统用户'")
                                  .arg(id, core::Md5Hex(password))) == 1;
    }

    static QTreeWidgetItem* shop(QTreeWidget* tree, int id) {
        return admin::findNode(tree, QStringLiteral("bktree_treeid_K_%1").arg(id));
    }
    static QStringList checkedShops(QTreeWidget* tree) {
        QStringList out;
        // The result follows this order and not the tree's, so it can be compared directly.
        for (int id : {3, 7, 13, 37})
            if (QTreeWidgetItem* n = shop(tree, id); n && n->checkState(0) == Qt::Checked) out << QString::number(id);
        return out;
    }
};
