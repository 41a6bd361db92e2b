#pragma once
// Changes held and sent together. On an engine where every statement is a
// round trip (a server), a run switches it on for its record loop: inside a
// transaction the INSERTs and UPDATEs of table recordsets are then held and
// sent as one statement of many rows per table, kind and set of columns,
// before anything else reaches the connection (a query, another statement,
// the commit). A rollback discards them.
//
// Every change belongs to the unit of work that was current when it was
// made (the run opens one per line or record). When a statement of many
// rows fails, the transaction is rolled back and its changes are sent again
// one by one, in the order they were made: a change the engine refuses, or
// an UPDATE that finds no row (a row that an undone change added), is
// undone with the rest of its unit, as the unit would have ended had its
// changes been sent one by one; the changes before it stay. The run asks
// afterwards which units lost changes, and how many of the rows it counted.
// This needs an engine that undoes a failed statement alone inside a
// transaction (Anslutning::ångrarSatsvis).
//
// A held INSERT gets its ID at once from the identity column's sequence
// (reserved in blocks) and writes it explicitly.
//
// While holding, a transaction reaches the engine only when something
// first goes to it: a transaction in which nothing went to the engine before
// its commit, and whose held changes go as one statement that fails whole
// when one of its edits finds no row, sends that statement alone, outside a
// transaction of the engine's (one statement is one transaction): no BEGIN
// and no COMMIT of their own. The layer's own reads of rows by key (seeks
// and rows read ahead) made while nothing is held go outside that
// transaction too, where the engine shows each statement what was committed
// before it (Anslutning::läserSenaste): they read what they would inside it.

#include "platform/db/Anslutning.h"

#include <QHash>
#include <QSet>
#include <deque>
#include <memory>
#include <optional>

namespace db {

struct TabellInfo;

class Samling final : public Anslutning {
public:
    explicit Samling(std::unique_ptr<Anslutning> inre);
    ~Samling() override;

    // Switched on by a run for its record loop; off sends what is held.
    void sättPå(bool på);
    // The unit the changes from now on belong to.
    void nyEnhet(qint64 enhet) { m_enhet = enhet; }
    // The next query is one of the layer's own reads of rows by key (a
    // SELECT that locks nothing and writes nothing).
    void läsningFöljer() { m_läsning = true; }
    // The change made last is a row the run counts.
    void räknas();
    // The units that lost changes since the last call, each with the number
    // of counted rows it lost.
    QVector<std::pair<qint64, int>> taÅngrade();
    // Counted up when the changes were sent again (what the recordsets hold
    // of the rows may then be untrue).
    void sättÄndringsräknare(quint64* räknare) { m_ändringar = räknare; }
    // Counted up when a unit's changes were undone (the rows the recordsets
    // read for their moves may then hold what was never stored).
    void sättÅngringsräknare(quint64* räknare) { m_ångringar = räknare; }

    // Whether a change may be held now: switched on, inside a transaction
    // that used no savepoints of its own or anything sent as written.
    bool kanHålla() const;
    // A new ID for a held INSERT into the table; nullopt when it has none to
    // give (the change is then made at once).
    std::optional<qint64> nyttId(const TabellInfo& t);
    // A held INSERT of the columns (table ordinals in ascending order, not
    // the ID) with their engine values, the row's ID given; a held UPDATE of
    // the row with that ID. False when the change is not made because its
    // unit was undone (before or while it was held): the row stays as it is
    // stored, and räknas() counts the change among the unit's lost ones.
    bool hållInfogning(const std::shared_ptr<const TabellInfo>& t, const QVector<int>& kolumner,
                       const QVariantList& värden, qint64 id);
    bool hållUppdatering(const std::shared_ptr<const TabellInfo>& t, const QVector<int>& kolumner,
                         const QVariantList& värden, qint64 id);
    // Sends what is held; at a commit the queues may go as one statement
    // (nothing but the commit follows it).
    void skicka(bool vidBekräftelse = false);
    int antalHållna() const { return m_antalHållna; }
    // The statements kept for sending held changes.
    int antalFörberedda() const;
    // How many commits sent their held changes as one statement outside a
    // transaction (whether the engine took it or not).
    quint64 antalUtanTransaktion() const { return m_utanTransaktion; }
    // How many times a transaction's changes were sent again one by one.
    quint64 antalOmsändningar() const { return m_omsändningar; }
    // Sends what is held when another unit than the current one holds a
    // change of the row (a change the engine may still refuse); true when it
    // did.
    bool skickaOmAnnanEnhetHåller(const QString& tabell, qint64 id);

