// The change buffer of the recordsets on both engines: what value() gives
// during addNew/edit, what the current record holds after update, cancel and
// a failed update, and dates read back from a sought record (the SQLite
// engine hands them over as stored and the recordset converts them).

#include "platform/db/Databas.h"
#include "platform/db/Motorbas.h"
#include "platform/db/Samling.h"
#include "testutil.h"

#include <QDateTime>
#include <algorithm>
#include <QMap>
#include <QTimeZone>
#include <ctime>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TabellDef artikelTabell()
{
    TabellDef t;
    t.namn = u("Artikel");
    t.fält = {{u("ID"), dbLong, 4, true},      {u("Nummer"), dbText, 20},     {u("Leverantör"), dbText, 20},
              {u("Benämning"), dbText, 40},  {u("Pris"), dbDouble, 8},      {u("Pålägg"), dbSingle, 4},
              {u("Ändrad"), dbDate, 8},      {u("Aktiv"), dbBoolean, 1},    {u("Antal"), dbLong, 4}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true},
               {u("Nummer"), {u("Nummer")}, true, false},
               {u("NrLev"), {u("Nummer"), u("Leverantör")}, true, false}};
    return t;
}

const QDateTime dag1(QDate(2023, 11, 2), QTime(8, 30, 0));
const QDateTime dag2(QDate(2024, 2, 29), QTime(23, 59, 59));

class Ändringstest : public testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        if (GetParam() == Motor::SQLite) {
            d = skapaSQLite(m_mapp.fil(u("FTG001.mdb")));
        } else {
            KRÄV_PG();
            m_pg.emplace(u("nelvind_h10"));
            d = m_pg->öppna();
        }
        skapaTabeller(*d, {artikelTabell()});
        auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
        const struct { const char* nr; const char* lev; const char* ben; double pris; QDateTime ändrad; } rader[] = {
            {"A1", "ELEV", "Kabel", 10.5, dag1},
            {"Å2", "ELEV", "Åskledare", 20.25, dag2},
            {"B3", "ÖLEV", "Brytare", 5, QDateTime()},
        };
        for (const auto& r : rader) {
            rs->addNew();
            rs->setValue(u("Nummer"), u(r.nr));
            rs->setValue(u("Leverantör"), u(r.lev));
            rs->setValue(u("Benämning"), u(r.ben));
            rs->setValue(u("Pris"), r.pris);
            rs->setValue(u("Pålägg"), 25.5f);
            rs->setValue(u("Ändrad"), r.ändrad.isValid() ? QVariant(r.ändrad) : QVariant());
            rs->setValue(u("Aktiv"), true);
            rs->setValue(u("Antal"), 3);
            rs->update();
        }
    }
    void TearDown() override
    {
        if (d) {
            try {
                d->close();
            } catch (...) {
            }
        }
        d.reset();
        m_pg.reset();
    }
    std::unique_ptr<Recordset> tabell(const QString& index)
    {
        auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
        rs->setIndex(index);
        return rs;
    }

    std::unique_ptr<Databas> d;

private:
    Arbetsmapp m_mapp;
    std::optional<PgTestdatabas> m_pg;
};

TEST_P(Ändringstest, DatumUrEnSökningÄrDatumOchOrördaFältÖverleverEnÄndring)
{
    auto rs = tabell(u("NrLev"));
    rs->seek(u("="), {u("å2"), u("elev")});   // case folded, Swedish letters too
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(u("Ändrad")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag2));
    EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag2));   // read twice

    rs->edit();
    rs->setValue(u("Pris"), 21.0);
    rs->update();
    EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag2));
    EXPECT_EQ(rs->value(u("Pris")), QVariant(21.0));
    EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Åskledare")));

    // Read back from the file the same.
    auto igen = tabell(u("Nummer"));
    igen->seek(u("="), {u("Å2")});
    ASSERT_FALSE(igen->noMatch());
    EXPECT_EQ(igen->value(u("Ändrad")), QVariant(dag2));
    EXPECT_EQ(igen->value(u("Pris")), QVariant(21.0));
    EXPECT_EQ(igen->value(u("Pålägg")), QVariant(25.5f));
    EXPECT_EQ(igen->value(u("Aktiv")), QVariant(true));

    // A null date stays Null; a date written over it reads back.
    igen->seek(u("="), {u("b3")});
    ASSERT_FALSE(igen->noMatch());
    EXPECT_TRUE(igen->value(u("Ändrad")).isNull());
    igen->edit();
    igen->setValue(u("Ändrad"), dag1);
    igen->update();
    EXPECT_EQ(igen->value(u("Ändrad")), QVariant(dag1));
    rs->seek(u("="), {u("B3"), u("Ölev")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag1));
}

// A sought record that is changed before any of its fields is read, moved
// from, and read after another recordset removed it.
TEST_P(Ändringstest, SöktPostSomÄndrasOchFlyttasFrån)
{
    auto rs = tabell(u("Nummer"));
    rs->seek(u("="), {u("a1")});
    ASSERT_FALSE(rs->noMatch());
    rs->edit();
    rs->setValue(u("Pris"), 12.75);
    rs->setValue(u("Nummer"), u("A0"));
    rs->update();
    EXPECT_EQ(rs->value(u("Pris")), QVariant(12.75));
    EXPECT_EQ(rs->value(u("Nummer")), QVariant(u("A0")));
    EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));
    EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag1));

    // The order goes on from the changed key: A0, then A1's old place is gone.
    rs->seek(u("="), {u("A0")});
    ASSERT_FALSE(rs->noMatch());
    rs->moveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(u("Nummer")), QVariant(u("B3")));
    EXPECT_EQ(rs->value(u("Leverantör")), QVariant(u("ÖLEV")));

    // Past the last record and back again: the sought record whole.
    rs->seek(u("="), {u("Å2")});
    ASSERT_FALSE(rs->noMatch());
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    rs->movePrevious();
    ASSERT_FALSE(rs->bof());
    EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Åskledare")));
    EXPECT_EQ(rs->value(u("Pris")), QVariant(20.25));

    // Removed by another recordset after the seek, before a field is read.
    if (GetParam() == Motor::SQLite) {
        rs->seek(u("="), {u("B3")});
        ASSERT_FALSE(rs->noMatch());
        auto annan = tabell(u("Nummer"));
        annan->seek(u("="), {u("B3")});
        annan->remove();
        try {
            rs->value(u("Benämning"));
            ADD_FAILURE() << "read a removed record";
        } catch (const Fel& e) {
            EXPECT_EQ(e.nummer(), 3167);
        }
    }
}

// An edit that sets fields to what they hold beside fields it changes: the
// record read back has every change, however little it differs (case, the
// last bit of a number, a Null), and an edit that changes nothing leaves it as
// it was.
TEST_P(Ändringstest, LikaVärdenBredvidÄndradeFält)
{
    using Värden = std::vector<std::pair<const char*, QVariant>>;
    const struct { const char* namn; Värden värden; } fall[] = {
        {"allt som förut", {{"Nummer", u("A1")}, {"Benämning", u("Kabel")}, {"Pris", 10.5}, {"Pålägg", 25.5f},
                            {"Ändrad", dag1}, {"Aktiv", true}, {"Antal", 3}}},
        {"skiftläge", {{"Nummer", u("A1")}, {"Benämning", u("KABEL")}}},
        {"sista biten", {{"Pris", std::nextafter(10.5, 11.0)}, {"Pålägg", std::nextafter(25.5f, 26.f)}}},
        {"null", {{"Benämning", QVariant()}, {"Pris", std::nextafter(10.5, 11.0)}}},
        {"tillbaka", {{"Benämning", u("Kabel")}, {"Pris", 10.5}, {"Pålägg", 25.5f}, {"Ändrad", dag2},
                      {"Leverantör", u("ELEV")}}},
    };
    auto rs = tabell(u("Nummer"));
    // Each case on a record as sought, then on one whose fields have been read.
    for (const bool läst : {false, true})
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.namn) + (läst ? " (läst)" : ""));
        rs->seek(u("="), {u("A1")});
        ASSERT_FALSE(rs->noMatch());
        if (läst)
            rs->value(u("Antal"));
        rs->edit();
        for (const auto& [namn, v] : f.värden)
            rs->setValue(u(namn), v);
        rs->update();
        auto färsk = tabell(u("Nummer"));
        färsk->seek(u("="), {u("A1")});
        ASSERT_FALSE(färsk->noMatch());
        for (const auto& [namn, v] : f.värden) {
            const QVariant läst = färsk->value(u(namn));
            if (v.isNull()) {
                EXPECT_TRUE(läst.isNull()) << namn;
            } else {
                EXPECT_EQ(läst, v) << namn;
            }
        }
    }
}

