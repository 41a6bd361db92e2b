// NELVIND.TXT through the one buffer AktNelvindPost: the 534-byte layout on
// disk, the company name kept in two fields, the fields a writer leaves to the
// buffer, counting over a partial tail, and deleting every record of a name.
#include "testutil.h"

#include "definitions/NelvindPost.h"
#include "foundation/Globala.h"
#include "platform/db/Databas.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// A field as it lies on disk: the value in CP1252, blank-padded to its width.
QByteArray f(const QByteArray& värde, int bredd)
{
    return värde + QByteArray(bredd - värde.size(), ' ');
}

// A NELVIND.TXT record written out field by field with the widths of the
// record table: name, price file, mask, company 1-12, supplier, expansion
// command, kind, group range, headings, company 13-60, reserve, CR LF.
QByteArray nelvindRad(const QByteArray& namn, const QByteArray& prisfil, const QByteArray& mask, const QByteArray& ftg1,
                      const QByteArray& levnr, const QByteArray& komp, const QByteArray& typ, const QByteArray& från,
                      const QByteArray& till, const QByteArray& micronic, const QByteArray& ean, const QByteArray& ftg2,
                      const QByteArray& reserv = QByteArray())
{
    return f(namn, 100) + f(prisfil, 100) + f(mask, 100) + f(ftg1, 12) + f(levnr, 20) + f(komp, 100) + f(typ, 1) +
           f(från, 8) + f(till, 8) + f(micronic, 2) + f(ean, 2) + f(ftg2, 48) + f(reserv, 31) + "\r\n";
}

QByteArray eio()
{
    return nelvindRad("(EIO)", "N:\\Pris\\EIO.TXT", "", "FTG001.MDB", "", "", "E", "", "", "", "", "");
}
QByteArray finfo()
{
    return nelvindRad("(FINFO)", "/data/finfo.dat", "", "FTG001.MDB", "", "", "F", "A10", "Z99", "7", "12", "", "rest");
}
QByteArray egen(const QByteArray& namn)
{
    return nelvindRad(namn, "C:\\Pris\\egen.txt", "Min mask", "FTG002.MDB", "1001", "", "", "", "", "", "", "");
}

// The buffer as the start leaves it: NUL characters, and CR LF at the end.
void nyStart()
{
    AktNelvindPost.bytes().fill('\0');
    AktNelvindPost.sättRadSlut();
}

// What the definition editor writes of a user definition: every field but
// the FINFO fields 8 to 11 and the reserve.
void skrivEgenDefinition(const QString& namn, const QString& ftg)
{
    AktNelvindPost.sättFält(NelvindPost::DefNamn, namn);
    AktNelvindPost.sättFält(NelvindPost::PrisFil, QStringLiteral("C:\\Pris\\ny.txt"));
    AktNelvindPost.sättFält(NelvindPost::MaskNamn, QStringLiteral("Ny mask"));
    SättFöretagsDbNamn(AktNelvindPost, ftg);
    AktNelvindPost.sättFält(NelvindPost::LevNr, QStringLiteral("20"));
    AktNelvindPost.sättFält(NelvindPost::KompFil, QString());
    AktNelvindPost.sättFält(NelvindPost::DefTyp, QString());
}

QStringList namnIFil()
{
    QStringList namn;
    LäsAllaNelvindPoster([&](int, const Postbuffert& p) { namn << p.fält(NelvindPost::DefNamn); });
    return namn;
}

}  // namespace

TEST(NelvindPost, FieldsLieAtTheirOffsetsOnDisk)
{
    Arbetsmapp mapp;
    nyStart();
    AktNelvindPost.bytes().fill(' ');
    AktNelvindPost.sättRadSlut();
    AktNelvindPost.sättFält(NelvindPost::DefNamn, QStringLiteral("(FINFO)"));
    AktNelvindPost.sättFält(NelvindPost::PrisFil, QStringLiteral("/data/finfo.dat"));
    SättFöretagsDbNamn(AktNelvindPost, QStringLiteral("FTG001.MDB"));
    AktNelvindPost.sättFält(NelvindPost::DefTyp, QStringLiteral("F"));
    AktNelvindPost.sättFält(NelvindPost::FrånGrupp, QStringLiteral("A10"));
    AktNelvindPost.sättFält(NelvindPost::TillGrupp, QStringLiteral("Z99"));
    AktNelvindPost.sättFält(NelvindPost::MicronicRubrik, QStringLiteral("7"));
    AktNelvindPost.sättFält(NelvindPost::EANRubrik, QStringLiteral("12"));
    AktNelvindPost.sättFält(NelvindPost::Reserv, QStringLiteral("rest"));
    EXPECT_EQ(LäggTillNelvindPost(), 1);
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), finfo());
    EXPECT_EQ(finfo().size(), NelvindPost::Längd);

    // Read back trimmed; heading 7 lies as "7" and a blank.
    nyStart();
    LäsNelvindPost(1);
    EXPECT_EQ(AktNelvindPost.fält(NelvindPost::TillGrupp), QStringLiteral("Z99"));
    EXPECT_EQ(AktNelvindPost.råFält(NelvindPost::MicronicRubrik), QStringLiteral("7 "));
    EXPECT_EQ(AktNelvindPost.fält(NelvindPost::EANRubrik), QStringLiteral("12"));
    EXPECT_EQ(FöretagsDbNamn(AktNelvindPost), QStringLiteral("FTG001.MDB"));
}

