// The drive table: drives.ini, drive types, the drive-string list and the
// network names of mapped drives.
#include "testutil.h"

#include "platform/Enheter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

namespace {

// The drive table outlives a single test and is also fed from a file on disk, so both are put back
// after each test.
class Enheter : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The file goes first: a table built again after the reset then finds no file and falls
        // back to the built-in drive.
        QFile::remove(Enhetsfil());
        ÅterställEnhetstabell();
    }
};

// Puts a whole table into one string, so that a single comparison checks contents and order
// together. A drive without a network name still ends in a bar, as in "C|/|3|", and an empty table
// gives an empty string.
QString beskriv(const QVector<Enhet>& t)
{
    QStringList rader;
    for (const Enhet& e : t)
        rader << QStringLiteral("%1|%2|%3|%4").arg(e.bokstav).arg(e.mapp).arg(e.typ).arg(e.nätverksnamn);
    return rader.join(u';');
}

// The letters are deliberately out of order, so a function that lists drives has to sort them
// itself. M: is a network drive with no network name, which keeps the type and the name apart as
// conditions.
const QVector<Enhet> kTabell = {
    {u'N', QStringLiteral("/srv/n"), Enhetstyp::Nätverk, QStringLiteral("\\\\Server\\Share")},
    {u'C', QStringLiteral("/"), Enhetstyp::Fast, QString()},
    {u'E', QStringLiteral("/media/cd"), Enhetstyp::Cdrom, QString()},
    {u'M', QStringLiteral("/srv/m"), Enhetstyp::Nätverk, QString()},
};

}  // namespace

TEST_F(Enheter, TheDriveFileIsReadAsSectionsPerLetter)
{
    // The expected strings carry the rules: entries come out by letter, not by place in the file
    // ("[x:\]" before "[d]" gives D, then X), a missing Type becomes 3 and Type=9 becomes 0. The
    // slash that ends a folder is dropped unless it is the whole path.
    struct Fall {
        const char* namn;
        QByteArray text;
        QString väntat;
    } fall[] = {
        {"full entry; separators of the share as written", "[N:]\nFolder=/srv/data/\nType=4\nNetwork=//server/share/\n",
         QStringLiteral("N|/srv/data|4|\\\\server\\share")},
        {"letter forms, lower case, CRLF, comments, order",
         "; drives\r\n[x:\\]\r\nfolder = /x\r\n\r\n# cd\r\n[d]\r\nFOLDER=/d\r\nTYPE=5\r\n",
         QStringLiteral("D|/d|5|;X|/x|3|")},
        {"root folder kept, type out of range unknown", "[C:]\nFolder=/\nType=9\n", QStringLiteral("C|/|0|")},
        {"not a letter, or no folder: left out", "[Drives]\nFolder=/a\n[1:]\nFolder=/b\n[Q:]\nType=3\nFolder=\n",
         QString()},
        {"keys before any section are ignored; a later section wins", "Folder=/z\n[C]\nFolder=/a\n[c:]\nFolder=/b\n",
         QStringLiteral("C|/b|3|")},
        {"Swedish letters in a folder", "[S:]\nFolder=/home/åsa/Förråd\n", QStringLiteral("S|/home/åsa/Förråd|3|")},
    };
    for (const Fall& f : fall) EXPECT_EQ(beskriv(TolkaEnhetsfil(f.text)), f.väntat) << f.namn;
}

TEST_F(Enheter, WithoutADriveFileTheMachineHasDriveCOnTheRoot)
{
    QFile::remove(Enhetsfil());
    ÅterställEnhetstabell();
    EXPECT_EQ(beskriv(Enhetstabell()), QStringLiteral("C|/|3|"));
    EXPECT_EQ(LogiskaEnheter(), QStringLiteral("C:\\") + QChar(u'\0'));
}

TEST_F(Enheter, TheDriveFileLiesBesideTheSettingsStore)
{
    EXPECT_TRUE(Enhetsfil().endsWith(QStringLiteral("/Kobrax/drives.ini"))) << Enhetsfil().toStdString();
    // Opening a file for writing does not create its folder, so that must exist first.
    QDir().mkpath(QFileInfo(Enhetsfil()).absolutePath());
    QFile f(Enhetsfil());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[N:]\nFolder=/srv/n\nType=4\nNetwork=\\\\srv\\delad\n");
    f.close();
    ÅterställEnhetstabell();
    // The file names only N:, yet two drives come back: C: on the root is added when the file does
    // not mention it.
    EXPECT_EQ(beskriv(Enhetstabell()), QStringLiteral("C|/|3|;N|/srv/n|4|\\\\srv\\delad"));
    // Replacing the table in memory leaves the file alone.
    SättEnhetstabell(kTabell);
    EXPECT_EQ(Enhetstabell().size(), 4);
    ÅterställEnhetstabell();
    // Down from the four drives set in memory to C: and N:, which shows that the reset goes back
    // to the file.
    EXPECT_EQ(Enhetstabell().size(), 2);

    // A file that names C: decides where C: is.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[C:]\nFolder=/home/kobrax\n");
    f.close();
    ÅterställEnhetstabell();
    EXPECT_EQ(beskriv(Enhetstabell()), QStringLiteral("C|/home/kobrax|3|"));
}

TEST_F(Enheter, DriveTypesByRoot)
{
    SättEnhetstabell(kTabell);
    // A root is a letter and a colon, with at most one separator of either kind after it. Anything
    // longer, shorter or of another form gives 1, the same answer as for a letter that is not in
    // the table.
    const std::pair<const char*, int> fall[] = {
        {"C:\\", 3}, {"c:", 3}, {"C:/", 3}, {"N:\\", 4},        {"e:\\", 5},
        {"Q:\\", 1}, {"", 1},   {"C", 1},   {"C:\\Windows", 1}, {"\\\\Server\\Share", 1},
        {"/", 1},
    };
    for (const auto& [rot, typ] : fall) EXPECT_EQ(EnhetsTyp(QString::fromUtf8(rot)), typ) << rot;
}

TEST_F(Enheter, DriveStringsListEveryRootInLetterOrderEachEndedByNul)
{
    SättEnhetstabell(kTabell);
    const QChar nul(u'\0');
    // M: comes before N: although the table has N: first. The last root has its own NUL too, so
    // the list ends in one NUL and not two.
    EXPECT_EQ(LogiskaEnheter(), QStringLiteral("C:\\") + nul + QStringLiteral("E:\\") + nul + QStringLiteral("M:\\") +
                                    nul + QStringLiteral("N:\\") + nul);
}

TEST_F(Enheter, OnlyAMappedNetworkDriveHasANetworkName)
{
    SättEnhetstabell(kTabell);
    EXPECT_EQ(NätverksNamn(QStringLiteral("N:")), QStringLiteral("\\\\Server\\Share"));
    EXPECT_EQ(NätverksNamn(QStringLiteral("n:\\")), QStringLiteral("\\\\Server\\Share"));
    // M: has the network type but an empty name, and that counts as having none. "N" lacks the
    // colon and "N:\x" goes past the root, so neither is taken for the mapped drive N:.
    for (const char* e : {"C:", "E:", "M:", "Q:", "N", "", "N:\\x"})
        EXPECT_FALSE(NätverksNamn(QString::fromUtf8(e))) << e;
}
