// Whole mask imports on the sample company: through the main window's
// services with the confirmation answered through the seam (a new product,
// an existing one, a record skipped when new products are not allowed,
// supplier prices with a discount letter and with the file's discount
// column, alternative numbers, a document, a refused product save, cancel in
// the middle, and the checks before the run), and the record loop on both
// engines giving the same rows.
#include "test_korning_fixtur.h"
#include "maskfixtur.h"

#include "definitions/Maskregister.h"
#include "foundation/Foretagsdb.h"
#include "import/LasInMedMask.h"
#include "import/MaskpostKorning.h"
#include "import/MaskpostRader.h"
#include "import/ProduktStandard.h"
#include "kobrax/lib/Schema.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Samling.h"

#include "platform/Sokvag.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTimer>
#include <cmath>
#include <optional>

namespace {

// The arguments are the settings the cases vary. The column count goes in as text because Maskdata
// keeps it as the mask form does, which also lets a case below store "abc" in another such field.
Maskdata tmask(int kolumner, bool nya = true, bool levpris = true)
{
    Maskdata m;
    m.namn = QStringLiteral("Grossistmask");
    m.filstruktur = u'T';
    m.antalKolumner = QString::number(kolumner);
    m.nyaProdukter = nya;
    m.uppdatLevPris = levpris;
    return m;
}

// Target number of the product name in a mask position, for use beside the ProduktKolumn constants
// in the third-party order of pos: source column, target, write code, second code.
constexpr int Benämning = 6;

}  // namespace

class MaskKörning : public Körfixtur {
public:
    void SetUp() override
    {
        // The base must run first: it sets DataKatalog and creates FTG001.mdb, which the next line
        // opens.
        Körfixtur::SetUp();
        ÖppnaFöretagetIgen();
        FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning, Leverantör) VALUES (?, ?, ?)"),
                            {QStringLiteral("P200"), QStringLiteral("gammal"), QStringLiteral("1001")});
        // The handle is dropped so that the run starts with no company open, the same state the
        // base SetUp leaves behind.
        FöretagsDb.reset();
    }

    // NELVIND.TXT with the one user definition (record 1) naming the mask.
    void skrivDefinition(const QString& mask, const QString& lev = QStringLiteral("1001"))
    {
        // The record is blank-filled before its fields are set, so fields not named here hold
        // spaces rather than zero bytes. An empty lev therefore leaves the supplier field blank,
        // which the "no supplier" case relies on.
        Postbuffert post(NelvindPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, QStringLiteral("Grossist"));
        post.sättFält(NelvindPost::PrisFil, filer(QStringLiteral("pris.txt")));
        post.sättFält(NelvindPost::MaskNamn, mask);
        SättFöretagsDbNamn(post, QStringLiteral("FTG001.MDB"));
        post.sättFält(NelvindPost::LevNr, lev);
        post.sättRadSlut();
        data.skriv(NelvindPost::Fil, post.bytes());
    }
    void sparaMask(const Maskdata& m, const QVector<Maskposition>& p)
    {
        // SparaMask is given no folder, so the data folder has to be made current before the call.
        GörAktuell(DataKatalog);
        SparaMask(0, m, p);
    }

    // Runs the definition through the main window's mask import.
    void körMask()
    {
        PrisMain fönster;
        DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
        DefinitionNr = 1;
        seam::modalVisning = [this](QWidget& f) {
            bekräftelseRubrik = f.windowTitle();
            bekräfta(f);
        };
        QTimer timer;
        if (underKörning) {
            timer.setInterval(0);
            QObject::connect(&timer, &QTimer::timeout, [this, &fönster] { underKörning(fönster); });
            timer.start();
        }
        QString namn = QStringLiteral("Grossist");
        LäsInMedMask(fönster, namn);
        timer.stop();
        resultat = fönster.SenasteKörning;
        efterKörläge = fönster.FormBredd == 0 || fönster.width() >= fönster.FormBredd * 0.9;
        ÖppnaFöretagetIgen();
    }
    QString text(const QString& sql, const QVariantList& p = {}) { return värde(sql, p).toString(); }
    double tal(const QString& sql, const QVariantList& p = {}) { return värde(sql, p).toDouble(); }

    // Set by körMask only. It starts as false, so a test that expects it to be true cannot pass
    // without a run.
    bool efterKörläge = false;
};

// One record creates a product and one edits P200, both with a price, a discount letter and the
// optional columns. The second leaves those optional columns empty, to show that empty text
// creates no rows.
TEST_F(MaskKörning, NewAndExistingProductsWithDiscountLetterAlternativeNumberAndDocument)
{
    skrivDefinition(QStringLiteral("Grossistmask"));
    // The second code carries the special role of a column: S marks the search key, 2 reads the
    // price with two implied decimals (12500 becomes 125.00), and R marks the discount letter,
    // which has no product column and so has target 0. Target 138 is alternative number 1.
    sparaMask(tmask(6), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning),
                         pos(3, ProduktKolumn::Inpris, u'U', u'2'), pos(4, 0, u'I', u'R'), pos(5, 138),
                         pos(6, ProduktKolumn::Dokument)});
    skrivPrisfil(QStringLiteral("pris.txt"), {"P100\tKabel EKK\t12500\tA\tALT100\tDatablad kabel",
                                              "P200\tNy benämning\t20000\tB\t\t"});
    Meddelandelogg logg;
    körMask();

    EXPECT_TRUE(logg.visade.isEmpty()) << logg.visade.value(0).text.toStdString();
    EXPECT_EQ(bekräftelseRubrik, QStringLiteral("Utför : Grossist"));
    EXPECT_TRUE(efterKörläge);
    // The new product, with its defaults and the weighted price from the purchase price.
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P100'"), QStringLiteral("Kabel EKK"));
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Produkt WHERE Nummer = 'P100'"), 125.0);
    EXPECT_DOUBLE_EQ(tal("SELECT Vägtinpris FROM Produkt WHERE Nummer = 'P100'"), 125.0);
    EXPECT_EQ(text("SELECT Alternativnr FROM Prodaltprodnr WHERE Produktnr = 'P100' AND Nummer = 1"),
              QStringLiteral("ALT100"));
    EXPECT_EQ(text("SELECT Dokument FROM Proddokument WHERE Produktnr = 'P100' AND Nummer = 1"),
              QStringLiteral("Datablad kabel"));
    // Discount letter A of 1001: 10 and 5 percent -> 14.5; 125 - 14.5 % = 106.875 -> 106.88.
    EXPECT_DOUBLE_EQ(tal("SELECT Rabatt FROM Levprislista WHERE Produktnr = 'P100' AND Leverantör = '1001'"), 14.5);
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Levprislista WHERE Produktnr = 'P100'"), 106.88);
    EXPECT_DOUBLE_EQ(tal("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr = 'P100'"), 125.0);
    EXPECT_EQ(text("SELECT RabattKod FROM Levprislista WHERE Produktnr = 'P100'"), QStringLiteral("A"));
    // The existing product is edited; an empty alternative number and document add nothing.
    EXPECT_EQ(text("SELECT Benämning FROM Produkt WHERE Nummer = 'P200'"), QStringLiteral("Ny benämning"));
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Levprislista WHERE Produktnr = 'P200'"), 170.0);   // letter B: 15 %
    EXPECT_EQ(antal(QStringLiteral("Prodaltprodnr WHERE Produktnr = 'P200'")), 0);
    EXPECT_EQ(antal(QStringLiteral("Proddokument WHERE Produktnr = 'P200'")), 0);
    // P200 from SetUp and the new P100 make two, so the second record edited its product and did
    // not add another.
    EXPECT_EQ(antal(QStringLiteral("Produkt")), 2);
}

