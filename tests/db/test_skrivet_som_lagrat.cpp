// A written field reads back from the recordset as the engine stored it: the
// value a seek or a move to the record shows after the update equals what a
// fresh query reads after the commit, on both engines alike, written at once
// and held for the commit.

#include "platform/db/Databas.h"
#include "testutil.h"

#include <QDateTime>
#include <climits>
#include <cmath>
#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

using namespace db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TabellDef provTabell()
{
    TabellDef t;
    t.namn = u("Prov");
    t.fält = {{u("ID"), dbLong, 4, true},     {u("Nummer"), dbText, 10},  {u("Byte"), dbByte, 1},
              {u("Heltal"), dbInteger, 2},    {u("Lång"), dbLong, 4},     {u("Belopp"), dbCurrency, 8},
              {u("Dubbel"), dbDouble, 8},     {u("Tid"), dbDate, 8},      {u("JaNej"), dbBoolean, 1},
              {u("Text"), dbText, 8},         {u("Memo"), dbMemo, 0}};
    t.index = {{u("PrimaryKey"), {u("ID")}, true, true}, {u("Nummer"), {u("Nummer")}, true, false}};
    return t;
}

// A value as the comparisons see it: Null apart from every value, numbers by
// their full digits.
QString visa(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return u("Null");
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull() ? u("text(Null)") : u("'") + v.toString() + u("'");
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(u("yyyy-MM-dd HH:mm:ss.zzz")) : u("(no date)");
    case QMetaType::Bool:
        return v.toBool() ? u("-1") : u("0");
    default:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
}

enum class Sätt { Genast, Transaktion, Hållet };

class SkrivetSomLagrat : public testing::TestWithParam<std::tuple<Motor, Sätt>> {
protected:
    void SetUp() override
    {
        if (std::get<0>(GetParam()) == Motor::SQLite) {
            d = skapaSQLite(m_mapp.fil(u("FTG001.mdb")));
        } else {
            KRÄV_PG();
            m_pg.emplace(u("nelvind_rv8"));
            d = m_pg->öppna();
        }
        skapaTabeller(*d, {provTabell()});
        auto rs = d->openRecordset(u("Prov"), dbOpenTable);
        rs->addNew();
        rs->setValue(u("Nummer"), u("FINNS"));
        rs->update();
    }

    void börja()
    {
        const Sätt s = std::get<1>(GetParam());
        if (s == Sätt::Hållet)
            d->samlaÄndringar(true);
        if (s != Sätt::Genast)
            d->beginTrans();
    }
    void slut()
    {
        if (d->iTransaktion())
            d->commitTrans();
        d->samlaÄndringar(false);
    }
    QString lagrat(const QString& nummer, int fält)
    {
        auto s = d->openRecordset(u("SELECT * FROM Prov WHERE Nummer = ?"), dbOpenSnapshot, 0, {nummer});
        return s->eof() ? u("(no row)") : visa(s->value(fält));
    }

    struct Fall {
        const char* fält;
        QVariant givet;
        const char* lagras;   // as visa() shows it
        const char* lagrasISQLite = nullptr;   // where SQLite stores it otherwise
    };

