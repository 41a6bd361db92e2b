// The company schema of the business system, as far as this program reads or
// writes it. Every table's column 0 is ID (an autonumber; the index
// "PrimaryKey"). Column order is part of the schema: the product table, the
// product groups, the supplier table, the currency table and the discount
// letters are read and written by ordinal.
//
// Produkt, by ordinal (the mask editor offers 1..137 as target codes 1..137
// and 138.. as codes 201.. (code = ordinal + 63), leaving out 143 and 144,
// which are the change stamp and its signature):
//
//   0 ID                 1 Nummer             2 Söknamn            3 Leverantör
//   4 Levartikelnr       5 Grupp              6 Benämning          7 Benämning2
//   8 Benämning3         9 Enhetsvikt        10 Volym             11 Inköpsfaktor
//  12 Försäljfaktor     13 Statistikfaktor   14 InköpsEnhet       15 Försäljenhet
//  16 Statistikenhet    17 Antal1            18 Rubrik0           19 Rubrik1
//  20 Kalkylpris        21 Inpris            22 InprisProc        23 Vägtinpris
//  24..32 Utpris1..Utpris9                   33..41 Pålägg1..Pålägg9
//  42 Frakt             43 Tull              44 Lagersaldo        45 Beställningspunkt
//  46 Beställt          47 Reserverat        48 Senastinlev       49 Prisändrdat
//  50 Lagervärdeproc    51 Lagerplats        52 Lagerplats2       53 Minsaldo
//  54 Maxsaldo          55 Ledtid            56 Ursprungsland     57 Tullnummer
//  58 EANkod            59 Streckkod         60 Vikt              61 Längd
//  62 Bredd             63 Höjd              64 Kostnadsställe    65 Projekt
//  66 Intäktskonto      67 Kostnadskonto     68 Lagerkonto        69 Kontering
//  70 Garanti           71 Serienummer       72 Struktur          73 Textartikel
//  74 Provision         75 Provisionsgrupp   76 Rabattgrupp       77 Prisenhet
//  78 Förpackning       79 Förpackningsenhet 80 Minstaorder       81 Ersättningsartikel
//  82 Tillverkare       83 Tillverkarnr      84 Kategori          85 Underkategori
//  86 Färg              87 Storlek           88 Material          89 Anteckning
//  90 Webbtext          91 Bildfil           92 Senastinköpt      93 Senastsåld
//  94 Skapaddatum       95 Inventerad        96 Inventeringsantal 97 Kampanjpris
//  98 Rekpris           99 Momskod          100 Lagervärde       101 Lagerklass
// 102 Prislista        103 Lagerartikel     104 Batchnummer      105 Valutakod
// 106 Kampanjfrån      107 Kampanjtill      108 Listpris         109 Omräkningsfaktor
// 110 Enhetskod        111 Statistikkod     112 Miljöavgift      113 Farligtgods
// 114 Klassning        115 Hyllkantstext    116 Etikett          117 Antaletiketter
// 118 Beställningsenhet 119 Beställningsmultipel 120 Huvudartikel 121 Webbkategori
// 122 Webbsortering    123 Dokument         124 KostnadProdukt   125 Avgift
// 126 AvgiftKrProc     127 Lagerbokföring   128 Prisgrupp        129 Spärrarabatt
// 130 Inaktiv          131 Webshop          132 Fritext1         133 Fritext2
// 134 Fritext3         135 Fritt1           136 Fritt2           137 Fritt3
// 138 Extra1           139 Extra2           140 Extra3           141 Extranum1
// 142 Extranum2        143 Förändringsdatum 144 Signatur          145 Extradatum1
// 146 Extradatum2      147 Extraflagga1     148 Extraflagga2     149 Kommentar
//
// Fixed meanings the importers rely on: 5 the product group, 11-13 the
// factors, 14-16 the units, 17 the quantity a new product gets as 1, 21 and 23
// purchase prices, 22 the purchase discount percentage, 24-32 the sales prices
// and 33-41 the markups of levels 1-9, 49 the price-change date, 50 the stock
// value percentage, 99 the VAT code, 100 the stock valuation code ("I"/"T"),
// 101 the stock class (new products 9), 102-104 the flags price list, stock
// article and batch number, 105 the currency code, 123 the document text.
//
// Prodgrupp: 7-20 the group's accounts, set for a new group from the settings
// PMomskod1..3, PMomsfritt, PUtförselEU, PExport, PLagerkonto (7-13),
// PVarukostnad (15), PInternUttag (19), PRabattKonto (20); 14, 16, 17, 18
// are the group's own.

#include "kobrax/lib/Schema.h"

using namespace db;

