#pragma once
// The database layer: a small DAO-like interface with two engines behind it,
// SQLite (the business system's Access files: company databases FTG*.mdb and
// the language database) and ODBC (the SQL Server companies). The engines'
// own headers stay out of this file.
//
// Text comparison in seeks and finds ignores case as the Access engine does,
// å, ä, ö and é included. Every value from outside reaches the engine as a
// bound parameter; seeks and finds are prepared statements on an index.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace db {

// DAO's field type codes.
enum FältTyp : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
    dbGUID = 15,
};

// Recordset kinds and options, DAO's values.
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbOpenForwardOnly = 8;
constexpr int dbReadOnly = 4;
constexpr int dbSQLPassThrough = 64;
constexpr int dbSeeChanges = 512;

// DAO error numbers that the program tests.
constexpr int felIngenAktuellPost = 3021;    // "No current record."
constexpr int felDubblettNyckel = 3022;      // duplicate value in a unique index
constexpr int felFilSaknas = 3024;           // "Could not find file"
constexpr int felOkäntFormat = 3343;         // "Unrecognized database format" (damaged / not a database)
constexpr int felObjektSaknas = 3265;        // "Item not found in this collection."
constexpr int felTabellSaknas = 3078;        // "cannot find the input table or query"
constexpr int felOdbcAnrop = 3146;           // "ODBC--call failed."
constexpr int felOdbcAnslutning = 3151;      // "ODBC--connection failed."
constexpr int felSyntax = 3075;              // syntax error in an expression
constexpr int felLåst = 3262;                // database or table locked
constexpr int felEjUppdaterbar = 3027;       // "Cannot update. Database or object is read-only."
constexpr int felOgiltigOperation = 3251;    // operation not supported for this type of object
constexpr int felDiskenFull = 3026;          // "Not enough space on disk."
constexpr int felTypfel = 3421;              // "Data type conversion error."
constexpr int felSpill = 6;                  // "Overflow"

// An engine error: a DAO-style number and the engine's own text.
class Fel : public std::runtime_error {
public:
    Fel(int nummer, const QString& text) : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text) {}
    int nummer() const { return m_nummer; }
    QString text() const { return m_text; }

private:
    int m_nummer;
    QString m_text;
};

struct FältDef {
    QString namn;
    int typ = dbText;
    int storlek = 0;       // text size in characters; DAO's byte size for numbers
    bool autoNummer = false;
    // The column's default: what a new record holds in it until it is set
    // (Null: none). Given to the table when it is made, read back from it.
    QVariant standard{};
};

struct IndexDef {
    QString namn;          // per table, as in Access; "PrimaryKey" is the column ID
    QStringList fält;
    bool unik = false;
    bool primär = false;
};

struct TabellDef {
    QString namn;
    QVector<FältDef> fält;   // in table order (ordinal 0 first)
    QVector<IndexDef> index;
};

// A bookmark of a record: its primary key value.
using Bokmärke = QVariant;

class Recordset {
public:
    virtual ~Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Navigation.
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual int recordCount() = 0;

    // Table-type recordsets: the current index and a seek by a comparison
    // operator ("=", ">=", ">", "<=", "<") and up to five key values. After a
    // seek the record found is current, or noMatch() is true.
    virtual void setIndex(const QString& index) = 0;
    virtual QString index() const = 0;
    virtual void seek(const QString& op, const QVariantList& nycklar) = 0;
    virtual bool noMatch() const = 0;
    // Fields that a seek reads besides the index's, for a caller that reads
    // or compares them on the record it found: an edit then leaves out the
    // ones set to the value they hold, and a read of them does not fetch the
    // whole record. An engine may read the whole record anyway.
    virtual void holdFields(const QVector<int>& ordinaler) = 0;
    // The records of these keys (each a list of values for the current
    // index's first fields, all lists of one length) fetched together, for
    // the seeks by "=" that follow: such a seek is answered from them until
    // something else than this recordset changes the table or the database.
    // A hint: an engine whose seeks are cheap fetches nothing.
    virtual void readAhead(const QVector<QVariantList>& nycklar) = 0;

    // Dynasets: the first record that meets a criterion. The criterion is SQL
    // text with [bracketed] names and "?" for each bound parameter.
    virtual void findFirst(const QString& villkor, const QVariantList& parametrar = {}) = 0;
    virtual void findNext(const QString& villkor, const QVariantList& parametrar = {}) = 0;

    // Changes: addNew/edit start a change of the current record, update saves it.
    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void remove() = 0;   // DAO's Delete
    virtual int editMode() const = 0;   // 0 none, 1 edit, 2 add
    virtual Bokmärke lastModified() const = 0;
    virtual Bokmärke bookmark() const = 0;
    virtual void setBookmark(const Bokmärke& b) = 0;