// New products are off, so P999 must leave neither a product nor a price row. It stands first in
// the file, which also shows that the run goes on after a skipped record. For P200 the price 200
// less the file's 25 percent gives 150.
TEST_F(MaskKörning, SkipsUnknownProductsWhenNewOnesAreNotAllowedAndTakesTheFilesDiscount)
{
    skrivDefinition(QStringLiteral("Grossistmask"));
    sparaMask(tmask(3, false), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                pos(3, ProduktKolumn::InprisProc)});
    skrivPrisfil(QStringLiteral("pris.txt"), {"P999\t50\t10", "P200\t200\t25"});
    Meddelandelogg logg;
    körMask();
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer = 'P999'")), 0);
    EXPECT_EQ(antal(QStringLiteral("Levprislista WHERE Produktnr = 'P999'")), 0);
    EXPECT_DOUBLE_EQ(tal("SELECT Rabatt FROM Levprislista WHERE Produktnr = 'P200'"), 25.0);
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Levprislista WHERE Produktnr = 'P200'"), 150.0);
    EXPECT_DOUBLE_EQ(tal("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr = 'P200'"), 200.0);
    // The discount from the file is stored on the product as well as on the supplier's price row.
    EXPECT_DOUBLE_EQ(tal("SELECT InprisProc FROM Produkt WHERE Nummer = 'P200'"), 25.0);
}

TEST_F(MaskKörning, ARefusedProductSaveAttachesNothingToThePreviousProduct)
{
    // Keyed on the search name: the second record makes a new product whose
    // number is already taken, so the database refuses it.
    skrivDefinition(QStringLiteral("Grossistmask"));
    sparaMask(tmask(4), {pos(1, ProduktKolumn::Söknamn, u'U', u'S'), pos(2, ProduktKolumn::Nummer),
                         pos(3, 138), pos(4, ProduktKolumn::Inpris)});
    // S1 creates N1. S2 is not found by its search name, so it becomes a new product, but its
    // number N1 is taken and the save fails. ALT-2 and the price 20 must then be dropped and not
    // land on N1, the last product saved. S3 shows that the run survives the refusal.
    skrivPrisfil(QStringLiteral("pris.txt"), {"S1\tN1\tALT-1\t10", "S2\tN1\tALT-2\t20", "S3\tN3\tALT-3\t30"});
    Meddelandelogg logg;
    körMask();
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer IN ('N1', 'N3')")), 2);
    EXPECT_EQ(text("SELECT Söknamn FROM Produkt WHERE Nummer = 'N1'"), QStringLiteral("S1"));
    EXPECT_EQ(antal(QStringLiteral("Prodaltprodnr WHERE Produktnr = 'N1'")), 1);
    EXPECT_EQ(text("SELECT Alternativnr FROM Prodaltprodnr WHERE Produktnr = 'N1'"), QStringLiteral("ALT-1"));
    // Still the 10 of the first record; a 20 here would mean that the refused record had reached
    // the supplier price.
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Levprislista WHERE Produktnr = 'N1'"), 10.0);
    EXPECT_EQ(antal(QStringLiteral("Prodaltprodnr WHERE Alternativnr = 'ALT-3'")), 1);   // the run went on
}

TEST_F(MaskKörning, ASupplierPriceRowTheDatabaseRefusesLeavesTheRunIncomplete)
{
    // The company refuses the supplier price row of one product (a trigger
    // stands in for any refusal): the run goes on but does not count as
    // complete, and its figure of rows written leaves that row out.
    ÖppnaFöretagetIgen();
    FöretagsDb->execute(QStringLiteral("CREATE TRIGGER nej BEFORE INSERT ON Levprislista WHEN NEW.Produktnr = 'N2' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    FöretagsDb.reset();
    skrivDefinition(QStringLiteral("Grossistmask"));
    sparaMask(tmask(2), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris)});
    skrivPrisfil(QStringLiteral("pris.txt"), {"N1\t10", "N2\t20", "N3\t30"});
    Meddelandelogg logg({6});
    körMask();
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig"))) << logg.visade[0].text.toStdString();
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer IN ('N1', 'N2', 'N3')")), 3);
    EXPECT_EQ(antal(QStringLiteral("Levprislista WHERE Produktnr IN ('N1', 'N2', 'N3')")), 2);
    EXPECT_EQ(resultat.skrivna, 5);
}

TEST_F(MaskKörning, NumbersThatReadAsNotFiniteAreRefused)
{
    // Where a whole number is read as the locale reads it, "inf" and "nan"
    // read as not finite: they are refused (the column keeps what it held)
    // and the run does not count as complete. In a price column text that is
    // no number, an exponent beyond a double's range included, reads as 0.
    ÖppnaFöretagetIgen();
    auto produkt = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenTable);
    const int ledtid = produkt->fieldOrdinal(QStringLiteral("Ledtid"));
    produkt.reset();
    FöretagsDb->execute(QStringLiteral("UPDATE Produkt SET Ledtid = 3 WHERE Nummer = 'P200'"));
    FöretagsDb.reset();
    ASSERT_GT(ledtid, 0);
    skrivDefinition(QStringLiteral("Grossistmask"));
    sparaMask(tmask(4), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                         pos(3, ProduktKolumn::Utpris1), pos(4, ledtid)});
    skrivPrisfil(QStringLiteral("pris.txt"), {"P200\t12.5\t30\tinf", "P301\t1E999\tnan\tnan", "P302\t4\t40\t7"});
    Meddelandelogg logg;
    körMask();
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer IN ('P200', 'P301', 'P302')")), 3);
    for (const char* nr : {"P200", "P301", "P302"}) {
        for (const char* kolumn : {"Inpris", "Utpris1", "Ledtid"}) {
            const QVariant v = värde(QStringLiteral("SELECT %1 FROM Produkt WHERE Nummer = ?").arg(kolumn), {nr});
            EXPECT_TRUE(std::isfinite(v.toDouble())) << nr << " " << kolumn;
        }
        const QVariant lp = värde(QStringLiteral("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr = ?"), {nr});
        EXPECT_TRUE(std::isfinite(lp.toDouble())) << nr;
    }
    EXPECT_EQ(värde("SELECT Ledtid FROM Produkt WHERE Nummer = 'P200'").toInt(), 3);
    EXPECT_DOUBLE_EQ(tal("SELECT Inpris FROM Produkt WHERE Nummer = 'P200'"), 12.5);
    EXPECT_DOUBLE_EQ(tal("SELECT Utpris1 FROM Produkt WHERE Nummer = 'P301'"), 0.0);
    EXPECT_DOUBLE_EQ(tal("SELECT InprisFöreRabatt FROM Levprislista WHERE Produktnr = 'P301'"), 0.0);
    EXPECT_EQ(värde("SELECT Ledtid FROM Produkt WHERE Nummer = 'P302'").toInt(), 7);
}

TEST_F(MaskKörning, AFailedCommitIsReportedAndOnlyCommittedRowsCount)
{
    // The second commit of the run fails (a full disk, injected): the rows of
    // that transaction are not kept, the run says it did not complete, and
    // its figure of rows written is the rows that are in the company.
    skrivDefinition(QStringLiteral("Grossistmask"));
    sparaMask(tmask(3), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning), pos(3, ProduktKolumn::Inpris)});
    QStringList rader;
    for (int i = 1; i <= 60; ++i) rader << QStringLiteral("N%1\tNamn %1\t%1").arg(i, 3, 10, QLatin1Char('0'));
    skrivPrisfil(QStringLiteral("pris.txt"), rader);
    int commits = 0;
    Meddelandelogg logg({6});
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 2; };
    körMask();
    seam::filfel = nullptr;
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_TRUE(logg.visade[0].text.contains(QStringLiteral("inte fullständig"))) << logg.visade[0].text.toStdString();
    EXPECT_FALSE(resultat.fullständig);
    EXPECT_EQ(resultat.rader, 60);
    const int kvar = antal(QStringLiteral("Produkt WHERE Nummer LIKE 'N%'")) +
                     antal(QStringLiteral("Levprislista WHERE Produktnr LIKE 'N%'"));
    EXPECT_LT(kvar, 120);
    EXPECT_GT(kvar, 0);
    EXPECT_EQ(resultat.skrivna, kvar);
    // Each record's rows are whole: no product without its supplier price row
    // or the other way round.
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer LIKE 'N%'")),
              antal(QStringLiteral("Levprislista WHERE Produktnr LIKE 'N%'")));
}

