#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// --test_file=<path>: run only the tests defined in that source file (a path
// relative to the source tree). ctest runs the suite a file per process: one
// start of this large program serves every test of the file, and the fixture
// gives each test its fresh stores and session.
bool selectTestFile(const std::string& file) {
    const auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0 &&
               (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '/');
    };
    std::string filter;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& t = *suite.GetTestInfo(j);
            if (!endsWith(t.file(), file)) continue;
            if (!filter.empty()) filter += ':';
            filter += std::string(t.test_suite_name()) + '.' + t.name();
        }
    }
    if (filter.empty()) return false;
    GTEST_FLAG_SET(filter, filter);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // The suite is laid out for a 1366×768 screen: the offscreen platform shows
    // one of that size (its default is 800×600), read from a file at start-up.
    QString screenFile;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        screenFile = QDir::temp().filePath(QStringLiteral("shopsuite-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(screenFile);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens":[{"name":"screen","x":0,"y":0,"width":1366,"height":768,)"
                    R"("logicalDpiX":96,"logicalDpiY":96,"dpr":1}]})");
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenFile));
        }
    }
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (!screenFile.isEmpty()) {
        QFile::remove(screenFile);
        qputenv("QT_QPA_PLATFORM", "offscreen");   // what programs the tests start inherit
    }
    // a death test's child process runs the one test its own filter names
    // (read before gtest takes its flags out of argv)
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i) deathTestChild = deathTestChild || std::strstr(argv[i], "internal_run_death_test");
    ::testing::InitGoogleTest(&argc, argv);
    static const char kFileFlag[] = "--test_file=";
    for (int i = 1; i < argc && !deathTestChild; ++i) {
        if (std::strncmp(argv[i], kFileFlag, sizeof kFileFlag - 1) != 0) continue;
        const std::string file = argv[i] + sizeof kFileFlag - 1;
        if (!selectTestFile(file)) {
            std::fprintf(stderr, "no test is defined in %s\n", file.c_str());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