    // Fields by name (without regard to case) and by ordinal in table order.
    virtual int fieldCount() const = 0;
    virtual FältDef fieldDef(int ordinal) const = 0;
    virtual int fieldOrdinal(const QString& namn) const = 0;   // -1 when there is none
    virtual QVariant value(int ordinal) const = 0;
    virtual QVariant value(const QString& namn) const = 0;
    // A number (or a text of one) beyond what a number field's column holds
    // is refused with felSpill and the field keeps its value.
    virtual void setValue(int ordinal, const QVariant& v) = 0;
    virtual void setValue(const QString& namn, const QVariant& v) = 0;
    // A new record's field (between addNew and update): the value it holds
    // now, as value() would give it, read in place and valid until the next
    // change of the record; nullptr when the recordset cannot tell.
    virtual const QVariant* nyttVärde(int ordinal) const { (void)ordinal; return nullptr; }
    // Sets fields in one step, in their order, each value best already of
    // the type its field holds as this recordset gave it back (value() after
    // a setValue of the field); the values are copied.
    using Fältvärde = std::pair<int, const QVariant*>;
    virtual void setValues(const Fältvärde* från, const Fältvärde* till)
    {
        for (; från != till; ++från) setValue(från->first, *från->second);
    }

    virtual void close() = 0;

protected:
    Recordset() = default;
};

class Databas {
public:
    virtual ~Databas() = default;
    Databas(const Databas&) = delete;
    Databas& operator=(const Databas&) = delete;

    // True for the ODBC engine (a SQL Server company).
    virtual bool ärServer() const = 0;

    // A recordset of a table (dbOpenTable, or a dynaset of a table name) or of
    // a SELECT statement (dynaset/snapshot), with DAO's options.
    virtual std::unique_ptr<Recordset> openRecordset(const QString& källa, int typ = dbOpenDynaset,
                                                     int alternativ = 0,
                                                     const QVariantList& parametrar = {}) = 0;

    // Runs a statement with bound parameters; the number of rows it touched.
    virtual int execute(const QString& sql, const QVariantList& parametrar = {}) = 0;

    virtual QStringList tabeller() const = 0;
    virtual TabellDef tabellDef(const QString& tabell) const = 0;   // throws felTabellSaknas

    virtual void beginTrans() = 0;
    virtual void commitTrans() = 0;
    virtual void rollback() = 0;
    virtual bool iTransaktion() const = 0;

    // Changes sent together (an engine where each statement is a round trip
    // asks for it; elsewhere these do nothing): while switched on, the
    // INSERTs and UPDATEs of table recordsets inside a transaction are held
    // and sent as few statements at the commit or before anything else
    // reaches the database. Each change belongs to the unit of work current
    // when it was made. When a batch fails, the transaction's changes are
    // sent again one by one: a change the engine refuses is undone with the
    // rest of its unit, as if the unit had stopped there. ändringRäknas marks
    // the change made last as a row the caller counts; ångradeEnheter hands
    // out, once, the units that lost changes so, each with the number of
    // counted rows it lost.
    virtual void samlaÄndringar(bool på) { (void)på; }
    virtual void nyEnhet(qint64 enhet) { (void)enhet; }
    virtual void ändringRäknas() {}
    virtual QVector<std::pair<qint64, int>> ångradeEnheter() { return {}; }

    // Ends the connection for the database and every recordset of it. Only
    // destroying the object instead leaves its recordsets working: they keep
    // the connection alive until the last of them goes.
    virtual void close() = 0;

protected:
    Databas() = default;
};

// Called while a statement of the SQLite engine waits for a lock that another
// connection holds (the business system writing the company), with the
// number of earlier calls in this wait: true waits on, false gives up, and
// the statement then fails as locked (felLåst). Unset, a statement waits at
// most 5 seconds. An import run sets it for as long as it runs, so that it
// waits for as long as the user lets it.
inline std::function<bool(int försök)> VidLåstDatabas;

// Opens an existing SQLite file (never creates one). Throws Fel: felFilSaknas
// when it is missing, felOkäntFormat when it is not a database or is damaged.
std::unique_ptr<Databas> öppnaSQLite(const QString& fil, bool skrivskyddad = false, bool exklusiv = false);

// Opens an ODBC connection by its connect string. Throws Fel (felOdbcAnslutning
// with the driver's own text) when it fails.
std::unique_ptr<Databas> öppnaODBC(const QString& anslutning);

// The engine's own repair of a damaged SQLite file: an integrity check, and a
// rebuild of what can be read into a fresh file put in its place. Throws Fel.
void repareraSQLite(const QString& fil);

// Creates a database from table definitions (the business system's schema
// tool and tests use it); SQLite: a new file; ODBC: the tables in the database.
void skapaTabeller(Databas& databas, const QVector<TabellDef>& tabeller);
std::unique_ptr<Databas> skapaSQLite(const QString& fil);

// The decimal separator with which a text written into a number field is
// read: the program's own, which the start decides ("." until then). An empty
// text stores Null; a text that is no number is refused (Fel felTypfel) and
// the field keeps its value.
void sättDecimaltecken(QChar tecken);
QChar decimaltecken();

// A number as a user types it, with the given decimal separator: an optional
// sign, digits with at most that one separator, an optional exponent. Nothing
// else: no group separators, no "." where the separator is another, nothing
// that reads as infinite.
std::optional<double> skrivetTal(const QString& text, QChar decimaltecken);

// Folds text for comparison without regard to case, as the Access engine does
// (Swedish letters and é included).
QString vikText(const QString& text);
// The text holds only ASCII characters (whose case every engine folds alike).
// (Inline: a seek asks it of every text key.)
inline bool baraAscii(const QString& text)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    char16_t eller = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        eller |= c[i];
    return eller < 0x80;
}

}  // namespace db