TEST_F(MaskKörning, CancelTakesEffectAtTheNextProgressStepAndKeepsTheRowsSaved)
{
    skrivDefinition(QStringLiteral("Grossistmask"));
    // Supplier prices are off, so the products are the only rows to count.
    sparaMask(tmask(2, true, false), {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning)});
    QStringList rader;
    // Both %1 marks are replaced by the same number, giving N1 to N60. The N prefix keeps P200 out
    // of the count below.
    for (int i = 1; i <= 60; ++i) rader << QStringLiteral("N%1\tProdukt %1").arg(i);
    skrivPrisfil(QStringLiteral("pris.txt"), rader);
    QStringList rubriker;
    // Avbryt pressed while the first progress step processes events: the run
    // stops there, after record 25, and keeps the 25 products.
    underKörning = [&rubriker](PrisMain& f) {
        // The timer can fire several times under one title, so a title is added only when it
        // differs from the last one.
        const QString r = f.Panelrubrik();
        if (rubriker.isEmpty() || rubriker.last() != r) rubriker << r;
        // Only the exact title of the step at 25 sets the flag. The run reads it at that step, so
        // 25 of the 60 records are saved.
        if (r == f.FramstegsText + QStringLiteral("25 ....")) f.Avbruten = true;
    };
    Meddelandelogg logg;
    körMask();
    EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer LIKE 'N%'")), 25);
    // No title for record 50 may have been seen, which shows that the run stopped and did not
    // merely lose rows.
    EXPECT_FALSE(rubriker.filter(QRegularExpression(QStringLiteral(" 50 \\.\\.\\.\\.$"))).size())
        << rubriker.join(u'|').toStdString();
    EXPECT_TRUE(efterKörläge);
}

// Each case breaks one condition and expects one message, no confirmation window and no product.
// The message and its title are given as text numbers and looked up with HämtaText, so the test
// does not repeat the wording.
TEST_F(MaskKörning, ChecksBeforeTheRunAndTheirMessages)
{
    struct Fall {
        const char* namn;
        const char* maskIDefinition;
        QString lev;
        Maskdata mask;
        QVector<Maskposition> positioner;
        int text, rubrik;
    };
    // Two masks whose structure lacks its size: F with zero lines per record, and P with a record
    // length that is not a number. Both lead to the same message.
    Maskdata f0 = tmask(2);
    f0.filstruktur = u'F';
    f0.raderPerPost = QStringLiteral("0");
    Maskdata p0 = tmask(2);
    p0.filstruktur = u'P';
    p0.postlängd = QStringLiteral("abc");
    // The S in the second code is what makes a position the key. The "no key" case uses the same
    // source and target without it. In the "mask missing" case the name differs from the saved one
    // only in its first letter, so the lookup is case-sensitive.
    const QVector<Maskposition> nyckel{pos(1, 1, u'U', u'S')};
    const Fall fall[] = {
        {"mask missing", "grossistmask", "1001", tmask(2), nyckel, 30, 31},
        {"no positions", "Grossistmask", "1001", tmask(2), {}, 32, 33},
        {"no key", "Grossistmask", "1001", tmask(2), {pos(1, 1)}, 34, 33},
        {"F without lines", "Grossistmask", "1001", f0, nyckel, 60, 33},
        {"P without length", "Grossistmask", "1001", p0, nyckel, 60, 33},
        {"no supplier", "Grossistmask", "", tmask(2), nyckel, 36, 37},
        {"unknown supplier", "Grossistmask", "7777", tmask(2), nyckel, 38, 37},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.namn);
        // The mask files are emptied so that a case sees only the mask it saves itself and not
        // those of earlier cases.
        data.skriv(QStringLiteral("PRISMASK.TXT"), {});
        data.skriv(QStringLiteral("PRISMPOS.TXT"), {});
        skrivDefinition(QString::fromLatin1(c.maskIDefinition), c.lev);
        sparaMask(c.mask, c.positioner);
        skrivPrisfil(QStringLiteral("pris.txt"), {"P100\tx"});
        bool bekräftad = false;
        // Replaces the default answer, which clicks Utför, with one that only records that the
        // window was shown.
        bekräfta = [&bekräftad](QWidget&) { bekräftad = true; };
        Meddelandelogg logg({7});
        körMask();
        ASSERT_EQ(logg.visade.size(), 1);
        PrisMain f;
        const QString väntad = f.HämtaText(int16_t(c.text));
        // Only the start of the text is compared: its first 20 characters, or at most 12
        // characters from the part before the first "<". A message whose later part differs from
        // the stored text still matches.
        EXPECT_TRUE(logg.visade[0].text.contains(väntad.left(20)) ||
                    logg.visade[0].text.contains(väntad.section(u'<', 0, 0).left(12)))
            << logg.visade[0].text.toStdString();
        EXPECT_EQ(logg.visade[0].rubrik, f.HämtaText(int16_t(c.rubrik)));
        EXPECT_FALSE(bekräftad);
        EXPECT_EQ(antal(QStringLiteral("Produkt WHERE Nummer = 'P100'")), 0);
        // The count above opened the company again; it is released so that the next case also
        // starts with none open.
        FöretagsDb.reset();
    }
}

// ---------------------------------------------------------------------------
// The record loop on both engines

namespace {

// Puts a sample company on the chosen engine into the global FöretagsDb and sets SQLServerLäge to
// match. Only one may exist at a time, since both are globals. The destructor closes the
// connection first; the members then go in reverse order, the server database before the folder,
// so neither is removed while it is in use.
class MotorFöretag {
public:
    explicit MotorFöretag(Motor m) : m_motor(m)
    {
        if (m == Motor::SQLite) {
            auto d = db::skapaSQLite(m_mapp.filePath(QStringLiteral("FTG001.mdb")));
            db::skapaTabeller(*d, KobraxSchema());
            FyllExempelföretag(*d);
            FöretagsDb = std::move(d);
            SQLServerLäge = false;
            return;
        }
        m_pg.emplace(QStringLiteral("h9mask"));
        auto d = m_pg->öppna();
        db::skapaTabeller(*d, KobraxSchema());
        FyllExempelföretag(*d);
        FöretagsDb = std::move(d);
        SQLServerLäge = true;
    }
    ~MotorFöretag()
    {
        FöretagsDb.reset();
        SQLServerLäge = false;
    }
    // The folder exists on both engines. On PostgreSQL it holds no database, only the price file
    // that a test writes there.
    QString mapp() const { return m_mapp.path(); }

private:
    Motor m_motor;
    QTemporaryDir m_mapp;
    std::optional<PgTestdatabas> m_pg;   // FöretagsDb is reset before it is dropped
};

// A run of a tab-separated file of `kolumner` columns that adds new products.
Maskkörningsval tabbval(const QString& fil, int kolumner, bool levpris, const QVector<Maskposition>& positioner,
                        const QString& lev = QStringLiteral("1001"))
{
    Maskkörningsval val;
    val.mask.struktur = Filstruktur::Tabbar;
    val.mask.antalKolumner = kolumner;
    val.mask.nyaProdukter = true;
    val.mask.uppdatLevPris = levpris;
    val.tabell = ByggMaskpostTabell(positioner);
    val.prisfil = fil;
    val.levNr = lev;
    return val;
}

// Turns rows into text that is equal on both engines. Numeric values go through double, so an
// integer 130 and a 130.0 both read "130", while text such as "1001" is left as it is. NULL
// becomes "-". QString::number keeps six significant digits, so larger or finer expected values
// would be rounded.
QStringList rader(const QString& sql)
{
    QStringList ut;
    auto rs = FöretagsDb->openRecordset(sql, db::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            bool ok = false;
            const double d = v.toDouble(&ok);
            f << (v.isNull() ? QStringLiteral("-") : ok && v.typeId() != QMetaType::QString ? QString::number(d)
                                                                                              : v.toString());
        }
        ut << f.join(u'|');
    }
    return ut;
}

}  // namespace

class MaskMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // Only the PostgreSQL instances need a server. Since the check is in SetUp, a skip there
        // keeps the test body from running.
        if (GetParam() == Motor::PostgreSQL) KRÄV_PG();
    }
};

TEST_P(MaskMotor, TheSameFileGivesTheSameRows)
{
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning, Leverantör) VALUES ('P200', 'gammal', '1001')"));
    FöretagsDb->execute(QStringLiteral(
        "INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES ('P200', 1, 'GAMMAL'), ('P200', 2, 'BORT'), ('P9', 1, '')"));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Proddokument (Produktnr, Nummer, Dokument) VALUES ('P200', 1, 'stå kvar')"));

    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("P100\tKabel\t12500\tA\tALT100\tB100\tDok 1\r\n"
                "P200\tNytt namn\t20000\tB\tNY-1\t\tDok 2\r\n"
                "P100\tKabel 2\t13000\tK\tALT100\tB101\t\r\n"
                "\tTomt\t100\tA\tX\t\t\r\n");
    }
    const Maskkörningsval val =
        tabbval(fil, 7, true,
                {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning), pos(3, ProduktKolumn::Inpris, u'U', u'2'),
                 pos(4, 0, u'I', u'R'), pos(5, 138), pos(6, 139), pos(7, ProduktKolumn::Dokument, u'S')});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_EQ(r.poster, 4);
    EXPECT_EQ(r.produkter, 3);

    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Benämning, Inpris, Vägtinpris FROM Produkt ORDER BY Nummer")),
              (QStringList{"P100|Kabel 2|130|125", "P200|Nytt namn|200|-"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr, Nummer")),
              (QStringList{"P100|1|ALT100", "P100|2|B101", "P200|1|NY-1"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Leverantör, Rabatt, RabattKod, Inpris, InprisFöreRabatt "
                                   "FROM Levprislista ORDER BY Produktnr")),
              (QStringList{"P100|1001|29.44|K|91.73|130", "P200|1001|15|B|170|200"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Dokument FROM Proddokument ORDER BY Produktnr")),
              (QStringList{"P100|Dok 1", "P200|stå kvar"}));
}

// A company whose product table has its weighted purchase price and its
// price-change date at other places than the usual columns (swapped with a
// column of the same type): a new product still gets its weighted price from
// its purchase price and its price date, each in the column of that name, and
// the columns in their usual places are left alone.
TEST_P(MaskMotor, TheNamedPriceColumnsAreFoundByNameInAnotherColumnOrder)
{
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    QVector<db::TabellDef> schema = KobraxSchema();
    db::TabellDef produkt;
    for (const db::TabellDef& t : schema)
        if (t.namn == QLatin1String("Produkt")) produkt = t;
    const auto byt = [&produkt](int a, const char* namn) {
        const auto b = std::find_if(produkt.fält.begin(), produkt.fält.end(),
                                    [namn](const db::FältDef& f) { return f.namn == QLatin1String(namn); });
        ASSERT_NE(b, produkt.fält.end());
        std::swap(produkt.fält[a], *b);
    };
    byt(ProduktKolumn::Vägtinpris, "Kalkylpris");
    byt(ProduktKolumn::Prisändrdat, "Senastinlev");
    ASSERT_EQ(produkt.fält.at(ProduktKolumn::Vägtinpris).namn, QStringLiteral("Kalkylpris"));
    FöretagsDb->execute(QStringLiteral("DROP TABLE Produkt"));
    db::skapaTabeller(*FöretagsDb, {produkt});

    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("N1\t12\t20\r\n");
    }
    // A sales price written into a new product dates its prices.
    const Maskkörningsval val = tabbval(fil, 3, false,
                                        {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                         pos(3, ProduktKolumn::Utpris1)});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_EQ(r.produkter, 1);
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Inpris, Vägtinpris, Kalkylpris, Senastinlev, "
                                   "CASE WHEN Prisändrdat IS NULL THEN 0 ELSE 1 END FROM Produkt")),
              QStringList{"N1|12|12|-|-|1"});
}

// This also covers the TEST_P bodies further down, because gtest expands the suite when the
// program starts.
INSTANTIATE_TEST_SUITE_P(Motorer, MaskMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

namespace {

// A tab-separated price file of the given records in the folder, and a run of
// it with new products allowed for supplier 1001.
Maskkörningsval tabbval(const QString& mapp, const QByteArray& poster, int kolumner)
{
    Maskkörningsval val;
    val.prisfil = mapp + QStringLiteral("/pris.txt");
    QFile f(val.prisfil);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(poster) == poster.size());
    val.mask.struktur = Filstruktur::Tabbar;
    val.mask.antalKolumner = kolumner;
    val.mask.nyaProdukter = true;
    val.levNr = QStringLiteral("1001");
    return val;
}

}  // namespace

// A product's alternative number written by its record before a commit that
// failed is gone with the transaction: the product's next record writes it
// again, on either engine.
TEST_P(MaskMotor, AnAlternativeNumberUndoneByAFailedCommitIsWrittenAgain)
{
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    QByteArray poster;
    for (int i = 1; i <= 24; ++i) poster += QStringLiteral("N%1\t\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    poster += "X\tALT-X\r\nX\tALT-X\r\n";
    Maskkörningsval val = tabbval(ftg.mapp(), poster, 2);
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, 138, u'U')});
    int commits = 0;
    seam::filfel = [&commits](const QString& steg) { return steg == QLatin1String("commit") && ++commits == 1; };
    const Maskkörningsresultat r = KörMaskimport(val);
    seam::filfel = nullptr;
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_TRUE(r.ofullständig);
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer FROM Produkt WHERE Nummer = 'X'")), (QStringList{"X"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr")),
              (QStringList{"X|1|ALT-X"}));
}

// An alternative number the company refuses, added or changed, is not
// written, and the run says it did not complete, on either engine.
TEST_P(MaskMotor, ARefusedAlternativeNumberMakesTheRunIncomplete)
{
    struct Fall {
        const char* namn;
        QByteArray poster;
    } const fall[] = {{"added to a new product", "N1\tBAD\r\nN2\tBRA\r\n"},
                      {"changed on a stored one", "X1\tBAD\r\nN2\tBRA\r\n"}};
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.namn);
        MotorFöretag ftg(GetParam());
        DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
        FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer) VALUES ('X1')"));
        FöretagsDb->execute(QStringLiteral("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES ('X1', 1, 'GAMMAL')"));
        if (GetParam() == Motor::SQLite) {
            for (const char* när : {"INSERT", "UPDATE"})
                FöretagsDb->execute(QStringLiteral("CREATE TRIGGER nej_%1 BEFORE %1 ON Prodaltprodnr WHEN NEW.Alternativnr = 'BAD' "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                        .arg(QLatin1String(när)));
        } else {
            FöretagsDb->execute(QStringLiteral(
                "ALTER TABLE prodaltprodnr ADD CONSTRAINT nv_nej CHECK (alternativnr IS NULL OR alternativnr <> 'BAD')"));
        }
        Maskkörningsval val = tabbval(ftg.mapp(), c.poster, 2);
        val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, 138, u'U')});
        const Maskkörningsresultat r = KörMaskimport(val);
        ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
        EXPECT_TRUE(r.ofullständig);
        EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr")),
                  (QStringList{"N2|1|BRA", "X1|1|GAMMAL"}));
    }
}