// What value() gives while a change is open, and the current record after
// update / cancelUpdate, on each kind of recordset that can change.
TEST_P(Ändringstest, VärdenUnderOchEfterEnÄndring)
{
    struct Fall {
        const char* namn;
        int typ;
    };
    for (const Fall& f : {Fall{"tabell", dbOpenTable}, Fall{"dynaset", dbOpenDynaset}}) {
        SCOPED_TRACE(f.namn);
        auto rs = d->openRecordset(u("Artikel"), f.typ);
        if (f.typ == dbOpenTable) {
            rs->setIndex(u("Nummer"));
            rs->seek(u("="), {u("A1")});
        } else {
            rs->findFirst(u("[Nummer] = ?"), {u("A1")});
        }
        ASSERT_FALSE(rs->noMatch());
        const QVariant bokmärke = rs->bookmark();

        // edit: fields not set read through to the record, set ones as set
        // (brought to the field's type).
        rs->edit();
        EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));
        rs->setValue(u("Antal"), u("7"));
        rs->setValue(u("Benämning"), QVariant());
        EXPECT_EQ(rs->value(u("Antal")), QVariant(7));
        EXPECT_TRUE(rs->value(u("Benämning")).isNull());
        EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag1));
        rs->cancelUpdate();
        EXPECT_EQ(rs->value(u("Antal")), QVariant(3));
        EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));

        // A cancelled change leaves nothing behind for the next one.
        rs->edit();
        rs->setValue(u("Pris"), 11.0);
        rs->update();
        EXPECT_EQ(rs->value(u("Antal")), QVariant(3));
        EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));
        EXPECT_EQ(rs->value(u("Pris")), QVariant(11.0));
        EXPECT_EQ(rs->lastModified(), bokmärke);

        // addNew: every field Null until set, whatever the current record
        // holds; after update the record current before is current again.
        rs->addNew();
        EXPECT_TRUE(rs->value(u("Benämning")).isNull());
        EXPECT_TRUE(rs->value(u("Pris")).isNull());
        rs->setValue(u("Nummer"), f.typ == dbOpenTable ? u("N1") : u("N2"));
        rs->setValue(u("Pris"), 1.25);
        EXPECT_EQ(rs->value(u("Pris")), QVariant(1.25));
        rs->update();
        EXPECT_EQ(rs->bookmark(), bokmärke);
        EXPECT_EQ(rs->value(u("Pris")), QVariant(11.0));
        EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));
        rs->setBookmark(rs->lastModified());
        EXPECT_EQ(rs->value(u("Pris")), QVariant(1.25));
        EXPECT_TRUE(rs->value(u("Benämning")).isNull());
        EXPECT_TRUE(rs->value(u("Ändrad")).isNull());
    }
}

// The change buffer keeps the values of the records before (they are written
// over in place by the next ones): a field that a later change does not set
// reads as Null in a new record and as the record holds it in an edit, and
// is neither written nor stored, also after both of the recordset's buffers
// held a value of it.
TEST_P(Ändringstest, EttFältSomInteSattsFårIngetAvPosternaFöre)
{
    auto rs = tabell(u("Nummer"));
    const std::vector<std::pair<const char*, QVariant>> värden = {
        {"Leverantör", u("LEV")}, {"Benämning", u("Säkring")}, {"Pris", 7.5}, {"Pålägg", 1.5f},
        {"Ändrad", dag2},          {"Aktiv", false},            {"Antal", 9}};
    for (const char* nr : {"S1", "S2"}) {
        rs->addNew();
        rs->setValue(u("Nummer"), u(nr));
        for (const auto& [f, v] : värden) rs->setValue(u(f), v);
        rs->update();
    }
    for (const char* nr : {"T1", "T2", "T3"}) {
        rs->addNew();
        for (const auto& [f, v] : värden) EXPECT_TRUE(rs->value(u(f)).isNull()) << nr << " " << f;
        rs->setValue(u("Nummer"), u(nr));
        rs->update();
    }
    // An edit after edits that set the fields.
    for (const char* nr : {"S1", "S2", "A1"}) {
        rs->seek(u("="), {u(nr)});
        ASSERT_FALSE(rs->noMatch()) << nr;
        rs->edit();
        if (std::string(nr) != "A1") {
            rs->setValue(u("Benämning"), u("Ny ") + u(nr));
            rs->setValue(u("Pris"), 8.25);
            rs->update();
        } else {
            EXPECT_EQ(rs->value(u("Benämning")), QVariant(u("Kabel")));
            EXPECT_EQ(rs->value(u("Pris")), QVariant(10.5));
            EXPECT_EQ(rs->value(u("Ändrad")), QVariant(dag1));
            rs->setValue(u("Antal"), 4);
            rs->update();
        }
    }
    auto alla = d->openRecordset(u("SELECT Nummer, Leverantör, Benämning, Pris, Pålägg, Aktiv, Antal FROM Artikel"),
                                 dbOpenSnapshot);
    QMap<QString, QString> rader;
    for (; !alla->eof(); alla->moveNext()) {
        QStringList t;
        for (int i = 1; i < alla->fieldCount(); ++i)
            t << (alla->value(i).isNull() ? u("-") : alla->value(i).toString());
        rader.insert(alla->value(0).toString(), t.join(u'|'));
    }
    const QString tom = u("-|-|-|-|-|-");
    const QMap<QString, QString> väntat{
        {u("A1"), u("ELEV|Kabel|10.5|25.5|true|4")}, {u("Å2"), u("ELEV|Åskledare|20.25|25.5|true|3")},
        {u("B3"), u("ÖLEV|Brytare|5|25.5|true|3")},  {u("S1"), u("LEV|Ny S1|8.25|1.5|false|9")},
        {u("S2"), u("LEV|Ny S2|8.25|1.5|false|9")},  {u("T1"), tom}, {u("T2"), tom}, {u("T3"), tom}};
    EXPECT_EQ(rader, väntat) << QStringList(rader.values()).join(u(" / ")).toStdString();
}

// Texts of every length up to a few blocks of characters, plain ASCII and
// with one other letter at each place, are stored and read back as written.
TEST_P(Ändringstest, TexterAvVarjeLängdLagrasSomDeSkrevs)
{
    auto rs = tabell(u("Nummer"));
    std::vector<QString> texter;
    for (int n = 0; n <= 10; ++n) {
        const QString ascii = u("abcdefghij").left(n);
        texter.push_back(ascii);
        for (int i = 0; i < n; ++i) {
            QString t = ascii;
            t[i] = i % 2 ? QChar(0xE9) : QChar(0x20AC);   // é, and € (three bytes as UTF-8)
            texter.push_back(t);
        }
    }
    for (size_t i = 0; i < texter.size(); ++i) {
        rs->addNew();
        rs->setValue(u("Nummer"), u("T%1").arg(i));
        rs->setValue(u("Benämning"), texter[i]);
        rs->update();
    }
    for (size_t i = 0; i < texter.size(); ++i) {
        auto läst = d->openRecordset(u("SELECT Benämning FROM Artikel WHERE Nummer = ?"), dbOpenSnapshot, 0,
                                     {u("T%1").arg(i)});
        ASSERT_FALSE(läst->eof()) << i;
        EXPECT_EQ(läst->value(0).toString(), texter[i]) << i;
    }
}

// A failed update (a duplicate key, on a statement kept for the recordset)
// keeps the change open with its values; cancelling it leaves the record as
// stored, and the next change writes only its own fields.
TEST_P(Ändringstest, EnMisslyckadUppdateringHållerÄndringenÖppen)
{
    d->beginTrans();
    auto rs = tabell(u("Nummer"));
    rs->seek(u("="), {u("A1")});
    ASSERT_FALSE(rs->noMatch());
    for (int försök = 0; försök < 2; ++försök) {   // the kept statement fails the same way twice
        rs->edit();
        rs->setValue(u("Nummer"), u("b3"));
        rs->setValue(u("Pris"), 99.0);
        try {
            rs->update();
            FAIL() << "no error";
        } catch (const Fel& e) {
            EXPECT_EQ(e.nummer(), felDubblettNyckel) << e.text().toStdString();
        }
        EXPECT_EQ(rs->editMode(), 1);
        EXPECT_EQ(rs->value(u("Pris")), QVariant(99.0));
        rs->cancelUpdate();
        EXPECT_EQ(rs->value(u("Nummer")), QVariant(u("A1")));
        EXPECT_EQ(rs->value(u("Pris")), QVariant(10.5));
    }
    rs->edit();
    rs->setValue(u("Antal"), 4);
    rs->update();
    d->commitTrans();
    auto igen = tabell(u("Nummer"));
    igen->seek(u("="), {u("A1")});
    ASSERT_FALSE(igen->noMatch());
    EXPECT_EQ(igen->value(u("Pris")), QVariant(10.5));
    EXPECT_EQ(igen->value(u("Antal")), QVariant(4));
    igen->seek(u("="), {u("B3")});
    EXPECT_EQ(igen->value(u("Pris")), QVariant(5.0));
}