namespace {

FältDef id() { return {QStringLiteral("ID"), dbLong, 4, true}; }
FältDef text(const char* namn, int storlek) { return {QString::fromUtf8(namn), dbText, storlek, false}; }
// A Yes/No column starts as No in a new record, as the business system's own
// tables have it; other numbers have no default.
FältDef tal(const char* namn, int typ)
{
    static const int storlekar[] = {0, 1, 1, 2, 4, 8, 4, 8, 8, 0, 0, 0, 0};
    FältDef f{QString::fromUtf8(namn), typ, typ < 13 ? storlekar[typ] : 0, false};
    if (typ == dbBoolean) f.standard = false;
    return f;
}
FältDef memo(const char* namn) { return {QString::fromUtf8(namn), dbMemo, 0, false}; }

IndexDef primär() { return {QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true}; }
IndexDef index(const char* namn, std::initializer_list<const char*> fält, bool unik = false)
{
    IndexDef i{QString::fromUtf8(namn), {}, unik, false};
    for (const char* f : fält)
        i.fält << QString::fromUtf8(f);
    return i;
}

TabellDef produkt()
{
    TabellDef t{QStringLiteral("Produkt"), {}, {}};
    auto& f = t.fält;
    f << id() << text("Nummer", 30) << text("Söknamn", 30) << text("Leverantör", 20) << text("Levartikelnr", 30)
      << text("Grupp", 10) << text("Benämning", 60) << text("Benämning2", 60) << text("Benämning3", 60)
      << tal("Enhetsvikt", dbDouble) << tal("Volym", dbDouble) << tal("Inköpsfaktor", dbDouble)
      << tal("Försäljfaktor", dbDouble) << tal("Statistikfaktor", dbDouble) << text("InköpsEnhet", 10)
      << text("Försäljenhet", 10) << text("Statistikenhet", 10) << tal("Antal1", dbSingle) << text("Rubrik0", 30)
      << text("Rubrik1", 30) << tal("Kalkylpris", dbDouble) << tal("Inpris", dbDouble) << tal("InprisProc", dbDouble)
      << tal("Vägtinpris", dbDouble);
    for (int n = 1; n <= 9; ++n)
        f << FältDef{QStringLiteral("Utpris%1").arg(n), dbDouble, 8, false};
    for (int n = 1; n <= 9; ++n)
        f << FältDef{QStringLiteral("Pålägg%1").arg(n), dbSingle, 4, false};
    f << tal("Frakt", dbDouble) << tal("Tull", dbDouble) << tal("Lagersaldo", dbDouble)
      << tal("Beställningspunkt", dbDouble) << tal("Beställt", dbDouble) << tal("Reserverat", dbDouble)
      << tal("Senastinlev", dbDate) << tal("Prisändrdat", dbDate) << tal("Lagervärdeproc", dbDouble)
      << text("Lagerplats", 20) << text("Lagerplats2", 20) << tal("Minsaldo", dbDouble) << tal("Maxsaldo", dbDouble)
      << tal("Ledtid", dbInteger) << text("Ursprungsland", 2) << text("Tullnummer", 12) << text("EANkod", 20)
      << text("Streckkod", 20) << tal("Vikt", dbDouble) << tal("Längd", dbDouble) << tal("Bredd", dbDouble)
      << tal("Höjd", dbDouble) << text("Kostnadsställe", 10) << text("Projekt", 10) << text("Intäktskonto", 10)
      << text("Kostnadskonto", 10) << text("Lagerkonto", 10) << text("Kontering", 10) << tal("Garanti", dbInteger)
      << tal("Serienummer", dbBoolean) << tal("Struktur", dbBoolean) << tal("Textartikel", dbBoolean)
      << tal("Provision", dbDouble) << text("Provisionsgrupp", 10) << text("Rabattgrupp", 10)
      << text("Prisenhet", 10) << tal("Förpackning", dbDouble) << text("Förpackningsenhet", 10)
      << tal("Minstaorder", dbDouble) << text("Ersättningsartikel", 30) << text("Tillverkare", 30)
      << text("Tillverkarnr", 30) << text("Kategori", 20) << text("Underkategori", 20) << text("Färg", 20)
      << text("Storlek", 20) << text("Material", 30) << memo("Anteckning") << memo("Webbtext")
      << text("Bildfil", 255) << tal("Senastinköpt", dbDate) << tal("Senastsåld", dbDate)
      << tal("Skapaddatum", dbDate) << tal("Inventerad", dbDate) << tal("Inventeringsantal", dbDouble)
      << tal("Kampanjpris", dbDouble) << tal("Rekpris", dbDouble)
      // 99..105
      << tal("Momskod", dbInteger) << text("Lagervärde", 1) << tal("Lagerklass", dbInteger)
      << tal("Prislista", dbBoolean) << tal("Lagerartikel", dbBoolean) << tal("Batchnummer", dbBoolean)
      << text("Valutakod", 3)
      // 106..
      << tal("Kampanjfrån", dbDate) << tal("Kampanjtill", dbDate) << tal("Listpris", dbDouble)
      << tal("Omräkningsfaktor", dbDouble) << text("Enhetskod", 10) << text("Statistikkod", 10)
      << tal("Miljöavgift", dbDouble) << tal("Farligtgods", dbBoolean) << text("Klassning", 20)
      << text("Hyllkantstext", 40) << tal("Etikett", dbInteger) << tal("Antaletiketter", dbInteger)
      << text("Beställningsenhet", 10) << tal("Beställningsmultipel", dbDouble) << text("Huvudartikel", 30)
      << text("Webbkategori", 30) << tal("Webbsortering", dbLong)
      // 123..
      << text("Dokument", 200) << tal("KostnadProdukt", dbBoolean) << tal("Avgift", dbDouble)
      << text("AvgiftKrProc", 1) << tal("Lagerbokföring", dbBoolean) << text("Prisgrupp", 10)
      << tal("Spärrarabatt", dbBoolean) << tal("Inaktiv", dbBoolean) << tal("Webshop", dbBoolean)
      << text("Fritext1", 50) << text("Fritext2", 50) << text("Fritext3", 50) << tal("Fritt1", dbDouble)
      << tal("Fritt2", dbDouble) << tal("Fritt3", dbDouble)
      // 138..
      << text("Extra1", 50) << text("Extra2", 50) << text("Extra3", 50) << tal("Extranum1", dbDouble)
      << tal("Extranum2", dbDouble) << tal("Förändringsdatum", dbDate) << text("Signatur", 10)
      << tal("Extradatum1", dbDate) << tal("Extradatum2", dbDate) << tal("Extraflagga1", dbBoolean)
      << tal("Extraflagga2", dbBoolean) << memo("Kommentar");
    t.index << primär() << index("Nummer", {"Nummer"}, true) << index("Söknamn", {"Söknamn"})
            << index("Levartikelnr", {"Levartikelnr"}) << index("Leverantör", {"Leverantör"})
            << index("Grupp", {"Grupp"});
    return t;
}

TabellDef levprislista()
{
    TabellDef t{QStringLiteral("Levprislista"), {}, {}};
    t.fält << id() << text("Produktnr", 30) << text("Leverantör", 20) << text("Levartikelnr", 30)
           << tal("Datum", dbDate) << tal("Rabatt", dbDouble) << text("RabattKod", 10) << tal("Inpris", dbDouble)
           << tal("InprisFöreRabatt", dbDouble);
    for (int n = 1; n <= 9; ++n)
        t.fält << FältDef{QStringLiteral("Utpris%1").arg(n), dbDouble, 8, false};
    t.fält << tal("Förändringsdatum", dbDate);
    t.index << primär() << index("Produktnr", {"Produktnr", "Leverantör"}, true)
            << index("Levartikelnr", {"Leverantör", "Levartikelnr"});
    return t;
}

TabellDef prodgrupp()
{
    TabellDef t{QStringLiteral("Prodgrupp"), {}, {}};
    t.fält << id() << text("Nummer", 10) << text("Benämning", 40) << text("Rabattgrupp", 10) << text("Prisgrupp", 10)
           << tal("Momskod", dbInteger) << text("Kostnadsställe", 10)
           // 7..20: the group's accounts
           << text("Momskonto1", 10) << text("Momskonto2", 10) << text("Momskonto3", 10)
           << text("Momsfrittkonto", 10) << text("UtförselEUkonto", 10) << text("Exportkonto", 10)
           << text("Lagerkonto", 10) << text("Lagerförändringskonto", 10) << text("Varukostnadskonto", 10)
           << text("Inköpskonto", 10) << text("Fraktkonto", 10) << text("Svinnkonto", 10)
           << text("Internuttagkonto", 10) << text("Rabattkonto", 10) << tal("Förändringsdatum", dbDate);
    t.index << primär() << index("Nummer", {"Nummer"}, true);
    return t;
}

TabellDef syinställningar()
{
    TabellDef t{QStringLiteral("Syinställningar"), {}, {}};
    auto& f = t.fält;
    f << id() << text("Företagsnamn", 50) << text("PGrupp", 10) << tal("PInköpsfaktor", dbDouble)
      << tal("PFörsäljfaktor", dbDouble) << tal("PStatistikfaktor", dbDouble) << text("PInköpsenhet", 10)
      << text("PFörsäljenhet", 10) << text("PStatistikenhet", 10);
    for (int n = 1; n <= 9; ++n)
        f << FältDef{QStringLiteral("PFaktor%1").arg(n), dbSingle, 4, false};
    f << tal("PMomsKod", dbInteger) << text("PLagervärde", 1) << text("PValutakod", 3) << tal("PPrislista", dbBoolean)
      << tal("PLagerArtikel", dbBoolean) << tal("PBatchnummer", dbBoolean) << tal("PLagervärdeproc", dbDouble)
      << tal("PKostnadProdukt", dbBoolean) << tal("PAvgift", dbDouble) << text("PAvgiftKrProc", 1)
      << tal("PLagerbokföring", dbBoolean);
    for (int n = 1; n <= 3; ++n)
        f << FältDef{QStringLiteral("OMomsproc%1").arg(n), dbDouble, 8, false};
    for (int n = 1; n <= 3; ++n)
        f << FältDef{QStringLiteral("PMomskod%1").arg(n), dbText, 10, false};
    f << text("PMomsfritt", 10) << text("PUtförselEU", 10) << text("PExport", 10) << text("PLagerkonto", 10)
      << text("PVarukostnad", 10) << text("PInternUttag", 10) << text("PRabattKonto", 10);
    t.index << primär();
    return t;
}

TabellDef syinställningar2()
{
    TabellDef t{QStringLiteral("Syinställningar2"), {}, {}};
    t.fält << id() << text("PPrisGrupp", 10) << tal("PSpärraRabatt", dbBoolean) << tal("PInaktiv", dbBoolean)
           << tal("PWebshop", dbBoolean) << tal("PDecInpris", dbInteger) << tal("PDecUtpris", dbInteger)
           << memo("PPrisAvrund") << tal("PNoAvrundPLBM", dbLong) << text("PUtprisValuta", 100)
           << text("PUtprisKopplaMot", 100) << text("PUtprisMomsMot", 100) << tal("PUtprisFaktorTG", dbBoolean)
           << tal("PAutoUppdatUtpris", dbBoolean) << tal("PAutoUppdatValuta", dbBoolean)
           << tal("PFaktorValuta", dbBoolean) << tal("PPrisDatumBM", dbLong);
    t.index << primär();
    return t;
}

}  // namespace

