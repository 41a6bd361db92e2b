// The line formats of the EIO and RSK price files and RKOD.DAT, the line
// splitting of a price file, and the run's pure services: date texts, yes/no
// texts, the combined discount and the run message.
#include "testutil.h"
#include "test_pris_fixtur.h"

#include "import/EIORSKRad.h"
#include "import/Korstyrning.h"
#include "platform/Teckentabell.h"
#include "platform/Testsom.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {


TEST(EIORSKRad, Radtyp)
{
    EXPECT_EQ(RadTyp(""), 0);
    EXPECT_EQ(RadTyp("1abc"), 1);
    EXPECT_EQ(RadTyp("2"), 2);
    EXPECT_EQ(RadTyp("9x"), 9);
    EXPECT_EQ(RadTyp("X123"), 0);
    EXPECT_EQ(RadTyp(" 1"), 0);
}

TEST(EIORSKRad, EIOProduktrad)
{
    struct Fall {
        QByteArray rad;
        QString nr, namn, datum;
    } fall[] = {
        // one leading zero goes, only one
        {"1 0123456Kabel EKK 3G1,5             20261201", "123456", "Kabel EKK 3G1,5", "20261201"},
        {"10012345 Kabel                     261231", "012345", "Kabel", "261231"},
        {"1  812345Vägguttag                 20261201  ", "812345", "Vägguttag", "20261201"},
        // short line: the fields beyond it are empty
        {"1  5", "5", "", ""},
        {"1", "", "", ""},
    };
    for (const Fall& f : fall) {
        const EIOProduktRad r = TolkaEIOProdukt(TillAnsi(QString::fromUtf8(f.rad)));
        EXPECT_EQ(r.produktnr, f.nr) << f.rad.constData();
        EXPECT_EQ(r.benämning, f.namn) << f.rad.constData();
        EXPECT_EQ(r.datumtext, f.datum) << f.rad.constData();
    }
}

TEST(EIORSKRad, Prisrader)
{
    struct Fall {
        QByteArray rad;
        bool rsk;
        QString kod;
        double pris;
        QString rabatt;
    } fall[] = {
        {"2EL00000250 A1  ", false, "EL", 2.50, "A1"},
        {"2EL     125 ABCDEF", false, "EL", 1.25, "ABCD"},
        {"2EL     125 ABCDEF", true, "EL", 1.25, "ABCDEF"},
        {"2V         ", false, "V", 0, ""},
        {"2ELxyz      A", false, "EL", 0, "A"},
        {"2", false, "", 0, ""},
    };
    for (const Fall& f : fall) {
        const PrisRad r = TolkaPrisRad(f.rad, f.rsk);
        EXPECT_EQ(r.levKod, f.kod) << f.rad.constData();
        EXPECT_DOUBLE_EQ(r.listpris, f.pris) << f.rad.constData();
        EXPECT_EQ(r.rabattKod, f.rabatt) << f.rad.constData();
    }
}

TEST(EIORSKRad, RSKRaderOchRKOD)
{
    const auto ansi = [](const char* s) { return TillAnsi(QString::fromUtf8(s)); };
    //                                                 1        10                         37  41
    const RSKProduktRad p = TolkaRSKProdukt(ansi("1 0012345Blandare kök krom          ST  4101xx"));
    EXPECT_EQ(p.produktnr, "0012345");  // RSK keeps its zeros
    EXPECT_EQ(p.benämning, QString::fromUtf8("Blandare kök krom"));
    EXPECT_EQ(p.enhet, "ST");
    EXPECT_EQ(p.grupp, "4101");
    EXPECT_EQ(TolkaRSKDatumtext("0261201xxx"), "261201");
    EXPECT_EQ(TolkaRSKDatumtext("X 2612"), "2612");
    const RKODRad g = TolkaRKOD(ansi("41  Blandare och armatur                    överskott"));
    EXPECT_EQ(g.nummer, "41");
    EXPECT_EQ(g.namn, "Blandare och armatur");
}

