#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
