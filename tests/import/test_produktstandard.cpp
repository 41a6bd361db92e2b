// New-product defaults on a real company file: what an empty new product
// gets, what a value already written (by a mask) keeps, Null Yes/No columns,
// the either-or of the stock class and valuation code, and a settings table
// without a row.
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/ProduktStandard.h"
#include "test_pris_fixtur.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <variant>

namespace {

using Kolumn = std::variant<int, QString>;
using Värden = std::vector<std::pair<Kolumn, QVariant>>;

QString kolumnNamn(const Kolumn& k) {
    return std::holds_alternative<int>(k) ? QString::number(std::get<int>(k)) : std::get<QString>(k);
}

// An expected value: Null, or equal to it by its own type (a truth value, a
// number or a text), whatever type the engine gives back.
void jämför(const QVariant& faktiskt, const QVariant& väntat, const QString& var) {
    SCOPED_TRACE(var.toStdString());
    // Null is settled first, as it has no type to compare by. An unexpected Null further down is
    // fatal but leaves only this helper, so the remaining columns are still compared.
    if (väntat.isNull()) {
        EXPECT_TRUE(faktiskt.isNull()) << "got " << faktiskt.toString().toStdString();
        return;
    }
    ASSERT_FALSE(faktiskt.isNull());
    switch (väntat.typeId()) {
    case QMetaType::Bool:
        // A Yes/No column may come back as a truth value or as a number. For a number anything but
        // 0 counts as true, so 1 and -1 both match.
        EXPECT_EQ(faktiskt.typeId() == QMetaType::Bool ? faktiskt.toBool() : VärdeTillDouble(faktiskt) != 0,
                  väntat.toBool());
        break;
    case QMetaType::QString:
        EXPECT_EQ(faktiskt.toString(), väntat.toString());
        break;
    default:
        EXPECT_DOUBLE_EQ(VärdeTillDouble(faktiskt), väntat.toDouble());
    }
}

// Fills the two settings tables and runs products through the defaults. A test states what the
// mask wrote and what the saved row should hold; förvänta has nyProdukt make and save the product,
// then compares column by column.
class Standardvärden : public ::testing::Test {
protected:
    void SetUp() override {
        // Factors and units differ from one another, so a setting copied to the wrong column shows
        // up. PFaktor1 to PFaktor9 belong to ordinals 33 to 41; PFaktor5, for example, is expected
        // as 50 in ordinal 37.
        ftg.sättRad("Syinställningar", {{"PGrupp", "G1"},
                                        {"PInköpsfaktor", 1.5},
                                        {"PFörsäljfaktor", 2.5},
                                        {"PStatistikfaktor", 3.5},
                                        {"PInköpsenhet", "st"},
                                        {"PFörsäljenhet", "fp"},
                                        {"PStatistikenhet", "kg"},
                                        {"PFaktor1", 10},
                                        {"PFaktor2", 20},
                                        {"PFaktor3", 30},
                                        {"PFaktor4", 40},
                                        {"PFaktor5", 50},
                                        {"PFaktor6", 60},
                                        {"PFaktor7", 70},
                                        {"PFaktor8", 80},
                                        {"PFaktor9", 90},
                                        {"PMomsKod", 1},
                                        {"PLagervärde", "F"},
                                        {"PValutakod", "SEK"},
                                        {"PPrislista", true},
                                        {"PLagerArtikel", true},
                                        {"PBatchnummer", true},
                                        {"PLagervärdeproc", 97.5},
                                        {"PKostnadProdukt", true},
                                        {"PAvgift", 12.5},
                                        {"PAvgiftKrProc", "K"},
                                        {"PLagerbokföring", true}});
        ftg.sättRad("Syinställningar2",
                    {{"PPrisGrupp", "PG"}, {"PSpärraRabatt", true}, {"PInaktiv", true}, {"PWebshop", true}});
    }