TEST(EIORSKRad, RadlasarenDelarVidCrCrLfOchLf)
{
    // A block boundary between CR and LF must not give an empty line.
    QByteArray innehåll = "a\r\nb\rc\nd";
    QByteArray lång(65535, 'x');
    lång += "\r\nslut\r\n";
    for (const QByteArray& fil : {innehåll, lång}) {
        QBuffer b;
        b.setData(fil);
        b.open(QIODevice::ReadOnly);
        Radläsare läsare(b);
        QList<QByteArray> rader;
        QByteArray rad;
        while (läsare.nästa(rad)) rader << rad;
        if (fil == innehåll) {
            EXPECT_EQ(rader, (QList<QByteArray>{"a", "b", "c", "d"}));
        } else {
            ASSERT_EQ(rader.size(), 2);
            EXPECT_EQ(rader[0].size(), 65535);
            EXPECT_EQ(rader[1], "slut");
        }
    }
}

TEST(EIORSKRad, RadlasarenTarLangaRaderLinjartOchHallerMinnetPlatt)
{
    // Lines of a few megabytes between ordinary ones, ending in each of the
    // three ways and across block boundaries: each long line comes back cut
    // to the longest kept line and marked, the lines around it whole.
    const qsizetype max = Radläsare::längstaRad;
    QByteArray fil = "forst\r\n";
    fil += QByteArray(3 * max + 17, 'x') + "\r\n";
    fil += "mitt\n";
    fil += QByteArray(max, 'y') + "\r";       // exactly the longest kept: not cut
    fil += QByteArray(max + 1, 'z') + "\n";
    fil += "sist";
    QBuffer b;
    b.setData(fil);
    b.open(QIODevice::ReadOnly);
    Radläsare läsare(b);
    struct Rad {
        qsizetype längd;
        char tecken;
        bool avkortad;
    };
    QVector<Rad> rader;
    QByteArray rad;
    while (läsare.nästa(rad)) {
        rader.push_back({rad.size(), rad.isEmpty() ? '\0' : rad.at(0), läsare.avkortad()});
        EXPECT_LE(rad.size(), max);
        EXPECT_LE(rad.capacity(), 2 * max);
    }
    ASSERT_EQ(rader.size(), 6);
    EXPECT_EQ(rader[0].längd, 5);
    EXPECT_FALSE(rader[0].avkortad);
    EXPECT_EQ(rader[1].längd, max);
    EXPECT_EQ(rader[1].tecken, 'x');
    EXPECT_TRUE(rader[1].avkortad);
    EXPECT_EQ(rader[2].längd, 4);
    EXPECT_FALSE(rader[2].avkortad);
    EXPECT_EQ(rader[3].längd, max);
    EXPECT_FALSE(rader[3].avkortad);
    EXPECT_EQ(rader[4].längd, max);
    EXPECT_TRUE(rader[4].avkortad);
    EXPECT_EQ(rader[5].längd, 4);
    EXPECT_EQ(rader[5].tecken, 's');
}

class TolkaDatumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam::klocka = [] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0)); };
    }
    void TearDown() override { seam::återställ(); }
    MedLokal lokal{QLocale(QLocale::Swedish, QLocale::Sweden)};
};

TEST_F(TolkaDatumTest, Tabell)
{
    struct Fall {
        QString in, ut, efter;
    } fall[] = {
        {"20261201", "2026-12-01", "20261201"},
        {"261201", "2026-12-01", "261201"},
        {"2612", "2026-12-01", "261201"},         // YYMM: day 01 added to the caller's text
        {"260231", "2026-02-28", "260231"},       // the 31st of February: the month's last day
        {"280230", "2028-02-29", "280230"},       // in a leap year
        {"261131", "2026-11-30", "261131"},
        {"261200", "", "261200"},                 // day 0: no valid day at or above 28
        {"261301", "", "261301"},
        {"0", "", "0"},
        {"000101", "2000-01-01", "000101"},       // leading number 101
        {"00", "", "00"},                         // leading number 0
        {"", "", ""},
        {"abc", "", "abc"},
        {"20261345", "", "20261345"},             // eight digits, no date
        {"2026-12-01", "2026-12-01", "2026-12-01"},  // read as a date, locale's short form
    };
    for (Fall f : fall) {
        QString s = f.in;
        EXPECT_EQ(TolkaDatum(s), f.ut) << f.in.toStdString();
        EXPECT_EQ(s, f.efter) << f.in.toStdString();
        // The date form: the date the text stands for, and the same change
        // of the caller's text.
        QString s2 = f.in;
        EXPECT_EQ(TolkaDatumSomDatum(s2), QDate::fromString(f.ut, Qt::ISODate)) << f.in.toStdString();
        EXPECT_EQ(s2, f.efter) << f.in.toStdString();
    }
}

