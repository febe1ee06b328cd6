// Small helpers several window tests share: tree nodes picked by key, the
// texts of a list's column or under a node, mouse clicks on lists and trees,
// and the %XX form of a text's GBK bytes worked out apart from the code under test.
#pragma once
#include "core/helpers.h"

#include <QCoreApplication>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline QString gbkPercent(const QString& s) {
    QString out;
    for (char c : core::AnsiBytes(s)) out += QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

// The texts of one column of a list, top to bottom.
inline QStringList columnTexts(QTreeWidget* list, int column) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(column);
    return out;
}

inline QStringList childTexts(QTreeWidgetItem* n) {
    QStringList out;
    for (int i = 0; n && i < n->childCount(); ++i) out << n->child(i)->text(0);
    return out;
}

// Makes the node with this key current in the window's TreeView1, clicked when asked.
template <class Window>
void selectNode(Window& w, const QString& key, bool click = false) {
    QTreeWidgetItem* n = w.findNode(key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    w.TreeView1->setCurrentItem(n);
    if (click) Q_EMIT w.TreeView1->itemClicked(n, 0);
}

// The mouse on a list or tree as a user uses it: the list's window is shown, the
// line scrolled into view. `item` null means the empty area below the last line.
namespace mouse {
inline QTreeWidget* shown(QTreeWidget* list) {
    if (!list->isVisible()) list->window()->show();
    QCoreApplication::processEvents();
    return list;
}
// Over the line's text, or over its check box.
inline QPoint at(QTreeWidget* list, QTreeWidgetItem* item, bool checkBox = false) {
    shown(list);
    if (!item) {
        const QPoint below(list->viewport()->width() / 2, list->viewport()->height() - 3);
        EXPECT_EQ(list->itemAt(below), nullptr) << "no empty area below the lines";
        return below;
    }
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    if (!checkBox) return QPoint(r.left() + 2 * list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + 12, r.center().y());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return QPoint(r.left() + margin + list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) / 2, r.center().y());
}
inline void click(QTreeWidget* list, QTreeWidgetItem* item, bool checkBox = false) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(list, item, checkBox));
}
inline void doubleClick(QTreeWidget* list, QTreeWidgetItem* item, bool checkBox = false) {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at(list, item, checkBox));
}
} // namespace mouse
