#include "import/ProduktStandard.h"

#include "foundation/Varden.h"
#include "platform/db/Databas.h"
#include "platform/db/Platsvarde.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

using Kolumn = std::variant<int, QString>;

// The tests of a product column's current value. A test that cannot read or
// test the value throws; the step then writes as if the test held.
using Test = bool (*)(const QVariant&);

// Null or a zero-length text; a number 0 is not empty.
bool ärTom(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isEmpty();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return false;   // written out as text, never empty
    default:
        return v.toString().isEmpty();
    }
}

bool ärNoll(const QVariant& v) {
    return VärdeTillDouble(v) == 0;
}

// The Yes/No value is False. Null is not False; a value that has no truth
// value cannot be tested.
bool ärFalskt(const QVariant& v) {
    return !v.isNull() && !JaNej(v);
}

bool ärTomText(const QVariant& v) {
    return VärdeTillStr(v).isEmpty();
}

QVariant läs(db::Recordset& rs, const Kolumn& k) {
    return std::holds_alternative<int>(k) ? rs.value(std::get<int>(k)) : rs.value(std::get<QString>(k));
}

void skriv(db::Recordset& rs, const Kolumn& k, const QVariant& v) {
    if (std::holds_alternative<int>(k))
        rs.setValue(std::get<int>(k), v);
    else
        rs.setValue(std::get<QString>(k), v);
}

// Does the test hold on the column's current value? A column that is missing
// or a value that cannot be tested counts as holding.
bool håller(db::Recordset& rs, const Kolumn& k, Test test) {
    try {
        return test(läs(rs, k));
    } catch (const std::exception&) {
        return true;
    }
}

