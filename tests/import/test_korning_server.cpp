// The same EIO run against a PostgreSQL company (NELVIND_PG_ODBC; skipped
// when unset unless CI=true) writes the same Produkt and Levprislista rows
// as against the SQLite company.
#include "test_korning_fixtur.h"

#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"

#include <algorithm>
#include <optional>

namespace {

// The rows of the two tables the run writes, in key order, each value in one
// form whatever the engine returned it as.
QStringList rader(db::Databas& d)
{
    QStringList ut;
    const auto läs = [&](const QString& sql) {
        auto rs = d.openRecordset(sql, db::dbOpenSnapshot);
        while (!rs->eof()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                if (v.isNull())
                    f << QStringLiteral("NULL");
                else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                    f << v.toDate().toString(Qt::ISODate);
                else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
                    f << QString::number(v.toDouble(), 'f', 4);
                else
                    f << v.toString();
            }
            ut << f.join(u'|');
            rs->moveNext();
        }
    };
    läs(QStringLiteral("SELECT Nummer, Benämning, Leverantör, Levartikelnr, Inpris, Prisändrdat, Utpris1, Grupp "
                       "FROM Produkt ORDER BY Nummer"));
    läs(QStringLiteral("SELECT Produktnr, Leverantör, Levartikelnr, Rabatt, Datum, RabattKod, Inpris, "
                       "InprisFöreRabatt FROM Levprislista ORDER BY Produktnr, Leverantör"));
    return ut;
}

QString vä(const QString& s, int n)
{
    return s.leftJustified(n, u' ', true);
}

// The server company lives in the fixture, so that it is dropped after
// TearDown has closed FöretagsDb, also when the test stops at an assertion.
class ServerKörning : public Körfixtur {
protected:
    std::optional<PgTestdatabas> pg;

    // The sample company on the server, the definition (EIO) pointing at it.
    void serverföretag(const QString& namn)
    {
        pg.emplace(namn);
        {
            auto d = pg->öppna();
            db::skapaTabeller(*d, KobraxSchema());
            FyllExempelföretag(*d);
        }
        SkrivKXSQLSvr(data.fil(QStringLiteral("KXSQLSvr.ini")),
                      {{QStringLiteral("SQL;PGKORNING"), QStringLiteral("Servern"), pg->anslutning()}});
        skrivDefinitioner({{"(EIO)", "E", filer("EIO.TXT"), "", "SQL;PGKORNING"}});
    }
    // The same, with a check of the server's own that refuses some rows.
    void serverföretagSomVägrar(const QString& namn, const QString& tabell, const QString& villkor)
    {
        serverföretag(namn);
        auto d = pg->öppna();
        d->execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT nv_prov CHECK (%2)").arg(tabell, villkor));
    }
    void TearDown() override
    {
        Körfixtur::TearDown();
        SQLServerLäge = false;
        pg.reset();
    }
};

QString produktrad(const QString& nr, const QString& namn)
{
    return u'1' + vä(nr, 8) + vä(namn, 25) + QStringLiteral("20261201");
}
QString prisrad(const char* lev, int pris, const char* kod = "A")
{
    return u'2' + QString::fromLatin1(lev) + QString::number(pris).rightJustified(8) + u' ' + QString::fromLatin1(kod);
}

// `antal` products numbered from `första` + 1 on, each with one line of the
// main supplier's price.
QStringList enPrisradPerProdukt(int antal, int första)
{
    QStringList fil;
    for (int i = 1; i <= antal; ++i) fil << produktrad(QString::number(första + i), QStringLiteral("P")) << prisrad("EL", i);
    return fil;
}