QVector<TabellDef> KobraxSchema()
{
    QVector<TabellDef> s;
    s << produkt() << levprislista();

    TabellDef altnr{QStringLiteral("Prodaltprodnr"), {}, {}};
    altnr.fält << id() << text("Produktnr", 30) << tal("Nummer", dbInteger) << text("Alternativnr", 50)
               << tal("Förändringsdatum", dbDate);
    altnr.index << primär() << index("Produktnr", {"Produktnr", "Nummer"}, true)
                << index("Alternativnr", {"Alternativnr"});
    s << altnr;

    TabellDef rubrik{QStringLiteral("Prodaltrubrik"), {}, {}};
    rubrik.fält << id() << tal("Nummer", dbInteger) << text("Rubrik", 30);
    rubrik.index << primär() << index("Nummer", {"Nummer"}, true);
    s << rubrik;

    TabellDef dok{QStringLiteral("Proddokument"), {}, {}};
    dok.fält << id() << text("Produktnr", 30) << tal("Nummer", dbInteger) << text("Dokument", 200)
             << tal("Förändringsdatum", dbDate);
    dok.index << primär() << index("Nummer", {"Produktnr", "Nummer"}, true);
    s << dok;

    s << prodgrupp();

    // Ordinal 1 the number and 2 the search name: the fixed supplier list reads them by position.
    TabellDef lev{QStringLiteral("Leverantör"), {}, {}};
    lev.fält << id() << text("Nummer", 20) << text("Söknamn", 30) << text("Namn", 50) << text("Adress", 50)
             << text("Postnr", 10) << text("Ort", 30) << text("Land", 30) << text("Telefon", 20)
             << text("Valutakod", 3) << text("Kundnummer", 20) << tal("Förändringsdatum", dbDate);
    lev.index << primär() << index("Nummer", {"Nummer"}, true) << index("Söknamn", {"Söknamn"});
    s << lev;

    // Ordinals 1..7; the letter files carry ordinals 2 to the last.
    TabellDef rab{QStringLiteral("Levrabattbrev"), {}, {}};
    rab.fält << id() << text("Leverantör", 20) << text("Rabattgrupp", 10);
    for (int n = 1; n <= 5; ++n)
        rab.fält << FältDef{QStringLiteral("Rabatt%1").arg(n), dbDouble, 8, false};
    rab.index << primär() << index("Leverantör", {"Leverantör", "Rabattgrupp"});
    s << rab;

    // Ordinal 1 is the code: the currency list and the memory copy read it by position.
    TabellDef val{QStringLiteral("Syvaluta"), {}, {}};
    val.fält << id() << text("Kod", 3) << tal("Levreskontra", dbDouble) << tal("Kundreskontra", dbDouble)
             << tal("Faktor", dbLong) << tal("Valutakonto", dbInteger);
    val.index << primär() << index("Kod", {"Kod"}, true);
    s << val;

    s << syinställningar() << syinställningar2();
    return s;
}
