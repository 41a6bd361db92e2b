#include "kobrax/lib/Exempelforetag.h"

#include "kobrax/lib/Schema.h"
#include "platform/db/Databas.h"

#include <QVariant>
#include <utility>

namespace {

using Rad = QVector<std::pair<const char*, QVariant>>;

// Adds the rows through the layer's own recordsets, so the same code fills
// both engines and a column the schema does not have fails loudly.
void läggTill(db::Databas& databas, const QString& tabell, const QVector<Rad>& rader)
{
    // One recordset serves all the rows of a table. An exception leaves before close() and travels
    // up to FyllExempelföretag, which undoes the rows already written.
    std::unique_ptr<db::Recordset> rs = databas.openRecordset(tabell, db::dbOpenDynaset);
    for (const Rad& rad : rader) {
        rs->addNew();
        // Values must be set between addNew() and update(), which saves the row. A Rad holds only
        // a pointer to each column name, so names must outlive it, as string literals do. They
        // contain letters such as ö and are therefore decoded as UTF-8.
        for (const auto& [fält, värde] : rad) rs->setValue(QString::fromUtf8(fält), värde);
        rs->update();
    }
    rs->close();
}

// Sales accounts of the sample chart of accounts, shared by the settings and
// the product groups (a new group takes its accounts from the settings).
const char* const kMomskonto1 = "3011";
const char* const kMomskonto2 = "3012";
const char* const kMomskonto3 = "3013";
const char* const kMomsfritt = "3004";
const char* const kUtförselEU = "3108";
const char* const kExport = "3105";
const char* const kLagerkonto = "1460";
const char* const kVarukostnad = "4010";
const char* const kInternUttag = "3401";
const char* const kRabattkonto = "3731";

void leverantörer(db::Databas& d)
{
    const struct {
        const char *nummer, *söknamn, *namn, *adress, *postnr, *ort, *land, *telefon, *valuta;
    } lev[] = {
        {"1001", "ELGROSS", "Elgrossisten i Mälardalen AB", "Kabelvägen 4", "721 30", "Västerås", "Sverige",
         "021-12 34 50", "SEK"},
        {"1002", "VVSPARTNER", "VVS-Partner Norr AB", "Rörgatan 12", "903 27", "Umeå", "Sverige", "090-45 67 00",
         "SEK"},
        {"1003", "BYGGMAT", "Byggmaterial Syd AB", "Brädgården 1", "211 19", "Malmö", "Sverige", "040-98 76 10",
         "SEK"},
        {"2001", "NORDELEKTRO", "Nordelektro A/S", "Strømvej 8", "8000", "Aarhus", "Danmark", "+45 86 12 34 56",
         "DKK"},
        {"2002", "EUROTOOLS", "Eurotools GmbH", "Werkzeugstraße 21", "44135", "Dortmund", "Tyskland",
         "+49 231 55 66 77", "EUR"},
    };
    QVector<Rad> rader;
    for (const auto& l : lev) {
        // The supplier number is the key that the discount letters use, and the currency code must
        // be one that valutor adds. Kundnummer is derived from the number: "1001" gives "K-1001".
        rader.push_back({{"Nummer", QString::fromUtf8(l.nummer)},
                         {"Söknamn", QString::fromUtf8(l.söknamn)},
                         {"Namn", QString::fromUtf8(l.namn)},
                         {"Adress", QString::fromUtf8(l.adress)},
                         {"Postnr", QString::fromUtf8(l.postnr)},
                         {"Ort", QString::fromUtf8(l.ort)},
                         {"Land", QString::fromUtf8(l.land)},
                         {"Telefon", QString::fromUtf8(l.telefon)},
                         {"Valutakod", QString::fromUtf8(l.valuta)},
                         {"Kundnummer", QStringLiteral("K-%1").arg(QString::fromUtf8(l.nummer))}});
    }
    läggTill(d, QStringLiteral("Leverantör"), rader);
}

void inställningar(db::Databas& d)
{
    // Produktstandard copies many of these values into new products whose own fields are empty,
    // zero or False. PGrupp "100" must therefore exist in produktgrupper, and PValutakod "SEK" in
    // valutor. PLagervärdeproc is meant for products valued by "T"; one that takes the default "I"
    // from here fails that test and does not get the 100.
    Rad rad{{"Företagsnamn", Exempelföretag::Företagsnamn},
            {"PGrupp", QStringLiteral("100")},
            {"PInköpsfaktor", 1.0},
            {"PFörsäljfaktor", 1.0},
            {"PStatistikfaktor", 1.0},
            {"PInköpsenhet", QStringLiteral("st")},
            {"PFörsäljenhet", QStringLiteral("st")},
            {"PStatistikenhet", QStringLiteral("st")},
            {"PMomsKod", 1},
            {"PLagervärde", QStringLiteral("I")},
            {"PValutakod", QStringLiteral("SEK")},
            {"PPrislista", 1},
            {"PLagerArtikel", 1},
            {"PBatchnummer", 0},
            {"PLagervärdeproc", 100.0},
            {"PKostnadProdukt", 0},
            {"PAvgift", 0.0},
            {"PAvgiftKrProc", QStringLiteral("K")},
            {"PLagerbokföring", 1},
            {"OMomsproc1", 25.0},
            {"OMomsproc2", 12.0},
            {"OMomsproc3", 6.0},
            {"PMomskod1", QString::fromUtf8(kMomskonto1)},
            {"PMomskod2", QString::fromUtf8(kMomskonto2)},
            {"PMomskod3", QString::fromUtf8(kMomskonto3)},
            {"PMomsfritt", QString::fromUtf8(kMomsfritt)},
            {"PUtförselEU", QString::fromUtf8(kUtförselEU)},
            {"PExport", QString::fromUtf8(kExport)},
            {"PLagerkonto", QString::fromUtf8(kLagerkonto)},
            {"PVarukostnad", QString::fromUtf8(kVarukostnad)},
            {"PInternUttag", QString::fromUtf8(kInternUttag)},
            {"PRabattKonto", QString::fromUtf8(kRabattkonto)}};
    // Markup factors of the nine sales-price levels.
    static const double faktorer[] = {1.25, 1.30, 1.35, 1.40, 1.50, 1.60, 1.75, 2.00, 1.10};
    // Names and factors are paired by index, so both arrays need nine entries in the same order.
    // Index 0 gives PFaktor1 = 1.25, which Produktstandard writes to product column 33; index 8
    // gives PFaktor9 = 1.10, for column 41.
    static const char* const faktornamn[] = {"PFaktor1", "PFaktor2", "PFaktor3", "PFaktor4", "PFaktor5",
                                             "PFaktor6", "PFaktor7", "PFaktor8", "PFaktor9"};
    for (int i = 0; i < 9; ++i) rad.push_back({faktornamn[i], faktorer[i]});
    läggTill(d, QStringLiteral("Syinställningar"), {rad});

    // The outer braces are the list of rows, the next pair one row, and the innermost its column
    // and value pairs. There must be just one row, since Produktstandard reads its settings from
    // the current row without searching.
    läggTill(d, QStringLiteral("Syinställningar2"),
             {{{"PSpärraRabatt", 0},
               {"PInaktiv", 0},
               {"PWebshop", 0},
               {"PDecInpris", 2},
               {"PDecUtpris", 2},
               {"PNoAvrundPLBM", 0},
               {"PUtprisFaktorTG", 0},
               {"PAutoUppdatUtpris", 0},
               {"PAutoUppdatValuta", 0},
               {"PFaktorValuta", 0},
               {"PPrisDatumBM", 0}}});
}

void valutor(db::Databas& d)
{
    // The rates are quoted per Faktor units: DKK 153.40 with factor 100 means 1.534 for one krone,
    // while EUR 11.45 with factor 1 is already the price of one euro. Changing a factor without
    // its rate would shift the price a hundredfold.
    const struct {
        const char* kod;
        double lev, kund;
        int faktor;
    } val[] = {
        {"SEK", 1.0, 1.0, 1}, {"EUR", 11.45, 11.52, 1}, {"DKK", 153.40, 154.10, 100},
        {"NOK", 98.60, 99.20, 100}, {"USD", 10.62, 10.70, 1},
    };
    QVector<Rad> rader;
    for (const auto& v : val) {
        rader.push_back({{"Kod", QString::fromUtf8(v.kod)},
                         {"Levreskontra", v.lev},
                         {"Kundreskontra", v.kund},
                         {"Faktor", v.faktor},
                         {"Valutakonto", 0}});
    }
    läggTill(d, QStringLiteral("Syvaluta"), rader);
}

void rabattbrev(db::Databas& d)
{
    const struct {
        const char *lev, *grupp;
        double r[5];
    } brev[] = {
        {"1001", "A", {10, 5, 0, 0, 0}},   {"1001", "B", {15, 0, 0, 0, 0}}, {"1001", "K", {20, 10, 2, 0, 0}},
        {"1002", "10", {12.5, 0, 0, 0, 0}}, {"1002", "20", {25, 3, 0, 0, 0}}, {"2001", "X", {30, 0, 0, 0, 0}},
        {"1003", "01", {8, 0, 0, 0, 0}},    {"1003", "02", {12, 2, 0, 0, 0}},
    };
    static const char* const rabattnamn[] = {"Rabatt1", "Rabatt2", "Rabatt3", "Rabatt4", "Rabatt5"};
    QVector<Rad> rader;
    for (const auto& b : brev) {
        Rad rad{{"Leverantör", QString::fromUtf8(b.lev)}, {"Rabattgrupp", QString::fromUtf8(b.grupp)}};
        for (int i = 0; i < 5; ++i) rad.push_back({rabattnamn[i], b.r[i]});
        rader.push_back(rad);
    }
    läggTill(d, QStringLiteral("Levrabattbrev"), rader);
}

void produktgrupper(db::Databas& d)
{
    // Group "100" is the one that the settings give to products without a group, so it cannot be
    // removed or renumbered alone. All five groups get the same accounts and differ only in number
    // and name.
    const struct {
        const char *nummer, *benämning;
    } grupper[] = {{"100", "Övrigt"}, {"200", "Kabel och ledning"}, {"300", "Belysning"}, {"400", "VVS-material"},
                   {"500", "Verktyg"}};
    QVector<Rad> rader;
    for (const auto& g : grupper) {
        rader.push_back({{"Nummer", QString::fromUtf8(g.nummer)},
                         {"Benämning", QString::fromUtf8(g.benämning)},
                         {"Momskod", 1},
                         {"Momskonto1", QString::fromUtf8(kMomskonto1)},
                         {"Momskonto2", QString::fromUtf8(kMomskonto2)},
                         {"Momskonto3", QString::fromUtf8(kMomskonto3)},
                         {"Momsfrittkonto", QString::fromUtf8(kMomsfritt)},
                         {"UtförselEUkonto", QString::fromUtf8(kUtförselEU)},
                         {"Exportkonto", QString::fromUtf8(kExport)},
                         {"Lagerkonto", QString::fromUtf8(kLagerkonto)},
                         {"Varukostnadskonto", QString::fromUtf8(kVarukostnad)},
                         {"Internuttagkonto", QString::fromUtf8(kInternUttag)},
                         {"Rabattkonto", QString::fromUtf8(kRabattkonto)}});
    }
    läggTill(d, QStringLiteral("Prodgrupp"), rader);
}

void altnummerrubriker(db::Databas& d)
{
    läggTill(d, QStringLiteral("Prodaltrubrik"),
             {{{"Nummer", 1}, {"Rubrik", QStringLiteral("EAN-kod")}},
              {{"Nummer", 2}, {"Rubrik", QStringLiteral("Micronic-nummer")}},
              {{"Nummer", 3}, {"Rubrik", QStringLiteral("Tillverkarens nummer")}}});
}

}  // namespace

void FyllExempelföretag(db::Databas& databas)
{
    // There is no check for rows that already exist, so a second call would try to add the same
    // rows again.
    databas.beginTrans();
    try {
        leverantörer(databas);
        inställningar(databas);
        valutor(databas);
        rabattbrev(databas);
        produktgrupper(databas);
        altnummerrubriker(databas);
        // The commit stands inside the try block so that a failing commit is rolled back as well.
        databas.commitTrans();
    } catch (...) {
        databas.rollback();
        // Rethrown after the rollback, so the caller learns that the sample was not filled.
        throw;
    }
}

void SkapaExempelföretag(const QString& fil)
{
    std::unique_ptr<db::Databas> databas = db::skapaSQLite(fil);
    // The tables must exist before the rows are added. They are created before the transaction
    // begins, so a failure while filling takes back the rows but not the tables or the file.
    db::skapaTabeller(*databas, KobraxSchema());
    FyllExempelföretag(*databas);
    databas->close();
}