// What a block of lines read ahead could get wrong: a product twice in one
// block (in two spellings of its number), a product that one line adds and
// the next prices, and a line whose write the server refuses: that line
// alone is missing and the run says that it did not complete.
TEST_F(ServerKörning, RaderLastaIFörvägSerVadTidigareRaderSkrev)
{
    KRÄV_PG();
    serverföretagSomVägrar(QStringLiteral("h16block"), QStringLiteral("levprislista"), QStringLiteral("produktnr <> 'X0003'"));
    QStringList fil;
    fil << produktrad(QStringLiteral("X0001"), QStringLiteral("Första")) << prisrad("EL", 100)
        << prisrad("VV", 110, "10") << produktrad(QStringLiteral("X0002"), QStringLiteral("Andra")) << prisrad("EL", 200)
        << produktrad(QStringLiteral("x0001"), QStringLiteral("Första igen")) << prisrad("EL", 300)
        << prisrad("VV", 310, "20") << produktrad(QStringLiteral("X0003"), QStringLiteral("Vägrad"))
        << prisrad("EL", 400) << produktrad(QStringLiteral("X0004"), QStringLiteral("Efter")) << prisrad("VV", 500, "10")
        << prisrad("EL", 510);
    skrivPrisfil(QStringLiteral("EIO.TXT"), fil);
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
        EXPECT_TRUE(SQLServerLäge);
    }
    EXPECT_FALSE(resultat.fullständig);
    ASSERT_TRUE(FöretagsDb);
    const QStringList server = rader(*FöretagsDb);
    // The products by number (without regard to case), then one price row
    // per product and supplier.
    const auto ordnade = [](QStringList l) {
        std::sort(l.begin(), l.end(), [](const QString& x, const QString& y) { return x.toLower() < y.toLower(); });
        return l;
    };
    const int antalProdukter = värde(QStringLiteral("SELECT COUNT(*) FROM Produkt")).toInt();
    ASSERT_EQ(antalProdukter, 4);
    const QStringList produkter = ordnade(server.mid(0, 4));
    const auto fält = [](const QString& r, std::initializer_list<int> i) {
        QStringList ut;
        for (int n : i) ut << r.section(u'|', n, n);
        return ut.join(u'|');
    };
    EXPECT_EQ(fält(produkter.value(0), {0, 1, 2, 4}), QStringLiteral("x0001|Första igen|1001|3.0000"));
    EXPECT_EQ(fält(produkter.value(1), {0, 1, 2, 4}), QStringLiteral("X0002|Andra|1001|2.0000"));
    EXPECT_EQ(fält(produkter.value(2), {0, 1, 2, 4}), QStringLiteral("X0003|Vägrad|1001|4.0000"));
    EXPECT_EQ(fält(produkter.value(3), {0, 1, 2, 4}), QStringLiteral("X0004|Efter|1001|5.1000"));
    QStringList priser;
    for (const QString& r : ordnade(server.mid(4))) priser << fält(r, {0, 1, 5, 7});
    EXPECT_EQ(priser, (QStringList{QStringLiteral("X0001|1001|A|3.0000"), QStringLiteral("X0001|1002|20|3.1000"),
                                   QStringLiteral("X0002|1001|A|2.0000"), QStringLiteral("X0004|1001|A|5.1000"),
                                   QStringLiteral("X0004|1002|10|5.0000")}));
    // The refused row does not count as written.
    EXPECT_EQ(resultat.skrivna, 7);
}

// A product the server refuses in the middle of the changes sent together
// takes the rest of its line with it, and a later line that edits that
// product as if it were there finds no row and is missing as well; the
// lines around them are written and counted, and the run says it did not
// complete.
TEST_F(ServerKörning, EnVägradProduktTarMedSigRadenSomÄndrarDen)
{
    KRÄV_PG();
    serverföretagSomVägrar(QStringLiteral("h16vagrad"), QStringLiteral("produkt"), QStringLiteral("benämning <> 'Vägrad'"));
    QStringList fil;
    const auto nr = [](int i) { return QStringLiteral("Y%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 1; i <= 10; ++i) fil << produktrad(nr(i), QStringLiteral("Före")) << prisrad("EL", i);
    fil << prisrad("VV", 5, "10");
    fil << produktrad(QStringLiteral("Y0100"), QStringLiteral("Vägrad")) << prisrad("EL", 200) << prisrad("VV", 210, "10")
        << produktrad(QStringLiteral("Y0100"), QStringLiteral("Godkänd")) << prisrad("EL", 220);
    for (int i = 11; i <= 20; ++i) fil << produktrad(nr(i), QStringLiteral("Efter")) << prisrad("EL", i);
    skrivPrisfil(QStringLiteral("EIO.TXT"), fil);
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
    }
    EXPECT_FALSE(resultat.fullständig);
    ASSERT_TRUE(FöretagsDb);
    // The further supplier's line of the refused product writes its own
    // row, as it does when every change is sent at once.
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Produkt WHERE Nummer = 'Y0100'")).toInt(), 0);
    EXPECT_EQ(värde(QStringLiteral("SELECT Leverantör FROM Levprislista WHERE Produktnr = 'Y0100'")).toString(),
              QStringLiteral("1002"));
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Produkt")).toInt(), 20);
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Levprislista")).toInt(), 22);
    EXPECT_EQ(resultat.skrivna, 22);
}

// A re-import whose line changes a product that an earlier line of the same
// block changed, where the server refuses the earlier line's change: the
// later line writes all it sets, also the price the refused line had set to
// the same, as when each change is sent at once.
TEST_F(ServerKörning, EnRadEfterEnVägradÄndringAvSammaProduktSkriverAlltDenSätter)
{
    KRÄV_PG();
    serverföretag(QStringLiteral("h16omvagrad"));
    skrivPrisfil(QStringLiteral("EIO.TXT"), {produktrad(QStringLiteral("Z0001"), QStringLiteral("Före")), prisrad("EL", 100)});
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
    }
    ASSERT_TRUE(resultat.fullständig);
    pg->öppna()->execute(QStringLiteral("ALTER TABLE produkt ADD CONSTRAINT nv_prov CHECK (benämning <> 'Vägrad')"));
    skrivPrisfil(QStringLiteral("EIO.TXT"), {produktrad(QStringLiteral("Z0000"), QStringLiteral("Först")), prisrad("EL", 50),
                                             produktrad(QStringLiteral("Z0001"), QStringLiteral("Vägrad")), prisrad("EL", 200),
                                             produktrad(QStringLiteral("Z0001"), QStringLiteral("Godkänd")), prisrad("EL", 200)});
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
    }
    EXPECT_FALSE(resultat.fullständig);
    ASSERT_TRUE(FöretagsDb);
    EXPECT_EQ(värde(QStringLiteral("SELECT Benämning FROM Produkt WHERE Nummer = 'Z0001'")).toString(),
              QStringLiteral("Godkänd"));
    EXPECT_DOUBLE_EQ(värde(QStringLiteral("SELECT Inpris FROM Produkt WHERE Nummer = 'Z0001'")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(värde(QStringLiteral("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr = 'Z0001'")).toDouble(), 2.0);
    EXPECT_EQ(resultat.skrivna, 2);   // the price rows of the first and the third line
}

// A commit that fails (a full disk, injected at the second) takes the
// changes held for it with it: the run says it did not complete, and its
// figure of rows written is what the company holds.
TEST_F(ServerKörning, EnMisslyckadCommitTarMedSigDetSomHölls)
{
    KRÄV_PG();
    serverföretag(QStringLiteral("h16commit"));
    skrivPrisfil(QStringLiteral("EIO.TXT"), enPrisradPerProdukt(80, 20000));
    int commits = 0;
    {
        Meddelandelogg logg;
        PrisMain fönster;
        seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 2; };
        kör(QStringLiteral("(EIO)"), &fönster);
        seam::filfel = nullptr;
    }
    EXPECT_FALSE(resultat.fullständig);
    ASSERT_TRUE(FöretagsDb);
    const int priser = värde(QStringLiteral("SELECT COUNT(*) FROM Levprislista")).toInt();
    EXPECT_EQ(priser, 80 - 25);
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Produkt")).toInt(), 80 - 25);
    EXPECT_EQ(resultat.skrivna, priser);
}

