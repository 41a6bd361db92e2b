#include "import/Radimportor.h"

#include "import/Importsteg.h"
#include "import/Korstyrning.h"

#include <QDate>

void Radimportör::öppnaFöreBekräftelse()
{
    produkt = försökÖppna([] { return öppnaTabell(QStringLiteral("Produkt"), QStringLiteral("Nummer")); });
}

bool Radimportör::öppnaPrisfil(const QString& fil, QString* fel)
{
    prisfil.setFileName(fil);
    if (prisfil.open(QIODevice::ReadOnly)) {
        läsare.emplace(prisfil);
        return true;
    }
    *fel = prisfil.errorString();
    return false;
}

void Radimportör::öppnaTabeller(bool)
{
    // Each table is tried on its own: one that cannot be opened leaves the
    // others to the run.
    syinst = försökÖppna([] { return ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly); });
    syinst2 = försökÖppna([] { return ÖppnaRs(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly); });
    levpris = försökÖppna([] { return öppnaTabell(QStringLiteral("Levprislista"), QStringLiteral("Produktnr")); });
    rabattbrev = försökÖppna([] {
        return ÖppnaTabell(QStringLiteral("LevrabattBrev"), QStringLiteral("Leverantör"), db::dbReadOnly, true);
    });
}

void Radimportör::stäng()
{
    prisfil.close();
    for (Postmängd* rs : {&syinst, &syinst2, &produkt, &levpris, &rabattbrev, &altnr}) StängPost(*rs);
}

QVariant Radimportör::läsDatum(QString text)
{
    if (text != m_datumtext || m_datumtext.isNull()) {
        m_datumtext = text;
        const QDate d = TolkaDatumSomDatum(text);
        m_datum = d.isValid() ? QVariant(d) : QVariant();
    }
    return m_datum;
}