// A setting of the current row; a settings table without a row, or without
// the column, has none.
std::optional<QVariant> inställning(db::Recordset* inst, const QString& namn) {
    try {
        if (!inst || inst->eof() || inst->bof())
            return std::nullopt;
        return inst->value(namn);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A value as a column of a recordset took it when it was first written: the
// same value written again into that recordset needs no conversion (a text
// for a number column is otherwise read anew for every product).
struct Omvandlat {
    const db::Recordset* rs = nullptr;
    int ordinal = -1;
    int fält = -1;   // the recordset's field count then
    QVariant värde;
};

// Writes the value, the second time on through what the column made of it
// the first time; a write that fails leaves the column as it was. The
// ordinal of a write that took is added to `skrivna`.
void skrivOmvandlat(db::Recordset& rs, const Kolumn& k, const QVariant& värde, Omvandlat& o,
                    std::vector<int>& skrivna) {
    try {
        const int ord = std::holds_alternative<int>(k) ? std::get<int>(k) : rs.fieldOrdinal(std::get<QString>(k));
        if (ord < 0) {
            skriv(rs, k, värde);   // throws: the column is missing
            return;
        }
        const int fält = rs.fieldCount();
        if (o.rs == &rs && o.ordinal == ord && o.fält == fält) {
            rs.setValue(ord, o.värde);
            skrivna.push_back(ord);
            return;
        }
        rs.setValue(ord, värde);
        skrivna.push_back(ord);
        o = Omvandlat{&rs, ord, fält, rs.value(ord)};
    } catch (const std::exception&) {
    }
}

bool ärNollLagerklass(const QVariant& v) { return VärdeTillLong(v) == 0; }
bool underNio(const QVariant& v) { return VärdeTillLong(v) < 9; }
bool ärT(const QVariant& v) { return v.toString() == QLatin1String("T"); }

// The steps that write a setting when the column's test holds, in their order.
struct Steg {
    Kolumn kolumn;
    Test test;
    int tabell;          // 1 Syinställningar, 2 Syinställningar2
    const char* namn;    // the setting
};

const std::vector<Steg>& förstaStegen() {
    using namespace ProduktKolumn;
    static const std::vector<Steg> steg = {
        {Grupp, ärTom, 1, "PGrupp"},                       // 1
        {Inköpsfaktor, ärNoll, 1, "PInköpsfaktor"},        // 2
        {Försäljfaktor, ärNoll, 1, "PFörsäljfaktor"},      // 3
        {Statistikfaktor, ärNoll, 1, "PStatistikfaktor"},  // 4
        {Inköpsenhet, ärTom, 1, "PInköpsenhet"},           // 5
        {Försäljenhet, ärTom, 1, "PFörsäljenhet"},         // 6
        {Statistikenhet, ärTom, 1, "PStatistikenhet"},     // 7
    };
    return steg;
}

const std::vector<Steg>& mellanStegen() {
    using namespace ProduktKolumn;
    static const std::vector<Steg> steg = [] {
        std::vector<Steg> s;
        static const char* faktorer[9] = {"PFaktor1", "PFaktor2", "PFaktor3", "PFaktor4", "PFaktor5",
                                          "PFaktor6", "PFaktor7", "PFaktor8", "PFaktor9"};
        for (int i = 0; i < 9; ++i)                                          // 9
            s.push_back({Pålägg1 + i, ärNoll, 1, faktorer[i]});
        s.push_back({Momskod, ärTom, 1, "PMomsKod"});                        // 10
        s.push_back({Lagervärde, ärTom, 1, "PLagervärde"});                  // 11
        s.push_back({Valutakod, ärTom, 1, "PValutakod"});                    // 12
        s.push_back({Prislista, ärFalskt, 1, "PPrislista"});                 // 13
        s.push_back({LagerArtikel, ärFalskt, 1, "PLagerArtikel"});           // 14
        s.push_back({Batchnummer, ärFalskt, 1, "PBatchnummer"});             // 15
        return s;
    }();
    return steg;
}

const std::vector<Steg>& sistaStegen() {
    static const std::vector<Steg> steg = {
        {QStringLiteral("KostnadProdukt"), ärFalskt, 1, "PKostnadProdukt"},   // 19
        {QStringLiteral("Avgift"), ärTom, 1, "PAvgift"},                      // 20
        {QStringLiteral("AvgiftKrProc"), ärTom, 1, "PAvgiftKrProc"},          // 21
        {QStringLiteral("Lagerbokföring"), ärFalskt, 1, "PLagerbokföring"},   // 22
        {QStringLiteral("Prisgrupp"), ärTomText, 2, "PPrisGrupp"},            // 23
        {QStringLiteral("Spärrarabatt"), ärFalskt, 2, "PSpärraRabatt"},       // 24
        {QStringLiteral("Inaktiv"), ärFalskt, 2, "PInaktiv"},                 // 25
        {QStringLiteral("Webshop"), ärFalskt, 2, "PWebshop"},                 // 26
    };
    return steg;
}

// Does the test hold on the value, as håller would for a field holding it?
bool hållerPå(Test test, const QVariant& v) {
    try {
        return test(v);
    } catch (const std::exception&) {
        return true;
    }
}

// Does the test hold on Null, the value of a new record's field that nothing
// has set? Worked out once.
bool hållerPåNull(Test test) { return hållerPå(test, QVariant()); }

// A step's test on the number or Yes/No value its field held the last time
// (compared by type and bits): the same value, a column's default product
// after product, gives the same answer without testing it again.
struct Provat {
    QVariant värde;
    bool håller = false;

    static bool talEllerJaNej(int typ) {
        return typ == QMetaType::Bool || typ == QMetaType::Int || typ == QMetaType::Double ||
               typ == QMetaType::Float;
    }
    bool gäller(const QVariant& v) const {
        const int typ = db::typAv(v);
        if (db::ärNull(värde) || typ != db::typAv(värde))
            return false;
        switch (typ) {
        case QMetaType::Bool:
            return db::som<bool>(v) == db::som<bool>(värde);
        case QMetaType::Int:
            return db::som<int>(v) == db::som<int>(värde);
        case QMetaType::Double:
            return std::memcmp(v.constData(), värde.constData(), sizeof(double)) == 0;
        case QMetaType::Float:
            return std::memcmp(v.constData(), värde.constData(), sizeof(float)) == 0;
        default:
            return false;
        }
    }
    // The test's answer on v (not Null): the one remembered where it holds
    // for v, the test made otherwise and remembered where v is a number or
    // a Yes/No value.
    bool svar(Test test, const QVariant& v) {
        if (gäller(v))
            return håller;
        const bool s = hållerPå(test, v);
        if (talEllerJaNej(db::typAv(v)))
            *this = Provat{v, s};
        return s;
    }
};

// Writes the fields från..till in one call; where that fails, one by one,
// each write failing alone as it would have. The ordinals written go to
// skrivna, in the order written, where given.
void skrivAlla(db::Recordset& rs, const db::Recordset::Fältvärde* från, const db::Recordset::Fältvärde* till,
               std::vector<int>* skrivna)
{
    try {
        rs.setValues(från, till);
        if (skrivna)
            for (auto f = från; f != till; ++f)
                skrivna->push_back(f->first);
    } catch (const std::exception&) {
        for (auto f = från; f != till; ++f) {
            try {
                rs.setValue(f->first, *f->second);
                if (skrivna)
                    skrivna->push_back(f->first);
            } catch (const std::exception&) {
            }
        }
    }
}

// The values that went the way they went before (already as the column took
// them) are gathered and set in one step; each is set before anything else
// reads or writes the product.
struct Samlade {
    db::Recordset& rs;
    int fält;   // the recordset's field count
    std::vector<db::Recordset::Fältvärde>& väntar;
    std::vector<char>& väntande;   // by ordinal: among väntar
    std::vector<int>& skrivna;     // the ordinals written, in the order written

    void skriv() {
        if (väntar.empty()) return;
        skrivAlla(rs, väntar.data(), väntar.data() + väntar.size(), &skrivna);
        for (const auto& fv : väntar)
            väntande[size_t(fv.first)] = 0;
        väntar.clear();
    }

    bool väntarPå(int ord) const { return ord >= 0 && size_t(ord) < väntande.size() && väntande[size_t(ord)]; }

    // Is the test known to hold, or does it hold on the column's value? A
    // field that no value still to be set is for is tested where the product
    // holds it: Null (nothing has set it) and a number or Yes/No value tested
    // before have known answers.
    bool håller(const Kolumn& k, Test test, bool påNull, Provat& provat) {
        if (std::holds_alternative<int>(k) && !väntarPå(std::get<int>(k))) {
            if (const QVariant* v = rs.nyttVärde(std::get<int>(k))) {
                if (db::ärNull(*v))
                    return påNull;
                return provat.svar(test, *v);
            }
        }
        skriv();
        return ::håller(rs, k, test);
    }

    void skrivOmvandlat(const Kolumn& k, const QVariant& värde, Omvandlat& o) {
        if (std::holds_alternative<int>(k) && o.rs == &rs && o.ordinal == std::get<int>(k) && o.fält == fält) {
            väntar.push_back({o.ordinal, &o.värde});
            väntande[size_t(o.ordinal)] = 1;
            return;
        }
        skriv();
        ::skrivOmvandlat(rs, k, värde, o, skrivna);
    }
};

}  // namespace

// A column test a step makes, by ordinal, with the number or Yes/No value
// it last answered.
struct Prov {
    int ordinal;
    Test test;
    Provat provat{};
};

// What the defaults came to on a new product, written again as they stand
// into the next new product whose columns answer every test of the steps as
// this one's did: the settings are read once, so the same answers make the
// same writes, in the same order.
struct Upprepning {
    const db::Recordset* rs = nullptr;
    int fält = -1;
    std::vector<Prov> prov;     // every test the steps make of a column by ordinal
    bool giltig = false;
    std::vector<char> svar;     // by test: 0 the column is Null, 1 the test holds, 2 it does not
    std::vector<QVariant> värden;   // what the columns written hold, in the order first written
    std::vector<db::Recordset::Fältvärde> skrivning;
    // The fields a caller said were given, and the tests of prov that read
    // their field under them.
    bool givnaKända = false;
    std::vector<char> givna;
    std::vector<size_t> lästa;
};

struct Produktstandard::Värden {
    std::vector<std::optional<QVariant>> första, mellan, sista;
    std::vector<char> förstaNull, mellanNull, sistaNull;   // hållerPåNull by step
    std::vector<Provat> förstaP, mellanP, sistaP;           // by step
    Provat antal1P;
    std::vector<db::Recordset::Fältvärde> väntar;
    std::vector<char> väntande;
    std::optional<QVariant> lagervärdeproc;
    // The values as the product's columns took them, by step.
    std::vector<Omvandlat> förstaO, mellanO, sistaO;
    Omvandlat antal1O, lagerklassO, lagervärdeO, lagervärdeprocO;
    // The last steps' columns by ordinal (-1: the recordset has none of
    // that name), found once per recordset and its fields.
    const db::Recordset* sistaRs = nullptr;
    int sistaFält = -1;
    std::vector<Kolumn> sistaKolumner;
    std::vector<int> skrivna;
    Upprepning upprepning;
    std::vector<char> svar;
};

namespace {

// The columns of steps named by their names, as ordinals of the recordset.
const std::vector<Kolumn>& somOrdinaler(db::Recordset& rs, const std::vector<Steg>& steg, const db::Recordset*& förRs,
                                        int& förFält, std::vector<Kolumn>& ut) {
    const int fält = rs.fieldCount();
    if (förRs == &rs && förFält == fält)
        return ut;
    ut.clear();
    for (const Steg& st : steg) {
        if (std::holds_alternative<int>(st.kolumn)) {
            ut.push_back(st.kolumn);
            continue;
        }
        int ord = -1;
        try {
            ord = rs.fieldOrdinal(std::get<QString>(st.kolumn));
        } catch (const std::exception&) {
        }
        // A column the recordset lacks stays named: reading or writing it
        // fails as before, and the step with it.
        ut.push_back(ord >= 0 ? Kolumn(ord) : st.kolumn);
    }
    förRs = &rs;
    förFält = fält;
    return ut;
}

// The tests of the steps, in their order, made of columns the recordset
// has by ordinal (a column named and missing is tested by nothing).
void läggProv(std::vector<Prov>& ut, const std::vector<Steg>& steg, const std::vector<Kolumn>* kolumner = nullptr) {
    for (size_t i = 0; i < steg.size(); ++i) {
        const Kolumn& k = kolumner ? (*kolumner)[i] : steg[i].kolumn;
        if (std::holds_alternative<int>(k))
            ut.push_back({std::get<int>(k), steg[i].test, {}});
    }
}

// The answer of a test on the field's value v (nullptr: the recordset cannot tell).
bool svarPå(Prov& pr, const QVariant* v, char& ut) {
    if (!v)
        return false;
    ut = db::ärNull(*v) ? 0 : pr.provat.svar(pr.test, *v) ? 1 : 2;
    return true;
}

// The answers of the new product's own values to the tests; false when the
// recordset cannot tell a field's value in place. With `givna`, a field it
// does not mark holds what the add-new gives every new product alike (Null,
// or its column's default) and is not read: its tests answer as for Null on
// every product, which tells products apart no less than reading it would.
bool läsSvar(const db::Recordset& p, Upprepning& u, std::vector<char>& ut, const std::vector<char>* givna) {
    std::vector<Prov>& prov = u.prov;
    if (!givna) {
        ut.resize(prov.size());
        for (size_t i = 0; i < prov.size(); ++i)
            if (!svarPå(prov[i], p.nyttVärde(prov[i].ordinal), ut[i]))
                return false;
        return true;
    }
    // The tests that read their field: those of a field given, and those of
    // a field beyond the recordset's (which it cannot tell).
    if (!u.givnaKända || u.givna != *givna) {
        u.givna = *givna;
        u.givnaKända = true;
        u.lästa.clear();
        for (size_t i = 0; i < prov.size(); ++i) {
            const int o = prov[i].ordinal;
            if (o < 0 || o >= u.fält || (size_t(o) < givna->size() && (*givna)[size_t(o)]))
                u.lästa.push_back(i);
        }
    }
    ut.assign(prov.size(), 0);
    if (!prov.empty() && !p.nyttVärde(prov.front().ordinal))
        return false;
    for (const size_t i : u.lästa)
        if (!svarPå(prov[i], p.nyttVärde(prov[i].ordinal), ut[i]))
            return false;
    return true;
}

}  // namespace

Produktstandard::Produktstandard(db::Recordset* Syinställningar, db::Recordset* Syinställningar2)
    : m(std::make_unique<Värden>()) {
    const auto läsAlla = [&](const std::vector<Steg>& steg, std::vector<std::optional<QVariant>>& ut) {
        for (const Steg& st : steg)
            ut.push_back(inställning(st.tabell == 1 ? Syinställningar : Syinställningar2, QString::fromUtf8(st.namn)));
    };
    läsAlla(förstaStegen(), m->första);
    läsAlla(mellanStegen(), m->mellan);
    läsAlla(sistaStegen(), m->sista);
    m->lagervärdeproc = inställning(Syinställningar, QStringLiteral("PLagervärdeproc"));
    const auto påNull = [](const std::vector<Steg>& steg, std::vector<char>& ut) {
        for (const Steg& st : steg) ut.push_back(hållerPåNull(st.test));
    };
    påNull(förstaStegen(), m->förstaNull);
    påNull(mellanStegen(), m->mellanNull);
    påNull(sistaStegen(), m->sistaNull);
    m->förstaP.resize(m->första.size());
    m->mellanP.resize(m->mellan.size());
    m->sistaP.resize(m->sista.size());
    m->förstaO.resize(m->första.size());
    m->mellanO.resize(m->mellan.size());
    m->sistaO.resize(m->sista.size());
}

Produktstandard::~Produktstandard() = default;

void Produktstandard::sätt(db::Recordset& p) const { sätt(p, nullptr); }

void Produktstandard::sätt(db::Recordset& p, const std::vector<char>& givna) const { sätt(p, &givna); }

void Produktstandard::sätt(db::Recordset& p, const std::vector<char>* givna) const {
    using namespace ProduktKolumn;
    const std::vector<Kolumn>& sistaKolumner =
        somOrdinaler(p, sistaStegen(), m->sistaRs, m->sistaFält, m->sistaKolumner);
    Upprepning& u = m->upprepning;
    const int fält = p.fieldCount();
    if (u.rs != &p || u.fält != fält) {
        u = Upprepning{};
        u.rs = &p;
        u.fält = fält;
        läggProv(u.prov, förstaStegen());
        u.prov.push_back({Antal1, ärTom, {}});
        läggProv(u.prov, mellanStegen());
        u.prov.insert(u.prov.end(), {{Lagerklass, ärNollLagerklass, {}},
                                     {Lagerklass, underNio, {}},
                                     {Lagervärdeproc, ärTom, {}},
                                     {Lagervärde, ärT, {}}});
        läggProv(u.prov, sistaStegen(), &sistaKolumner);
    }
    const bool svarat = läsSvar(p, u, m->svar, givna);
    if (svarat && u.giltig && m->svar == u.svar) {
        skrivAlla(p, u.skrivning.data(), u.skrivning.data() + u.skrivning.size(), nullptr);
        return;
    }

    m->skrivna.clear();
    Samlade s{p, fält, m->väntar, m->väntande, m->skrivna};
    s.väntar.clear();
    s.väntande.assign(size_t(std::max(s.fält, 0)), 0);
    const auto kör = [&s](const std::vector<Steg>& steg, const std::vector<std::optional<QVariant>>& värden,
                          const std::vector<char>& påNull, std::vector<Provat>& provade,
                          std::vector<Omvandlat>& omvandlade, const std::vector<Kolumn>* kolumner = nullptr) {
        for (size_t i = 0; i < steg.size(); ++i) {
            const Kolumn& k = kolumner ? (*kolumner)[i] : steg[i].kolumn;
            if (s.håller(k, steg[i].test, påNull[i], provade[i]) && värden[i])
                s.skrivOmvandlat(k, *värden[i], omvandlade[i]);
        }
    };
    kör(förstaStegen(), m->första, m->förstaNull, m->förstaP, m->förstaO);     // 1-7
    if (s.håller(Antal1, ärTom, true, m->antal1P))                              // 8
        s.skrivOmvandlat(Antal1, QVariant(QStringLiteral("1")), m->antal1O);
    kör(mellanStegen(), m->mellan, m->mellanNull, m->mellanP, m->mellanO);     // 9-15
    s.skriv();   // the steps below read what those wrote

    // Steps 16 and 17 are one either-or: a new product gets 9, and one whose
    // number is already below 9 goes with stock valuation "I".
    if (håller(p, Lagerklass, ärNollLagerklass))                                // 16
        skrivOmvandlat(p, Lagerklass, QVariant(int32_t{9}), m->lagerklassO, m->skrivna);
    else if (håller(p, Lagerklass, underNio))                                   // 17
        skrivOmvandlat(p, Lagervärde, QVariant(QStringLiteral("I")), m->lagervärdeO, m->skrivna);

    // 18: a stock valued by "T" (exactly, case-sensitive) gets the default percentage.
    if (håller(p, Lagervärdeproc, ärTom) && håller(p, Lagervärde, ärT) && m->lagervärdeproc)
        skrivOmvandlat(p, Lagervärdeproc, *m->lagervärdeproc, m->lagervärdeprocO, m->skrivna);

    kör(sistaStegen(), m->sista, m->sistaNull, m->sistaP, m->sistaO, &sistaKolumner);   // 19-26
    s.skriv();

    // Kept for the next product that answers the same: each column written
    // once, at its first write, with what it holds now.
    u.giltig = false;
    if (!svarat)
        return;
    u.svar = m->svar;
    u.värden.clear();
    std::vector<char> sett(size_t(std::max(fält, 0)), 0);
    std::vector<int> ordning;
    for (const int ord : m->skrivna) {
        if (ord < 0 || ord >= fält || sett[size_t(ord)])
            continue;
        sett[size_t(ord)] = 1;
        const QVariant* v = p.nyttVärde(ord);
        if (!v)
            return;
        ordning.push_back(ord);
        u.värden.push_back(*v);
    }
    u.skrivning.clear();
    for (size_t i = 0; i < ordning.size(); ++i)
        u.skrivning.push_back({ordning[i], &u.värden[i]});
    u.giltig = true;
}

void SättProduktStandardvärden(db::Recordset& Produkt, db::Recordset& Syinställningar,
                               db::Recordset& Syinställningar2) {
    Produktstandard(Syinställningar, Syinställningar2).sätt(Produkt);
}
