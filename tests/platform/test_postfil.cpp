// Record files: byte layout on disk, counting and appending over a partial
// tail, and the BUFFER.TXT rewrite that must never lose the file.
#include "testutil.h"

#include "platform/Postfil.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QFileDevice>

namespace {

// A 12-byte record type: code (4), name (6), line end (2).
constexpr PostFält Kod{0, 4};
// Offset and length in bytes. The name starts where the code ends, at 4, and runs to 4 + 6 = 10,
// which leaves bytes 10 and 11 of the record for the line end.
constexpr PostFält Namn{4, 6};
constexpr int Längd = 12;

// Builds the expected bytes by hand, without Postbuffert. Exactly 4 and 6 bytes are copied
// whatever the strings hold, so each argument must be at least that long; anything beyond is cut
// off.
QByteArray post(const char* kod4, const char* namn6)
{
    return QByteArray(kod4, 4) + QByteArray(namn6, 6) + "\r\n";
}

// Sets both fields and the line end, so none of the 12 bytes keeps its initial NUL.
Postbuffert buffert(const QString& kod, const QString& namn)
{
    Postbuffert b(Längd);
    b.sättFält(Kod, kod);
    b.sättFält(Namn, namn);
    b.sättRadSlut();
    return b;
}

}  // namespace

TEST(Postbuffert, FieldsAreWrittenLeftJustifiedBlankPaddedCutAndInCp1252)
{
    Postbuffert b(Längd);
    EXPECT_EQ(b.bytes(), QByteArray(Längd, '\0'));  // untouched until first used
    b.sättFält(Kod, QStringLiteral("A"));
    // Seven characters for a field of six: the z is cut. The euro sign takes a single byte, 0x80,
    // so the field is counted in CP1252 bytes.
    b.sättFält(Namn, QStringLiteral("Åäö€xyz"));
    // The length is given because the expected bytes end in two NULs, the line end that is not yet
    // set. Without it the array would stop at the first NUL.
    EXPECT_EQ(b.bytes(), QByteArray("A   \xC5\xE4\xF6\x80xy\0\0", Längd));
    b.sättRadSlut();
    EXPECT_EQ(b.bytes().right(2), QByteArray("\r\n"));
    // An empty text blanks the field; the "A" from before must not remain.
    b.sättFält(Kod, QString());
    EXPECT_EQ(b.bytes().left(4), QByteArray("    "));
}

TEST(Postbuffert, ReadingTrimsBlanksButKeepsNulAndRawKeepsPadding)
{
    Postbuffert b(Längd);
    b.bytes() = QByteArray(" ab \0\xE5  x  \r\n", Längd);
    EXPECT_EQ(b.fält(Kod), QStringLiteral("ab"));
    EXPECT_EQ(b.råFält(Kod), QStringLiteral(" ab "));
    // Bytes 4 to 9 are NUL, E5, two blanks, x and a blank. Only the final blank is trimmed: the
    // NUL neither ends the text nor counts as a blank, and it shields nothing that follows it.
    EXPECT_EQ(b.fält(Namn), QString(QChar(u'\0')) + QStringLiteral("å  x"));
}

TEST(Postfil, RecordsLieBackToBackOnDiskNumberedFromOne)
{
    // The record files below are opened by bare name and resolve in this folder, so it has to be
    // set up before the first Postfil.
    Arbetsmapp mapp;
    {
        // The inner block destroys this object before the file is checked, so the Postfil opened
        // further down has to find the records from the disk alone.
        Postfil fil(QStringLiteral("POSTER.TXT"), Längd);  // created empty
        EXPECT_EQ(fil.antal(), 0);
        EXPECT_EQ(fil.läggTill(buffert(QStringLiteral("1"), QStringLiteral("Ett"))), 1);
        EXPECT_EQ(fil.läggTill(buffert(QStringLiteral("2"), QStringLiteral("Två"))), 2);
        // Record 1 occupies bytes 0 to 11 and is replaced in place; record 2, from byte 12, must
        // not move or change.
        fil.skriv(1, buffert(QStringLiteral("1b"), QStringLiteral("Första")));
    }
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), post("1b  ", "F\xF6rsta") + post("2   ", "Tv\xE5   "));

    Postfil fil(QStringLiteral("POSTER.TXT"), Längd);
    Postbuffert b(Längd);
    fil.läs(2, b);
    EXPECT_EQ(b.fält(Namn), QStringLiteral("Två"));
}

