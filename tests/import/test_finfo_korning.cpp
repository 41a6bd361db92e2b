// Whole FINFO runs through the main window, offscreen, on small files in the
// DOS code page, against the SQLite company and a PostgreSQL one: new and
// existing products, quantity 1 and not 1, the two alternative numbers, a
// supplier outside the list, short and long records, the group range with
// letters the Windows code page orders its own way, and cancel.
#include "test_korning_fixtur.h"

#include "import/PrisClsRoundInprisOUtpris.h"
#include "kobrax/lib/Finfopost.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"
#include "platform/Teckentabell.h"

#include <optional>

namespace {

class FINFOKörning : public Körfixtur, public ::testing::WithParamInterface<Motor> {
protected:
    void SetUp() override
    {
        if (GetParam() == Motor::PostgreSQL) KRÄV_PG();
        Körfixtur::SetUp();
        if (GetParam() == Motor::PostgreSQL) {
            pg.emplace(QStringLiteral("finfo"));
            {
                auto d = pg->öppna();
                db::skapaTabeller(*d, KobraxSchema());
                FyllExempelföretag(*d);
            }
            företag = QStringLiteral("SQL;PGFINFO");
            SkrivKXSQLSvr(data.fil(QStringLiteral("KXSQLSvr.ini")), {{företag, QStringLiteral("Servern"), pg->anslutning()}});
        }
        skrivLevlista({{"(FINFO)", "EL", "1001", "H"}, {"(FINFO)", "VV", "1002", ""}});
        definition("", "Z");
    }
    void TearDown() override
    {
        Körfixtur::TearDown();
        SQLServerLäge = false;
    }

    void definition(const QString& från, const QString& till, const QString& micronic = "2", const QString& ean = "1")
    {
        Definitionspost d{"(FINFO)", "F", filer("FINFO.TXT"), "", företag};
        d.frånGrupp = från;
        d.tillGrupp = till;
        d.micronicRubrik = micronic;
        d.eanRubrik = ean;
        skrivDefinitioner({d});
    }

    // The company as the test sets it up and reads it back.
    db::Databas& ftg()
    {
        if (!FöretagsDb)
            FöretagsDb = GetParam() == Motor::PostgreSQL ? pg->öppna()
                                                         : db::öppnaSQLite(data.fil(QStringLiteral("FTG001.mdb")));
        return *FöretagsDb;
    }
    void släppFtg()
    {
        if (FöretagsDb) FöretagsDb->close();
        FöretagsDb.reset();
    }
    QVariant fråga(const QString& sql, const QVariantList& p = {})
    {
        auto rs = ftg().openRecordset(sql, db::dbOpenSnapshot, 0, p);
        return rs->eof() ? QVariant() : rs->value(0);
    }
    // The rows, each value in its text form ("-" for Null), one string per row.
    QStringList rader(const QString& sql)
    {
        QStringList ut;
        for (auto rs = ftg().openRecordset(sql, db::dbOpenSnapshot); !rs->eof(); rs->moveNext()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i) f << (rs->value(i).isNull() ? QStringLiteral("-") : rs->value(i).toString());
            ut << f.join(u'|');
        }
        return ut;
    }
    void skrivFil(const QVector<QByteArray>& poster)
    {
        QByteArray b;
        for (const QByteArray& p : poster) b += p + "\r\n";
        data.skriv(QStringLiteral("Filer/FINFO.TXT"), b);
    }
    // A record of supplier `lev` for product `nr`.
    static FINFOPost post(const QString& lev, const QString& nr, const QString& namn = QStringLiteral("Vara"))
    {
        FINFOPost p;
        p.levKod = lev;
        p.levArtikelnr = u'A' + nr;
        p.produktnr = nr;
        p.benämning = namn;
        p.listpris = "1000";
        p.enhet = "ST";
        p.datum = "20261201";
        p.antal = "1000000";
        return p;
    }
    // The rows in one text, so that a failure shows them.
    std::string text(const QString& sql) { return rader(sql).join(u'\n').toStdString(); }
    static std::string text(const QStringList& l) { return l.join(u'\n').toStdString(); }
    QStringList importerade() { return rader("SELECT Nummer FROM Produkt ORDER BY Nummer"); }