    // A new product: add-new, the given values written as a mask would, the
    // defaults, then the save; the saved row's values of the given columns.
    std::vector<QVariant> nyProdukt(const Värden& förut, const std::vector<Kolumn>& läs) {
        auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
        auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
        auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
        // The order matters: the given values go in first, because the defaults look at what the
        // record already holds to decide what to fill.
        p->addNew();
        p->setValue(ProduktKolumn::Nummer, QStringLiteral("P%1").arg(++m_nr));
        for (const auto& [k, v] : förut) {
            if (std::holds_alternative<int>(k))
                p->setValue(std::get<int>(k), v);
            else
                p->setValue(std::get<QString>(k), v);
        }
        SättProduktStandardvärden(*p, *s, *s2);
        EXPECT_EQ(p->editMode(), 2);   // still the caller's add-new: nothing saved or moved
        p->update();
        p->close();

        // Read back through a new recordset, so that the saved row is compared and not the edit
        // buffer.
        auto rs = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
        rs->findFirst(QStringLiteral("[Nummer] = ?"), {QStringLiteral("P%1").arg(m_nr)});
        EXPECT_FALSE(rs->noMatch());
        std::vector<QVariant> ut;
        for (const Kolumn& k : läs)
            ut.push_back(std::holds_alternative<int>(k) ? rs->value(std::get<int>(k))
                                                        : rs->value(std::get<QString>(k)));
        return ut;
    }

    void förvänta(const Värden& förut, const Värden& väntat) {
        std::vector<Kolumn> läs;
        // Only columns in the expected list are read: one that is given but not expected goes
        // unchecked, and one can be expected without having been given.
        for (const auto& [k, v] : väntat)
            läs.push_back(k);
        const auto värden = nyProdukt(förut, läs);
        for (size_t i = 0; i < väntat.size(); ++i)
            jämför(värden[i], väntat[i].second, kolumnNamn(väntat[i].first));
    }