// Where the locale's short form has a two-digit year, the date form keeps the
// century that the text's own form (read through that short form) would lose.
TEST_F(TolkaDatumTest, DatumformenIEnLokalMedTvåsiffrigtÅr)
{
    MedLokal us{QLocale(QLocale::English, QLocale::UnitedStates)};
    QString s = QStringLiteral("2024-03-05");
    EXPECT_EQ(TolkaDatum(s), QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    s = QStringLiteral("2024-03-05");
    EXPECT_EQ(TolkaDatumSomDatum(s), QDate(2024, 3, 5));
    s = QStringLiteral("240305");
    EXPECT_EQ(TolkaDatumSomDatum(s), QDate(2024, 3, 5));
}

TEST(Korstyrning, ArJa)
{
    EXPECT_TRUE(ÄrJa("Ja"));
    EXPECT_TRUE(ÄrJa("1"));
    EXPECT_TRUE(ÄrJa("Yes"));
    EXPECT_FALSE(ÄrJa("ja"));
    EXPECT_FALSE(ÄrJa("yes"));
    EXPECT_FALSE(ÄrJa("N"));
    EXPECT_FALSE(ÄrJa(""));
}

TEST(Korstyrning, Rabattbrev)
{
    Företagsfil ftg;
    ftg.läggTill("Levrabattbrev", {{"Leverantör", "1001"}, {"Rabattgrupp", "A"}, {"Rabatt1", 10.0}, {"Rabatt2", 0.0},
                                   {"Rabatt3", 5.0}});
    ftg.läggTill("Levrabattbrev", {{"Leverantör", "1001"}, {"Rabattgrupp", "N"}, {"Rabatt1", 25.0}});  // others Null
    ftg.läggTill("Levrabattbrev", {{"Leverantör", "1002"}, {"Rabattgrupp", "A"}, {"Rabatt1", 50.0}});
    Postmängd rs = ÖppnaTabell("LevrabattBrev", "Leverantör", db::dbReadOnly, true);
    struct Fall {
        QString lev, kod;
        double d;
    } fall[] = {{"1001", "A", 0.145}, {"1001", "a", 0.145}, {"1001", "N", 0.25}, {"1002", "A", 0.5},
                {"1001", "X", 0}, {"9999", "A", 0}};
    for (const Fall& f : fall) {
        const auto d = SökRabattbrev(rs, f.lev, f.kod);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, f.d, 1e-12) << f.lev.toStdString() << " " << f.kod.toStdString();
    }
    EXPECT_DOUBLE_EQ(Rabattfaktor({10, 5, 0, 0, 0}), 1 - 0.9 * 0.95);
    EXPECT_DOUBLE_EQ(Rabattfaktor({0, 0, 0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(Rabattfaktor({-10, 0, 0, 0, 0}), 1 - 1.1);
}

TEST(Korstyrning, Kormeddelande)
{
    const auto text = [](int16_t nr, const QStringList& v) {
        return QStringLiteral("[%1:%2]").arg(nr).arg(v.join(u'|'));
    };
    struct Fall {
        QString kommando, prisfil, meddelande, enhet;
    } fall[] = {
        {"", "C:\\PRIS\\EIO.TXT", "[40:C:\\PRIS\\EIO.TXT|Ftg (X)]\r\n\r\n[42:]", "C"},
        {"", "b:\\EIO.TXT", "[40:b:\\EIO.TXT|Ftg (X)]\r\n\r\n[41:B]", "B"},
        {"a:\\pkunzip x", "/data/EIO.TXT", "[39:a:\\pkunzip x|/data/EIO.TXT|Ftg (X)]\r\n\r\n[41:A]", "A"},
        {"unzip -o eio.zip", "A:\\EIO.TXT", "[39:unzip -o eio.zip|A:\\EIO.TXT|Ftg (X)]\r\n\r\n[42:]", "U"},
    };
    for (const Fall& f : fall) {
        QString enhet;
        EXPECT_EQ(Körmeddelande(f.kommando, f.prisfil, "Ftg (X)", text, &enhet), f.meddelande);
        EXPECT_EQ(enhet, f.enhet);
    }
}

}  // namespace