    std::optional<PgTestdatabas> pg;
    QString företag = QStringLiteral("FTG001.MDB");
};

TEST_P(FINFOKörning, ProductsSupplierPricesAndAlternativeNumbers)
{
    ftg().execute("INSERT INTO Produkt (Nummer, Benämning, InprisProc, Pålägg1, Utpris2, Antal1, Rubrik0) "
                  "VALUES ('P300', 'Gammal', 10, 25, 77, 5, 'GML')");
    ftg().execute("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES ('P300', 2, 'GAMMAL')");
    ftg().execute("INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr, RabattKod) "
                  "VALUES ('P300', '1001', 'EGEN', 'K')");
    // VV's letter for the empty code: FINFO records carry no code of their own.
    ftg().execute("INSERT INTO Levrabattbrev (Leverantör, Rabattgrupp, Rabatt1) VALUES ('1002', '', 10)");
    släppFtg();

    FINFOPost ny = post("EL", "P1", u"Glödlampa 60W ÅÄÖ"_qs);
    ny.micronic = "M1";
    ny.ean = "7300000000017";
    ny.listpris = "1950";
    ny.utpris = "3990";
    FINFOPost fel = post("QQ", "P2");                // supplier not in the list
    FINFOPost gammal = post("EL", "P300", "Ny");
    gammal.listpris = "20000";
    gammal.antal = "12000000";
    gammal.rubrik = "FRP";
    gammal.micronic = "M300";
    FINFOPost andra = post("VV", "P1", "Andra");     // the second supplier's record of P1 is read last
    andra.listpris = "2000";
    andra.utpris = "4100";
    FINFOPost blank = post("EL", "");                // no product number: nothing
    QByteArray kort = FINFOPostOem(post("VV", "P5")).left(100);   // prices and quantity beyond it: 0
    QByteArray lång = FINFOPostOem(post("EL", "P6")) + QByteArray(40, '7');
    skrivFil({FINFOPostOem(ny), FINFOPostOem(fel), FINFOPostOem(gammal), FINFOPostOem(andra), FINFOPostOem(blank),
              kort, lång});

    Meddelandelogg logg;
    kör("(FINFO)");
    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 7);
    EXPECT_EQ(resultat.skrivna, 5);
    EXPECT_EQ(bekräftelseRubrik, "Utför : (FINFO)");
    EXPECT_EQ(levRader, (QStringList{"EL\t-->\t1001\tHuvudlev.\tELGROSS", "VV\t-->\t1002\t\tVVSPARTNER"}));

    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    const auto r24 = [&](double x) { return QString::number(avrundning.Avrunda(24, x)); };
    EXPECT_EQ(text("SELECT Nummer, Benämning, InköpsEnhet, Försäljenhet, Statistikenhet, Grupp, Antal1, Rubrik0, "
                    "Rubrik1, Leverantör, Levartikelnr, Inpris FROM Produkt ORDER BY Nummer"), text(QStringList{"P1|Andra|ST|ST|ST|P1|1|-|-|1002|AP1|20", "P300|Ny|ST|ST|ST|P300|12|FRP|FRP|1001|AP300|200",
                           "P5|||||P5|0|||1002|AP5|0", "P6|Vara|ST|ST|ST|P6|1|-|-|1001|AP6|10"}));
    EXPECT_EQ(fråga("SELECT Prisändrdat FROM Produkt WHERE Nummer = 'P1'").toDate(), QDate(2026, 12, 1));
    // Level 1: the record's price; for an existing product without one the
    // markup on the net price (200 less 10 %, plus 25 %); level 2 untouched.
    EXPECT_EQ(text("SELECT Nummer, Utpris1, Utpris2 FROM Produkt ORDER BY Nummer"), text(QStringList{"P1|" + r24(41) + "|-", "P300|" + r24(225) + "|77", "P5|" + r24(0) + "|-",
                           "P6|" + r24(0) + "|-"}));
    EXPECT_EQ(text("SELECT Produktnr, Leverantör, Levartikelnr, Inpris, InprisFöreRabatt, Utpris1, RabattKod "
                    "FROM Levprislista ORDER BY Produktnr, Leverantör"), text(QStringList{"P1|1001|P1|19.5|19.5|" + r24(39.9) + "|-", "P1|1002|P1|18|20|" + r24(41) + "|-",
                           "P300|1001|EGEN|200|200|" + r24(0) + "|K", "P5|1002|P5|0|0|" + r24(0) + "|-",
                           "P6|1001|P6|10|10|" + r24(0) + "|-"}));
    // Micronic under heading 2, EAN under heading 1; an empty number is stored empty.
    EXPECT_EQ(text("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr, Nummer"), text(QStringList{"P1|1|", "P1|2|", "P300|1|", "P300|2|M300", "P5|1|", "P5|2|", "P6|1|", "P6|2|"}));
}