    // ---- Anslutning: the inner connection, what is held sent first ----
    int förbered(const QString& sql, bool tillfällig = false) override;
    void fråga(int sats, const QVariantList& p, Resultat& ut, int max = -1,
               const QVector<int>* typer = nullptr) override;
    int kör(int sats, const QVariantList& p) override;
    qint64 infoga(int sats, const QVariantList& p) override;
    qint64 infogaRad(int sats, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer) override;
    void direkt(const QString& sql) override;
    QString infogaSlut(const QString& citeradId) const override { return m_inre->infogaSlut(citeradId); }
    QString infogaSlutRad(const QString& k) const override { return m_inre->infogaSlutRad(k); }
    void börja() override;
    void bekräfta() override;
    void ångra() override;
    bool ärServer() const override { return m_inre->ärServer(); }
    bool ångrarSatsvis() const override { return m_inre->ångrarSatsvis(); }
    bool skrivskyddad() const override { return m_inre->skrivskyddad(); }
    QStringList fysiskaTabeller() override;
    QVector<FältDef> fysiskaFält(const QString& tabell) override;
    QVector<QStringList> kolumnstandarder() override;
    QString fysisktNamn(const QString& namn) const override { return m_inre->fysisktNamn(namn); }
    QString textUttryck(const QString& c) const override { return m_inre->textUttryck(c); }
    QString textParameter() const override { return m_inre->textParameter(); }
    QString ärSamma() const override { return m_inre->ärSamma(); }
    QVariant tillMotor(const QVariant& v, int typ) const override { return m_inre->tillMotor(v, typ); }
    bool tillMotorOförändrat(int typ) const override { return m_inre->tillMotorOförändrat(typ); }
    bool lagrasSomText(const QString& lagrad, const QVariant& v, int typ) const override
    {
        return m_inre->lagrasSomText(lagrad, v, typ);
    }
    bool samlarÄndringar() const override { return m_inre->samlarÄndringar(); }
    bool läserSenaste() override { return m_inre->läserSenaste(); }
    bool raderSomEtt() const override { return m_inre->raderSomEtt(); }
    QString sidled(const QString& q, const QString& alias) const override { return m_inre->sidled(q, alias); }
    QString tillsammans(const QStringList& satser, const QVector<int>& antal = {}) const override
    {
        return m_inre->tillsammans(satser, antal);
    }
    std::optional<QVariant> somLagrat(const QVariant& v, int typ) const override { return m_inre->somLagrat(v, typ); }
    QString radlista(const QVector<int>& typer, const QString& alias) const override
    {
        return m_inre->radlista(typer, alias);
    }
    QString radSomText(const QString& alias) const override { return m_inre->radSomText(alias); }
    bool delaRad(QStringView text, const QVector<int>& typer, Rad& ut, qsizetype från) const override
    {
        return m_inre->delaRad(text, typer, ut, från);
    }
    void stäng() override;
    quint64 motorsteg() const override { return m_inre->motorsteg(); }

private:
    // The statements of one table, kind and set of columns.
    struct Form {
        std::shared_ptr<const TabellInfo> tabell;
        bool infoga = false;
        QVector<int> kolumner;   // table ordinals, without the ID
        QVector<int> typer;      // their DAO types
        QString nyckel;
        QString enRad;           // the statement of one row, for sending again
        QHash<int, int> satser;  // rows -> statement handle
        int tabellPlats = 0;     // its table's place in m_hållna
        // Its queue in m_köer, valid while köVarv is m_köVarv.
        int kö = 0;
        quint64 köVarv = 0;
    };
    struct Ändring {
        qint64 enhet = 0;
        quint64 nr = 0;          // the order in which the changes were made
        std::shared_ptr<Form> form;   // null: a statement as its caller wrote it
        QString text;            // such a statement's text
        bool räknaRader = false; // an UPDATE that must find its row
        qint64 id = 0;
        QVariantList värden;
        bool död = false;        // merged into a later change of the same unit
        // A change merged of several of its unit's: those, each as it was
        // made, for sending one by one should the engine refuse the merged one.
        std::vector<Ändring> delar;
    };
    struct Kö {
        std::shared_ptr<Form> form;
        std::vector<Ändring> rader;
    };

