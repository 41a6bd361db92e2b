#include "foundation/Dbatkomst.h"

#include "foundation/Globala.h"
#include "foundation/Vanta.h"
#include "platform/Systemsprak.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <optional>

namespace {

// A recordset opened by this layer: the engine's recordset with the two
// properties that the SQL Server route needs and the engine does not keep,
// its name (the table name or the SQL text it was opened from) and its sort
// text (where SättIndex keeps an index's field list). It also remembers the
// definition of its table, so that a search builds its criterion without a
// catalogue lookup per record.
class Lagerpost final : public db::Recordset {
public:
    Lagerpost(std::unique_ptr<db::Recordset> motor, QString namn) : m(std::move(motor)), namn(std::move(namn)) {}

    bool eof() const override { return m->eof(); }
    bool bof() const override { return m->bof(); }
    void moveFirst() override { m->moveFirst(); }
    void moveLast() override { m->moveLast(); }
    void moveNext() override { m->moveNext(); }
    void movePrevious() override { m->movePrevious(); }
    int recordCount() override { return m->recordCount(); }
    void setIndex(const QString& index) override { m->setIndex(index); }
    QString index() const override { return m->index(); }
    void seek(const QString& op, const QVariantList& nycklar) override { m->seek(op, nycklar); }
    bool noMatch() const override { return m->noMatch(); }
    void holdFields(const QVector<int>& ordinaler) override { m->holdFields(ordinaler); }
    void readAhead(const QVector<QVariantList>& nycklar) override { m->readAhead(nycklar); }
    void findFirst(const QString& villkor, const QVariantList& p) override { m->findFirst(villkor, p); }
    void findNext(const QString& villkor, const QVariantList& p) override { m->findNext(villkor, p); }
    void addNew() override { m->addNew(); }
    void edit() override { m->edit(); }
    void update() override { m->update(); }
    void cancelUpdate() override { m->cancelUpdate(); }
    void remove() override { m->remove(); }
    int editMode() const override { return m->editMode(); }
    db::Bokmärke lastModified() const override { return m->lastModified(); }
    db::Bokmärke bookmark() const override { return m->bookmark(); }
    void setBookmark(const db::Bokmärke& b) override { m->setBookmark(b); }
    int fieldCount() const override { return m->fieldCount(); }
    db::FältDef fieldDef(int ordinal) const override { return m->fieldDef(ordinal); }
    int fieldOrdinal(const QString& n) const override { return m->fieldOrdinal(n); }
    QVariant value(int ordinal) const override { return m->value(ordinal); }
    QVariant value(const QString& n) const override { return m->value(n); }
    void setValue(int ordinal, const QVariant& v) override { m->setValue(ordinal, v); }
    void setValue(const QString& n, const QVariant& v) override { m->setValue(n, v); }
    void close() override { m->close(); }

    std::unique_ptr<db::Recordset> m;
    QString namn;
    QString sortering;
    QString defTabell;
    std::optional<db::TabellDef> def;
};

db::Databas& Databasen()
{
    if (!FöretagsDb)
        throw db::Fel(91, QStringLiteral("Ingen företagsdatabas är öppen."));
    return *FöretagsDb;
}

Postmängd Öppna(const QString& källa, int typ, int alternativ, const QVariantList& parametrar)
{
    return std::make_unique<Lagerpost>(Databasen().openRecordset(källa, typ, alternativ, parametrar), källa);
}

int FältTypI(const db::TabellDef& def, const QString& fält)
{
    for (const db::FältDef& f : def.fält)
        if (f.namn.compare(fält, Qt::CaseInsensitive) == 0)
            return f.typ;
    throw db::Fel(db::felObjektSaknas, QStringLiteral("Fältet %1 finns inte i tabellen %2.").arg(fält, def.namn));
}

// A value's plain text form (CStr): numbers in their shortest form with "."
// as decimal point, "True"/"False" for yes/no, "" for Null.
QString Textform(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return SingleTillSQL(v.toFloat());
    case QMetaType::Double:
        return DoubleTillSQL(v.toDouble());
    default:
        return v.toString();
    }
}

