// Warnings of unresolved calls between windows (ui::callWindow, category
// "ui.calls"): the SuiteTest fixture collects them and fails a test that leaves
// one, as it fails a test whose QAbstractItemModelTester (made in its Warning
// mode) complains about a model.
#pragma once
#include <QStringList>

// The warnings so far, taken: the test expects them.
QStringList takeCallWarnings();