TEST(Postfil, PartialTailIsNotCountedReadsAsBlanksAndIsOverwrittenByAppend)
{
    Arbetsmapp mapp;
    // Two whole records and 6 bytes of a third, 30 bytes in all. Counting whole records gives 30 /
    // 12 = 2.
    mapp.skriv(QStringLiteral("POSTER.TXT"), post("1   ", "Ett   ") + post("2   ", "Två   ") + "3   Tr");
    Postfil fil(QStringLiteral("POSTER.TXT"), Längd);
    EXPECT_EQ(fil.antal(), 2);

    Postbuffert b(Längd);
    // Number 0 lies before the first record, 3 is the partial one, 4 is just past it and 1000 is
    // far beyond the end.
    for (int nr : {0, 3, 4, 1000}) {
        // Filled with a visible character first, so that the blanks checked below must come from
        // the read and cannot be left over.
        b.bytes().fill('x');
        fil.läs(nr, b);
        EXPECT_EQ(b.bytes(), QByteArray(Längd, ' ')) << "record " << nr;
    }

    // The new record gets number 3 and starts at byte 2 * 12 = 24, on top of the partial one, not
    // after it at byte 30.
    EXPECT_EQ(fil.läggTill(buffert(QStringLiteral("3"), QStringLiteral("Tre"))), 3);
    EXPECT_EQ(fil.antal(), 3);
    // Everything from byte 24 on is compared, so a leftover from the old tail would show up as
    // extra bytes.
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")).mid(2 * Längd), post("3   ", "Tre   "));
}

TEST(Postfil, AFieldTheWriterDoesNotSetKeepsWhatTheBufferHeldLast)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("POSTER.TXT"), post("77  ", "Sju   "));
    Postfil fil(QStringLiteral("POSTER.TXT"), Längd);
    Postbuffert b(Längd);
    // Fills the whole buffer, code and line end included. Only the name is set after this, so the
    // appended record takes its code "77" and its line end from record 1.
    fil.läs(1, b);
    b.sättFält(Namn, QStringLiteral("Ny"));
    fil.läggTill(b);
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")).mid(Längd), post("77  ", "Ny    "));

    // A fresh buffer writes NUL characters where nothing was set.
    Postbuffert färsk(Längd);
    färsk.sättFält(Kod, QStringLiteral("9"));
    fil.läggTill(färsk);
    // The code fills 4 bytes; the other 8, name and line end, are still NUL because sättRadSlut
    // was not called either.
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")).mid(2 * Längd), QByteArray("9   ") + QByteArray(8, '\0'));
}

TEST(Postfil, NameIsFoundWithoutRegardToCase)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("poster.txt"), post("1   ", "Ett   "));
    {
        Postfil fil(QStringLiteral("POSTER.TXT"), Längd);
        EXPECT_EQ(fil.antal(), 1);
        fil.läggTill(buffert(QStringLiteral("2"), QStringLiteral("Två")));
    }
    // The append must go to the existing file. A second file with the capitalised name would split
    // the records between the two on a file system that tells case apart.
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("POSTER.TXT"))));
    EXPECT_EQ(mapp.läs(QStringLiteral("poster.txt")).size(), 2 * Längd);
}

TEST(Postfil, ABufferLongerThanTheRecordIsRefused)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("POSTER.TXT"), post("1   ", "Ett   "));
    Postfil fil(QStringLiteral("POSTER.TXT"), Längd);
    // 20 bytes against a record of 12: transferring all of it would reach into the records that
    // follow.
    Postbuffert lång(Längd + 8);
    // Caught by hand because the error number is checked too, which EXPECT_THROW does not do.
    try {
        fil.läs(1, lång);
        FAIL() << "no error";
    } catch (const Filfel& f) {
        EXPECT_EQ(f.nummer(), 59);
    }
    EXPECT_THROW(fil.skriv(1, lång), Filfel);
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), post("1   ", "Ett   "));
}