// Purchase prices to the company's purchase decimals, halves to the even
// digit: the product's Inpris, the supplier price before and after the
// discount. An existing product's record of quantity exactly 1 leaves its
// quantity and headings as they were.
TEST_P(FINFOKörning, PurchasePricesToThePurchaseDecimals)
{
    ftg().execute("UPDATE Syinställningar2 SET PDecInpris = 1");
    ftg().execute("INSERT INTO Produkt (Nummer, Antal1, Rubrik0, Rubrik1) VALUES ('P2', 5, 'GML', 'GML2')");
    ftg().execute("INSERT INTO Levrabattbrev (Leverantör, Rabattgrupp, Rabatt1) VALUES ('1002', '', 10)");
    släppFtg();
    FINFOPost p1 = post("EL", "P1");
    p1.listpris = "1925";   // 19.25: 19.2
    FINFOPost p2 = post("VV", "P2");
    p2.listpris = "1945";   // 19.45: 19.4; less 10 %: 17.505, 17.5
    p2.rubrik = "NY";
    skrivFil({FINFOPostOem(p1), FINFOPostOem(p2)});
    Meddelandelogg logg;
    kör("(FINFO)");
    EXPECT_TRUE(resultat.fullständig);
    EXPECT_EQ(text("SELECT Nummer, Inpris, Antal1, Rubrik0, Rubrik1 FROM Produkt ORDER BY Nummer"),
              text(QStringList{"P1|19.2|1|-|-", "P2|19.4|5|GML|GML2"}));
    EXPECT_EQ(text("SELECT Produktnr, Leverantör, Inpris, InprisFöreRabatt FROM Levprislista ORDER BY Produktnr"),
              text(QStringList{"P1|1001|19.2|19.2", "P2|1002|17.5|19.4"}));
}

// The second record of a product that the first record of the run created:
// without a sales price of its own it prices the product by the markup that
// the new product got as its default, on its own list price; its Micronic
// number replaces the first record's, and the EAN number that both carry stays.
TEST_P(FINFOKörning, TheSecondRecordOfAProductTheRunCreated)
{
    // Pålägg1 holds it in single precision.
    const double påläggStandard = double(float(fråga("SELECT PFaktor1 FROM Syinställningar").toDouble()));
    släppFtg();
    FINFOPost först = post("EL", "P7");
    först.utpris = "3000";
    först.micronic = "M1";
    först.ean = "E7";
    FINFOPost sedan = post("VV", "P7");
    sedan.listpris = "2000";
    sedan.micronic = "M2";
    sedan.ean = "E7";
    skrivFil({FINFOPostOem(först), FINFOPostOem(sedan)});
    Meddelandelogg logg;
    kör("(FINFO)");
    EXPECT_TRUE(resultat.fullständig);
    PrisClsRoundInprisOUtpris avrundning;
    avrundning.Init();
    EXPECT_EQ(text("SELECT Leverantör, Levartikelnr, Inpris, Utpris1 FROM Produkt"),
              text(QStringList{"1002|AP7|20|" + QString::number(avrundning.Avrunda(24, påläggStandard / 100 * 20 + 20))}));
    EXPECT_EQ(text("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Nummer"),
              text(QStringList{"P7|1|E7", "P7|2|M2"}));
}