TEST_P(Ändringstest, FältnamnMedOchUtanSkiftläge)
{
    auto rs = tabell(u("Nummer"));
    rs->seek(u("="), {u("A1")});
    ASSERT_FALSE(rs->noMatch());
    for (const char* namn : {"Benämning", "BENÄMNING", "benämning", "bEnÄmNiNg"}) {
        EXPECT_EQ(rs->fieldOrdinal(u(namn)), 3) << namn;
        EXPECT_EQ(rs->value(u(namn)), QVariant(u("Kabel"))) << namn;
    }
    EXPECT_EQ(rs->fieldOrdinal(u("Benämnin")), -1);
    EXPECT_THROW(rs->value(u("Benämnin")), Fel);
}

// A record made current by setBookmark(lastModified()) right after it was
// added holds what a fresh read of it gives, field by field and type by type:
// set values of every kind (dates to the second, texts with odd characters,
// signed zeros, extreme numbers), Nulls and fields left unset.
TabellDef alltTabell()
{
    TabellDef t;
    t.namn = u("Allt");
    t.fält = {{u("ID"), dbLong, 4, true},  {u("Text"), dbText, 40},      {u("Memo"), dbMemo, 0},
              {u("Byte"), dbByte, 1},      {u("Heltal"), dbInteger, 2},  {u("Lång"), dbLong, 4},
              {u("Flagga"), dbBoolean, 1}, {u("Enkel"), dbSingle, 4},    {u("Dubbel"), dbDouble, 8},
              {u("Valuta"), dbCurrency, 8}, {u("Datum"), dbDate, 8},     {u("Guid"), dbGUID, 16},
              {u("Binärt"), dbLongBinary, 0}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}};
    return t;
}

void förväntaLika(Recordset& a, Recordset& b, const std::string& fall)
{
    ASSERT_EQ(a.fieldCount(), b.fieldCount()) << fall;
    for (int i = 0; i < a.fieldCount(); ++i) {
        const QVariant x = a.value(i), y = b.value(i);
        const std::string var = fall + " / " + a.fieldDef(i).namn.toStdString();
        EXPECT_EQ(x.isNull(), y.isNull()) << var;
        EXPECT_EQ(x.typeId(), y.typeId()) << var;
        EXPECT_EQ(x, y) << var << ": " << x.toString().toStdString() << " vs " << y.toString().toStdString();
        if (x.typeId() == QMetaType::Double || x.typeId() == QMetaType::Float) {
            EXPECT_EQ(std::signbit(x.toDouble()), std::signbit(y.toDouble())) << var;
        }
        if (x.typeId() == QMetaType::QDateTime && y.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(x.toDateTime().timeSpec(), y.toDateTime().timeSpec()) << var;
        }
    }
}

// The same fields, most of them with a column default (a new record starts
// with them and the insert names them).
TabellDef alltMedStandardTabell()
{
    TabellDef t = alltTabell();
    t.namn = u("AlltStd");
    const std::vector<std::pair<const char*, QVariant>> standarder = {
        {"Text", u("ny")}, {"Byte", 1},    {"Heltal", -5},  {"Lång", 7},
        {"Flagga", false}, {"Enkel", 0.5f}, {"Dubbel", 0.0}, {"Valuta", 2.5}};
    for (FältDef& f : t.fält)
        for (const auto& [namn, v] : standarder)
            if (f.namn == u(namn))
                f.standard = v;
    return t;
}

TEST_P(Ändringstest, NyPostViaBokmärkeLäsesSomEnFärskSökning)
{
    skapaTabeller(*d, {alltTabell(), alltMedStandardTabell()});
    using Värden = std::vector<std::pair<const char*, QVariant>>;
    const struct { const char* namn; Värden värden; } fall[] = {
        {"inget satt", {}},
        {"vanliga",
         {{"Text", u("Kabel ÅÄÖ")}, {"Memo", u("rad 1\nrad 2")}, {"Byte", 7}, {"Heltal", -123}, {"Lång", 2000000000},
          {"Flagga", true}, {"Enkel", 25.5f}, {"Dubbel", 0.1}, {"Valuta", 12.3456}, {"Datum", dag2},
          {"Guid", u("{12345678-1234-1234-1234-123456789ABC}")}, {"Binärt", QByteArray("\x01\x00\x02", 3)}}},
        {"gränser",
         {{"Text", u("")}, {"Memo", u("  mellanslag  ")}, {"Byte", 0}, {"Heltal", 0}, {"Lång", -2147483647},
          {"Flagga", false}, {"Enkel", 0.0f}, {"Dubbel", 1e300}, {"Valuta", 0.0}, {"Binärt", QByteArray()}}},
        {"negativa nollor", {{"Enkel", -0.0f}, {"Dubbel", -0.0}, {"Valuta", -0.0}}},
        {"nulls uttryckligen",
         {{"Text", QVariant()}, {"Lång", QVariant()}, {"Datum", QVariant()}, {"Dubbel", QVariant()}}},
        {"datum med millisekunder", {{"Datum", QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 987))}}},
        {"datum i UTC", {{"Datum", QDateTime(QDate(2023, 6, 1), QTime(12, 0, 0), Qt::UTC)}}},
        {"datum som text", {{"Datum", u("2022-12-24 18:00:00")}}},
        {"ogiltigt datum", {{"Datum", QDateTime()}}},
        {"tal som text", {{"Text", 42}, {"Lång", u("17")}, {"Dubbel", u("2.5")}, {"Flagga", u("ja")}}},
        {"udda text", {{"Text", u("a\xf0\x9f\x98\x80" "b")}, {"Memo", QString(QChar(0xD800)) + u("x")}}},
    };
    // With nothing held and with every field held (on a server the INSERT
    // then gives back the whole record); each way also with the changes
    // held and sent together, where the record moved to is the picture of
    // the INSERT not yet sent (for the plain cases) until the fresh seek
    // sends it.
    for (const char* tabell : {"Allt", "AlltStd"})
    for (const bool samlade : {false, true})
    for (const bool hållna : {false, true}) {
        auto rs = d->openRecordset(u(tabell), dbOpenTable);
        if (hållna) {
            QVector<int> alla;
            for (int i = 0; i < rs->fieldCount(); ++i) alla << i;
            rs->holdFields(alla);
        }
        if (samlade) {
            d->samlaÄndringar(true);
            d->beginTrans();
        }
        for (const auto& f : fall) {
            const std::string namn = tabell + std::string(": ") + f.namn + std::string(hållna ? " (hållna)" : "") +
                                     std::string(samlade ? " (samlade)" : "");
            rs->addNew();
            for (const auto& [fält, v] : f.värden)
                rs->setValue(u(fält), v);
            rs->update();
            rs->setBookmark(rs->lastModified());
            if (samlade && GetParam() == Motor::PostgreSQL) {
                for (int i = 0; i < rs->fieldCount(); ++i) rs->value(i);
                const bool vanligt = std::string(f.namn) == "inget satt" || std::string(f.namn) == "vanliga";
                if (vanligt) {
                    EXPECT_GT(dynamic_cast<Samling&>(anslutningFör(*d)).antalHållna(), 0) << namn;
                }
            }
            auto färsk = d->openRecordset(u(tabell), dbOpenTable);
            färsk->setIndex(u("PrimaryKey"));
            färsk->seek(u("="), {rs->value(u("ID"))});
            ASSERT_FALSE(färsk->noMatch()) << namn;
            EXPECT_EQ(rs->value(u("ID")), rs->lastModified()) << namn;
            förväntaLika(*rs, *färsk, namn);
        }
        if (samlade) {
            d->commitTrans();
            d->samlaÄndringar(false);
        }
    }
    auto rs = d->openRecordset(u("Allt"), dbOpenTable);

    // Two additions before the move: the record moved to is the second, and
    // a field set only in the first is not carried into it.
    rs->addNew();
    rs->setValue(u("Text"), u("första"));
    rs->setValue(u("Lång"), 11);
    rs->update();
    rs->addNew();
    rs->setValue(u("Text"), u("andra"));
    rs->update();
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(u("Text")).toString(), u("andra"));
    EXPECT_TRUE(rs->value(u("Lång")).isNull());
}