TEST_P(MaskMotor, ASupplierPriceRowTheDatabaseRefusesCostsOnlyThatRow)
{
    // The company refuses one record's supplier price row. On either engine
    // the records before and after it in the same transaction are kept, and
    // the run does not count as complete.
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    if (GetParam() == Motor::SQLite) {
        FöretagsDb->execute(QStringLiteral("CREATE TRIGGER nej BEFORE INSERT ON Levprislista WHEN NEW.Produktnr = 'N2' "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        FöretagsDb->execute(QStringLiteral(
            "CREATE FUNCTION nej() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.produktnr = 'N2' THEN "
            "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$"));
        FöretagsDb->execute(
            QStringLiteral("CREATE TRIGGER nej BEFORE INSERT ON levprislista FOR EACH ROW EXECUTE FUNCTION nej()"));
    }
    Maskkörningsval val = tabbval(ftg.mapp(), "N1\t10\r\nN2\t20\r\nN3\t30\r\n", 2);
    val.mask.uppdatLevPris = true;
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris)});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_TRUE(r.ofullständig);
    EXPECT_EQ(r.levpriser, 2);
    EXPECT_EQ(r.ejSparadeLevpriser, 1);
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer FROM Produkt ORDER BY Nummer")), (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Inpris FROM Levprislista ORDER BY Produktnr")),
              (QStringList{"N1|10", "N3|30"}));
}

TEST_P(MaskMotor, AKeyLongerThanItsColumnIsRefusedNotCut)
{
    // Produkt.Nummer holds 30 characters. Two keys of 31 that share their
    // first 30 must not become one product, and a second run of the same
    // file must not stumble on a cut key: both records are refused in both
    // runs, and the key that fits is written and then edited.
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    const QByteArray trettio = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(trettio + "X\tFörsta\r\n" + trettio + "Y\tAndra\r\n" + trettio + "\tRymdes\r\n");
    }
    Maskkörningsval val;
    val.mask.struktur = Filstruktur::Tabbar;
    val.mask.antalKolumner = 2;
    val.mask.nyaProdukter = true;
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning)});
    val.prisfil = fil;
    val.levNr = QStringLiteral("1001");
    for (int körning = 1; körning <= 2; ++körning) {
        SCOPED_TRACE(körning);
        const Maskkörningsresultat r = KörMaskimport(val);
        ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
        EXPECT_EQ(r.poster, 3);
        EXPECT_EQ(r.förLångaNycklar, 2);
        EXPECT_EQ(r.produkter, 1);
        EXPECT_EQ(r.ejSparade, 0);
        EXPECT_TRUE(r.ofullständig);
        EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Benämning FROM Produkt WHERE Nummer LIKE 'ABC%'")),
                  (QStringList{QString::fromLatin1(trettio) + QStringLiteral("|Rymdes")}));
    }
}

namespace {

// A case of an alternative-number position: the row stored before, the
// record's value, the row expected after.
struct Altfall {
    const char* namn;
    QChar kod1;
    QString lagrat;   // "" = no row
    QString värde;
    QString väntat;   // "-" = no row
    int hållna = 0;   // held changes after the record, where they are counted
};

}  // namespace

TEST_P(MaskMotor, AlternativeNumbersAndDocumentsByWriteMode)
{
    const Altfall fall[] = {
        {"U replaces", u'U', "A1", "B1", "B1"},   {"U deletes on empty", u'U', "A1", "", "-"},
        {"U same value", u'U', "A1", "A1", "A1"}, {"U adds", u'U', "", "B1", "B1"},
        {"S keeps", u'S', "A1", "B1", "A1"},      {"S adds", u'S', "", "B1", "B1"},
        {"S empty keeps", u'S', "A1", "", "A1"},  {"I adds nothing", u'I', "", "B1", "-"},
        {"I changes nothing", u'I', "A1", "B1", "A1"}, {"I deletes nothing", u'I', "A1", "", "A1"},
    };
    MotorFöretag ftg(GetParam());
    for (const Altfall& c : fall) {
        SCOPED_TRACE(c.namn);
        FöretagsDb->execute(QStringLiteral("DELETE FROM Prodaltprodnr"));
        FöretagsDb->execute(QStringLiteral("DELETE FROM Proddokument"));
        if (!c.lagrat.isEmpty()) {
            FöretagsDb->execute(QStringLiteral("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES (?, 3, ?)"),
                                {QStringLiteral("P1"), c.lagrat});
            FöretagsDb->execute(QStringLiteral("INSERT INTO Proddokument (Produktnr, Nummer, Dokument) VALUES (?, 1, ?)"),
                                {QStringLiteral("P1"), c.lagrat});
        }
        Postmängd skrivning = SQLServerLäge ? ÖppnaRs(QStringLiteral("Prodaltprodnr"))
                                            : ÖppnaRs(QStringLiteral("Prodaltprodnr"), db::dbOpenTable);
        if (!SQLServerLäge) SättIndex(*skrivning, QStringLiteral("Produktnr"));
        Postmängd dokument = ÖppnaRs(QStringLiteral("Proddokument"), db::dbOpenTable);
        SättIndex(*dokument, QStringLiteral("Nummer"));
        // Target 140 is kind 3; two positions of the same kind: the second sees the first's row.
        const MaskpostTabell t = ByggMaskpostTabell({pos(1, 140, c.kod1), pos(1, 140, c.kod1),
                                                     pos(1, ProduktKolumn::Dokument, c.kod1)});
        const Källvärden k{{c.värde}};
        Altnummerskrivare alt(&skrivning);
        alt.skriv(t, k, QStringLiteral("P1"));
        SkrivDokument(dokument, t, k, QStringLiteral("P1"));
        StängPost(skrivning);
        StängPost(dokument);
        const QString väntat = c.väntat == QLatin1String("-") ? QString() : QStringLiteral("P1|3|") + c.väntat;
        EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr")).join(u';'), väntat);
        EXPECT_EQ(rader(QStringLiteral("SELECT Dokument FROM Proddokument")).join(u';'),
                  c.väntat == QLatin1String("-") ? QString() : c.väntat);
    }
}

// Against a server the alternative numbers of a block's products are read
// with one query, and a new one is held with the transaction's other
// changes. Each write mode gives the rows it gives when every change is sent
// at once; only an edit or a deletion sends what is held before the commit.
TEST(MaskAltnummer, ReadAheadAndHeldOnTheServerByWriteMode)
{
    KRÄV_PG();
    // Held changes after the record: 2 with a new row, 0 when sent.
    const Altfall fall[] = {
        {"U replaces", u'U', "A1", "B1", "B1", 0},   {"U deletes on empty", u'U', "A1", "", "-", 0},
        {"U same value", u'U', "A1", "A1", "A1", 1}, {"U adds", u'U', "", "B1", "B1", 2},
        {"S keeps", u'S', "A1", "B1", "A1", 1},      {"S adds", u'S', "", "B1", "B1", 2},
        {"I adds nothing", u'I', "", "B1", "-", 1},
    };
    MotorFöretag ftg(Motor::PostgreSQL);
    const db::Samling& samling = dynamic_cast<db::Samling&>(db::anslutningFör(*FöretagsDb));
    for (const Altfall& c : fall) {
        SCOPED_TRACE(c.namn);
        FöretagsDb->execute(QStringLiteral("DELETE FROM Prodaltprodnr"));
        FöretagsDb->execute(QStringLiteral("DELETE FROM Produkt"));
        FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning) VALUES ('X1', 'före')"));
        if (!c.lagrat.isEmpty())
            FöretagsDb->execute(QStringLiteral("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES (?, 3, ?)"),
                                {QStringLiteral("P1"), c.lagrat});
        Postmängd skrivning = ÖppnaRs(QStringLiteral("Prodaltprodnr"));
        // Tables, as the run opens them (a table opened the way the editors
        // open one is a dynaset on a server, whose changes are not held).
        Postmängd infogning = FöretagsDb->openRecordset(QStringLiteral("Prodaltprodnr"), db::dbOpenTable);
        Postmängd produkt = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenTable);
        produkt->setIndex(QStringLiteral("Nummer"));
        FöretagsDb->samlaÄndringar(true);
        FöretagsDb->beginTrans();
        Altnummerskrivare alt(&skrivning, &infogning);
        alt.läsIFörväg({QStringLiteral("p1"), QStringLiteral("P2")});   // the number in another spelling
        SökPost(*produkt, QStringLiteral("="), {QStringLiteral("X1")});
        ASSERT_FALSE(produkt->noMatch());
        produkt->edit();
        produkt->setValue(QStringLiteral("Benämning"), QStringLiteral("efter"));
        produkt->update();
        ASSERT_EQ(samling.antalHållna(), 1);
        const MaskpostTabell t = ByggMaskpostTabell({pos(1, 140, c.kod1), pos(1, 140, c.kod1)});
        EXPECT_TRUE(alt.skriv(t, Källvärden{{c.värde}}, QStringLiteral("P1")));
        EXPECT_EQ(samling.antalHållna(), c.hållna);
        FöretagsDb->commitTrans();
        FöretagsDb->samlaÄndringar(false);
        StängPost(skrivning);
        StängPost(infogning);
        StängPost(produkt);
        EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr")).join(u';'),
                  c.väntat == QLatin1String("-") ? QString() : QStringLiteral("P1|3|") + c.väntat);
        EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Benämning FROM Produkt")), QStringList{QStringLiteral("X1|efter")});
    }
}