TEST_P(FINFOKörning, BothHeadingsTheSameAndNone)
{
    FINFOPost p = post("EL", "P1");
    p.micronic = "M1";
    p.ean = "E1";
    skrivFil({FINFOPostOem(p)});
    definition("", "Z", "3", "3");
    {
        Meddelandelogg logg;
        kör("(FINFO)");
    }
    // The EAN number overwrites the Micronic number in the one row.
    EXPECT_EQ(text("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr"), text(QStringList{"P1|3|E1"}));
    släppFtg();
    definition("", "Z", "0", "0");
    p.produktnr = "P2";
    skrivFil({FINFOPostOem(p)});
    {
        Meddelandelogg logg;
        kör("(FINFO)");
    }
    EXPECT_EQ(fråga("SELECT COUNT(*) FROM Prodaltprodnr WHERE Produktnr = 'P2'").toInt(), 0);
}

TEST_P(FINFOKörning, TheGroupRangeAsTheStoredTextsCompare)
{
    // Group keys (columns 29-36) in the DOS code page; the definition's
    // bounds as written in NELVIND.TXT, in lower case.
    const QStringList nycklar = {"A1", "B", "b12", "   C1", u"STRAß"_qs, u"STRAßE"_qs, u"ÿ1"_qs, u"µm"_qs, u"ƒ"_qs,
                                 u"Å"_qs, "Z", "        X1"};
    QVector<QByteArray> poster;
    for (const QString& n : nycklar) poster << FINFOPostOem(post("EL", n));
    skrivFil(poster);
    struct Fall {
        QString från, till;
        QStringList väntat;
    } fall[] = {
        // ß stays ß (no "SS"), so the bound "straß" holds the key STRAß and not STRAßE.
        {"b", u"straß"_qs, {"B", "b12", "C1", u"STRAß"_qs}},
        // š and ä become Š (0x8A) and Ä (0xC4): between them lie Ÿ (0x9F) and µ (0xB5), which Unicode puts elsewhere.
        {u"š"_qs, u"ä"_qs, {u"µm"_qs, u"ÿ1"_qs}},
        // No bounds: only the blank key (the number beyond column 36).
        {"", "", {"X1"}},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.från.toStdString() + ".." + c.till.toStdString());
        släppFtg();
        ftg().execute("DELETE FROM Produkt");
        släppFtg();
        definition(c.från, c.till);
        Meddelandelogg logg;
        kör("(FINFO)");
        EXPECT_EQ(resultat.rader, nycklar.size());
        QStringList väntat = c.väntat;
        QStringList fått = importerade();
        std::sort(väntat.begin(), väntat.end());
        std::sort(fått.begin(), fått.end());
        EXPECT_EQ(fått, väntat);
    }
    // The product group is the first five characters of the trimmed key, as written.
    EXPECT_EQ(fråga("SELECT Grupp FROM Produkt WHERE Nummer = 'X1'").toString(), "");
}