TEST(Postfil, AWriteProtectedFileCanBeReadButNotWritten)
{
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("KXKLIENT.INI"), post("1   ", "Ett   "));
    QFile::setPermissions(mapp.fil(QStringLiteral("KXKLIENT.INI")), QFileDevice::ReadOwner);
    // Opening a file that may only be read succeeds; the error comes with the first write.
    Postfil fil(QStringLiteral("KXKLIENT.INI"), Längd);
    Postbuffert b(Längd);
    fil.läs(1, b);
    EXPECT_EQ(b.fält(Namn), QStringLiteral("Ett"));
    EXPECT_THROW(fil.läggTill(b), Filfel);
}

namespace {

// Three records of 12 bytes. As UTF-8 the text "Två" with its three blanks is 7 bytes, of which
// post takes the first 6, so the record length still holds.
const QByteArray kOriginal = post("1   ", "Ett   ") + post("2   ", "Två   ") + post("3   ", "Tre   ");

// True means that the record is kept. Only the code decides, so the record number passed first is
// ignored.
bool utomTvå(int, const Postbuffert& b)
{
    return b.fält(Kod) != QStringLiteral("2");
}

}  // namespace

TEST(TaBortPoster, KeepsTheOtherRecordsInOrderAndNumbersThemAfresh)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
    Postbuffert b(Längd);
    QStringList behållna;
    // The callback runs for the kept records with their new numbers: the record with code 3 moves
    // up to place 2, which gives "2:3".
    TaBortPoster(QStringLiteral("POSTER.TXT"), b, utomTvå, [&](int nytt, const Postbuffert& p) {
        behållna << QStringLiteral("%1:%2").arg(nytt).arg(p.fält(Kod));
    });
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), post("1   ", "Ett   ") + post("3   ", "Tre   "));
    EXPECT_EQ(behållna, (QStringList{QStringLiteral("1:1"), QStringLiteral("2:3")}));
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.TXT"))));
}

TEST(TaBortPoster, AStaleLongerBufferFileLeavesNoTail)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
    // 120 bytes of old content against a result of 24. If the scratch file were written over
    // without being emptied first, 96 bytes of Z would follow the kept records.
    mapp.skriv(QStringLiteral("BUFFER.TXT"), QByteArray(10 * Längd, 'Z'));
    Postbuffert b(Längd);
    TaBortPoster(QStringLiteral("POSTER.TXT"), b, utomTvå);
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), post("1   ", "Ett   ") + post("3   ", "Tre   "));
}

TEST(TaBortPoster, RemovingEveryRecordLeavesAnEmptyFile)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
    Postbuffert b(Längd);
    TaBortPoster(QStringLiteral("POSTER.TXT"), b, [](int, const Postbuffert&) { return false; });
    // With nothing kept the file stays in place with length zero; it is not removed.
    EXPECT_TRUE(QFile::exists(mapp.fil(QStringLiteral("POSTER.TXT"))));
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), QByteArray());
}

TEST(TaBortPoster, AFailingStepLeavesTheOriginalAsItWas)
{
    // Each step is made to fail in turn. Whichever it is, the original must still be complete, so
    // it may not be touched before the new content is ready to take its place.
    for (const char* steg : {"write", "flush", "rename"}) {
        SCOPED_TRACE(steg);
        Arbetsmapp mapp;
        mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
        mapp.skriv(QStringLiteral("BUFFER.TXT"), QByteArray(10 * Längd, 'Z'));
        // The hook is asked with the name of a step and answers true to make that step fail.
        seam::filfel = [steg](const QString& s) { return s == QLatin1String(steg); };
        Postbuffert b(Längd);
        EXPECT_THROW(TaBortPoster(QStringLiteral("POSTER.TXT"), b, utomTvå), Filfel);
        // The hook is shared state and must be cleared before the next round. EXPECT_THROW does
        // not leave the test when it fails, so this line is reached in that case too.
        seam::återställ();
        EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), kOriginal);
        // Even the scratch file that was there beforehand is gone after the failure.
        EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.TXT"))));
    }
}