// Two runs over the same file. With new products off, only the existing price row of supplier 1002
// may change. With them on and prices off, the same records create products instead.
TEST_P(MaskMotor, ArticleNumberKeyUpdatesOnlyTheSupplierPriceRowAndReadsOemRecords)
{
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    // The product belongs to another supplier; 1002 has a price row for the article number.
    FöretagsDb->execute(QStringLiteral(
        "INSERT INTO Produkt (Nummer, Benämning, Leverantör, Levartikelnr) VALUES ('P1', 'orörd', '1001', 'ART-1')"));
    FöretagsDb->execute(QStringLiteral(
        "INSERT INTO Levprislista (Produktnr, Leverantör, Levartikelnr, Rabatt) VALUES ('P1', '1002', 'ART-1', 10)"));
    // Structure P in the DOS code page, records of 20 characters one character apart:
    // article number 1-6, supplier 7-10, name 11-16, price 17-20 (two implied decimals).
    const QString fil = ftg.mapp() + QStringLiteral("/pris.dat");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each record is 6 + 4 + 6 + 4 = 20 characters, and the "|" is the one character between
        // records. Byte 8E is Ä in code page 850, so the name reads Ändrad only if the record is
        // converted.
        f.write("ART-1 1002\x8E" "ndrad2000|ART-9 1002Ny    0500|");
    }
    Maskkörningsval val;
    val.mask.struktur = Filstruktur::Postlängd;
    val.mask.postlängd = 20;
    val.mask.dosAscii = true;
    val.mask.nyaProdukter = false;
    val.mask.uppdatLevPris = true;
    // Positions in this structure need a start, counted from 1, and a length besides the source
    // number that pos sets.
    auto slice = [](int källa, int mål, int från, int längd, QChar kod2 = u'I') {
        Maskposition p = pos(källa, mål, u'U', kod2);
        p.från = int16_t(från);
        p.längd = int16_t(längd);
        return p;
    };
    val.tabell = ByggMaskpostTabell({slice(1, ProduktKolumn::Levartikelnr, 1, 6, u'S'),
                                     slice(2, ProduktKolumn::Leverantör, 7, 4), slice(3, Benämning, 11, 6),
                                     slice(4, ProduktKolumn::Inpris, 17, 4, u'2')});
    val.prisfil = fil;
    // The file has its own supplier column with 1002, and the results below show that it takes
    // precedence over this number.
    val.levNr = QStringLiteral("1001");
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_EQ(r.poster, 2);
    // Both records are read, but P1 belongs to 1001 and is not touched, and ART-9 has neither a
    // product nor a price row. Only the price row of ART-1 is updated.
    EXPECT_EQ(r.produkter, 0);
    EXPECT_EQ(r.levpriser, 1);
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Benämning FROM Produkt")), (QStringList{"P1|orörd"}));
    // The file gives no discount, so the stored 10 percent is kept and applied: 2000 is read as
    // 20.00, and less 10 percent it is 18.
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Leverantör, Rabatt, Inpris, InprisFöreRabatt FROM Levprislista")),
              (QStringList{"P1|1002|10|18|20"}));

    // The same records with new products allowed: the supplier's own product does not exist, so one is made,
    // named in the Windows set.
    val.mask.nyaProdukter = true;
    val.mask.uppdatLevPris = false;
    KörMaskimport(val);
    // The mask sets no product number, and in SQL a NULL is not matched by <> 'P1', hence the
    // separate IS NULL test. ART-1 appears although P1 has the same article number, because P1
    // belongs to 1001.
    EXPECT_EQ(rader(QStringLiteral("SELECT Leverantör, Levartikelnr, Benämning FROM Produkt WHERE Nummer IS NULL OR Nummer <> 'P1' ORDER BY Levartikelnr")),
              (QStringList{u"1002|ART-1|Ändrad"_qs, "1002|ART-9|Ny"}));
}

// Runs once with the setting PAutoUppdatUtpris on and once with it off, each time in a fresh
// company, so that no product from the first round is found in the second.
TEST_P(MaskMotor, SalesPricesAreLinkedOnTheRowJustSaved)
{
    for (int auto_ : {1, 0}) {
        SCOPED_TRACE(auto_ ? "automatic update on" : "off");
        MotorFöretag ftg(GetParam());
        DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
        FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar2 SET PAutoUppdatUtpris = ?"), {auto_});
        const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
        {
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Both products have the same markup and B costs twice as much as A, so their sales
            // prices must have the same ratio.
            f.write("A\t100\t50\r\nB\t200\t50\r\n");
        }
        Maskkörningsval val;
        val.mask.struktur = Filstruktur::Tabbar;
        val.mask.antalKolumner = 3;
        val.mask.nyaProdukter = true;
        val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                         pos(3, ProduktKolumn::Pålägg1)});
        val.prisfil = fil;
        KörMaskimport(val);
        auto utpris = [](const char* nr) {
            auto rs = FöretagsDb->openRecordset(QStringLiteral("SELECT Utpris1 FROM Produkt WHERE Nummer = ?"),
                                                db::dbOpenSnapshot, 0, {QString::fromLatin1(nr)});
            // A missing product gives -1, so the comparison with 0 in the "off" round also proves
            // that the product was saved. A NULL price reads as 0.
            return rs->eof() ? -1.0 : rs->value(0).toDouble();
        };
        if (auto_) {
            EXPECT_GT(utpris("A"), 100.0);
            // The exact formula is not tested, only the ratio; the tolerance leaves room for each
            // price being rounded. If B had been calculated from A's row, the two prices would be
            // about equal.
            EXPECT_NEAR(utpris("B"), 2 * utpris("A"), 0.011);   // each product linked from its own price
        } else {
            EXPECT_EQ(utpris("A"), 0.0);
            EXPECT_EQ(utpris("B"), 0.0);
        }
    }
}