TEST(NelvindPost, CompanyNameIsSplitAfterTwelveCharactersAndKeptToSixty)
{
    struct Fall {
        QString namn;
        QByteArray del1;  // field 4 on disk
        QByteArray del2;  // field 12 on disk
        QString läses;    // the name rebuilt by a reader
    };
    const QString sjuttio = QStringLiteral("SQL;").append(QString(66, u'k'));
    const QVector<Fall> fall = {
        {QStringLiteral("FTG001.MDB"), f("FTG001.MDB", 12), f("", 48), QStringLiteral("FTG001.MDB")},
        {QStringLiteral("FTG00001.MDB"), "FTG00001.MDB", f("", 48), QStringLiteral("FTG00001.MDB")},
        {QStringLiteral("FTG000001.MDB"), "FTG000001.MD", f("B", 48), QStringLiteral("FTG000001.MDB")},
        {QStringLiteral("SQL;Bolag AB"), "SQL;Bolag AB", f("", 48), QStringLiteral("SQL;Bolag AB")},
        {QStringLiteral("SQL;Bolaget AB"), "SQL;Bolaget ", f("AB", 48), QStringLiteral("SQL;Bolaget AB")},
        {sjuttio, "SQL;kkkkkkkk", QByteArray(48, 'k'), sjuttio.left(60)},
        {QString(), f("", 12), f("", 48), QString()},
    };
    for (const Fall& c : fall) {
        Postbuffert post(NelvindPost::Längd);
        SättFöretagsDbNamn(post, c.namn);
        EXPECT_EQ(post.bytes().mid(300, 12), c.del1) << c.namn.toStdString();
        EXPECT_EQ(post.bytes().mid(453, 48), c.del2) << c.namn.toStdString();
        EXPECT_EQ(FöretagsDbNamn(post), c.läses) << c.namn.toStdString();
    }
}

TEST(NelvindPost, WriterLeavesUnsetFieldsAsTheLastRecordReadHeldThem)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("NELVIND.TXT"), eio() + egen("Egen A") + finfo());

    // The main window lists the file, so the buffer holds the last record,
    // "(FINFO)": a new definition saved now carries its group range, its
    // heading numbers and its reserve, byte for byte.
    nyStart();
    EXPECT_EQ(namnIFil(), (QStringList{"(EIO)", "Egen A", "(FINFO)"}));
    skrivEgenDefinition(QStringLiteral("Egen B"), QStringLiteral("FTG003.MDB"));
    EXPECT_EQ(LäggTillNelvindPost(), 4);
    const QByteArray ny = nelvindRad("Egen B", "C:\\Pris\\ny.txt", "Ny mask", "FTG003.MDB", "20", "", "", "A10", "Z99",
                                     "7", "12", "", "rest");
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + egen("Egen A") + finfo() + ny);

    // Changing record 2 after reading it keeps that record's own fields.
    LäsNelvindPost(2);
    AktNelvindPost.sättFält(NelvindPost::PrisFil, QStringLiteral("C:\\Pris\\ändrad.txt"));
    SkrivNelvindPost(2);
    QByteArray ändrad = egen("Egen A");
    ändrad.replace(100, 100, f("C:\\Pris\\\xE4ndrad.txt", 100));
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")).mid(534, 534), ändrad);
}

TEST(NelvindPost, FieldsNeverReadSinceStartAreWrittenAsNul)
{
    Arbetsmapp mapp;
    nyStart();
    skrivEgenDefinition(QStringLiteral("Först"), QStringLiteral("FTG001.MDB"));
    EXPECT_EQ(LäggTillNelvindPost(), 1);  // an empty (missing) file gets record 1
    const QByteArray disk = mapp.läs(QStringLiteral("NELVIND.TXT"));
    ASSERT_EQ(disk.size(), NelvindPost::Längd);
    EXPECT_EQ(disk.mid(433, 20), QByteArray(20, '\0'));  // fields 8 to 11
    EXPECT_EQ(disk.mid(501, 31), QByteArray(31, '\0'));  // field 13
    EXPECT_EQ(disk.right(2), QByteArray("\r\n"));
    EXPECT_EQ(disk.left(100), f("F\xF6rst", 100));

    // NUL is no blank: the reader's trimming keeps it.
    LäsNelvindPost(1);
    EXPECT_EQ(AktNelvindPost.fält(NelvindPost::FrånGrupp), QString(8, QChar(u'\0')));
}

