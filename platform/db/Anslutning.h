#pragma once
// What the two engines of the database layer have in common: a connection
// that runs prepared statements with bound values and hands back whole
// results, and the few points where the SQL dialects differ. The recordsets,
// the catalogue and the schema tool (Motorbas, Schemaverktyg) are written once
// on top of it.

#include "platform/db/Databas.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <vector>

namespace db {

using Rad = QVector<QVariant>;

struct Resultat {
    QStringList namn;        // column names as the engine gives them
    QVector<int> typer;      // DAO type codes guessed from the engine's types
    std::vector<Rad> rader;  // raw engine values (converted later by field type)
};

class Anslutning;

// The parameters of a change taken in place from a record's fields: the
// values of the fields `fält`, each brought to the engine by its DAO type
// as tillMotor brings it, then `sist` when given.
struct Fältparametrar {
    const Rad& värden;
    const std::vector<int>& fält;
    const QVector<int>& typer;
    const QVariant* sist = nullptr;
    QVariantList lista(const Anslutning& a) const;
};

class Anslutning {
public:
    virtual ~Anslutning() = default;

    // A statement prepared once per text and kept for the connection's life:
    // its handle. Every value from outside reaches it as a bound parameter.
    // A `tillfällig` statement (a caller's own SQL text) is kept only among the
    // last few such texts: use its handle at once.
    virtual int förbered(const QString& sql, bool tillfällig = false) = 0;
    // A query: its rows (at most `max` when max > 0); with `typer` each value
    // already as the layer hands it out for that DAO type (frånMotor), except
    // that a date may come as the engine's stored text: the recordset
    // converts it with frånMotor when the field is read.
    virtual void fråga(int sats, const QVariantList& p, Resultat& ut, int max = -1,
                       const QVector<int>* typer = nullptr) = 0;
    // A statement: the number of rows it changed.
    virtual int kör(int sats, const QVariantList& p) = 0;
    // An INSERT (written with infogaSlut()): the new row's ID (the autonumber).
    virtual qint64 infoga(int sats, const QVariantList& p) = 0;
    // A statement as written (pass-through / DDL / transactions), not kept.
    virtual void direkt(const QString& sql) = 0;
    // What an INSERT ends with so that infoga can read the new ID.
    virtual QString infogaSlut(const QString& citeradId) const = 0;
    // What an INSERT ends with so that infogaRad can read the whole new row
    // as the engine stored it (the quoted columns joined by ","): empty when
    // the engine cannot.
    virtual QString infogaSlutRad(const QString&) const { return QString(); }
    // An INSERT written with infogaSlutRad(): the new row into `rad`, typed as
    // fråga types it, and the new row's ID from column `idKolumn`.
    virtual qint64 infogaRad(int sats, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer)
    {
        (void)rad;
        (void)idKolumn;
        (void)typer;
        return infoga(sats, p);
    }
    // The same three with the parameters taken from a record's fields.
    virtual int körFält(int sats, const Fältparametrar& p) { return kör(sats, p.lista(*this)); }
    virtual qint64 infogaFält(int sats, const Fältparametrar& p) { return infoga(sats, p.lista(*this)); }
    virtual qint64 infogaRadFält(int sats, const Fältparametrar& p, Rad& rad, int idKolumn, const QVector<int>* typer)
    {
        return infogaRad(sats, p.lista(*this), rad, idKolumn, typer);
    }
    // The outermost transaction (nested levels are savepoints).
    virtual void börja() = 0;
    virtual void bekräfta() = 0;
    virtual void ångra() = 0;

    virtual bool ärServer() const = 0;
    // A statement that fails inside a transaction is undone alone by the
    // connection itself and the transaction goes on (the driver's statement
    // level of rollback): the layer then sets no savepoint of its own.
    virtual bool ångrarSatsvis() const { return false; }
    virtual bool skrivskyddad() const = 0;
    virtual QStringList fysiskaTabeller() = 0;
    // Columns of a table: name, DAO type, size (for tables outside the catalogue).
    virtual QVector<FältDef> fysiskaFält(const QString& tabell) = 0;
    // The column defaults the tables were made with: table, column and the
    // default's expression as the engine writes it, one entry per column that
    // has one.
    virtual QVector<QStringList> kolumnstandarder() = 0;