// An edit of a record a seek held writes only the fields set to something
// else than the record holds, as stored: a date to the second, a number bit
// for bit, a text character for character, and Null always.
TEST_P(Ändringstest, EnÄndringSkriverBaraDetSomLagrasAnnorlunda)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "counted by SQLite's own count of changed rows";
    const auto ändringar = [&] {
        auto rs = d->openRecordset(u("SELECT total_changes()"), dbOpenSnapshot);
        return rs->value(0).toLongLong();
    };
    const struct { const char* fält; QVariant värde; bool skrivs; } fall[] = {
        {"Ändrad", dag1, false},
        {"Ändrad", dag1.addMSecs(750), false},   // stored to the second
        {"Ändrad", dag1.addSecs(1), true},
        {"Ändrad", QDate(2023, 11, 2), true},
        {"Ändrad", QVariant(), true},
        {"Pris", 10.5, false},
        {"Pris", 10.500000001, true},
        {"Benämning", u("Kabel"), false},
        {"Benämning", u("kabel"), true},
        {"Antal", 3, false},
        {"Antal", u("3"), false},                // a typed number is the number
        {"Aktiv", true, false},
        {"Aktiv", false, true},
    };
    auto rs = tabell(u("Nummer"));
    QVector<int> hållna;
    for (const char* f : {"Ändrad", "Pris", "Benämning", "Antal", "Aktiv"}) hållna << rs->fieldOrdinal(u(f));
    rs->holdFields(hållna);
    for (const auto& f : fall) {
        // Each case starts from the row as the fixture wrote it.
        d->execute(u("UPDATE Artikel SET Ändrad = ?, Pris = 10.5, Benämning = 'Kabel', Antal = 3, Aktiv = 1 "
                     "WHERE Nummer = 'A1'"),
                   {dag1});
        rs->seek(u("="), {u("A1")});
        ASSERT_FALSE(rs->noMatch());
        const qint64 före = ändringar();
        rs->edit();
        rs->setValue(u(f.fält), f.värde);
        rs->update();
        EXPECT_EQ(ändringar() - före, f.skrivs ? 1 : 0) << f.fält << " " << f.värde.toString().toStdString();
        // The record after the edit reads as the stored one, written or not.
        auto färsk = tabell(u("Nummer"));
        färsk->seek(u("="), {u("A1")});
        EXPECT_EQ(rs->value(u(f.fält)), färsk->value(u(f.fält))) << f.fält << " " << f.värde.toString().toStdString();
    }
}

// A day number written into a date field is that day and time of day on the
// wall clock, also in a zone with summer time and, back in 1899, an offset
// of minutes and seconds; it is stored and read back so.
TEST_P(Ändringstest, EttDagnummerÄrDagenPåVäggklockan)
{
    const Tidszon zon("Europe/Stockholm");
    const struct { double dag; QDateTime väntat; } fall[] = {
        {45474, QDateTime(QDate(2024, 7, 1), QTime(0, 0))},      // summer time
        {45300, QDateTime(QDate(2024, 1, 9), QTime(0, 0))},      // winter time
        {45474.5, QDateTime(QDate(2024, 7, 1), QTime(12, 0))},
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 28), QTime(18, 0))},
    };
    auto rs = tabell(u("Nummer"));
    for (const auto& f : fall) {
        rs->seek(u("="), {u("A1")});
        ASSERT_FALSE(rs->noMatch());
        rs->edit();
        rs->setValue(u("Ändrad"), f.dag);
        EXPECT_EQ(rs->value(u("Ändrad")).toDateTime(), f.väntat) << f.dag;
        rs->update();
        auto färsk = tabell(u("Nummer"));
        färsk->seek(u("="), {u("A1")});
        EXPECT_EQ(färsk->value(u("Ändrad")).toDateTime(), f.väntat) << f.dag;
    }
}

// A column whose default the layer cannot write itself (an expression the
// engine evaluates) holds what the engine stored there, also in the record
// gone to right after its insert.
TEST_P(Ändringstest, NyPostViaBokmärkeHållerMotornsEgenStandard)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "the table is written in SQLite's own dialect";
    d->execute(u("CREATE TABLE Stampel (ID INTEGER PRIMARY KEY, Namn VARCHAR(20) DEFAULT 'ny', "
                 "Skapad VARCHAR(19) DEFAULT (strftime('%Y', 'now')))"));
    auto rs = d->openRecordset(u("Stampel"), dbOpenTable);
    rs->addNew();
    rs->setValue(u("Namn"), u("a"));
    rs->update();
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(u("Namn")).toString(), u("a"));
    EXPECT_EQ(rs->value(u("Skapad")).toString(), QString::number(QDate::currentDate().year()));
}

// A new record stores in each column what its field holds, also where the
// column's default is one the field cannot state (1.5 in an integer, 0.1 in
// a single, -1 as Yes/No, 007 as text): the insert
// leaves out only a column whose default the engine stores as written.
TEST_P(Ändringstest, EnNyPostLagrarFältensVärdeDärStandardenLagrasAnnorlunda)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "the table is written in SQLite's own dialect";
    d->execute(u("CREATE TABLE Std (ID INTEGER PRIMARY KEY, Hel INTEGER DEFAULT 1.5, Enkel SINGLE DEFAULT 0.1, "
                 "Dubbel DOUBLE DEFAULT 0, Flagga BOOLEAN DEFAULT -1, Av BOOLEAN DEFAULT 0, "
                 "Text VARCHAR(10) DEFAULT 'x', Tal VARCHAR(10) DEFAULT 007)"));
    glömKatalog(*d);   // the layer reads the new table's defaults
    const struct { const char* kolumn; const char* lagrat; } fall[] = {
        {"Hel", "integer 1"},
        {"Enkel", "real 1.00000001490116119384e-01"},
        {"Dubbel", "real 0.0"},
        {"Flagga", "integer 1"},
        {"Av", "integer 0"},
        {"Text", "text 'x'"},
        {"Tal", "text '007'"},
    };
    auto rs = d->openRecordset(u("Std"), dbOpenTable);
    for (const bool satt : {false, true}) {
        rs->addNew();
        if (satt)   // each field set again to the value it starts with
            for (const auto& f : fall)
                rs->setValue(u(f.kolumn), rs->value(u(f.kolumn)));
        rs->update();
        const QVariant id = rs->lastModified();
        for (const auto& f : fall) {
            auto lagrat = d->openRecordset(
                u("SELECT typeof(%1) || ' ' || quote(%1) FROM Std WHERE ID = %2").arg(u(f.kolumn)).arg(id.toInt()),
                dbOpenSnapshot);
            EXPECT_EQ(lagrat->value(0).toString(), u(f.lagrat)) << f.kolumn << (satt ? " (satt)" : "");
        }
        // The record gone to holds the same as a fresh read.
        rs->setBookmark(id);
        auto färsk = d->openRecordset(u("Std"), dbOpenTable);
        färsk->setIndex(u("PrimaryKey"));
        färsk->seek(u("="), {id});
        ASSERT_FALSE(färsk->noMatch());
        förväntaLika(*rs, *färsk, satt ? "satt" : "osatt");
    }
}

// The record as written is not used once anything changed it since: a change
// through another recordset shows, a rolled back addition is gone.
TEST_P(Ändringstest, BokmärketTillNyPostSerSenareÄndringar)
{
    auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
    rs->addNew();
    rs->setValue(u("Nummer"), u("N1"));
    rs->setValue(u("Pris"), 1.0);
    rs->update();
    const Bokmärke b = rs->lastModified();
    auto annan = tabell(u("PrimaryKey"));
    annan->seek(u("="), {b});
    ASSERT_FALSE(annan->noMatch());
    annan->edit();
    annan->setValue(u("Pris"), 2.0);
    annan->update();
    rs->setBookmark(b);
    EXPECT_EQ(rs->value(u("Pris")), QVariant(2.0));

    rs->addNew();
    rs->setValue(u("Nummer"), u("N2"));
    rs->update();
    d->execute(u("UPDATE Artikel SET Antal = 9 WHERE Nummer = ?"), {u("N2")});
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(u("Antal")), QVariant(9));

    d->beginTrans();
    rs->addNew();
    rs->setValue(u("Nummer"), u("N3"));
    rs->update();
    d->rollback();
    EXPECT_THROW(rs->setBookmark(rs->lastModified()), Fel);
}

// Seek after seek with held fields: each record's numbers, Yes/No values
// and texts read as a fresh recordset reads them, also where one record's
// column is empty and the next one's set, or a number column holds a text.
TEST_P(Ändringstest, SökningEfterSökningLäserVarjePostsEgnaVärden)
{
    d->execute(u("UPDATE Artikel SET Pris = NULL, Pålägg = NULL, Aktiv = NULL, Antal = NULL, Benämning = NULL "
                 "WHERE Nummer = 'Å2'"));
    if (GetParam() == Motor::SQLite)
        d->execute(u("UPDATE Artikel SET Antal = 'sju', Pris = 'x' WHERE Nummer = 'B3'"));
    auto rs = tabell(u("Nummer"));
    QVector<int> hållna;
    const char* fält[] = {"Pris", "Pålägg", "Aktiv", "Antal", "Benämning"};
    for (const char* f : fält) hållna << rs->fieldOrdinal(u(f));
    rs->holdFields(hållna);
    for (const char* nr : {"A1", "Å2", "A1", "B3", "Å2", "B3", "A1"}) {
        rs->seek(u("="), {u(nr)});
        ASSERT_FALSE(rs->noMatch()) << nr;
        auto färsk = tabell(u("Nummer"));
        färsk->seek(u("="), {u(nr)});
        for (const char* f : fält) {
            const QVariant v = rs->value(u(f));
            const QVariant w = färsk->value(u(f));
            EXPECT_EQ(v, w) << nr << " " << f;
            EXPECT_EQ(v.metaType(), w.metaType()) << nr << " " << f;
        }
    }
}