    Företagsfil ftg;
    // googletest builds a new fixture for each test, so the numbering starts over and the first
    // product is P1.
    int m_nr = 0;
};

// A default-constructed value. As an expectation it means Null; in the stock class table it also
// marks a column that the mask did not write.
const QVariant Null;

TEST_F(Standardvärden, TomNyProduktFårAllaStandardvärden) {
    förvänta({}, {{5, "G1"},
                  {11, 1.5},
                  {12, 2.5},
                  {13, 3.5},
                  {14, "st"},
                  {15, "fp"},
                  {16, "kg"},
                  {17, 1},
                  {33, 10},
                  {37, 50},
                  {41, 90},
                  {99, 1},
                  {100, "F"},
                  {101, 9},
                  {105, "SEK"},
                  {50, Null},                     // 100 is not "T"
                  {102, true},                    // a new record's Yes/No columns start as No
                  {103, true},
                  {104, true},
                  {QString("KostnadProdukt"), true},
                  {QString("Lagerbokföring"), true},
                  {QString("Spärrarabatt"), true},
                  {QString("Inaktiv"), true},
                  {QString("Webshop"), true},
                  {QString("Avgift"), 12.5},
                  {QString("AvgiftKrProc"), "K"},
                  {QString("Prisgrupp"), "PG"},
                  {1, "P1"},                      // the importer's own columns are not touched
                  {21, Null},
                  {24, Null},
                  {49, Null}});
}

// A company whose Yes/No columns were made without a default: a new record
// starts with them Null, and Null is not No, so they keep Null.
TEST_F(Standardvärden, YesNoColumnsWithoutADefaultKeepNull) {
    QVector<db::TabellDef> schema = KobraxSchema();
    for (db::TabellDef& t : schema)
        for (db::FältDef& f : t.fält)
            f.standard = QVariant();
    ftg.db().execute(QStringLiteral("DROP TABLE Produkt"));
    db::skapaTabeller(ftg.db(), {schema.at(0)});
    förvänta({}, {{102, Null},
                  {103, Null},
                  {104, Null},
                  {QString("KostnadProdukt"), Null},
                  {QString("Lagerbokföring"), Null},
                  {QString("Spärrarabatt"), Null},
                  {QString("Inaktiv"), Null},
                  {QString("Webshop"), Null},
                  {5, "G1"}});
}

// Some given values look almost empty, such as -1.0, 0.001 and the text "0", and must still
// survive. Ordinal 34 is not given and gets 20 from PFaktor2, which shows that the defaults did
// run. Class 12 is too high to force the code to I, so "T" stands, and the given 5 in ordinal 50
// holds against 97.5.
TEST_F(Standardvärden, VärdenSomRedanStårSkrivsInteÖver) {
    förvänta({{5, "MASK"},       {11, 4.0},          {12, -1.0},        {13, 0.001},      {14, "m"},
              {15, "0"},         {16, "x"},          {17, 5},           {33, 1.5},        {41, -2},
              {99, 2},           {100, "T"},         {101, 12},         {105, "EUR"},     {50, 5},
              {102, true},       {103, true},        {104, true},       {QString("KostnadProdukt"), true},
              {QString("Avgift"), 3.0},              {QString("AvgiftKrProc"), "P"},
              {QString("Lagerbokföring"), true},     {QString("Prisgrupp"), "EGEN"},
              {QString("Spärrarabatt"), true},       {QString("Inaktiv"), true},
              {QString("Webshop"), true}},
             {{5, "MASK"},       {11, 4.0},          {12, -1.0},        {13, 0.001},      {14, "m"},
              {15, "0"},         {16, "x"},          {17, 5},           {33, 1.5},        {34, 20},
              {41, -2},          {99, 2},            {100, "T"},        {101, 12},        {105, "EUR"},
              {50, 5},           {102, true},        {103, true},       {104, true},
              {QString("KostnadProdukt"), true},     {QString("Avgift"), 3.0},
              {QString("AvgiftKrProc"), "P"},        {QString("Lagerbokföring"), true},
              {QString("Prisgrupp"), "EGEN"},        {QString("Spärrarabatt"), true},
              {QString("Inaktiv"), true},            {QString("Webshop"), true}});
}

TEST_F(Standardvärden, TomtNollOchFalsktEfterKolumnensTest) {
    // A number 0 is not empty; a text that is no number is zero; False gets the setting.
    förvänta({{5, ""},           {11, 0.0},          {14, ""},          {17, 0},          {99, 0},
              {105, ""},         {33, 0},            {QString("Avgift"), 0.0},
              {102, false},      {103, false},       {104, false},      {QString("KostnadProdukt"), false},
              {QString("Lagerbokföring"), false},    {QString("Prisgrupp"), ""},
              {QString("Spärrarabatt"), false},      {QString("Inaktiv"), false},
              {QString("Webshop"), false}},
             {{5, "G1"},         {11, 1.5},          {14, "st"},        {17, 0},          {99, 0},
              {105, "SEK"},      {33, 10},           {QString("Avgift"), 0.0},
              {102, true},       {103, true},        {104, true},       {QString("KostnadProdukt"), true},
              {QString("Lagerbokföring"), true},     {QString("Prisgrupp"), "PG"},
              {QString("Spärrarabatt"), true},       {QString("Inaktiv"), true},
              {QString("Webshop"), true}});
}

TEST_F(Standardvärden, LagerklassOchLagervärde) {
    struct F {
        const char* namn;
        QVariant klass, kod;          // ordinals 101 and 100 as the mask wrote them
        QVariant pLagervärde;
        QVariant väntatKlass, väntatKod, väntatProc;
    };
    const F fall[] = {
        {"0 becomes 9, code from the setting", 0, Null, "F", 9, "F", Null},
        {"Null becomes 9", Null, Null, "F", 9, "F", Null},
        {"1 keeps, code I over the setting", 1, Null, "F", 1, "I", Null},
        {"8 keeps, code I over the mask's", 8, "T", "F", 8, "I", Null},
        {"negative keeps, code I", -3, "F", "F", -3, "I", Null},
        {"9 changes nothing", 9, Null, "F", 9, "F", Null},
        {"15 changes nothing", 15, "X", "F", 15, "X", Null},
        {"T with 0: percentage default", 0, Null, "T", 9, "T", 97.5},
        {"lower-case t does not count", 0, Null, "t", 9, "t", Null},
        {"T from the mask: percentage default", 12, "T", "F", 12, "T", 97.5},
        {"T with 3: code I, no percentage", 3, Null, "T", 3, "I", Null},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        // Changes this one column and leaves the rest of the row as SetUp filled it, so 97.5 is
        // still there for the T cases.
        ftg.sättRad("Syinställningar", {{"PLagervärde", f.pLagervärde}});
        Värden förut;
        // A Null is left out rather than written, so the column stays as add-new made it.
        if (!f.klass.isNull())
            förut.push_back({101, f.klass});
        if (!f.kod.isNull())
            förut.push_back({100, f.kod});
        förvänta(förut, {{101, f.väntatKlass}, {100, f.väntatKod}, {50, f.väntatProc}});
    }
}

TEST_F(Standardvärden, ProcentsatsSomRedanStårBehålls) {
    // The code T is what brings the percentage default into play; with F, ordinal 50 would keep
    // its 0 without testing anything.
    ftg.sättRad("Syinställningar", {{"PLagervärde", "T"}});
    förvänta({{50, 0.0}}, {{50, 0.0}});   // 0 is not empty
}

TEST_F(Standardvärden, EnInställningSomÄrNullSkrivsSomNull) {
    // A Null setting is copied, not skipped: the 0.0 given in ordinals 11 and 35 counts as empty
    // and is replaced by Null. Ordinal 12 still gets 2.5, so the other settings of the row are
    // unaffected.
    ftg.sättRad("Syinställningar", {{"PInköpsfaktor", Null}, {"PFaktor3", Null}, {"PGrupp", Null}});
    förvänta({{11, 0.0}, {35, 0.0}}, {{11, Null}, {35, Null}, {5, Null}, {12, 2.5}});
}

TEST_F(Standardvärden, UtanInställningsradSkrivsBaraDeFastaVärdena) {
    ftg.töm("Syinställningar");
    ftg.töm("Syinställningar2");
    // Having no row differs from having a row with Null in it: here the given 0.0 in ordinal 11
    // stays, where a Null setting overwrites it.
    förvänta({{11, 0.0}, {102, false}}, {{17, 1},
                                         {101, 9},
                                         {5, Null},
                                         {11, 0.0},
                                         {14, Null},
                                         {33, Null},
                                         {99, Null},
                                         {100, Null},
                                         {102, false},
                                         {QString("Avgift"), Null},
                                         {QString("Prisgrupp"), Null}});
    förvänta({{101, 4}}, {{101, 4}, {100, "I"}});
}

TEST_F(Standardvärden, SaknadeKolumnerHoppasÖverOchRestenKörs) {
    // The second settings table handed over is one without the four settings
    // of steps 23-26: those steps fail alone and the others still run.
    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto fel = FöretagsDb->openRecordset(QStringLiteral("Syvaluta"), db::dbOpenDynaset, db::dbReadOnly);
    p->addNew();
    p->setValue(ProduktKolumn::Nummer, QStringLiteral("X1"));
    // The setting in Syinställningar2 would turn this False into true, so finding it unchanged
    // shows that the Webshop step had no effect.
    p->setValue(QStringLiteral("Webshop"), false);
    EXPECT_NO_THROW(SättProduktStandardvärden(*p, *s, *fel));
    jämför(p->value(QStringLiteral("Webshop")), false, "Webshop");
    jämför(p->value(QStringLiteral("Prisgrupp")), Null, "Prisgrupp");
    // G1 from the first settings table and the fixed 9 show that the steps which had their columns
    // were carried out.
    jämför(p->value(5), "G1", "5");
    jämför(p->value(101), 9, "101");
    p->cancelUpdate();

    // A recordset with fewer columns than the product table: nothing throws.
    auto kort = FöretagsDb->openRecordset(QStringLiteral("Syvaluta"), db::dbOpenDynaset);
    kort->addNew();
    // Now the target lacks product columns as well, so failures when writing must be contained in
    // the same way as failures when reading a setting.
    EXPECT_NO_THROW(SättProduktStandardvärden(*kort, *s, *fel));
    kort->cancelUpdate();
}

}  // namespace

