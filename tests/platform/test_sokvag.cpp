// Paths of the business system's files on Linux: drive letters and network
// names through the drive table, "\" and "/" alike, names without regard to case.
#include "testutil.h"

#include "platform/Enheter.h"
#include "platform/Sokvag.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// A machine whose C: is a scratch folder holding Kobrax/Data/FTG001.mdb, with
// N: mapped to \\Server\Share = C:\Kobrax, and M: a drive whose folder is gone.
class Sokvag : public ::testing::Test {
protected:
    // N: points into the folder that C: stands for, so one file can be reached through two letters
    // and a network name. The folder of M: is never created, which gives a drive that is in the
    // table but cannot be entered.
    void SetUp() override
    {
        QDir(rot.sökväg()).mkpath(QStringLiteral("Kobrax/Data"));
        rot.skriv(QStringLiteral("Kobrax/Data/FTG001.mdb"), "x");
        SättEnhetstabell({
            {u'C', rot.sökväg(), Enhetstyp::Fast, QString()},
            {u'N', rot.fil(QStringLiteral("Kobrax")), Enhetstyp::Nätverk, QStringLiteral("\\\\Server\\Share")},
            {u'M', rot.fil(QStringLiteral("borta")), Enhetstyp::Nätverk, QStringLiteral("\\\\Server\\Borta")},
        });
    }
    // Without this, later tests would get drives that point into a scratch folder belonging to
    // this one.
    void TearDown() override { ÅterställEnhetstabell(); }

    // Plain joining: the caller supplies the leading separator, and wrong case or backslashes pass
    // through unchanged, so it can build input as well as expected paths.
    QString r(const QString& rest) const { return rot.sökväg() + rest; }

    Arbetsmapp rot;
};

}  // namespace

TEST_F(Sokvag, WindowsNetworkAndPosixPathsResolveToLocalOnes)
{
    // Repeated separators become one, but one at the end is kept. "C:kobrax" is taken from the
    // root of the drive. In "C:\Saknas\data" the last part stays in lower case, because there is
    // no folder Saknas in which to look up its real spelling. "Sharex" must not match the share
    // "Share" merely because it begins with the same letters.
    const std::pair<QString, QString> fall[] = {
        {QStringLiteral("C:\\Kobrax\\Data\\FTG001.mdb"), r("/Kobrax/Data/FTG001.mdb")},
        {QStringLiteral("c:\\KOBRAX\\data\\ftg001.MDB"), r("/Kobrax/Data/FTG001.mdb")},
        {QStringLiteral("C:/Kobrax//Data/"), r("/Kobrax/Data/")},
        {QStringLiteral("C:\\Kobrax\\Data\\"), r("/Kobrax/Data/")},
        {QStringLiteral("C:"), rot.sökväg()},
        {QStringLiteral("C:kobrax"), r("/Kobrax")},
        {QStringLiteral("N:\\data\\Ftg001.mdb"), r("/Kobrax/Data/FTG001.mdb")},
        {QStringLiteral("\\\\server\\SHARE\\data\\FTG001.MDB"), r("/Kobrax/Data/FTG001.mdb")},
        {QStringLiteral("//Server/Share/Data/"), r("/Kobrax/Data/")},
        {QStringLiteral("\\\\Server\\Share"), rot.fil(QStringLiteral("Kobrax"))},
        {r("/KOBRAX/Data/ftg001.mdb"), r("/Kobrax/Data/FTG001.mdb")},
        {r("\\Kobrax\\Data"), r("/Kobrax/Data")},
        // Parts that do not exist are kept as given, below the last part found.
        {QStringLiteral("C:\\kobrax\\Ny\\FIL.txt"), r("/Kobrax/Ny/FIL.txt")},
        {QStringLiteral("C:\\Saknas\\data"), r("/Saknas/data")},
        // Unresolvable.
        {QStringLiteral("Q:\\Kobrax"), QString()},
        {QStringLiteral("\\\\Server\\Sharex\\Data"), QString()},
        {QStringLiteral("\\\\Annan\\Share\\Data"), QString()},
        {QString(), QString()},
    };
    for (const auto& [in, ut] : fall) EXPECT_EQ(LokalSökväg(in), ut) << in.toStdString();
}