// Seek after seek through texts of every width of character, each read into
// the text the record before held: what a fresh recordset reads, and a copy
// the caller kept of a value before stays as it was.
TEST_P(Ändringstest, EnHållenTextLäsesIDenFörraUtanAttRubbaEnKopia)
{
    const QString texter[] = {u("Kabel"),
                              u("Åskledare ÅÄÖ åäö é"),
                              u("€ 5 ½ – ”citat”"),
                              u("a\xf0\x9f\x98\x80" "b"),
                              QString(QChar(0xFEFF)) + u("x"),   // read as the library reads it: without the mark
                              u("x") + QString(QChar(0xFEFF)) + u("y"),
                              u(""),
                              QString(40, QChar(u'ö')),
                              u("k"),
                              u("ASCII igen")};
    auto skriv = d->openRecordset(u("Artikel"), dbOpenTable);
    for (size_t i = 0; i < std::size(texter); ++i) {
        skriv->addNew();
        skriv->setValue(u("Nummer"), QStringLiteral("T%1").arg(i));
        skriv->setValue(u("Benämning"), texter[i]);
        skriv->update();
    }
    auto rs = tabell(u("Nummer"));
    rs->holdFields({rs->fieldOrdinal(u("Benämning"))});
    std::vector<std::pair<QString, QString>> kopior;   // kept copies and, apart, what they were
    for (int varv = 0; varv < 3; ++varv) {
        for (size_t i = 0; i < std::size(texter); ++i) {
            const QString nr = QStringLiteral("T%1").arg(i);
            rs->seek(u("="), {nr});
            ASSERT_FALSE(rs->noMatch()) << nr.toStdString();
            const QVariant v = rs->value(u("Benämning"));
            if (i != 4) {
                EXPECT_EQ(v.toString(), texter[i]) << varv << " " << i;
            }
            auto färsk = tabell(u("Nummer"));
            färsk->seek(u("="), {nr});
            EXPECT_EQ(v, färsk->value(u("Benämning"))) << varv << " " << i;
            // A copy of every third value is kept across the seeks after it.
            if ((i + size_t(varv)) % 3 == 0) kopior.emplace_back(v.toString(), QString(v.toString().constData(), v.toString().size()));
        }
    }
    for (const auto& [kopia, var] : kopior) EXPECT_EQ(kopia, var);
}

// One recordset through changes of every kind one after the other: new
// records and edits of the same fields and of others, a cancelled new record,
// a held field added, and new records after a move to one of them (whose
// INSERTs also return the record). Each change writes its own fields only.
TEST_P(Ändringstest, ÄndringarAvOlikaSlagOchFältEfterVarandra)
{
    auto rs = tabell(u("Nummer"));
    const auto ny = [&rs](const char* nr, const char* fält, const QVariant& v) {
        rs->addNew();
        rs->setValue(u("Nummer"), u(nr));
        rs->setValue(u(fält), v);
        rs->update();
    };
    const auto ändra = [&rs](const char* nr, std::vector<std::pair<const char*, QVariant>> värden) {
        rs->seek(u("="), {u(nr)});
        ASSERT_FALSE(rs->noMatch()) << nr;
        rs->edit();
        for (const auto& [f, v] : värden) rs->setValue(u(f), v);
        rs->update();
    };
    ny("N1", "Pris", 1.0);
    ny("N2", "Pris", 2.0);
    ändra("A1", {{"Pris", 3.0}});
    ändra("Å2", {{"Pris", 4.0}, {"Antal", 5}});
    ändra("B3", {{"Pris", 6.0}});
    ny("N3", "Antal", 7);
    ändra("N3", {{"Nummer", u("N8")}, {"Antal", 16}});   // the same fields as the INSERT before
    ändra("N1", {{"Antal", 8}});
    rs->addNew();
    rs->setValue(u("Nummer"), u("N4"));
    rs->setValue(u("Pris"), 99.0);
    rs->cancelUpdate();
    ny("N5", "Pris", 9.0);
    rs->setBookmark(rs->lastModified());
    ny("N6", "Pris", 10.0);
    rs->setBookmark(rs->lastModified());
    rs->edit();
    rs->setValue(u("Pris"), 11.0);
    rs->update();
    rs->holdFields({rs->fieldOrdinal(u("Antal"))});
    ny("N7", "Pris", 12.0);
    ändra("N2", {{"Pris", 13.0}});
    ändra("A1", {{"Antal", 14}, {"Pris", 3.0}});

    QMap<QString, QString> rader;
    auto alla = d->openRecordset(u("SELECT Nummer, Pris, Antal FROM Artikel"), dbOpenSnapshot);
    for (; !alla->eof(); alla->moveNext()) {
        const auto text = [&alla](int i) {
            const QVariant v = alla->value(i);
            return v.isNull() ? u("-") : QString::number(v.toDouble());
        };
        rader.insert(alla->value(0).toString(), text(1) + u'|' + text(2));
    }
    const QMap<QString, QString> väntat{{u("A1"), u("3|14")}, {u("Å2"), u("4|5")}, {u("B3"), u("6|3")},
                                         {u("N1"), u("1|8")},  {u("N2"), u("13|-")}, {u("N8"), u("-|16")},
                                         {u("N5"), u("9|-")},  {u("N6"), u("11|-")}, {u("N7"), u("12|-")}};
    EXPECT_EQ(rader, väntat);
}

// New records and edits one after another whose numbers, Yes/No values,
// texts and Nulls now repeat the record's before, now change (to Null and
// back, an empty text, a text one character shorter, one field of several,
// the same value after an edit or a query bound another between): each row
// holds what was set on it, not what a row before it had.
TEST_P(Ändringstest, VärdenSomUpprepasEllerSkiftarRadEfterRadLagrasSomDeSattes)
{
    const QVariant Null;
    struct Rad {
        const char* nr;
        QVariant pris, pålägg, aktiv, antal, ben;
    };
    const Rad rader[] = {
        {"R1", 1.5, 25.5f, true, 3, "Kabel"},      {"R2", 1.5, 25.5f, true, 3, "Kabel"},
        {"R3", Null, 25.5f, true, 3, u("Kåbel")},  {"R4", Null, Null, false, 3, u("Kåbel")},
        {"R5", 1.5, Null, false, Null, ""},        {"R6", 1.5, 25.5f, true, Null, ""},
        {"R7", 2.0, 25.5f, true, -3, Null},        {"R8", 2.0, 0.5f, Null, -3, "Kabel"},
        {"R9", 1.5, 25.5f, true, 3, "Kabe"},       {"R10", 1.5, 25.5f, true, 3, "Kabel"},
        {"R11", 0.0, 0.0f, false, 0, u("😀")},     {"R12", 1.5, 25.5f, true, 3, "Kabel"},
        {"R13", 1.5, 25.5f, true, 3, u("ä€😀x")},  {"R14", 1.5, 25.5f, true, 3, u("ä€😀y")},
        {"R15", 1.5, 25.5f, true, 3, u("\u07ff\u0800\ufffd\U0010ffff")},
    };
    auto rs = tabell(u("Nummer"));
    int n = 0;
    for (const Rad& r : rader) {
        rs->addNew();
        rs->setValue(u("Nummer"), u(r.nr));
        rs->setValue(u("Pris"), r.pris);
        rs->setValue(u("Pålägg"), r.pålägg);
        rs->setValue(u("Aktiv"), r.aktiv);
        rs->setValue(u("Antal"), r.antal);
        rs->setValue(u("Benämning"), r.ben);
        rs->update();
        // Between some of them another row is edited and the table queried
        // with other values.
        if (++n % 4 == 0) {
            rs->seek(u("="), {u("A1")});
            ASSERT_FALSE(rs->noMatch());
            rs->edit();
            rs->setValue(u("Pris"), 7.25 * n);
            rs->setValue(u("Antal"), n);
            rs->setValue(u("Benämning"), u("Ändrad %1").arg(n));
            rs->update();
            auto f = d->openRecordset(u("SELECT Nummer FROM Artikel WHERE Pris = ? AND Benämning = ?"),
                                      dbOpenSnapshot, 0, {7.25 * n, u("Ändrad %1").arg(n)});
            EXPECT_FALSE(f->eof());
        }
    }
    // Edits of the rows the same way.
    const struct {
        const char* nr;
        QVariant pris, antal, ben;
    } ändringar[] = {{"R1", 4.0, 9, "Kabel"}, {"R2", 4.0, 9, "Kabel"}, {"R3", Null, 9, "Kabel"},
                     {"R4", 4.0, Null, Null}, {"R5", 4.0, 9, u("Kåbel")}};
    for (const auto& ä : ändringar) {
        rs->seek(u("="), {u(ä.nr)});
        ASSERT_FALSE(rs->noMatch()) << ä.nr;
        rs->edit();
        rs->setValue(u("Pris"), ä.pris);
        rs->setValue(u("Antal"), ä.antal);
        rs->setValue(u("Benämning"), ä.ben);
        rs->update();
    }

    const auto tal = [](const QVariant& v) { return v.isNull() ? u("-") : QString::number(v.toDouble()); };
    const auto väntad = [&](const QVariant& pris, const QVariant& pålägg, const QVariant& aktiv, const QVariant& antal,
                            const QVariant& ben) {
        return tal(pris) + u'|' + tal(pålägg) + u'|' + (aktiv.isNull() ? u("-") : aktiv.toBool() ? u("1") : u("0")) +
               u'|' + tal(antal) + u'|' + (ben.isNull() ? u("-") : u'<' + ben.toString() + u'>');
    };
    QMap<QString, QString> väntat;
    for (const Rad& r : rader) väntat.insert(u(r.nr), väntad(r.pris, r.pålägg, r.aktiv, r.antal, r.ben));
    for (const auto& ä : ändringar) {
        const Rad& r = *std::find_if(std::begin(rader), std::end(rader), [&](const Rad& x) { return !qstrcmp(x.nr, ä.nr); });
        väntat[u(ä.nr)] = väntad(ä.pris, r.pålägg, r.aktiv, ä.antal, ä.ben);
    }
    QMap<QString, QString> lagrat;
    auto alla = d->openRecordset(
        u("SELECT Nummer, Pris, Pålägg, Aktiv, Antal, Benämning FROM Artikel WHERE Nummer LIKE 'R%'"), dbOpenSnapshot);
    for (; !alla->eof(); alla->moveNext()) {
        const QVariant aktiv = alla->value(3);
        lagrat.insert(alla->value(0).toString(),
                      väntad(alla->value(1), alla->value(2), aktiv.isNull() ? aktiv : QVariant(aktiv.toBool()),
                             alla->value(4), alla->value(5)));
    }
    EXPECT_EQ(lagrat, väntat);
}

