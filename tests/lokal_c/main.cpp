// The entry of the tests that start the program under the C locale: LANG=C
// and no other locale setting, as on many Linux machines, set before Qt reads
// the locale; otherwise as the other test programs (offscreen, a settings
// folder of its own).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    for (const char* namn : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                             "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(namn);
    qputenv("LANG", "C");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir konfig;
    qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, konfig.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, konfig.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