    bool håll(const std::shared_ptr<const TabellInfo>& t, bool infoga, const QVector<int>& kolumner,
              const QVariantList& värden, qint64 id);
    std::shared_ptr<Form> form(const std::shared_ptr<const TabellInfo>& t, bool infoga, const QVector<int>& kolumner);
    std::shared_ptr<Form> formFörNyckel(const std::shared_ptr<const TabellInfo>& t, bool infoga,
                                        const QVector<int>& kolumner);
    // The table's place in m_hållna (one per table name).
    int tabellPlats(const std::shared_ptr<const TabellInfo>& t);
    int tabellPlats(const QString& namn);
    // Nothing held: the queues emptied, every form's queue forgotten.
    void tömKöer();
    // The queues emptied, their rows' room kept for the queues to come.
    void återanvänd(std::vector<Kö>& köer);
    void skickaKö(Kö& k);
    // The changes of a queue still to send, and the most rows of a form one
    // statement takes.
    static int levande(const Kö& k);
    static int högstRader(const Form& f);
    // The queues as one statement, when they fit in one; false when not.
    // `helt`: one that fails whole when an edit finds no row (it may then
    // run outside a transaction), also for a single queue.
    bool skickaTillsammans(std::vector<Kö>& köer, bool helt = false);
    // The queues of a transaction in which nothing went to the engine yet,
    // at its commit, as one statement outside a transaction; false when they
    // do not go as one (nothing was sent).
    bool skickaUtanTransaktion(std::vector<Kö>& köer);
    // The engine's transaction begun, when this one's is still to begin.
    void börjaInre();
    // What is held sent inside the engine's transaction, before something
    // else goes to the engine.
    void skickaInom();
    // The statement of a queue's n rows.
    QString satsFör(const Form& f, int n) const;
    void spelaOm(std::vector<Ändring> alla);
    // The rows a change counted (a merged one: those of each of its changes).
    int räknadeAv(const Ändring& ä) const;
    void skickaEn(const Ändring& ä);
    // Something that cannot be sent again (a statement as written, an
    // INSERT whose ID the engine chose) was sent: nothing more is held in
    // this transaction.
    void sluta();
    // After what was held is sent: a write of a unit that was undone meanwhile
    // is not made (it would outlive the rest of its unit).
    void hellerEfterÅngrad() const;
    // Sends what is held before the caller's statement; the statement's
    // handle afterwards (sending again may have taken its place).
    int skickaFöre(int sats);
    void logga(Ändring ä);
    void glöm();
    void ångrad(qint64 enhet, int räknade);

    std::unique_ptr<Anslutning> m_inre;
    bool m_på = false;
    bool m_iTransaktion = false;
    bool m_inreBörjad = false;   // inside a transaction: the engine's has begun
    bool m_läsning = false;      // the next query only reads rows
    bool m_stoppad = false;
    qint64 m_enhet = 0;
    quint64 m_nr = 0;
    quint64* m_ändringar = nullptr;
    quint64* m_ångringar = nullptr;
    int m_antalHållna = 0;
    std::vector<Kö> m_köer;
    std::vector<std::vector<Ändring>> m_lediga;   // emptied queues' rows, their room kept
    quint64 m_köVarv = 1;   // counted up whenever m_köer is emptied
    // Held changes by table (its place) and ID: the queue and the row.
    std::vector<QHash<qint64, std::pair<int, int>>> m_hållna;
    QHash<QString, int> m_tabellPlatser;
    QHash<QString, std::shared_ptr<Form>> m_former;
    std::shared_ptr<Form> m_senasteFormer[4];   // the forms used last
    int m_nästaSenaste = 0;
    // What was sent in this transaction, for sending it again.
    std::vector<Ändring> m_logg;
    QSet<qint64> m_ångradeITransaktionen;
    QVector<qint64> m_ångradeOrdning;
    QHash<qint64, int> m_ångradeRäknade;
    // Counted rows by the number of the change that made them.
    QHash<quint64, int> m_räknade;
    quint64 m_senasteNr = 0;
    qint64 m_senasteEnhet = -1;
    // Reserved IDs by table; the next block's size.
    QHash<QString, std::deque<qint64>> m_idn;
    QHash<QString, int> m_block;
    QSet<QString> m_utanSekvens;
    // The IDs of the table whose ID was given last, and its name.
    std::deque<qint64>* m_senasteIdn = nullptr;
    QString m_senasteIdNamn;
    // Statement handles -> text, and whether prepared as passing.
    struct Text {
        QString sql;
        bool tillfällig = false;
    };
    QHash<int, Text> m_texter;
    quint64 m_omsändningar = 0;   // how many times the changes were sent again
    quint64 m_utanTransaktion = 0;
    // The queues' forms and rows -> the statement that sends them together.
    QHash<QString, int> m_tillsammans;
};

}  // namespace db
