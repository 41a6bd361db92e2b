// The test programs' entry: a QApplication on the offscreen platform, with
// the per-user settings store in a folder of its own for the whole run.
#include "platform/Testsom.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir konfig;
    qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, konfig.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
