// The per-user settings store.
#include "testutil.h"

#include "platform/Installningar.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>

namespace {

// Lets Qt work out the file name from the same format, scope and organisation, so the tests follow
// the folder that the test program's main sets for the user's settings.
QString lagerfil(const QString& app)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kobrax"), app).fileName();
}

class Installningar : public ::testing::Test {
protected:
    // Both stores are removed, since a value left behind would be returned to a later test that
    // expects the default.
    void TearDown() override
    {
        QFile::remove(lagerfil(QStringLiteral("Kobrax")));
        QFile::remove(lagerfil(QStringLiteral("Annan")));
    }
};

}  // namespace

TEST_F(Installningar, AMissingValueGivesTheDefaultAndASavedOneComesBack)
{
    // Has to come before the saves below, while the store is still without a value for Lang.
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"),
                               QStringLiteral("SE")),
              QStringLiteral("SE"));
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang")), QString());

    // The comma matters: in an INI file QSettings reads an unquoted comma as a list separator, so
    // the text must be stored in a way that brings it back as one string.
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Nelvind"),
                     QStringLiteral("Grossist, öst"));
    // The backslash is the escape character of the INI format, and here one also ends the value.
    // All of them must come back unchanged.
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Sökvägar"), QStringLiteral("Server"),
                     QStringLiteral("N:\\Kobrax\\"));
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Tom"), QString());
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Nelvind")),
              QStringLiteral("Grossist, öst"));
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Sökvägar"), QStringLiteral("Server")),
              QStringLiteral("N:\\Kobrax\\"));
    // A saved empty text counts as a value, so the default "x" is not used.
    EXPECT_EQ(
        HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Tom"), QStringLiteral("x")),
        QString());
    // Sections and applications are separate.
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Sökvägar"), QStringLiteral("Nelvind"),
                               QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(HämtaInställning(QStringLiteral("Annan"), QStringLiteral("Start"), QStringLiteral("Nelvind"),
                               QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(Installningar, TheStoreIsAnIniFileThatAUserCanWriteByHand)
{
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Nelvind"),
                     QStringLiteral("Min"));
    const QString fil = lagerfil(QStringLiteral("Kobrax"));
    EXPECT_TRUE(fil.endsWith(QStringLiteral("/Kobrax/Kobrax.ini"))) << fil.toStdString();
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray innehåll = f.readAll();
    EXPECT_TRUE(innehåll.contains("[Start]")) << innehåll.constData();
    EXPECT_TRUE(innehåll.contains("Nelvind=Min")) << innehåll.constData();
    // The same QFile object is opened again below in another mode, which needs it closed first.
    f.close();

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Start]\r\nLang=EN\r\n");
    f.close();
    // Getting EN and not the default SE shows that a change made to the file from outside is seen,
    // even though this process has already written to the same store.
    EXPECT_EQ(HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"),
                               QStringLiteral("SE")),
              QStringLiteral("EN"));
}
