#pragma once
// The data folder of the definition editor's tests: the run fixture's sample
// company FTG001.mdb, NELVIND.TXT with "(EIO)" and "(RSK)", PRISLEV.TXT and
// the language database, plus a second company FTG002.mdb with suppliers of
// its own, and the file dialog and message boxes answered through the seam.

#include "import/test_korning_fixtur.h"

#include "platform/db/Databas.h"

class Redigerarfixtur : public Körfixtur {
public:
    void SetUp() override
    {
        Körfixtur::SetUp();
        DefinitionNr = 0;
        BranschDefinition = false;
        DialogOK = false;
        FöretagsDbFil.clear();
        StandardFöretagsFil = QStringLiteral("FTG001.MDB");
        SkapaExempelföretag(data.fil(QStringLiteral("FTG002.mdb")));
        auto d = db::öppnaSQLite(data.fil(QStringLiteral("FTG002.mdb")));
        d->execute(QStringLiteral("UPDATE Syinställningar SET Företagsnamn = ?"), {QStringLiteral("Andra & Co AB")});
        d->execute(QStringLiteral("DELETE FROM Leverantör WHERE Nummer <> ?"), {QStringLiteral("1002")});
        d->execute(QStringLiteral("INSERT INTO Leverantör (Nummer, Söknamn) VALUES (?, ?)"),
                   {QStringLiteral("3001"), QStringLiteral("ANDRALEV")});
        d->close();
        seam::meddelandeSvar = [this](const seam::Meddelande& m) {
            meddelanden << m;
            return svar.isEmpty() ? 1 : svar.takeFirst();
        };
    }

    QVector<seam::Meddelande> meddelanden;
    QVector<int> svar;   // answers of the next message boxes, then OK
};
