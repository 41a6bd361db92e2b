#pragma once
// The record loop of a mask import, from the start statement to the end of
// the run, without any window: the main window (import/LasInMedMask.h)
// checks the mask, confirms and switches run mode, and hands the run over
// here; the tests and the benchmark call it directly.
//
// Every row is saved on its own, so that a cancel or a failure keeps what
// was written; the rows are committed together at each progress step (every
// 25 records), at a cancel and at the end, rather than one synced commit per
// row.

#include "definitions/MaskPost.h"
#include "import/Korskelett.h"
#include "import/MaskpostTabell.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <memory>

namespace db { class Recordset; }

struct Maskkörningsval {
    Maskinställningar mask;
    MaskpostTabell tabell;
    QString prisfil;                 // a local path
    QString levNr;                   // the definition's supplier
    bool taBortTidigare = false;     // empty products, supplier prices and alternative numbers first
    QString framstegsText;           // head of the progress caption (text 29 and a blank)
    QString startText;               // caption while the empty alternative numbers go (text 20)
    QString läsText;                 // caption when the reading starts (text 28)
    std::function<void(const QString&)> panelrubrik;
    std::function<void()> händelser;     // processes pending window events
    std::function<bool()> avbruten;      // the cancel flag
    std::function<void()> nollställAvbrott;
    std::function<bool(db::Recordset&, db::Recordset&, db::Recordset&)> tömTabeller;
};

struct Maskkörningsresultat {
    bool öppnad = false;        // the price file was opened
    QString fel;                // why it could not be opened
    int32_t poster = 0;         // records read
    int32_t produkter = 0;      // product rows saved
    int32_t ejSparade = 0;      // product rows the database refused
    int32_t vägradeVärden = 0;  // numbers not written because they read as infinite or not a number
    int32_t förLångaNycklar = 0;   // records not imported: the key is longer than its column
    int32_t misslyckadeSökningar = 0;   // records a failed seek left unwritten or incomplete
    bool ofullständig = false;  // something that should have been written was not
    int32_t levpriser = 0;      // supplier price rows saved
    int32_t ejSparadeLevpriser = 0;   // supplier price rows not saved: refused, their seek failed or a price not finite
    bool avbröts = false;       // cancelled (in the loop or while emptying)
    bool tömningOfullständig = false;
};

Maskkörningsresultat KörMaskimport(const Maskkörningsval& val);

// The mask import's part of the run skeleton (import/Korskelett.h): no
// fixed supplier list, run mode before the price file, the empty
// alternative numbers deleted first, progress and a commit every 25 records.
// The window's own checks (the mask, the supplier) are LäsInMedMask's.
class Maskimportör : public Importör {
public:
    explicit Maskimportör(Maskkörningsval val);
    ~Maskimportör() override;

    bool fastLeverantörslista() const override { return false; }
    Kadens kadens() const override { return {25, 0, true}; }
    bool körlägeFörePrisfil() const override { return true; }
    void förePrisfil(const Körmiljö& miljö) override;
    bool öppnaPrisfil(const QString& fil, QString* fel) override;
    void öppnaTabeller(bool taBortTidigare) override;
    bool tabellerAttTömma(db::Recordset*& produkt, db::Recordset*& levpris, db::Recordset*& altnr) override;
    bool förbered() override;
    bool läsEn(Körtakt& takt) override;
    void ångrade(const QVector<std::pair<int64_t, int>>& enheter) override;
    void transaktionÅngrad() override;
    void stäng() override;

    Maskkörningsresultat resultat(const Körutfall& utfall) const;

protected:
    Maskkörningsval m_val;

private:
    struct Körning;
    std::unique_ptr<Körning> m_k;
    Maskkörningsresultat m_res;
    // The rows the records of the transaction saved, in order, each with its
    // unit of work (true: a product row, false: a supplier price row): what
    // an undone unit takes back.
    std::vector<std::pair<int64_t, bool>> m_sparade;
};