    // Dialect: the physical name of a logical one, a quoted name.
    virtual QString fysisktNamn(const QString& namn) const = 0;
    QString citera(const QString& namn) const
    {
        QString n = fysisktNamn(namn);
        n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }
    // The expression compared and ordered for a text column, and for a key.
    virtual QString textUttryck(const QString& citerad) const = 0;
    virtual QString textParameter() const = 0;
    // Null-safe equality.
    virtual QString ärSamma() const = 0;
    // The value as the engine stores it (booleans 1/0, dates by the dialect).
    virtual QVariant tillMotor(const QVariant& v, int typ) const = 0;
    // tillMotor returns a value that is not Null unchanged when it is of the
    // type a field of DAO type typ holds (a Double of a Double field, a
    // QDateTime of a date field): the record layer then passes it on without
    // the call.
    virtual bool tillMotorOförändrat(int typ) const
    {
        (void)typ;
        return false;
    }
    // A value set into a field of DAO type typ would be stored as the text
    // `lagrad` that the engine handed out for it (a date as its text).
    virtual bool lagrasSomText(const QString& lagrad, const QVariant& värde, int typ) const
    {
        const QVariant m = tillMotor(värde, typ);
        return m.typeId() == QMetaType::QString && *static_cast<const QString*>(m.constData()) == lagrad;
    }
    virtual void stäng() = 0;
    // Changes sent together: an engine where every statement is a round
    // trip asks for the INSERTs and UPDATEs of table recordsets to be held
    // and sent as one statement of many rows (Samling, platform/db/Samling.h).
    virtual bool samlarÄndringar() const { return false; }
    // Each statement of a transaction sees what was committed before it
    // began (no snapshot kept for the transaction): a read that comes before
    // the transaction wrote anything sees the same outside the transaction.
    virtual bool läserSenaste() { return false; }
    // `antal` new values of the identity column of a table (quoted name, the
    // column's physical name), taken from its sequence so that no other
    // writer gets them: empty when the column has none.
    virtual QVector<qint64> reserveraId(const QString& citeradTabell, const QString& idKolumn, int antal)
    {
        (void)citeradTabell;
        (void)idKolumn;
        (void)antal;
        return {};
    }
    // One statement for `rader` rows of a table: an INSERT of the quoted
    // columns, parameters row by row in their order; or an UPDATE of the
    // quoted columns by the key `citeradId`, parameters row by row as the
    // key first, then the columns. `typer` are the columns' DAO types (the
    // key's is dbLong). Empty when the engine has no such form.
    virtual QString flerradsInfogning(const QString& citeradTabell, const QStringList& kolumner,
                                      const QVector<int>& typer, int rader) const
    {
        (void)citeradTabell;
        (void)kolumner;
        (void)typer;
        (void)rader;
        return QString();
    }
    virtual QString flerradsUppdatering(const QString& citeradTabell, const QString& citeradId,
                                        const QStringList& kolumner, const QVector<int>& typer, int rader) const
    {
        (void)citeradTabell;
        (void)citeradId;
        (void)kolumner;
        (void)typer;
        (void)rader;
        return QString();
    }
    // The forms above take their rows as one parameter: a list of the rows'
    // values one after the other (`rader` then tells how many there are),
    // where a value that is a list stands for its own values in its place.
    virtual bool raderSomEtt() const { return false; }
    // Several changes (each an INSERT or UPDATE of the forms above) as one
    // statement whose single row gives the number of rows each changed, in
    // their order; parameters those of the changes one after the other.
    // With `antal` (one entry per change, -1 for any), a statement that fails
    // whole, changing nothing, when a change changes another number of rows
    // than its entry; it may then be a single change. Empty when the engine
    // has no such form.
    virtual QString tillsammans(const QStringList& satser, const QVector<int>& antal = {}) const
    {
        (void)satser;
        (void)antal;
        return QString();
    }
    // A join of each row before it to the rows of a subquery that refers to
    // that row, under an alias.
    virtual QString sidled(const QString& delfråga, const QString& alias) const
    {
        return QStringLiteral("CROSS JOIN LATERAL (") + delfråga + QStringLiteral(") AS ") + alias;
    }
    // A list of rows as a FROM item under `alias`: the columns k0, k1 ...
    // of the DAO types `typer`, its rows given as one parameter (a list of
    // the rows' values one after the other), so that the driver converts one
    // value instead of every value. Empty when the engine has no such form.
    virtual QString radlista(const QVector<int>& typer, const QString& alias) const
    {
        (void)typer;
        (void)alias;
        return QString();
    }
    // The row of a subquery under `alias` as one value of text, which
    // delaRad splits into its columns again: the driver then hands over two
    // values per row read ahead instead of one per column. Empty when the
    // engine has no such form.
    virtual QString radSomText(const QString& alias) const
    {
        (void)alias;
        return QString();
    }
    // Such a text split into the values of columns of the DAO types `typer`,
    // each as fråga with typer gives it, into ut[från], ut[från + 1] ...;
    // false when a value cannot be told from its text (the rows are then
    // read column by column).
    virtual bool delaRad(QStringView text, const QVector<int>& typer, Rad& ut, qsizetype från) const
    {
        (void)text;
        (void)typer;
        (void)ut;
        (void)från;
        return false;
    }
    // A value written by a held change as the engine gives it back when
    // the row is read: nullopt when that cannot be told without reading it.
    virtual std::optional<QVariant> somLagrat(const QVariant& v, int typ) const
    {
        (void)v;
        (void)typ;
        return std::nullopt;
    }

    // The engine's own count of the work its queries have done so far
    // (SQLite: steps of its virtual machine): lets a test check that a lookup
    // probes an index rather than scanning a table. 0 where not counted.
    virtual quint64 motorsteg() const { return 0; }
};

// An engine value as the layer hands it out for a DAO field type.
QVariant frånMotor(const QVariant& v, int typ);
// A value the driver read for a field of type typ, into ut: only a flag, a
// single and a number past an int are not yet as the field holds them and
// go through frånMotor; the rest is moved as it is.
inline void somFältet(QVariant& ut, QVariant&& v, int typ)
{
    if (typ == dbBoolean || typ == dbSingle || v.typeId() == QMetaType::LongLong)
        ut = frånMotor(v, typ);
    else
        ut = std::move(v);
}
// A column default's expression as an engine writes it ("0", "((1))",
// "'text'::character varying", "-2.5") as the value of a field of type typ;
// Null for an expression that is not a plain literal (a function call).
QVariant standardFrånUttryck(const QString& uttryck, int typ);
// The same value written as a literal of the column's default clause.
QString standardSomUttryck(const QVariant& värde, int typ);
// A DAO type from a declared SQL type ("VARCHAR(50)", "SMALLINT" ...), size out.
int typFrånDeklaration(const QString& deklaration, int* storlek);

// The database object of both engines.
std::unique_ptr<Databas> skapaDatabas(std::unique_ptr<Anslutning> a);

}  // namespace db