// A cancel in the middle of a block of lines read ahead keeps what was
// written before it and nothing of the lines after it.
TEST_F(ServerKörning, AvbrottMittIEttBlockBehållerDetSkrivna)
{
    KRÄV_PG();
    serverföretag(QStringLiteral("h16avbrott"));
    skrivPrisfil(QStringLiteral("EIO.TXT"), enPrisradPerProdukt(400, 10000));
    underKörning = [](PrisMain& f) {
        if (f.KörningPågår() && f.Panelrubrik().contains(QStringLiteral(" 250 ....")))
            f.findChild<QPushButton*>("Avbryt")->click();
    };
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
    }
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 250);
    ASSERT_TRUE(FöretagsDb);
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Produkt")).toInt(), 125);
    EXPECT_EQ(värde(QStringLiteral("SELECT COUNT(*) FROM Levprislista")).toInt(), 125);
    EXPECT_EQ(värde(QStringLiteral("SELECT MAX(Nummer) FROM Produkt")).toString(), QStringLiteral("10125"));
}

TEST_F(ServerKörning, SammaRaderSomISQLite)
{
    KRÄV_PG();
    QStringList fil;
    for (int n = 1; n <= 60; ++n) {
        fil << u'1' + vä(QStringLiteral("0%1").arg(7000 + n), 8) + vä(QStringLiteral("Produkt %1 åäö").arg(n), 25) +
                   QStringLiteral("20261201");
        fil << u'2' + QStringLiteral("EL") + QString::number(1000 + n * 37).rightJustified(8) + QStringLiteral(" A");
        if (n % 2) fil << u'2' + QStringLiteral("VV") + QString::number(990 + n).rightJustified(8) + QStringLiteral(" 10");
        if (n % 3 == 0) fil << u'2' + QStringLiteral("VV") + QString::number(5).rightJustified(8) + QStringLiteral(" 20");
    }
    skrivPrisfil(QStringLiteral("EIO.TXT"), fil);

    // The SQLite company.
    {
        Meddelandelogg logg;
        kör(QStringLiteral("(EIO)"));
        EXPECT_TRUE(logg.visade.isEmpty());
        ASSERT_TRUE(resultat.fullständig);
    }
    const QStringList sqlite = rader(*FöretagsDb);
    ASSERT_EQ(sqlite.size(), 60 + 100);  // 60 products; 60 EL rows and 40 VV rows
    FöretagsDb.reset();

    // The same company on the server.
    serverföretag(QStringLiteral("h8korning"));
    {
        Meddelandelogg logg;
        PrisMain fönster;
        kör(QStringLiteral("(EIO)"), &fönster);
        EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
        EXPECT_TRUE(resultat.fullständig);
        EXPECT_TRUE(SQLServerLäge);
    }
    ASSERT_TRUE(FöretagsDb);
    const QStringList server = rader(*FöretagsDb);
    FöretagsDb.reset();
    SQLServerLäge = false;
    pg.reset();
    EXPECT_EQ(server.size(), sqlite.size());
    EXPECT_EQ(server, sqlite);
}

}  // namespace
