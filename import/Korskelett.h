#pragma once
// The run skeleton that the three importers share (EIO/RSK, FINFO, masks).
//
// How an importer plugs in: it derives from Importör and states only what its
// format puts into the skeleton's steps: its own checks of the definition,
// the tables it opens, how it opens its price file, the reading and writing
// of one line or record (counting each row written through Körtakt), and
// what it closes. The skeleton does the rest, in one order for all:
//
//   PrisMain::KörImport (import/Korstyrning.cpp), with the window: the
//   definition, the company, the fixed supplier list or the importer's own
//   supplier check, the run message, the confirmation, the expansion, the
//   price file's existence; then
//   KörSkelett (here, without a window): run mode, the price file, the
//   emptying of earlier data, the record loop with its progress, cancel and
//   commit cadence, the wait for a company database that another program
//   holds locked (as long as the user lets it: the cancel ends the wait and
//   the run), and the one end of every run.
//
// The tests and the benchmark may run an importer through KörSkelett alone.

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

namespace db { class Recordset; }
class PrisMain;

// What the run needs of the window (or of a test that runs without one).
struct Körmiljö {
    QString framstegsText;   // head of the progress caption (text 29 and a blank)
    QString läsText;         // caption when the reading starts (text 28)
    QString väntText;        // caption while the company database is locked by another program (text 94)
    bool taBortTidigare = false;
    std::function<void(const QString&)> panelrubrik;
    std::function<void()> händelser;          // processes pending window events
    std::function<bool()> avbruten;           // the cancel flag
    std::function<void()> nollställAvbrott;
    std::function<void()> körläge;            // switches the window into run mode
    std::function<bool(db::Recordset&, db::Recordset&, db::Recordset&)> tömTabeller;
};

// The rhythm of the record loop.
struct Kadens {
    // Progress caption, pending events and the cancel test every n lines or
    // records read.
    int framsteg = 50;
    // The transaction is committed after every n rows written; 0: at every
    // progress step instead.
    int commitEfterSkrivna = 25;
    // The cancel flag is cleared once more just before the loop.
    bool nollställFöreLoop = false;
};

// Handed to the importer for each line or record.
class Körtakt {
public:
    // A row written that counts for the commit rhythm.
    void skriven();
    // Something that should have been written was not: the run reports that
    // it did not complete.
    void ofullständig() { m_ofullständig = true; }
    // The unit of work of the line or record being handled.
    int64_t enhet() const { return m_enhet; }

private:
    friend struct Skelettkörning;
    explicit Körtakt(const Kadens& k) : m_kadens(k) {}
    void börja();
    void commit();
    // The line or record handed to the importer next: the unit of work its
    // changes belong to.
    void nyEnhet();
    // The rows the database undid in the transaction just ended (a change
    // was refused when the held changes were sent): they do not count as
    // written, and the run did not complete.
    int64_t räknaÅngrade();
    const Kadens& m_kadens;
    std::function<void(const QVector<std::pair<int64_t, int>>&)> m_vidCommit;
    std::function<void()> m_vidÅngradTransaktion;  // after a commit that failed
    int64_t m_enhet = 0;
    int64_t m_skrivna = 0;           // rows handed to the engine
    int64_t m_vidSenasteCommit = 0;  // of them, those up to the last commit
    int64_t m_bekräftade = 0;        // rows the engine has kept (committed)
    bool m_öppen = false;
    bool m_ofullständig = false;
};

// How a run ended.
struct Körutfall {
    bool öppnad = false;              // the price file was opened
    QString fel;                      // why it could not be opened
    int64_t rader = 0;                // lines or records read
    int64_t skrivna = 0;              // rows counted through Körtakt that were committed
    bool avbröts = false;             // cancelled (in the loop, the emptying or a step before the loop)
    bool tömningOfullständig = false; // the earlier data could not be emptied completely
    bool ofullständig = false;        // a write or a step that failed
    bool fullständig() const { return öppnad && !avbröts && !ofullständig && !tömningOfullständig; }
};

class Importör {
public:
    virtual ~Importör() = default;

    // ---- Steps with the window (PrisMain::KörImport) ----

    // The built-in layouts load the definition's fixed supplier list and are
    // confirmed in PrisUtFa; a mask is confirmed in PrisUtfö.
    virtual bool fastLeverantörslista() const { return true; }
    // Right after the definition was read: the importer's own checks of it.
    // false ends the run (the importer has told the user why).
    virtual bool kontrollera(PrisMain&) { return true; }
    // After the company opened, for an importer without a fixed supplier
    // list: its own supplier checks. false ends the run.
    virtual bool kontrolleraLeverantör(PrisMain&) { return true; }
    // Before the confirmation: the tables the importer opens that early.
    virtual void öppnaFöreBekräftelse() {}

    // ---- Steps without it (KörSkelett) ----

    virtual Kadens kadens() const { return {}; }
    // Run mode is switched on before the price file opens (and förePrisfil
    // runs in it), rather than once the file is open.
    virtual bool körlägeFörePrisfil() const { return false; }
    virtual void förePrisfil(const Körmiljö&) {}
    // Opens the price file (a local path); false with the reason.
    virtual bool öppnaPrisfil(const QString& fil, QString* fel) = 0;
    // Once the file is open and the window in run mode: the importer's other
    // tables.
    virtual void öppnaTabeller(bool taBortTidigare) = 0;
    // The product, supplier price and alternative-number tables to empty
    // when the user asked for it; false when one of them is missing.
    virtual bool tabellerAttTömma(db::Recordset*& produkt, db::Recordset*& levpris, db::Recordset*& altnr) = 0;
    virtual void efterTömning() {}
    // After the emptying, before the reading: a step of the importer's own
    // (the RSK product groups). A cancel during it ends the run.
    virtual void föreLäsning(const Körmiljö&, Körtakt&) {}
    // Counters, rounding and what the loop reads once; false when a table it
    // cannot do without is missing (the run ends incomplete).
    virtual bool förbered() = 0;
    // Reads and handles one line or record; false at the end of the file.
    virtual bool läsEn(Körtakt& takt) = 0;
    // At each commit of the loop: the units of work (Körtakt::enhet) that
    // lost changes when the database sent them (often none), each with the
    // number of its rows counted through Körtakt that were undone: the last
    // ones it counted.
    virtual void ångrade(const QVector<std::pair<int64_t, int>>& enheter) { (void)enheter; }
    // A commit of the loop failed and the database undid the whole
    // transaction: what the importer remembers having written since the
    // commit before is gone from the company.
    virtual void transaktionÅngrad() {}
    // The end of every run: the price file and the recordsets closed.
    virtual void stäng() = 0;
};

// Runs the importer from run mode to the end of the run.
Körutfall KörSkelett(Importör& importör, const QString& prisfil, const Körmiljö& miljö);