// The fields held change while the current record was read in part: the
// fields held now read what the record holds, before and after a new record
// is written beside it, and so do the fields no longer held.
TEST_P(Ändringstest, FältSomHållsEfterSökningenLäsesUrPosten)
{
    auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    rs->holdFields({rs->fieldOrdinal(u("Leverantör"))});
    rs->seek(u("="), {u("A1")});
    ASSERT_FALSE(rs->noMatch());
    rs->holdFields({rs->fieldOrdinal(u("Pris")), rs->fieldOrdinal(u("Antal"))});
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 10.5);
    EXPECT_EQ(rs->value(u("Antal")).toInt(), 3);
    rs->seek(u("="), {u("Å2")});
    rs->holdFields({rs->fieldOrdinal(u("Ändrad")), rs->fieldOrdinal(u("Aktiv"))});
    rs->addNew();
    rs->setValue(u("Nummer"), u("N1"));
    rs->update();
    EXPECT_EQ(rs->value(u("Ändrad")).toDateTime(), dag2);
    EXPECT_EQ(rs->value(u("Aktiv")).toBool(), true);
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 20.25);
    EXPECT_EQ(rs->value(u("Benämning")).toString(), u("Åskledare"));
}

// The fields held change between a new record's update and the move to it by
// its bookmark (after a first such move, the server returns the record from
// its INSERT): the record reads its own values under the new ones (as many
// fields as before, others).
TEST_P(Ändringstest, NyPostViaBokmärkeEfterAttAndraFältHålls)
{
    auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    rs->holdFields({rs->fieldOrdinal(u("Leverantör")), rs->fieldOrdinal(u("Benämning"))});
    rs->addNew();
    rs->setValue(u("Nummer"), u("N0"));
    rs->update();
    rs->setBookmark(rs->lastModified());
    rs->addNew();
    rs->setValue(u("Nummer"), u("N1"));
    rs->setValue(u("Leverantör"), u("LEV"));
    rs->setValue(u("Benämning"), u("Ben"));
    rs->setValue(u("Pris"), 7.5);
    rs->setValue(u("Antal"), 4);
    rs->update();
    rs->holdFields({rs->fieldOrdinal(u("Pris")), rs->fieldOrdinal(u("Antal"))});
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(u("Pris")).toDouble(), 7.5);
    EXPECT_EQ(rs->value(u("Antal")).toInt(), 4);
    EXPECT_EQ(rs->value(u("Leverantör")).toString(), u("LEV"));
    EXPECT_EQ(rs->value(u("Benämning")).toString(), u("Ben"));
    EXPECT_EQ(rs->value(u("Nummer")).toString(), u("N1"));
}

// A record edited in a transaction that is rolled back, gone to again by a
// move, reads what is stored, not what the edit wrote.
TEST_P(Ändringstest, EnFlyttEfterRollbackLäserDetSomLagrats)
{
    auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    d->beginTrans();
    rs->seek(u("="), {u("B3")});
    rs->edit();
    rs->setValue(u("Antal"), 14);
    rs->update();
    rs->moveLast();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("Å2"));
    d->rollback();
    rs->movePrevious();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("B3"));
    EXPECT_EQ(rs->value(u("Antal")).toInt(), 3);
    rs->movePrevious();
    EXPECT_EQ(rs->value(u("Nummer")).toString(), u("A1"));
    rs->moveNext();
    rs->moveNext();
    EXPECT_EQ(rs->value(u("Nummer")).toString(), u("Å2"));
    // The last record, edited and passed by a move past the end.
    d->beginTrans();
    rs->edit();
    rs->setValue(u("Antal"), 15);
    rs->update();
    rs->setBookmark(rs->lastModified());
    rs->moveNext();
    ASSERT_TRUE(rs->eof());
    d->rollback();
    rs->movePrevious();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("Å2"));
    EXPECT_EQ(rs->value(u("Antal")).toInt(), 3);
}

// An edit of a record that a statement deleted after it was read fails as a
// record deleted, on both engines, and writes nothing; the next record is
// edited as usual.
TEST_P(Ändringstest, EnÄndringAvEnPostSomTagitsBortMisslyckas)
{
    auto rs = tabell(u("Nummer"));
    rs->seek(u("="), {u("B3")});
    ASSERT_FALSE(rs->noMatch());
    d->execute(u("DELETE FROM Artikel WHERE Nummer = 'B3'"));
    rs->edit();
    rs->setValue(u("Antal"), 77);
    try {
        rs->update();
        ADD_FAILURE() << "the edit of a deleted record was taken as written";
    } catch (const Fel& f) {
        EXPECT_EQ(f.nummer(), 3167) << f.what();
    }
    rs->cancelUpdate();
    auto q = d->openRecordset(u("SELECT COUNT(*) FROM Artikel WHERE Antal = 77 OR Nummer = 'B3'"), dbOpenSnapshot);
    EXPECT_EQ(q->value(0).toInt(), 0);
    rs->seek(u("="), {u("A1")});
    ASSERT_FALSE(rs->noMatch());
    rs->edit();
    rs->setValue(u("Antal"), 78);
    rs->update();
    auto r = d->openRecordset(u("SELECT Antal FROM Artikel WHERE Nummer = 'A1'"), dbOpenSnapshot);
    EXPECT_EQ(r->value(0).toInt(), 78);
}

// A new record passed by a move past the end, then undone by a rollback: a
// move back finds the last record stored, and before the start likewise the
// first, never the record that is gone.
TEST_P(Ändringstest, EnNyPostFörbiÄndenSomÅngradesFinnsInteVidEnFlyttTillbaka)
{
    auto rs = d->openRecordset(u("Artikel"), dbOpenTable);
    rs->setIndex(u("Nummer"));
    rs->moveLast();
    const QString sist = rs->value(u("Nummer")).toString();
    d->beginTrans();
    rs->addNew();
    rs->setValue(u("Nummer"), u("ÖÖ9"));
    rs->update();
    rs->setBookmark(rs->lastModified());
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("ÖÖ9"));
    rs->moveNext();
    ASSERT_TRUE(rs->eof());
    d->rollback();
    rs->movePrevious();
    ASSERT_FALSE(rs->bof());
    EXPECT_EQ(rs->value(u("Nummer")).toString(), sist);

    rs->moveFirst();
    const QString först = rs->value(u("Nummer")).toString();
    d->beginTrans();
    rs->addNew();
    rs->setValue(u("Nummer"), u("0"));
    rs->update();
    rs->setBookmark(rs->lastModified());
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("0"));
    rs->movePrevious();
    ASSERT_TRUE(rs->bof());
    d->rollback();
    rs->moveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(u("Nummer")).toString(), först);
}

// The only record of a table, new and undone by a rollback after a move past
// it: a move back finds no record, at either end.
TEST_P(Ändringstest, EnEnsamNyPostSomÅngradesLämnarTabellenTomVidEnFlytt)
{
    d->execute(u("DELETE FROM Artikel"));
    auto rs = tabell(u("Nummer"));
    for (const bool bakåt : {true, false}) {
        d->beginTrans();
        rs->addNew();
        rs->setValue(u("Nummer"), u("N1"));
        rs->update();
        rs->setBookmark(rs->lastModified());
        if (bakåt) {
            rs->moveNext();
            ASSERT_TRUE(rs->eof());
        } else {
            rs->movePrevious();
            ASSERT_TRUE(rs->bof());
        }
        d->rollback();
        try {
            if (bakåt)
                rs->movePrevious();
            else
                rs->moveNext();
            ADD_FAILURE() << "a move found a record in an empty table";
        } catch (const Fel& f) {
            EXPECT_EQ(f.nummer(), felIngenAktuellPost) << f.what();
        }
        EXPECT_TRUE(rs->eof() && rs->bof());
    }
}