namespace {

// The rate of a product's sales-price linking is that of its own currency
// code: an empty code is the home currency, a code the company does not know
// links nothing (the prices stay), whatever the product before it had.
TEST_P(MaskMotor, EachProductIsLinkedAtItsOwnCurrencysRate)
{
    MotorFöretag ftg(GetParam());
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar2 SET PAutoUppdatUtpris = 1"));
    FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar SET PValutakod = ''"));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Utpris1, Prisändrdat) VALUES ('C', 77, ?)"),
                        {QDate(2020, 1, 2)});
    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A\t100\t50\tEUR\r\nB\t200\t50\t\r\nC\t300\t50\tXYZ\r\nD\t200\t50\tSEK\r\n");
    }
    Maskkörningsval val;
    val.mask.struktur = Filstruktur::Tabbar;
    val.mask.antalKolumner = 4;
    val.mask.nyaProdukter = true;
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                     pos(3, ProduktKolumn::Pålägg1), pos(4, ProduktKolumn::Valutakod)});
    val.prisfil = fil;
    const Maskkörningsresultat r = KörMaskimport(val);
    EXPECT_EQ(r.produkter, 4);
    const auto fält = [](const char* sql, const char* nr) {
        auto rs = FöretagsDb->openRecordset(QString::fromUtf8(sql), db::dbOpenSnapshot, 0, {QString::fromLatin1(nr)});
        return rs->eof() ? QVariant() : rs->value(0);
    };
    const auto utpris = [&](const char* nr) { return fält("SELECT Utpris1 FROM Produkt WHERE Nummer = ?", nr).toDouble(); };
    EXPECT_GT(utpris("A"), 1000.0);                 // 100 EUR at 11.45
    EXPECT_DOUBLE_EQ(utpris("B"), utpris("D"));     // no code: the home currency, not the euro before it
    EXPECT_LT(utpris("B"), 1000.0);
    EXPECT_DOUBLE_EQ(utpris("C"), 77.0);            // an unknown code links nothing
    EXPECT_EQ(fält("SELECT Prisändrdat FROM Produkt WHERE Nummer = ?", "C").toDate(), QDate(2020, 1, 2));
}

// A seek of the product lookup that fails ends that record: nothing of it is
// written, and the run says it did not complete.
TEST(MaskSökning, AFailedSeekWritesNothingOfTheRecord)
{
    MotorFöretag ftg(Motor::SQLite);
    FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning) VALUES ('P1', 'orörd')"));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES ('P1', 1, 'ALT1')"));
    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ALT1\tNytt namn\r\n");
    }
    Maskkörningsval val;
    val.mask.struktur = Filstruktur::Tabbar;
    val.mask.antalKolumner = 2;
    val.mask.nyaProdukter = true;
    val.tabell = ByggMaskpostTabell({pos(1, 138, u'U', u'S'), pos(2, Benämning)});
    val.prisfil = fil;
    // Once the run has opened its tables the alternative numbers go away, so
    // that the lookup of the record's key fails.
    int gånger = 0;
    val.händelser = [&] {
        if (++gånger == 3) FöretagsDb->execute(QStringLiteral("ALTER TABLE Prodaltprodnr RENAME TO Borta"));
    };
    const Maskkörningsresultat r = KörMaskimport(val);
    EXPECT_EQ(r.poster, 1);
    EXPECT_EQ(r.misslyckadeSökningar, 1);
    EXPECT_EQ(r.produkter, 0);
    auto rs = FöretagsDb->openRecordset(QStringLiteral("SELECT Nummer, Benämning FROM Produkt"), db::dbOpenSnapshot);
    QStringList rader;
    for (; !rs->eof(); rs->moveNext()) rader << rs->value(0).toString() + u'|' + rs->value(1).toString();
    EXPECT_EQ(rader, QStringList{"P1|orörd"});
}

// ---------------------------------------------------------------------------
// The same run on both engines, over several blocks of records (a server run
// reads the rows of a block's keys ahead): the same product twice inside a
// block and in a later block in another spelling, a product added by one
// record and changed by the next, and products that were there before.

namespace {

Maskkörningsval blockval(const QString& fil)
{
    return tabbval(fil, 5, true,
                   {pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, Benämning),
                    pos(3, ProduktKolumn::Inpris, u'U', u'2'), pos(4, 0, u'I', u'R'), pos(5, 138)});
}

void skrivBlockfil(const QString& fil, int poster)
{
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= poster; ++i) {
        // Every seventh record is the product of the record before it; past
        // record 200 the numbers of the first block come again in lower case.
        // Each record gives its product an alternative number of its own.
        const int nr = i > 200 ? (i - 200) * 3 : (i % 7 == 0 ? i - 1 : i);
        const QString nummer = (i > 200 ? QStringLiteral("p%1") : QStringLiteral("P%1")).arg(nr, 4, 10, QChar(u'0'));
        const char* kod = i % 3 == 0 ? "A" : i % 3 == 1 ? "B" : "K";
        f.write(QStringLiteral("%1\tProdukt %2 åäö\t%3\t%4\tALT%2\r\n")
                    .arg(nummer)
                    .arg(i)
                    .arg(1000 + 37 * i)
                    .arg(QLatin1String(kod))
                    .toUtf8());
    }
}

QStringList blockrader()
{
    QStringList r = rader(QStringLiteral("SELECT Nummer, Benämning, Inpris, Vägtinpris, Prisändrdat FROM Produkt ORDER BY Nummer"));
    r << rader(QStringLiteral("SELECT Produktnr, Leverantör, Rabatt, RabattKod, Inpris, InprisFöreRabatt, Datum "
                              "FROM Levprislista ORDER BY Produktnr, Leverantör"));
    r << rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr, Nummer"));
    return r;
}

Maskkörningsresultat körBlock(Motor m, int poster, QStringList* ut, const QString& vägrad = QString(),
                              int avbrytVid = 0)
{
    MotorFöretag ftg(m);
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Benämning, Leverantör) VALUES "
                                       "('P0005', 'gammal', '1001'), ('P0150', 'gammal', '1001')"));
    FöretagsDb->execute(QStringLiteral("INSERT INTO Levprislista (Produktnr, Leverantör, Inpris) VALUES ('P0150', '1001', 1)"));
    if (!vägrad.isEmpty())
        FöretagsDb->execute(QStringLiteral("ALTER TABLE produkt ADD CONSTRAINT nv_prov CHECK (nummer <> '%1')").arg(vägrad));
    const QString fil = ftg.mapp() + QStringLiteral("/pris.txt");
    skrivBlockfil(fil, poster);
    Maskkörningsval val = blockval(fil);
    bool avbryt = false;
    if (avbrytVid > 0) {
        const QString vid = QStringLiteral(" %1 ....").arg(avbrytVid);
        val.framstegsText = QStringLiteral("Läser ");
        val.panelrubrik = [&avbryt, vid](const QString& t) {
            if (t.endsWith(vid)) avbryt = true;
        };
        val.avbruten = [&avbryt] { return avbryt; };
    }
    const Maskkörningsresultat r = KörMaskimport(val);
    *ut = blockrader();
    return r;
}

}  // namespace

TEST(MaskBlock, TheSameRowsOnBothEnginesAcrossBlocks)
{
    KRÄV_PG();
    QStringList sqlite, server;
    const Maskkörningsresultat rs = körBlock(Motor::SQLite, 260, &sqlite);
    const Maskkörningsresultat rp = körBlock(Motor::PostgreSQL, 260, &server);
    EXPECT_EQ(rs.poster, 260);
    EXPECT_EQ(rp.poster, 260);
    EXPECT_EQ(rs.produkter, rp.produkter);
    EXPECT_EQ(rs.levpriser, rp.levpriser);
    EXPECT_FALSE(rp.ofullständig);
    // 200 numbers less the 28 repeated ones, and the 8 multiples of 21 that
    // only the lower-case records name; each product once with its price row
    // and its alternative number.
    EXPECT_EQ(sqlite.size(), 3 * (200 - 28 + 8));
    EXPECT_EQ(server, sqlite);
}