TEST_F(Sokvag, ARelativePathStaysRelativeToTheCurrentFolder)
{
    // The real spelling is looked up in the current folder, which is the scratch folder here, but
    // that folder is not put in front of the result.
    EXPECT_EQ(LokalSökväg(QStringLiteral("kobrax\\DATA\\ftg001.mdb")), QStringLiteral("Kobrax/Data/FTG001.mdb"));
    // A name that does not exist yet comes back as given, so it can be used to create the file.
    EXPECT_EQ(LokalSökväg(QStringLiteral("NY.TXT")), QStringLiteral("NY.TXT"));
}

TEST_F(Sokvag, MakingAFolderCurrentNeedsItsDriveAndTheFolder)
{
    const std::pair<QString, QString> lyckas[] = {
        {QStringLiteral("C:\\Kobrax\\Data"), r("/Kobrax/Data")},
        {QStringLiteral("c:\\kobrax\\DATA\\"), r("/Kobrax/Data")},
        {QStringLiteral("N:\\"), r("/Kobrax")},
        {r("/kobrax"), r("/Kobrax")},
    };
    for (const auto& [mapp, väntad] : lyckas) {
        // Going back before each case matters, because several of them expect the same folder and
        // a call that did nothing would otherwise pass after the first.
        QDir::setCurrent(rot.sökväg());
        EXPECT_TRUE(GörAktuell(mapp)) << mapp.toStdString();
        EXPECT_EQ(QDir::currentPath(), väntad) << mapp.toStdString();
    }

    // Being resolvable is not enough. M: is in the table but has no folder, and the network path,
    // which LokalSökväg does translate, is refused here for want of a drive letter.
    const QString misslyckas[] = {
        QStringLiteral("C:\\Kobrax\\Saknas"),
        QStringLiteral("C:\\Kobrax\\Data\\FTG001.mdb"),  // a file
        QStringLiteral("Q:\\"),
        QStringLiteral("M:\\"),                     // its folder is gone
        QStringLiteral("\\\\Server\\Share\\Data"),  // no drive letter: entered through N:
        QString(),
    };
    QDir::setCurrent(r("/Kobrax"));
    for (const QString& mapp : misslyckas) {
        EXPECT_FALSE(GörAktuell(mapp)) << mapp.toStdString();
        // A refused change must leave the process where it was, since relative paths depend on the
        // current folder.
        EXPECT_EQ(QDir::currentPath(), r("/Kobrax")) << mapp.toStdString();
    }
}

TEST_F(Sokvag, AFileIsFoundByAnyFormOfItsPathButAFolderIsNoFile)
{
    EXPECT_TRUE(FilFinnsLokalt(QStringLiteral("C:\\KOBRAX\\DATA\\FTG001.MDB")));
    EXPECT_TRUE(FilFinnsLokalt(QStringLiteral("\\\\SERVER\\share\\Data\\ftg001.mdb")));
    EXPECT_TRUE(FilFinnsLokalt(r("/Kobrax/Data/ftg001.mdb")));
    // The folder exists, so this tests the kind of entry found and not just that the path
    // resolves.
    EXPECT_FALSE(FilFinnsLokalt(QStringLiteral("C:\\Kobrax\\Data")));
    EXPECT_FALSE(FilFinnsLokalt(QStringLiteral("C:\\Kobrax\\Data\\FTG002.mdb")));
    // Q: is not in the table, so the path resolves to nothing and the answer is a plain no.
    EXPECT_FALSE(FilFinnsLokalt(QStringLiteral("Q:\\Kobrax\\Data\\FTG001.mdb")));
}