namespace {

TEST_F(Standardvärden, EnKörningsStandardGerVarjeNyProduktSinaEgnaVärden) {
    // The defaults read once serve product after product: a value one product
    // was given by its mask does not carry over into the next.
    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    // The settings recordsets are handed over once, here; after that sätt takes only the product
    // and is called once for each add-new.
    const Produktstandard standard(*s, *s2);

    p->addNew();
    p->setValue(ProduktKolumn::Nummer, QStringLiteral("R1"));
    p->setValue(ProduktKolumn::Grupp, QStringLiteral("EGEN"));
    // The class is not given and becomes 9, so this T stands and brings in the percentage 97.5.
    p->setValue(ProduktKolumn::Lagervärde, QStringLiteral("T"));
    standard.sätt(*p);
    jämför(p->value(ProduktKolumn::Grupp), "EGEN", "Grupp R1");
    jämför(p->value(ProduktKolumn::Lagervärdeproc), 97.5, "Lagervärdeproc R1");
    // R1 is saved before the next add-new, as a recordset edits one record at a time.
    p->update();

    p->addNew();
    p->setValue(ProduktKolumn::Nummer, QStringLiteral("R2"));
    // R2 is given only its number. The setting F takes no percentage, so EGEN, T or 97.5 found
    // here would be left over from R1.
    standard.sätt(*p);
    jämför(p->value(ProduktKolumn::Grupp), "G1", "Grupp R2");
    jämför(p->value(ProduktKolumn::Lagervärde), "F", "Lagervärde R2");
    jämför(p->value(ProduktKolumn::Lagervärdeproc), Null, "Lagervärdeproc R2");
    p->cancelUpdate();
}

// Product after product the run's defaults write what the defaults read
// anew give a product, every column in type and value (the run writes a
// value the second time on as the column took it the first time).
TEST_F(Standardvärden, VarjeNyProduktFårSammaVärdenSomEnEnstaka) {
    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenTable);
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    p->addNew();
    SättProduktStandardvärden(*p, *s, *s2);
    std::vector<QVariant> enstaka;
    for (int i = 0; i < p->fieldCount(); ++i) enstaka.push_back(p->value(i));
    p->cancelUpdate();