    // Each value written into a new record and into the record there already
    // was, which was read ahead: after the update the new record is gone to
    // by its bookmark, and the edited one is read as the current record and
    // again by a seek.
    void provaAlla(const std::vector<Fall>& fall)
    {
        auto rs = d->openRecordset(u("Prov"), dbOpenTable);
        rs->setIndex(u("Nummer"));
        struct Visat {
            QString ny, ändrad, sökt;
        };
        std::vector<Visat> visat;
        börja();
        for (size_t i = 0; i < fall.size(); ++i) {
            const int f = rs->fieldOrdinal(u(fall[i].fält));
            const QString nr = u("N") + QString::number(i);
            Visat v;
            rs->addNew();
            rs->setValue(1, nr);
            rs->setValue(f, fall[i].givet);
            rs->update();
            rs->setBookmark(rs->lastModified());
            v.ny = visa(rs->value(f));
            rs->readAhead({{u("FINNS")}});
            rs->seek(u("="), {u("FINNS")});
            rs->edit();
            rs->setValue(f, fall[i].givet);
            rs->update();
            v.ändrad = visa(rs->value(f));
            rs->seek(u("="), {u("FINNS")});
            v.sökt = visa(rs->value(f));
            visat.push_back(v);
            rs->edit();
            rs->setValue(f, QVariant());   // the next case starts from Null again
            rs->update();
        }
        slut();
        // Read again after the commit, by keys read ahead.
        QVector<QVariantList> nycklar;
        for (size_t i = 0; i < fall.size(); ++i)
            nycklar.push_back({u("N") + QString::number(i)});
        rs->readAhead(nycklar);
        std::vector<QString> lästIFörväg;
        for (size_t i = 0; i < fall.size(); ++i) {
            rs->seek(u("="), nycklar.at(qsizetype(i)));
            lästIFörväg.push_back(visa(rs->value(rs->fieldOrdinal(u(fall[i].fält)))));
        }
        for (size_t i = 0; i < fall.size(); ++i) {
            const int f = rs->fieldOrdinal(u(fall[i].fält));
            SCOPED_TRACE(std::string(fall[i].fält) + " given " + visa(fall[i].givet).toStdString());
            const QString st = lagrat(u("N") + QString::number(i), f);
            const char* väntat = std::get<0>(GetParam()) == Motor::SQLite && fall[i].lagrasISQLite
                                     ? fall[i].lagrasISQLite
                                     : fall[i].lagras;
            EXPECT_EQ(st.toStdString(), väntat);
            EXPECT_EQ(visat[i].ny.toStdString(), st.toStdString()) << "the new record";
            EXPECT_EQ(lästIFörväg[i].toStdString(), st.toStdString()) << "read ahead";
            EXPECT_EQ(visat[i].ändrad.toStdString(), väntat) << "the edited record";
            EXPECT_EQ(visat[i].sökt.toStdString(), väntat) << "the edited record sought again";
        }
    }

    Arbetsmapp m_mapp;
    std::optional<PgTestdatabas> m_pg;
    std::unique_ptr<Databas> d;
};

// An amount holds four decimals: a value of more is rounded half away from
// zero at its decimal digits, as the server's numeric column rounds it.
TEST_P(SkrivetSomLagrat, EttBeloppHållerFyraDecimaler)
{
    provaAlla({
        {"Belopp", 1.123456789, "1.1235"},
        {"Belopp", 0.00005, "1e-04"},
        {"Belopp", -0.00005, "-1e-04"},
        {"Belopp", 0.00004999, "0"},
        {"Belopp", 2.00005, "2"},          // the double is 2.0000499999…
        {"Belopp", -1.99995, "-1.9999"},   // -1.9999499999…
        {"Belopp", 0.03125, "0.0313"},     // exactly half: away from zero
        {"Belopp", -0.03125, "-0.0313"},
        {"Belopp", 1234.56785, "1234.5678"},
        {"Belopp", 12.3456, "12.3456"},
        {"Belopp", 99999999999.99995, "1e+11"},
        {"Belopp", u("3.14159"), "3.1416"},
        {"Belopp", 922337203685477.5, "922337203685477.5"},
        {"Dubbel", 1.123456789, "1.123456789"},   // a Double keeps its digits
    });
}

// A text given as Qt's null text is the empty text (Null is QVariant()), and
// the empty text reads as one, also from rows read ahead.
TEST_P(SkrivetSomLagrat, EnNollTextÄrDenTommaTexten)
{
    provaAlla({
        {"Text", QVariant(QString()), "''"},
        {"Memo", QVariant(QString()), "''"},
        {"Text", QVariant(u("")), "''"},
        {"Text", QVariant(), "Null"},
        {"Text", u("ab  "), "'ab  '"},
        {"Text", u("        "), "'        '"},
        {"Text", u("åäöåäöåä"), "'åäöåäöåä'"},
    });
}

