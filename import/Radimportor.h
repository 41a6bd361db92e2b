#pragma once
// What the two importers of line files with a fixed supplier list (EIO/RSK
// and FINFO) put alike into the run skeleton: the product table opened before
// the confirmation, the price file read as lines, the settings, supplier
// price and discount-letter tables (each tried on its own), the price date
// read once per distinct text, and the end of the run.

#include "import/EIORSKRad.h"
#include "import/Korskelett.h"

#include "foundation/Dbatkomst.h"

#include <QFile>
#include <QVariant>
#include <optional>

class Radimportör : public Importör {
public:
    void öppnaFöreBekräftelse() override;
    bool öppnaPrisfil(const QString& fil, QString* fel) override;
    void öppnaTabeller(bool taBortTidigare) override;
    void stäng() override;

protected:
    // The price date of a text as the date columns take it; null when the
    // text holds none (the columns then keep their value). A file repeats
    // one date throughout: the last text's reading is kept.
    QVariant läsDatum(QString text);

    QFile prisfil;
    std::optional<Radläsare> läsare;
    Postmängd syinst, syinst2, produkt, levpris, rabattbrev, altnr;

private:
    QString m_datumtext;
    QVariant m_datum;
};