TEST(NelvindPost, PartialTailIsNotCountedAndTheNextRecordOverwritesIt)
{
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("NELVIND.TXT"), eio() + egen("Egen A").left(200));
    EXPECT_EQ(AntalNelvindPoster(), 1);
    EXPECT_EQ(namnIFil(), QStringList{"(EIO)"});
    LäsNelvindPost(1);
    AktNelvindPost.sättFält(NelvindPost::DefNamn, QStringLiteral("Egen B"));
    AktNelvindPost.sättFält(NelvindPost::DefTyp, QString());
    EXPECT_EQ(LäggTillNelvindPost(), 2);
    QByteArray väntad = eio();
    väntad.replace(0, 100, f("Egen B", 100));
    väntad.replace(432, 1, " ");
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + väntad);
}

TEST(NelvindPost, ARecordNoLongerThereReadsBlankButKeepsTheLineEnd)
{
    // Another copy of the program shortened the file since the number was
    // taken: the read gives blanks, and what is then saved still ends in CR LF.
    Arbetsmapp mapp;
    mapp.skriv(QStringLiteral("NELVIND.TXT"), eio());
    nyStart();
    for (int nr : {2, 9, 0}) {
        LäsNelvindPost(nr);
        EXPECT_EQ(AktNelvindPost.bytes(), QByteArray(532, ' ') + "\r\n") << nr;
    }
    AktNelvindPost.sättFält(NelvindPost::DefNamn, QStringLiteral("Ny"));
    EXPECT_EQ(LäggTillNelvindPost(), 2);
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + f("Ny", 100) + QByteArray(432, ' ') + "\r\n");
}

TEST(NelvindPost, DeletingANameRemovesEveryRecordOfItExactlyAndMovesTheRestUp)
{
    Arbetsmapp mapp;
    const QByteArray före = eio() + egen("Dubbel") + egen("dubbel") + egen(" Dubbel") + finfo() + egen("Dubbel");
    mapp.skriv(QStringLiteral("NELVIND.TXT"), före);

    nyStart();
    EXPECT_EQ(TaBortNelvindPoster(QStringLiteral("Dubbel")), 3);  // trimmed, case-sensitive
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + egen("dubbel") + finfo());
    EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.TXT"))));

    EXPECT_EQ(TaBortNelvindPoster(QStringLiteral("Saknas")), 0);
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + egen("dubbel") + finfo());
}

TEST(NelvindPost, DeletingRecordThreeOfFiveRenumbersFourAndFive)
{
    Arbetsmapp mapp;
    const QVector<QByteArray> poster = {egen("Ett"), egen("Två"), egen("Tre"), egen("Fyra"), egen("Fem")};
    QByteArray fil;
    for (const QByteArray& p : poster) fil += p;
    mapp.skriv(QStringLiteral("NELVIND.TXT"), fil);
    TaBortNelvindPoster(QStringLiteral("Tre"));
    EXPECT_EQ(AntalNelvindPoster(), 4);
    LäsNelvindPost(3);
    EXPECT_EQ(AktNelvindPost.fält(NelvindPost::DefNamn), QStringLiteral("Fyra"));
    LäsNelvindPost(4);
    EXPECT_EQ(AktNelvindPost.fält(NelvindPost::DefNamn), QStringLiteral("Fem"));
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), poster[0] + poster[1] + poster[3] + poster[4]);
}

TEST(NelvindPost, FailedDeletionLeavesTheFileAndReportsIt)
{
    Arbetsmapp mapp;
    const QByteArray före = eio() + egen("Egen A") + finfo();
    mapp.skriv(QStringLiteral("NELVIND.TXT"), före);
    mapp.skriv(QStringLiteral("BUFFER.TXT"), QByteArray(5000, 'x'));  // left by an interrupted rewrite
    for (const char* steg : {"write", "rename"}) {
        seam::filfel = [steg](const QString& s) { return s == QLatin1String(steg); };
        EXPECT_THROW(TaBortNelvindPoster(QStringLiteral("Egen A")), Filfel) << steg;
        EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), före) << steg;
    }
    seam::återställ();
    // The stale BUFFER.TXT's tail never reaches the rewritten file.
    mapp.skriv(QStringLiteral("BUFFER.TXT"), QByteArray(5000, 'x'));
    TaBortNelvindPoster(QStringLiteral("Egen A"));
    EXPECT_EQ(mapp.läs(QStringLiteral("NELVIND.TXT")), eio() + finfo());
}