// A text longer than its column by blanks only is cut to the column's width,
// as the server stores it; the width counts characters, not UTF-16 units.
TEST_P(SkrivetSomLagrat, BlankaUtöverKolumnensBreddKapas)
{
    provaAlla({
        {"Text", u("ab        "), "'ab      '"},
        {"Text", u("          "), "'        '"},
        {"Text", u("abcdefgh "), "'abcdefgh'"},
        {"Text", u("😀😀😀😀   "), "'😀😀😀😀   '"},
        {"Text", u("åäöåäöåä  "), "'åäöåäöåä'"},
        {"Text", u("ab  "), "'ab  '"},
        {"Memo", u("ab        "), "'ab        '"},   // no width
    });
}

// A date given as a text or a number reads back as the date it stored: an
// empty text, and a text that is no date, are Null (as a number field takes
// an empty text); a time with microseconds is a time (SQLite stores whole
// seconds, the server milliseconds).
TEST_P(SkrivetSomLagrat, EttDatumSomTextEllerTal)
{
    provaAlla({
        {"Tid", u(""), "Null"},
        {"Tid", QVariant(QString()), "Null"},
        {"Tid", u("inget datum"), "Null"},
        {"Tid", QVariant(QDateTime()), "Null"},
        {"Tid", u("2021-06-07 08:09:10.123456"), "2021-06-07 08:09:10.123", "2021-06-07 08:09:10.000"},
        {"Tid", u("2021-06-07T08:09:10.5"), "2021-06-07 08:09:10.500", "2021-06-07 08:09:10.000"},
        {"Tid", u("1800-01-01"), "1800-01-01 00:00:00.000"},
        {"Tid", QDateTime(QDate(1850, 3, 4), QTime(5, 6, 7, 890)), "1850-03-04 05:06:07.890", "1850-03-04 05:06:07.000"},
        {"Tid", -1.25, "1899-12-28 18:00:00.000"},
    });
}

// A whole number field takes a number at its type's limits; a number beyond
// them is an overflow, given as a number as when given as a text, never a
// value wrapped into the type's range.
TEST_P(SkrivetSomLagrat, EttHeltalUtanförSinTypÄrEttSpill)
{
    provaAlla({
        {"Byte", 255, "255"},
        {"Byte", 0, "0"},
        {"Byte", 254.6, "255"},
        {"Heltal", 32767, "32767"},
        {"Heltal", -32768.0, "-32768"},
        {"Lång", 2147483647.0, "2147483647"},
        {"Lång", qlonglong(INT_MIN), "-2147483648"},
        {"Lång", true, "-1"},
    });
    const struct {
        const char* fält;
        QVariant givet;
    } spill[] = {
        {"Byte", 256},          {"Byte", -1},           {"Byte", 255.6},
        {"Heltal", 32768},      {"Heltal", -32769.0},   {"Heltal", u("32768")},
        {"Lång", 2147483648.0}, {"Lång", 1e10},         {"Lång", qlonglong(1) << 40},
        {"Lång", -1e300},       {"Lång", std::nan("")}, {"Lång", u("2147483648")},
    };
    auto rs = d->openRecordset(u("Prov"), dbOpenTable);
    for (const auto& f : spill) {
        SCOPED_TRACE(std::string(f.fält) + " given " + visa(f.givet).toStdString());
        rs->addNew();
        try {
            rs->setValue(u(f.fält), f.givet);
            ADD_FAILURE() << "taken as " << visa(rs->value(u(f.fält))).toStdString();
        } catch (const Fel& e) {
            EXPECT_EQ(e.nummer(), felSpill);
        }
        rs->cancelUpdate();
    }
}