TEST_P(FINFOKörning, CancelKeepsWhatWasWritten)
{
    QVector<QByteArray> poster;
    for (int i = 1; i <= 300; ++i) poster << FINFOPostOem(post("EL", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'))));
    skrivFil(poster);
    underKörning = [](PrisMain& f) {
        if (f.KörningPågår() && f.Panelrubrik().contains(QStringLiteral(" 100 ....")))
            f.findChild<QPushButton*>("Avbryt")->click();
    };
    Meddelandelogg logg;
    PrisMain fönster;
    kör("(FINFO)", &fönster);
    EXPECT_TRUE(logg.visade.isEmpty());
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 100);
    EXPECT_EQ(fråga("SELECT COUNT(*) FROM Produkt").toInt(), 100);
    EXPECT_EQ(fråga("SELECT COUNT(*) FROM Levprislista").toInt(), 100);
    EXPECT_TRUE(fönster.findChild<QPushButton*>("Avbryt")->isHidden());
}

// The work is committed after every 25 records written, not lines read: 80
// lines of which every fourth is of a supplier outside the list write 60
// records, committed after 25, after 50 and at the end. The second commit
// fails (a full disk, injected): records 26 to 50 are not kept, and the run
// says so and counts only what the company holds.
TEST_P(FINFOKörning, CommittedEvery25RecordsWritten)
{
    QVector<QByteArray> poster;
    for (int i = 1; i <= 80; ++i)
        poster << FINFOPostOem(post(i % 4 == 0 ? "QQ" : "EL", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'))));
    skrivFil(poster);
    int commits = 0;
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 2; };
    Meddelandelogg logg;
    kör("(FINFO)");
    seam::filfel = nullptr;
    EXPECT_EQ(commits, 3);
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 80);
    EXPECT_EQ(fråga("SELECT COUNT(*) FROM Produkt").toInt(), 35);
    EXPECT_EQ(resultat.skrivna, 35);
    EXPECT_EQ(fråga("SELECT MAX(Nummer) FROM Produkt WHERE Nummer < 'N050'").toString(), "N033");
}

TEST_P(FINFOKörning, ARefusedProductTakesItsRowsWithIt)
{
    if (GetParam() == Motor::PostgreSQL)
        ftg().execute("ALTER TABLE produkt ADD CONSTRAINT nej CHECK (nummer <> 'P2')");
    else
        ftg().execute("CREATE TRIGGER nej BEFORE INSERT ON Produkt WHEN NEW.Nummer = 'P2' "
                      "BEGIN SELECT RAISE(ABORT, 'nekad'); END");
    släppFtg();
    FINFOPost p2 = post("EL", "P2");
    p2.ean = "E2";
    skrivFil({FINFOPostOem(post("EL", "P1")), FINFOPostOem(p2), FINFOPostOem(post("EL", "P3"))});
    Meddelandelogg logg;
    kör("(FINFO)");
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig")));
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(importerade(), (QStringList{"P1", "P3"}));
    EXPECT_EQ(text("SELECT DISTINCT Produktnr FROM Levprislista ORDER BY Produktnr"), text(QStringList{"P1", "P3"}));
    EXPECT_EQ(text("SELECT DISTINCT Produktnr FROM Prodaltprodnr ORDER BY Produktnr"), text(QStringList{"P1", "P3"}));
}

// A product whose first record went with a commit that failed: its next
// record, from another supplier, stores the alternative numbers again.
TEST_P(FINFOKörning, AltnrSkrivsIgenEfterEnMisslyckadCommit)
{
    QVector<QByteArray> poster;
    for (int i = 1; i <= 24; ++i)
        poster << FINFOPostOem(post("EL", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'))));
    FINFOPost x1 = post("EL", "X");
    x1.ean = "E1";
    x1.micronic = "M1";
    FINFOPost x2 = post("VV", "X");
    x2.ean = "E1";
    x2.micronic = "M1";
    poster << FINFOPostOem(x1) << FINFOPostOem(x2);
    skrivFil(poster);
    int commits = 0;
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 1; };
    Meddelandelogg logg;
    kör("(FINFO)");
    seam::filfel = nullptr;
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(importerade(), (QStringList{"X"}));
    EXPECT_EQ(text("SELECT Produktnr, Leverantör FROM Levprislista ORDER BY Produktnr, Leverantör"), text(QStringList{"X|1002"}));
    EXPECT_EQ(text("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr, Nummer"),
              text(QStringList{"X|1|E1", "X|2|M1"}));
}

INSTANTIATE_TEST_SUITE_P(Motorer, FINFOKörning, ::testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