// Changes held on the server: an edit held after a new record of the same
// unit that the server refuses when what is held is sent is not made with
// it; a move back to the edited record, in the transaction and after its
// commit, reads what is stored, not the edit.
TEST_P(Ändringstest, EnHållenÄndringSomFallerBortMedSinEnhetSesInteVidEnFlytt)
{
    if (GetParam() != Motor::PostgreSQL) GTEST_SKIP() << "SQLite refuses the record at once";
    auto rs = tabell(u("Nummer"));
    d->samlaÄndringar(true);
    d->beginTrans();
    d->nyEnhet(1);
    rs->moveFirst();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("A1"));
    rs->moveNext();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("B3"));
    const QString före = rs->value(u("Leverantör")).toString();
    rs->addNew();
    rs->setValue(u("Nummer"), u("A1"));   // its key taken: refused when sent
    rs->update();
    rs->edit();
    rs->setValue(u("Leverantör"), u("NY"));
    rs->update();
    d->openRecordset(u("SELECT COUNT(*) FROM Artikel"), dbOpenSnapshot);   // sends what is held
    auto lagrat = [&] {
        auto q = d->openRecordset(u("SELECT Leverantör FROM Artikel WHERE Nummer = 'B3'"), dbOpenSnapshot);
        return q->value(0).toString();
    };
    ASSERT_EQ(lagrat(), före);
    rs->movePrevious();
    rs->moveNext();
    ASSERT_EQ(rs->value(u("Nummer")).toString(), u("B3"));
    EXPECT_EQ(rs->value(u("Leverantör")).toString(), före);
    d->commitTrans();
    rs->movePrevious();
    rs->moveNext();
    EXPECT_EQ(rs->value(u("Leverantör")).toString(), före);
    EXPECT_EQ(lagrat(), före);
}

// Changes held on the server: a unit's change is refused when what is held
// is sent (SQLite refuses it at once), and the unit goes on with an edit and a
// new record of keys read ahead after that. On the server those are not made,
// with the rest of their unit; on SQLite they are. Either way a seek in the
// same transaction, and the current record after the edit, read what is
// stored, and the next unit is written.
TEST_P(Ändringstest, EnÄndringEfterAttDessEnhetÅngradesSynsInteIRadernaLästaIFörväg)
{
    const bool server = GetParam() == Motor::PostgreSQL;
    auto rs = tabell(u("Nummer"));
    rs->holdFields({rs->fieldOrdinal(u("Leverantör"))});
    const auto ny = [&rs](const char* nr, const char* lev) {
        rs->addNew();
        rs->setValue(u("Nummer"), u(nr));
        rs->setValue(u("Leverantör"), u(lev));
        rs->update();
    };
    // What a seek of the key finds: "lev", or "-" for no record.
    const auto sökt = [&rs](const char* nr) {
        rs->seek(u("="), {u(nr)});
        return rs->noMatch() ? u("-") : rs->value(u("Leverantör")).toString();
    };
    d->samlaÄndringar(true);
    d->beginTrans();
    d->nyEnhet(1);
    if (server) {
        ny("A1", "DUBBLETT");   // refused when sent
        d->ändringRäknas();
    } else {
        EXPECT_THROW(ny("A1", "DUBBLETT"), Fel);
        rs->cancelUpdate();
    }
    d->openRecordset(u("SELECT COUNT(*) FROM Artikel"), dbOpenSnapshot);   // sends what is held
    rs->readAhead({{u("B3")}, {u("N9")}});
    rs->seek(u("="), {u("B3")});
    ASSERT_FALSE(rs->noMatch());
    rs->edit();
    rs->setValue(u("Leverantör"), u("NY"));
    rs->update();
    d->ändringRäknas();
    EXPECT_EQ(rs->value(u("Leverantör")).toString(), server ? u("ÖLEV") : u("NY"));
    ny("N9", "NY");
    d->ändringRäknas();
    if (server) {
        EXPECT_THROW(rs->setBookmark(rs->lastModified()), Fel);   // no such record
    } else {
        rs->setBookmark(rs->lastModified());
        EXPECT_EQ(rs->value(u("Nummer")).toString(), u("N9"));
    }
    const QString b3 = sökt("B3"), n9 = sökt("N9");
    d->nyEnhet(2);
    ny("N8", "ANNAN");
    d->ändringRäknas();
    d->commitTrans();

    EXPECT_EQ(b3, server ? u("ÖLEV") : u("NY"));
    EXPECT_EQ(n9, server ? u("-") : u("NY"));
    QMap<QString, QString> lagrat;
    auto alla = d->openRecordset(u("SELECT Nummer, Leverantör FROM Artikel"), dbOpenSnapshot);
    for (; !alla->eof(); alla->moveNext()) lagrat.insert(alla->value(0).toString(), alla->value(1).toString());
    EXPECT_EQ(lagrat.value(u("B3")), b3);
    EXPECT_EQ(lagrat.value(u("N9"), u("-")), n9);
    EXPECT_EQ(lagrat.value(u("N8")), u("ANNAN"));
    EXPECT_EQ(lagrat.value(u("A1")), u("ELEV"));
    // The refused row and the two changes after it count as lost, once each.
    const QVector<std::pair<qint64, int>> ångrade = d->ångradeEnheter();
    if (server) {
        ASSERT_EQ(ångrade.size(), 1);
        EXPECT_EQ(ångrade.front(), (std::pair<qint64, int>{1, 3}));
    } else {
        EXPECT_TRUE(ångrade.isEmpty());
    }
}

// A Single set to a number at the edge of its range takes the single
// nearest to it, and an infinity stays one: written at once or held, it reads
// back the same by a seek and by a query. (A finite number beyond the edge is
// refused: EttTalBortomFältetsOmfångVägrasOchFältetBehållerSittVärde.)
TEST_P(Ändringstest, EnSingleVidOchBortomSittOmfångLäsesTillbakaLikaPåVarjeVäg)
{
    const double störst = double(std::numeric_limits<float>::max());
    const float oändlig = std::numeric_limits<float>::infinity();
    const struct {
        const char* namn;
        double satt;
        float lagrad;
    } fall[] = {
        {"den största", störst, std::numeric_limits<float>::max()},
        {"strax bortom, närmast den största", std::nextafter(störst, 1e300), std::numeric_limits<float>::max()},
        {"det största som blir den största", std::nextafter(0x1.ffffffp+127, 0.0), std::numeric_limits<float>::max()},
        {"minus den största", -störst, -std::numeric_limits<float>::max()},
        {"oändlig", std::numeric_limits<double>::infinity(), oändlig},
        {"minus oändlig", -std::numeric_limits<double>::infinity(), -oändlig},
    };
    auto nya = tabell(u("Nummer"));
    nya->holdFields({nya->fieldOrdinal(u("Pålägg"))});
    int nr = 0;
    for (bool hålla : {false, true}) {
        for (const auto& f : fall) {
            SCOPED_TRACE(std::string(f.namn) + (hålla ? ", hållen" : ""));
            auto rs = tabell(u("Nummer"));
            d->samlaÄndringar(hålla);
            d->beginTrans();
            rs->seek(u("="), {u("A1")});
            ASSERT_FALSE(rs->noMatch());
            rs->edit();
            rs->setValue(u("Pålägg"), f.satt);
            rs->update();
            // A new record, gone to as its INSERT returns it (or as held).
            nya->addNew();
            nya->setValue(u("Nummer"), QStringLiteral("S%1").arg(++nr));
            nya->setValue(u("Pålägg"), f.satt);
            nya->update();
            nya->setBookmark(nya->lastModified());
            EXPECT_EQ(nya->value(u("Pålägg")), QVariant(f.lagrad)) << nya->value(u("Pålägg")).toString().toStdString();
            d->commitTrans();
            d->samlaÄndringar(false);
            auto sökt = tabell(u("Nummer"));
            sökt->seek(u("="), {u("A1")});
            ASSERT_FALSE(sökt->noMatch());
            EXPECT_EQ(sökt->value(u("Pålägg")), QVariant(f.lagrad)) << sökt->value(u("Pålägg")).toString().toStdString();
            auto fråga = d->openRecordset(u("SELECT Pålägg FROM Artikel WHERE Nummer = 'A1'"), dbOpenSnapshot);
            ASSERT_FALSE(fråga->eof());
            EXPECT_EQ(fråga->value(0), QVariant(f.lagrad)) << fråga->value(0).toString().toStdString();
        }
    }
}