// Record after record of one recordset gives each field a value of the
// type the records before gave it, now one stored as it is, now (twice
// running) one the field changes (a text longer than its column by blanks, Qt's null text,
// an amount of more decimals), through setValue and setValues in turn: each
// row holds its own value as the field stores it. A number beyond its field
// is refused and the field keeps what it was set to.
TEST_P(SkrivetSomLagrat, VärdenAvSammaTypPostEfterPostLagrasSomFältetTarDem)
{
    const struct {
        QVariant text, belopp, heltal, byte, lång, dubbel, janej;
        const char* lagras;   // Text|Belopp|Heltal|Byte|Lång|Dubbel|JaNej as visa() shows them
    } rader[] = {
        {u("abc"), 1.25, 7, 5, 100, 0.1, true, "'abc'|1.25|7|5|100|0.1|-1"},
        {u("abd"), 1.5, 8, 6, 101, 0.2, false, "'abd'|1.5|8|6|101|0.2|0"},
        {u("ab        "), 1.123456, 32767, 255, -5, 1e300, false, "'ab      '|1.1235|32767|255|-5|1e+300|0"},
        {u("ac        "), 2.000049, -32768, 0, 2147483647, -0.5, true, "'ac      '|2|-32768|0|2147483647|-0.5|-1"},
        {QString(), 0.00005, 1, 1, 0, 2.0, true, "''|1e-04|1|1|0|2|-1"},
        {QString(), -1.99995, 2, 2, 2, 2.0, false, "''|-1.9999|2|2|2|2|0"},
        {u("abcdefgh"), 3.0, 3, 3, 3, 2.5, true, "'abcdefgh'|3|3|3|3|2.5|-1"},
        {u("😀😀😀😀   "), 4.0, 40000, 300, 4, 3.5, false, "'😀😀😀😀   '|4|3|3|4|3.5|0"},
    };
    const char* fält[] = {"Text", "Belopp", "Heltal", "Byte", "Lång", "Dubbel", "JaNej"};
    auto rs = d->openRecordset(u("Prov"), dbOpenTable);
    std::vector<int> ord;
    for (const char* f : fält)
        ord.push_back(rs->fieldOrdinal(u(f)));
    börja();
    for (size_t i = 0; i < std::size(rader); ++i) {
        const auto& r = rader[i];
        const QVariant* värden[] = {&r.text, &r.belopp, &r.heltal, &r.byte, &r.lång, &r.dubbel, &r.janej};
        rs->addNew();
        rs->setValue(1, u("V") + QString::number(i));
        // The last row's Heltal and Byte are beyond their fields: set to the
        // row before's values first, which they keep.
        const bool spill = i + 1 == std::size(rader);
        if (spill) {
            rs->setValue(ord[2], rader[i - 1].heltal);
            rs->setValue(ord[3], rader[i - 1].byte);
        }
        for (size_t j = 0; j < std::size(fält); ++j) {
            try {
                if (i % 2 == 0) {
                    rs->setValue(ord[j], *värden[j]);
                } else {
                    const Recordset::Fältvärde fv{ord[j], värden[j]};
                    rs->setValues(&fv, &fv + 1);
                }
                EXPECT_FALSE(spill && (j == 2 || j == 3)) << fält[j] << " taken";
            } catch (const Fel& e) {
                EXPECT_TRUE(spill && (j == 2 || j == 3)) << fält[j] << " refused";
                EXPECT_EQ(e.nummer(), felSpill);
            }
        }
        rs->update();
    }
    slut();
    for (size_t i = 0; i < std::size(rader); ++i) {
        QStringList lagrade;
        for (int o : ord)
            lagrade << lagrat(u("V") + QString::number(i), o);
        EXPECT_EQ(lagrade.join(QLatin1Char('|')).toStdString(), rader[i].lagras) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Motorer, SkrivetSomLagrat,
                         testing::Combine(testing::Values(Motor::SQLite, Motor::PostgreSQL),
                                          testing::Values(Sätt::Genast, Sätt::Transaktion, Sätt::Hållet)),
                         [](const testing::TestParamInfo<std::tuple<Motor, Sätt>>& i) {
                             const Sätt s = std::get<1>(i.param);
                             return NamnPåMotor(std::get<0>(i.param)) +
                                    (s == Sätt::Genast ? "AtOnce" : s == Sätt::Transaktion ? "InTransaction" : "Held");
                         });

}  // namespace