    const Produktstandard standard(*s, *s2);
    for (int n = 0; n < 3; ++n) {
        p->addNew();
        standard.sätt(*p);
        for (int i = 0; i < p->fieldCount(); ++i) {
            const QVariant v = p->value(i);
            EXPECT_EQ(v.typeId(), enstaka[size_t(i)].typeId()) << n << " " << kolumnNamn(i).toStdString();
            EXPECT_EQ(v, enstaka[size_t(i)]) << n << " " << kolumnNamn(i).toStdString();
        }
        p->cancelUpdate();
    }
}

// One run's defaults over products whose mask wrote other values each time:
// each product's test sees its own value, not the one the product before
// had (a number, a Yes/No value, a text), nor the column's default.
TEST_F(Standardvärden, EnKörningsStandarderSerVarjeProduktsEgnaVärden) {
    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenTable);
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    const Produktstandard standard(*s, *s2);
    // (A Yes/No value set to Null stays Null: Null is not False.)
    const struct {
        QVariant inköp, försälj, prislista, enhet;
        QVariant väntatInköp, väntatFörsälj, väntatPrislista, väntatEnhet;
    } fall[] = {
        {4.0, -1.0, true, "m", 4.0, -1.0, true, "m"},
        {0.0, 0.0, false, "", 1.5, 2.5, true, "st"},
        {4.0, 0.0, Null, "m", 4.0, 2.5, Null, "m"},
        {0.0, -1.0, true, Null, 1.5, -1.0, true, "st"},
        {Null, Null, false, "", 1.5, 2.5, true, "st"},
    };
    int n = 0;
    for (const auto& f : fall) {
        const std::string var = "product " + std::to_string(++n);
        SCOPED_TRACE(var);
        p->addNew();
        p->setValue(ProduktKolumn::Inköpsfaktor, f.inköp);
        p->setValue(ProduktKolumn::Försäljfaktor, f.försälj);
        p->setValue(ProduktKolumn::Prislista, f.prislista);
        p->setValue(ProduktKolumn::Inköpsenhet, f.enhet);
        standard.sätt(*p);
        jämför(p->value(ProduktKolumn::Inköpsfaktor), f.väntatInköp, "Inköpsfaktor");
        jämför(p->value(ProduktKolumn::Försäljfaktor), f.väntatFörsälj, "Försäljfaktor");
        jämför(p->value(ProduktKolumn::Prislista), f.väntatPrislista, "Prislista");
        jämför(p->value(ProduktKolumn::Inköpsenhet), f.väntatEnhet, "Inköpsenhet");
        jämför(p->value(QStringLiteral("Webshop")), true, "Webshop");
        p->cancelUpdate();
    }
}