// A record whose product row the server refuses is missing alone, and the
// run says it did not complete; a cancel in the middle of a block keeps the
// records before it and nothing after them.
TEST(MaskBlock, ARefusedRecordAndACancelInsideABlockOnTheServer)
{
    KRÄV_PG();
    QStringList rader;
    const Maskkörningsresultat r = körBlock(Motor::PostgreSQL, 120, &rader, QStringLiteral("P0102"));
    EXPECT_EQ(r.poster, 120);
    EXPECT_EQ(r.ejSparade, 1);
    EXPECT_TRUE(r.ofullständig);
    EXPECT_TRUE(rader.filter(QRegularExpression(QStringLiteral("^P0102\\|"))).isEmpty());
    // Its neighbours in the block are there, with their price rows and
    // alternative numbers.
    EXPECT_EQ(rader.filter(QRegularExpression(QStringLiteral("^P010[13]\\|"))).size(), 6);

    const Maskkörningsresultat a = körBlock(Motor::PostgreSQL, 260, &rader, QString(), 150);
    EXPECT_TRUE(a.avbröts);
    EXPECT_EQ(a.poster, 150);
    const QStringList produkter = rader.filter(QRegularExpression(QStringLiteral("^P\\d{4}\\|Produkt")));
    ASSERT_FALSE(produkter.isEmpty());
    EXPECT_EQ(produkter.last().section(u'|', 0, 0), QStringLiteral("P0150"));
    EXPECT_TRUE(rader.filter(QRegularExpression(QStringLiteral("^P0151\\|"))).isEmpty());
}

// A record whose product the server refuses takes its alternative number
// with it: the number, written as a statement of its own after the product's
// held change was sent and refused, is not written either.
TEST(MaskBlock, ARefusedProductTakesItsAlternativeNumberWithItOnTheServer)
{
    KRÄV_PG();
    MotorFöretag ftg(Motor::PostgreSQL);
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("ALTER TABLE produkt ADD CONSTRAINT nv_prov CHECK (nummer <> 'N2')"));
    Maskkörningsval val = tabbval(ftg.mapp(), "N1\tA1\r\nN2\tA2\r\nN3\tA3\r\n", 2);
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, 138)});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_TRUE(r.ofullständig);
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer FROM Produkt ORDER BY Nummer")), (QStringList{"N1", "N3"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr ORDER BY Produktnr")),
              (QStringList{"N1|1|A1", "N3|1|A3"}));
}

// A product whose sales prices, linked on the row just saved, the server
// refuses keeps the row as saved: only the price link is lost.
TEST(MaskBlock, RefusedSalesPricesLeaveTheProductAsSavedOnTheServer)
{
    KRÄV_PG();
    MotorFöretag ftg(Motor::PostgreSQL);
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar2 SET PAutoUppdatUtpris = 1"));
    FöretagsDb->execute(QStringLiteral("ALTER TABLE produkt ADD CONSTRAINT nv_prov CHECK (utpris1 < 250)"));
    Maskkörningsval val = tabbval(ftg.mapp(), "A\t100\t50\r\nB\t200\t50\r\nC\t120\t50\r\n", 3);
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                     pos(3, ProduktKolumn::Pålägg1)});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer, Inpris FROM Produkt ORDER BY Nummer")),
              (QStringList{"A|100", "B|200", "C|120"}));
    EXPECT_EQ(rader(QStringLiteral("SELECT Nummer FROM Produkt WHERE Utpris1 > 0 ORDER BY Nummer")),
              (QStringList{"A", "C"}));
}

// The sales-price linking of a found product reads what a seek holds: its
// changes stay held to the commit, not sent by a read of the whole row for
// each record (a statement trigger counts the UPDATEs the server runs).
TEST(MaskBlock, LinkingFoundProductsKeepsTheirChangesHeldOnTheServer)
{
    KRÄV_PG();
    MotorFöretag ftg(Motor::PostgreSQL);
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar2 SET PAutoUppdatUtpris = 1"));
    QByteArray poster;
    for (int i = 1; i <= 10; ++i) {
        const QString nr = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        FöretagsDb->execute(QStringLiteral("INSERT INTO Produkt (Nummer, Inpris, Vägtinpris, Pålägg1) VALUES (?, 10, ?, 50)"),
                            {nr, 7 + i});
        poster += nr.toLatin1() + "\t" + QByteArray::number(100 * i) + "\r\n";
    }
    FöretagsDb->execute(QStringLiteral("CREATE TABLE nv_satser (n integer)"));
    FöretagsDb->execute(QStringLiteral(
        "CREATE FUNCTION nv_räkna() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO nv_satser VALUES (1); "
        "RETURN NULL; END $$"));
    FöretagsDb->execute(
        QStringLiteral("CREATE TRIGGER nv_räknare AFTER UPDATE ON produkt FOR EACH STATEMENT EXECUTE FUNCTION nv_räkna()"));
    Maskkörningsval val = tabbval(ftg.mapp(), poster, 2);
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris)});
    const Maskkörningsresultat r = KörMaskimport(val);
    ASSERT_TRUE(r.öppnad) << r.fel.toStdString();
    EXPECT_EQ(r.produkter, 10);
    // Each product linked from its own new price, its weighted price kept.
    for (int i : {1, 10}) {
        const QString nr = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        const QStringList rad = rader(QStringLiteral("SELECT Inpris, Vägtinpris FROM Produkt WHERE Nummer = '%1'").arg(nr));
        EXPECT_EQ(rad, QStringList{QStringLiteral("%1|%2").arg(100 * i).arg(7 + i)});
        const QStringList ut = rader(QStringLiteral("SELECT Utpris1 FROM Produkt WHERE Nummer = '%1'").arg(nr));
        ASSERT_EQ(ut.size(), 1);
        EXPECT_GE(ut.front().toDouble(), 150.0 * i);
    }
    // Ten records in one commit: a few statements, not one for each record.
    EXPECT_LE(rader(QStringLiteral("SELECT n FROM nv_satser")).size(), 3);
}

}  // namespace

namespace {

// Linked sales prices of a product added by one record and changed (in
// another spelling) by the next, of a stored one seen twice, and of one added
// without a markup and given one by the next, in one block.
QStringList körLänkning(Motor m)
{
    MotorFöretag ftg(m);
    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)));
    FöretagsDb->execute(QStringLiteral("UPDATE Syinställningar2 SET PAutoUppdatUtpris = 1"));
    FöretagsDb->execute(QStringLiteral(
        "INSERT INTO Produkt (Nummer, Inpris, Vägtinpris, Pålägg1, Momskod, Utpris1) VALUES ('X', 10, 5, 40, 2, 14)"));
    Maskkörningsval val =
        tabbval(ftg.mapp(), "A\t100\t50\r\na\t200\t\r\nX\t300\t\r\nX\t400\t60\r\nB\t50\t\r\nB\t70\t20\r\n", 3);
    val.tabell = ByggMaskpostTabell({pos(1, ProduktKolumn::Nummer, u'U', u'S'), pos(2, ProduktKolumn::Inpris),
                                     pos(3, ProduktKolumn::Pålägg1)});
    const Maskkörningsresultat r = KörMaskimport(val);
    EXPECT_FALSE(r.ofullständig);
    return rader(QStringLiteral(
        "SELECT Nummer, Inpris, Vägtinpris, Utpris1, Pålägg1, Prisändrdat, Momskod FROM Produkt ORDER BY Nummer"));
}

}  // namespace

TEST(MaskBlock, LinkingTheSameProductTwiceInABlockGivesTheSameRowsOnBothEngines)
{
    KRÄV_PG();
    const QStringList sqlite = körLänkning(Motor::SQLite);
    // The weighted price is the first purchase price of a new product and
    // stays on a stored one; a record without a markup links nothing.
    EXPECT_EQ(sqlite, (QStringList{"a|200|100|150|0|2026-12-19T00:00:00.000|1", "B|70|50|84|20|2026-12-19T00:00:00.000|1",
                                   "X|400|5|640|60|2026-12-19T00:00:00.000|2"}));
    EXPECT_EQ(körLänkning(Motor::PostgreSQL), sqlite);
}