// A value as a number (CDbl): numbers as they are, texts by the user's locale
// and then with "." as decimal point.
std::optional<double> Tal(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        double d = QLocale().toDouble(t, &ok);
        if (!ok)
            d = t.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A value converted to a number as CSng/CDbl do: Null and a text that is no
// number are errors (a literal "0" in their place would search for 0).
double Talvärde(const QVariant& v)
{
    if (v.isNull())
        throw db::Fel(94, QStringLiteral("Otillåten användning av Null."));
    const std::optional<double> n = Tal(v);
    if (!n)
        throw db::Fel(13, QStringLiteral("Typerna matchar inte."));
    return *n;
}

std::optional<QDateTime> Tidpunkt(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        const QLocale lokal = Datumlokal();
        for (QDateTime d : {QDateTime::fromString(t, Qt::ISODate), lokal.toDateTime(t, QLocale::ShortFormat)})
            if (d.isValid())
                return d;
        const QDate d = lokal.toDate(t, QLocale::ShortFormat);
        if (d.isValid())
            return d.startOfDay();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

const QDate oleEpok(1899, 12, 30);

// The OLE Automation number of a point in time: days since 30 December 1899,
// the time of day as the fraction (for days before the epoch the fraction
// counts away from zero, as the format does).
double OleTal(const QDateTime& t)
{
    const qint64 dagar = oleEpok.daysTo(t.date());
    const double del = t.time().msecsSinceStartOfDay() / 86400000.0;
    return dagar >= 0 ? dagar + del : dagar - del;
}

QStringList Fältlista(const QString& lista)
{
    QStringList fält = lista.split(QStringLiteral(", "));
    for (QString& f : fält)
        f = f.trimmed();
    return fält;
}

}  // namespace

// ---- opening ---------------------------------------------------------------

Postmängd ÖppnaRs(const QString& källa, int typ, int alternativ, const QVariantList& parametrar)
{
    if (SQLServerLäge) {
        alternativ += db::dbSeeChanges;
        if (typ == db::dbOpenTable)
            typ = db::dbOpenDynaset;
    }
    return Öppna(källa, typ, alternativ, parametrar);
}

Postmängd ÖppnaTabell(const QString& tabell, const QString& index, int alternativ, bool sqlSortering)
{
    if (SQLServerLäge && sqlSortering) {
        SQLFråga = QStringLiteral("SELECT * FROM ") + tabell + QStringLiteral(" ORDER BY ") + IndexFält(tabell, index);
        return ÖppnaRs(SQLFråga, db::dbOpenDynaset, alternativ);
    }
    Postmängd rs = ÖppnaRs(tabell, db::dbOpenTable, alternativ);
    SättIndex(*rs, index);
    return rs;
}

Postmängd ÖppnaPassThrough(const QString& sql, int typ, int alternativ, const QVariantList& parametrar)
{
    if (SQLServerLäge)
        alternativ += db::dbSQLPassThrough;
    return Öppna(sql, typ, alternativ, parametrar);
}

// ---- indexes ---------------------------------------------------------------

QString PostNamn(const db::Recordset& rs)
{
    const auto* p = dynamic_cast<const Lagerpost*>(&rs);
    return p ? p->namn : QString();
}

QString PostSortering(const db::Recordset& rs)
{
    const auto* p = dynamic_cast<const Lagerpost*>(&rs);
    return p ? p->sortering : QString();
}

void SättPostSortering(db::Recordset& rs, const QString& sortering)
{
    if (auto* p = dynamic_cast<Lagerpost*>(&rs))
        p->sortering = sortering;
}

void SättIndex(db::Recordset& rs, const QString& index)
{
    if (SQLServerLäge)
        SättPostSortering(rs, SorteringFrånIndex(rs, index));
    else
        rs.setIndex(index);
}

QString SorteringFrånIndex(const db::Recordset& rs, const QString& index)
{
    return IndexFält(PostNamn(rs), index);
}

QString IndexFält(const QString& tabell, const QString& index)
{
    if (index.compare(QStringLiteral("PrimaryKey"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ID");

    constexpr int slutMinne = 7;   // the engine's "out of memory"
    // The engine's catalogue is looked up by name without regard to case, so
    // the direct read and the walk through the indexes are the same here.
    auto läs = [&]() -> QString {
        const db::TabellDef def = Databasen().tabellDef(tabell);
        for (const db::IndexDef& i : def.index) {
            if (i.namn.compare(index, Qt::CaseInsensitive) == 0)
                return i.fält.join(QStringLiteral(", "));
        }
        throw db::Fel(db::felObjektSaknas, QStringLiteral("Index %1 finns inte.").arg(index));
    };
    // A read that runs out of memory is tried again: first by going through
    // the indexes, then directly a few times with a short wait in between.
    for (int försök = 0;; ++försök) {
        try {
            return läs();
        } catch (const db::Fel& e) {
            if (e.nummer() != slutMinne || försök > 5)
                return QString();
        } catch (...) {
            return QString();
        }
        if (försök >= 1)
            Vänta(100);
    }
}

// ---- searching -------------------------------------------------------------

void SökPost(db::Recordset& rs, const QString& op, const QVariantList& nycklar)
{
    try {
        if (!SQLServerLäge) {
            rs.seek(op, nycklar);
            return;
        }
        const QString namn = PostNamn(rs);
        QString tabell = namn;
        QString ordning = PostSortering(rs);
        TolkaSQL(namn, tabell, ordning);
        const db::TabellDef* def = nullptr;
        if (auto* p = dynamic_cast<Lagerpost*>(&rs)) {
            if (!p->def || p->defTabell != tabell) {
                p->def = Databasen().tabellDef(tabell);
                p->defTabell = tabell;
            }
            def = &*p->def;
        }
        QVariantList parametrar;
        const QString villkor = ByggWhereParam(tabell, op, ordning, nycklar, parametrar, def);
        rs.findFirst(villkor, parametrar);
    } catch (...) {
        // A failed search leaves the record and the no-match flag as they were.
    }
}

bool SökPostUrval(Postmängd& rs, const QString& op, const QVariantList& nycklar)
{
    if (!SQLServerLäge) {
        rs->seek(op, nycklar);
        return rs->noMatch();
    }
    const QString namn = PostNamn(*rs);
    QString tabell = namn;
    QString ordning = PostSortering(*rs);
    TolkaSQL(namn, tabell, ordning);
    const db::TabellDef* def = nullptr;
    auto* gammal = dynamic_cast<Lagerpost*>(rs.get());
    std::optional<db::TabellDef> sparad;
    if (gammal && gammal->def && gammal->defTabell == tabell) {
        sparad = gammal->def;
        def = &*sparad;
    }
    QVariantList parametrar;
    SQLFråga = QStringLiteral("SELECT * FROM ") + tabell + QStringLiteral(" WHERE ") +
               ByggWhereParam(tabell, op, ordning, nycklar, parametrar, def) + QStringLiteral(" ORDER BY ") + ordning;
    Postmängd ny = ÖppnaRs(SQLFråga, db::dbOpenDynaset, 0, parametrar);
    if (auto* p = dynamic_cast<Lagerpost*>(ny.get())) {
        if (sparad) {
            p->def = std::move(sparad);
            p->defTabell = tabell;
        }
    }
    try {
        rs->close();
    } catch (...) {
    }
    rs = std::move(ny);
    return rs->eof();
}

// ---- statements and counts -------------------------------------------------

QString KonverteraSQL(const QString& sql)
{
    QString ut;
    ut.reserve(sql.size());
    QString utanför;
    auto töm = [&] {
        utanför.replace(QStringLiteral("FALSE"), QStringLiteral("0"));
        utanför.replace(QStringLiteral("TRUE"), QStringLiteral("1"));
        utanför.replace(QLatin1Char('#'), QLatin1Char('\''));
        ut += utanför;
        utanför.clear();
    };
    bool iLiteral = false;
    for (QChar c : sql) {
        if (c == QLatin1Char('\'')) {
            // A doubled quote inside a literal ends and at once reopens it.
            if (!iLiteral)
                töm();
            iLiteral = !iLiteral;
            ut += c;
        } else if (iLiteral) {
            ut += c;
        } else {
            utanför += c;
        }
    }
    töm();
    return ut;
}

QVariant KörSQL(QString& sql)
{
    try {
        if (SQLServerLäge)
            sql = KonverteraSQL(sql);
        Databasen().execute(sql);
    } catch (...) {
        // A failed statement does nothing.
    }
    return QVariant();
}

int32_t AntalPoster(db::Recordset& rs)
{
    int32_t antal = 0;
    try {
        antal = rs.recordCount();
        if (antal == 0)
            return 0;
        rs.moveLast();
        rs.moveFirst();
        antal = rs.recordCount();
    } catch (...) {
    }
    return antal;
}

void StängPost(Postmängd& rs)
{
    if (rs) {
        try {
            rs->close();
        } catch (...) {
        }
    }
    rs.reset();
}

void FyllRsAntal(db::Recordset& rs)
{
    if (SQLServerLäge && rs.recordCount() != 0) {
        rs.moveLast();
        rs.moveFirst();
    }
}

// ---- literals --------------------------------------------------------------

QString SQLText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The locale's default form with its decimal separator replaced by "." is the
// C form: written directly, so that a locale whose separator differs from
// DecimalTecken cannot leave a comma in the statement.
QString SingleTillSQL(float tal)
{
    return QString::number(double(tal), 'G', 7);
}

QString DoubleTillSQL(double tal)
{
    return QString::number(tal, 'G', 15);
}

QString SQLDatum(const QVariant& datum)
{
    std::optional<QDateTime> t = Tidpunkt(datum);
    if (!t) {
        // A day number given as a number.
        const std::optional<double> n = Tal(datum);
        if (!n)
            throw db::Fel(13, QStringLiteral("Typerna matchar inte."));
        if (!SQLServerLäge)
            return QString::number(std::round(*n), 'f', 0);
        t = oleEpok.startOfDay().addMSecs(qint64(std::llround(*n * 86400000.0)));
    }
    if (SQLServerLäge) {
        // An ISO date: the server reads it the same whatever its language.
        return QLatin1Char('#') + t->date().toString(Qt::ISODate) + QLatin1Char('#');
    }
    return QString::number(std::round(OleTal(*t)), 'f', 0);
}

QString SQLVärde(const QVariant& värde, int fältTyp)
{
    switch (fältTyp) {
    case db::dbBoolean:
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
        return Textform(värde);
    case db::dbSingle:
        return SingleTillSQL(float(Talvärde(värde)));
    case db::dbDouble:
        return DoubleTillSQL(Talvärde(värde));
    case db::dbDate:
        return SQLDatum(värde);
    default:
        return SQLText(Textform(värde));
    }
}

QVariant BundetVärde(const QVariant& värde, int fältTyp)
{
    if (värde.isNull())
        return QVariant();
    switch (fältTyp) {
    case db::dbBoolean:
        if (värde.typeId() == QMetaType::Bool)
            return QVariant(qlonglong(värde.toBool() ? 1 : 0));
        if (värde.typeId() == QMetaType::QString) {
            const QString t = värde.toString().trimmed();
            if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                return QVariant(qlonglong(1));
            if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                return QVariant(qlonglong(0));
        }
        if (const auto n = Tal(värde))
            return QVariant(qlonglong(*n != 0 ? 1 : 0));
        return värde;
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong: {
        const auto n = Tal(värde);
        if (!n)
            return Textform(värde);
        if (*n == std::floor(*n) && std::abs(*n) < 9.2e18)
            return QVariant(qlonglong(*n));
        return QVariant(*n);
    }
    case db::dbSingle:
    case db::dbDouble:
    case db::dbCurrency: {
        const auto n = Tal(värde);
        return n ? QVariant(*n) : QVariant(Textform(värde));
    }
    case db::dbDate: {
        if (const auto t = Tidpunkt(värde))
            return QVariant(*t);
        if (const auto n = Tal(värde))
            return QVariant(oleEpok.startOfDay().addMSecs(qint64(std::llround(*n * 86400000.0))));
        return värde;
    }
    default:
        return QVariant(Textform(värde));
    }
}

// ---- criteria --------------------------------------------------------------

QString ByggWhere(const QString& tabell, const QString& op, const QString& fältlista, const QVariantList& nycklar)
{
    QString t = tabell;
    QString lista = fältlista;
    TolkaSQL(tabell, t, lista);
    const db::TabellDef def = Databasen().tabellDef(t);
    const QStringList fält = Fältlista(lista);
    QString villkor;
    for (int i = 0; i < fält.size() && i < 5; ++i) {
        if (i > 0)
            villkor += QStringLiteral(" AND ");
        villkor += fält[i] + QLatin1Char(' ') + op + QLatin1Char(' ') +
                   SQLVärde(i < nycklar.size() ? nycklar[i] : QVariant(), FältTypI(def, fält[i]));
    }
    return villkor;
}

QString ByggWhereParam(const QString& tabell, const QString& op, const QString& fältlista,
                       const QVariantList& nycklar, QVariantList& parametrar, const db::TabellDef* def)
{
    QString t = tabell;
    QString lista = fältlista;
    TolkaSQL(tabell, t, lista);
    std::optional<db::TabellDef> egen;
    if (!def || def->namn.compare(t, Qt::CaseInsensitive) != 0) {
        egen = Databasen().tabellDef(t);
        def = &*egen;
    }
    const QStringList fält = Fältlista(lista);
    QString villkor;
    for (int i = 0; i < fält.size() && i < 5; ++i) {
        if (i > 0)
            villkor += QStringLiteral(" AND ");
        villkor += fält[i] + QLatin1Char(' ') + op + QStringLiteral(" ?");
        parametrar << BundetVärde(i < nycklar.size() ? nycklar[i] : QVariant(), FältTypI(*def, fält[i]));
    }
    return villkor;
}

bool TolkaSQL(const QString& sql, QString& tabell, QString& ordning)
{
    const int från = sql.indexOf(QStringLiteral("FROM "), 0, Qt::CaseInsensitive);
    if (från < 0)
        return false;
    const int ordnad = sql.indexOf(QStringLiteral("ORDER BY "), från, Qt::CaseInsensitive);
    // Without ORDER BY the text cannot be searched again (there is no order
    // list to search on), with or without a WHERE: outputs unchanged.
    if (ordnad < 0)
        return false;
    const int start = från + 5;
    const int där = sql.indexOf(QStringLiteral("WHERE "), start, Qt::CaseInsensitive);
    const int slut = (där >= 0 && där < ordnad) ? där : ordnad;
    ordning = sql.mid(ordnad + 9).trimmed();
    tabell = sql.mid(start, slut - start).trimmed();
    return true;
}