// Product after product of one run, the columns the mask wrote answering
// the steps' tests now as the product before did, now otherwise (a value
// written Null, a value that is no longer empty, zero or False, a stock
// class either side of 9, the stock code "T"): each saved row, whether the
// run is told which columns the product was given or not, is the row the
// defaults read anew give the same product, column for column, a column
// left to its default apart from one written Null.
TEST_F(Standardvärden, EnKörningsStandardSomEnEnstakaNärProdukternasVärdenSkiftar) {
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    const Produktstandard standard(*s, *s2);
    const Värden a = {{ProduktKolumn::Grupp, "EGEN"}, {ProduktKolumn::Försäljenhet, "m"}};
    const Värden b = {{ProduktKolumn::Grupp, ""}, {ProduktKolumn::Försäljenhet, "m"}};
    const Värden c = {{ProduktKolumn::Grupp, Null}, {ProduktKolumn::Inköpsfaktor, 4.0}};
    const Värden d = {{ProduktKolumn::Inköpsfaktor, 0.0}, {ProduktKolumn::Prislista, false}};
    const Värden e = {{ProduktKolumn::Prislista, true}, {QStringLiteral("Webshop"), Null}};
    const Värden f = {{ProduktKolumn::Lagerklass, 3}, {ProduktKolumn::Lagervärde, "T"}};
    const Värden g = {{ProduktKolumn::Lagerklass, 12}, {ProduktKolumn::Lagervärde, "T"}};
    const Värden h = {{ProduktKolumn::Lagerklass, 12}, {ProduktKolumn::Lagervärde, "X"}};
    const std::vector<Värden> följd = {{}, {}, a, a, b, a, {}, c, c, d, c, d, e, e, {}, f, f, g, h, g, {}};

    // The same run told which columns each product was given before the
    // defaults (the others are not read).
    const Produktstandard medGivna(*s, *s2);

    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenTable);
    enum Sätt { Körningens, KörningensMedGivna, Enstaka };
    const auto skriv = [&](const QString& nr, const Värden& förut, Sätt sätt) {
        p->addNew();
        p->setValue(ProduktKolumn::Nummer, nr);
        std::vector<char> givna(size_t(p->fieldCount()), 0);
        givna[ProduktKolumn::Nummer] = 1;
        for (const auto& [k, v] : förut) {
            const int ord = std::holds_alternative<int>(k) ? std::get<int>(k) : p->fieldOrdinal(std::get<QString>(k));
            p->setValue(ord, v);
            givna[size_t(ord)] = 1;
        }
        if (sätt == Körningens)
            standard.sätt(*p);
        else if (sätt == KörningensMedGivna)
            medGivna.sätt(*p, givna);
        else
            SättProduktStandardvärden(*p, *s, *s2);
        p->update();
    };
    for (size_t i = 0; i < följd.size(); ++i) {
        skriv(QStringLiteral("K%1").arg(i), följd[i], Körningens);
        skriv(QStringLiteral("G%1").arg(i), följd[i], KörningensMedGivna);
        skriv(QStringLiteral("E%1").arg(i), följd[i], Enstaka);
    }

    auto rs = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
    const auto rad = [&](const QString& nr) {
        rs->findFirst(QStringLiteral("[Nummer] = ?"), {nr});
        EXPECT_FALSE(rs->noMatch()) << nr.toStdString();
        std::vector<QVariant> ut;
        for (int j = 0; j < rs->fieldCount(); ++j)
            ut.push_back(rs->value(j));
        return ut;
    };
    for (size_t i = 0; i < följd.size(); ++i) {
        SCOPED_TRACE("product " + std::to_string(i));
        const auto e = rad(QStringLiteral("E%1").arg(i));
        for (const char* körning : {"K", "G"}) {
            const auto k = rad(QStringLiteral("%1%2").arg(QLatin1String(körning)).arg(i));
            ASSERT_EQ(k.size(), e.size());
            for (int j = 0; j < int(k.size()); ++j) {
                const QString namn = rs->fieldDef(j).namn;
                if (namn == QLatin1String("ID") || namn == QLatin1String("Nummer"))
                    continue;
                EXPECT_EQ(k[size_t(j)].isNull(), e[size_t(j)].isNull()) << körning << ' ' << namn.toStdString();
                EXPECT_EQ(k[size_t(j)], e[size_t(j)]) << körning << ' ' << namn.toStdString();
            }
        }
    }
}

}  // namespace