// A number written into a number field beyond what its column holds is
// refused with "Overflow", given as any kind of number or as a text, on the
// fast path of a value already of the field's own type too: the field keeps
// what it held and the record is saved with its other fields, written at once
// or held. Integers are told after rounding halves to the even neighbour, a
// Single after rounding to the nearest float; infinities stay in a Single or a
// Double, and a Yes/No field takes any number that is not 0 for Yes.
TEST_P(Ändringstest, EttTalBortomFältetsOmfångVägrasOchFältetBehållerSittVärde)
{
    TabellDef tal;
    tal.namn = u("Tal");
    tal.fält = {{u("ID"), dbLong, 4, true}, {u("Nummer"), dbText, 20}, {u("Namn"), dbText, 20},
                {u("Byte"), dbByte, 1},     {u("Heltal"), dbInteger, 2}, {u("Lång"), dbLong, 4},
                {u("Enkel"), dbSingle, 4},  {u("Dubbel"), dbDouble, 8},  {u("Valuta"), dbCurrency, 8},
                {u("JaNej"), dbBoolean, 1}};
    tal.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
    skapaTabeller(*d, {tal});

    const double flMax = double(std::numeric_limits<float>::max());
    const double flGräns = 0x1.ffffffp+127;   // the least double that rounds to a float infinity
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QVariant vägras;
    const struct {
        const char* fält;
        QVariant satt;
        QVariant lagrad;   // invalid: refused
    } fall[] = {
        {"Byte", 255, 255},                      {"Byte", 256, vägras},
        {"Byte", -1, vägras},                    {"Byte", 255.4, 255},
        {"Byte", 255.5, vägras},                 {"Byte", -0.5, 0},
        {"Byte", qlonglong(256), vägras},        {"Byte", u("256"), vägras},
        {"Byte", 1e300, vägras},                 {"Byte", true, vägras},
        {"Heltal", 32767, 32767},                {"Heltal", -32768, -32768},
        {"Heltal", 32768, vägras},               {"Heltal", -32769, vägras},
        {"Heltal", 40000.0, vägras},             {"Heltal", -32768.5, -32768},
        {"Heltal", qlonglong(40000), vägras},    {"Heltal", u("-32769"), vägras},
        {"Heltal", -1e300, vägras},              {"Heltal", true, -1},
        {"Lång", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {"Lång", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {"Lång", 2147483647.0, 2147483647},      {"Lång", 2147483647.5, vägras},
        {"Lång", -2147483648.5, -2147483647 - 1}, {"Lång", -2147483649.0, vägras},
        {"Lång", 3e9, vägras},                   {"Lång", 1e300, vägras},
        {"Lång", qlonglong(2147483648LL), vägras}, {"Lång", qlonglong(-2147483649LL), vägras},
        {"Lång", qlonglong(-5), -5},             {"Lång", u("3e9"), vägras},
        {"Lång", 2.5, 2},                        {"Lång", -3.5, -4},
        {"Lång", inf, vägras},                   {"Lång", nan, vägras},
        {"Enkel", flMax, float(flMax)},          {"Enkel", std::nextafter(flGräns, 0.0), float(flMax)},
        {"Enkel", -std::nextafter(flGräns, 0.0), -float(flMax)},
        {"Enkel", flGräns, vägras},              {"Enkel", 3.5e38, vägras},
        {"Enkel", -1e300, vägras},               {"Enkel", u("1e39"), vägras},
        {"Enkel", u("-3.4028234e38"), -float(flMax)},
        {"Enkel", qlonglong(16777217), 16777216.0f},
        {"Enkel", inf, float(inf)},              {"Enkel", -inf, -float(inf)},
        {"Dubbel", 1e300, 1e300},                {"Dubbel", -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()},
        {"Dubbel", u("1e308"), 1e308},           {"Dubbel", inf, inf},
        {"Dubbel", qlonglong(1) << 60, double(qlonglong(1) << 60)},
        {"Valuta", 922337203685477.5, 922337203685477.5},
        {"Valuta", -922337203685477.5, -922337203685477.5},
        {"Valuta", 922337203685477.625, vägras}, {"Valuta", -922337203685477.625, vägras},
        {"Valuta", 1e300, vägras},               {"Valuta", qlonglong(922337203685478LL), vägras},
        {"Valuta", u("1e16"), vägras},           {"Valuta", inf, vägras},
        {"Valuta", nan, vägras},                 {"Valuta", 12.3456, 12.3456},
        {"JaNej", 1e300, true},                  {"JaNej", -1, true},
        {"JaNej", 0.0, false},
    };
    int nr = 0;
    for (bool hålla : {false, true}) {
        for (const auto& f : fall) {
            SCOPED_TRACE(std::string(f.fält) + " " + f.satt.typeName() + " " + f.satt.toString().toStdString() +
                         (hålla ? ", hållen" : ""));
            const QString fält = u(f.fält);
            auto rs = d->openRecordset(u("Tal"), dbOpenTable);
            rs->setIndex(u("Nummer"));
            const int ordinal = rs->fieldOrdinal(fält), namn = rs->fieldOrdinal(u("Namn"));
            const int typ = rs->fieldDef(ordinal).typ;
            const QVariant förut = frånMotor(QVariant(9), typ);
            const QString gammal = QStringLiteral("G%1").arg(++nr), ny = QStringLiteral("N%1").arg(nr);
            rs->addNew();
            rs->setValue(u("Nummer"), gammal);
            rs->setValue(fält, förut);
            rs->update();

            d->samlaÄndringar(hålla);
            d->beginTrans();
            // An edit, the value set after another in one step: the field
            // keeps the one before.
            rs->seek(u("="), {gammal});
            ASSERT_FALSE(rs->noMatch());
            rs->edit();
            rs->setValue(fält, förut);
            const QVariant namnet(u("ändrad"));
            const Recordset::Fältvärde steg[] = {{namn, &namnet}, {ordinal, &f.satt}};
            int fel = 0;
            try {
                rs->setValues(std::begin(steg), std::end(steg));
            } catch (const Fel& e) {
                fel = e.nummer();
            }
            EXPECT_EQ(fel, f.lagrad.isValid() ? 0 : felSpill);
            EXPECT_EQ(rs->value(fält), f.lagrad.isValid() ? f.lagrad : förut) << rs->value(fält).toString().toStdString();
            rs->update();
            // A new record, the value set alone: the field stays Null.
            rs->addNew();
            rs->setValue(u("Nummer"), ny);
            fel = 0;
            try {
                rs->setValue(fält, f.satt);
            } catch (const Fel& e) {
                fel = e.nummer();
            }
            EXPECT_EQ(fel, f.lagrad.isValid() ? 0 : felSpill);
            EXPECT_EQ(rs->value(fält), f.lagrad.isValid() ? f.lagrad : QVariant()) << rs->value(fält).toString().toStdString();
            rs->setValue(u("Namn"), u("ny"));
            rs->update();
            d->commitTrans();
            d->samlaÄndringar(false);

            auto sökt = d->openRecordset(u("Tal"), dbOpenTable);
            sökt->setIndex(u("Nummer"));
            sökt->seek(u("="), {gammal});
            ASSERT_FALSE(sökt->noMatch());
            EXPECT_EQ(sökt->value(fält), f.lagrad.isValid() ? f.lagrad : förut) << sökt->value(fält).toString().toStdString();
            EXPECT_EQ(sökt->value(u("Namn")), namnet);
            sökt->seek(u("="), {ny});
            ASSERT_FALSE(sökt->noMatch());
            EXPECT_EQ(sökt->value(fält), f.lagrad.isValid() ? f.lagrad : QVariant()) << sökt->value(fält).toString().toStdString();
            EXPECT_EQ(sökt->value(u("Namn")), QVariant(u("ny")));
        }
    }
}

// A value that the engine says it takes as it is, for the type of the
// values a field of that type holds, comes out of tillMotor unchanged: the
// record layer sends such values without it.
TEST_P(Ändringstest, EttVärdeSomMotornTarSomDetÄrKommerOförändratUrTillMotor)
{
    const Anslutning& a = anslutningFör(*d);
    const QDateTime tid(QDate(2024, 2, 29), QTime(23, 59, 58, 500));
    const struct {
        int typ;
        QVariant värde;
    } fall[] = {
        {dbText, u("Åäö")},          {dbMemo, u("lång \U0001F600")}, {dbGUID, u("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
        {dbBoolean, true},           {dbBoolean, false},             {dbByte, 200},
        {dbInteger, -3},             {dbLong, 70000},                {dbSingle, 0.1f},
        {dbDouble, 0.1},             {dbDouble, -0.0},               {dbCurrency, 12.3456},
        {dbDate, tid},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::to_string(f.typ) + " " + f.värde.toString().toStdString());
        if (!a.tillMotorOförändrat(f.typ))
            continue;
        const QVariant ut = a.tillMotor(f.värde, f.typ);
        EXPECT_EQ(ut.typeId(), f.värde.typeId());
        EXPECT_EQ(ut, f.värde);
        EXPECT_EQ(ut.toString(), f.värde.toString());
    }
}

INSTANTIATE_TEST_SUITE_P(BådaMotorerna, Ändringstest, testing::Values(Motor::SQLite, Motor::PostgreSQL), MotorNamn);

}  // namespace
