// Small helpers several window tests share: tree nodes picked by key, the
// texts of a list's column or under a node, and the %XX form of a text's GBK bytes worked out apart
// from the code under test.
#pragma once
#include "core/helpers.h"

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
