// The web engine starts with the first web view, in Chinese; clearing the page
// cache before that starts nothing.
#include "core/startup/startup.h"
#include "platform/browser/browser.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

class EngineStartTest : public SuiteTest {};

TEST_F(EngineStartTest, cache_clearing_leaves_the_engine_alone_and_the_first_view_starts_it_in_chinese) {
    qputenv("XDG_CACHE_HOME", dataDir().toUtf8());   // this test's own folder, not the home's
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/QtWebEngine");
    ASSERT_TRUE(cache.startsWith(dataDir())) << cache;
    const QString stale = cache + QStringLiteral("/Default/Cache/data_0");
    QDir().mkpath(QFileInfo(stale).absolutePath());
    QFile(stale).open(QIODevice::WriteOnly);

    core::startup::ClearUrlCache();
    EXPECT_FALSE(browser::engineStarted());
    EXPECT_FALSE(QFile::exists(stale));

    browser::WebView view;
    EXPECT_TRUE(browser::engineStarted());
    EXPECT_TRUE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--lang=zh-CN"));
    TestHttpServer server;
    server.serve(QStringLiteral("/"), QByteArray("<html><body>page</body></html>"));
    ASSERT_TRUE(view.Navigate(server.base() + QStringLiteral("/")));
    ASSERT_TRUE(view.waitLoaded());
    auto languages = view.evaluate(QStringLiteral("navigator.languages.join(',')"));
    ASSERT_TRUE(languages);
    EXPECT_TRUE(languages->toString().startsWith(QStringLiteral("zh-CN"))) << languages->toString();
    core::startup::ClearUrlCache();   // now through the running engine's profile
}

} // namespace