TEST(TaBortPoster, TheRewrittenFileKeepsTheAccessRightsOfTheOriginal)
{
    // A data folder shared by a group: the file must stay writable for the
    // group, whatever the rewriting user's umask.
    const QFileDevice::Permissions delad = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    Arbetsmapp mapp;
    const QString fil = mapp.fil(QStringLiteral("POSTER.TXT"));
    mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
    ASSERT_TRUE(QFile::setPermissions(fil, delad));
    Postbuffert b(Längd);
    TaBortPoster(QStringLiteral("POSTER.TXT"), b, utomTvå);
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), post("1   ", "Ett   ") + post("3   ", "Tre   "));
    // A newly created file gets its rights from the umask, so a replacement keeps these only if
    // they are carried over from the original.
    EXPECT_EQ(QFile::permissions(fil), delad);

    mapp.skriv(QStringLiteral("A.TXT"), "gammal a");
    ASSERT_TRUE(QFile::setPermissions(mapp.fil(QStringLiteral("A.TXT")), delad));
    // The same rule for Omskrivning, which replaces files through its own two steps and not
    // through TaBortPoster.
    Omskrivning om;
    om.förbered(QStringLiteral("A.TXT"), "ny a");
    om.verkställ();
    EXPECT_EQ(QFile::permissions(mapp.fil(QStringLiteral("A.TXT"))), delad);
}

TEST(TaBortPoster, AWriteProtectedFileKeepsItsRecords)
{
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    Arbetsmapp mapp;
    const QString fil = mapp.fil(QStringLiteral("POSTER.TXT"));
    mapp.skriv(QStringLiteral("POSTER.TXT"), kOriginal);
    // Only the file is protected, not its folder. Renaming another file over it needs write access
    // to the folder alone, so the refusal has to come from the rights of the file itself.
    ASSERT_TRUE(QFile::setPermissions(fil, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    Postbuffert b(Längd);
    int behållna = 0;
    EXPECT_THROW(TaBortPoster(QStringLiteral("POSTER.TXT"), b, utomTvå, [&](int, const Postbuffert&) { ++behållna; }),
                 Filfel);
    EXPECT_EQ(behållna, 0);  // a caller's list is not refilled for a rewrite that cannot happen
    EXPECT_EQ(mapp.läs(QStringLiteral("POSTER.TXT")), kOriginal);
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.TXT"))));
}

TEST(Omskrivning, ReplacesEveryPreparedFileOnlyOnCommit)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("A.TXT"), "gammal a");
    mapp.skriv(QStringLiteral("B.TXT"), "gammal b");
    {
        Omskrivning om;
        om.förbered(QStringLiteral("A.TXT"), "ny a");
        om.förbered(QStringLiteral("B.TXT"), "ny b");
        // Preparing must leave the visible file alone, here even after both files have been
        // prepared.
        EXPECT_EQ(mapp.läs(QStringLiteral("A.TXT")), QByteArray("gammal a"));
        om.verkställ();
    }
    EXPECT_EQ(mapp.läs(QStringLiteral("A.TXT")), QByteArray("ny a"));
    EXPECT_EQ(mapp.läs(QStringLiteral("B.TXT")), QByteArray("ny b"));
    // Two files in the folder means that nothing used for the preparation is left beside them.
    EXPECT_EQ(QDir(mapp.sökväg()).entryList(QDir::Files).size(), 2);
}

TEST(Omskrivning, AFailureLeavesBothFilesAndNoScratchFiles)
{
    for (const char* steg : {"write", "rename"}) {
        SCOPED_TRACE(steg);
        Arbetsmapp mapp;
        mapp.skriv(QStringLiteral("A.TXT"), "gammal a");
        mapp.skriv(QStringLiteral("B.TXT"), "gammal b");
        {
            Omskrivning om;
            // A is prepared before the hook is set, so the failure strikes when one replacement is
            // already waiting. That one has to be dropped too, or A would be new while B is old.
            EXPECT_THROW(
                {
                    om.förbered(QStringLiteral("A.TXT"), "ny a");
                    seam::filfel = [steg](const QString& s) { return s == QLatin1String(steg); };
                    om.förbered(QStringLiteral("B.TXT"), "ny b");
                    om.verkställ();
                },
                Filfel);
            // Cleared while the object still exists, so its destructor runs without forced
            // failures. The checks come after the block, when any cleanup it does is finished.
            seam::återställ();
        }
        EXPECT_EQ(mapp.läs(QStringLiteral("A.TXT")), QByteArray("gammal a"));
        EXPECT_EQ(mapp.läs(QStringLiteral("B.TXT")), QByteArray("gammal b"));
        EXPECT_EQ(QDir(mapp.sökväg()).entryList(QDir::Files).size(), 2);
    }
}