namespace {

// A settings table the run could not open: the steps that need it write
// nothing, every other default is still written.
TEST_F(Standardvärden, EnInställningstabellSomInteÖppnadesHindrarInteDeAndra) {
    auto s = FöretagsDb->openRecordset(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
    auto s2 = FöretagsDb->openRecordset(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
    struct Fall {
        const char* vad;
        db::Recordset *första, *andra;
        QVariant grupp, prislista, prisgrupp, webshop;
    } fall[] = {
        {"both", s.get(), s2.get(), "G1", true, "PG", true},
        {"no Syinställningar", nullptr, s2.get(), Null, false, "PG", true},
        {"no Syinställningar2", s.get(), nullptr, "G1", true, Null, false},
        {"neither", nullptr, nullptr, Null, false, Null, false},
    };
    auto p = FöretagsDb->openRecordset(QStringLiteral("Produkt"), db::dbOpenDynaset);
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.vad);
        const Produktstandard standard(c.första, c.andra);
        p->addNew();
        standard.sätt(*p);
        jämför(p->value(ProduktKolumn::Grupp), c.grupp, "Grupp");
        jämför(p->value(ProduktKolumn::Prislista), c.prislista, "Prislista");
        jämför(p->value(QStringLiteral("Prisgrupp")), c.prisgrupp, "Prisgrupp");
        jämför(p->value(QStringLiteral("Webshop")), c.webshop, "Webshop");
        jämför(p->value(ProduktKolumn::Antal1), 1, "Antal1");
        jämför(p->value(ProduktKolumn::Lagerklass), 9, "Lagerklass");
        p->cancelUpdate();
    }
}

}  // namespace
