/*
 * Connects a mask-driven price import to the main window by supplying the checks that stand before
 * the run. LäsInMedMask creates one importer and hands it to KörImport together with the
 * definition's name. Inside the importer, kontrollera turns the stored mask into the settings and
 * position table held in m_val, and kontrolleraLeverantör reads those settings, so it depends on
 * kontrollera having succeeded first. A check that returns false has already shown the user its
 * reason.
 */
#include "import/LasInMedMask.h"

#include "definitions/Maskregister.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Foretagsdb.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "import/MaskpostKorning.h"
#include "import/MaskpostTabell.h"
#include "import/PrisMain.h"
#include "import/PrisUtfo.h"
#include "platform/Meddelanderuta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <memory>

namespace {

constexpr int32_t kUtropstecken = 48;
constexpr int32_t kJaNejUtrop = 4 + 48;
constexpr int16_t kJa = 6;

// A Yes/No question whose Yes opens the definition editor; the run ends either way.
void frågaOmRedigering(PrisMain& f, const QString& text, int16_t rubrik)
{
    SättMuspekare(PekareStandard);
    if (Meddelanderuta(text, kJaNejUtrop, f.HämtaText(rubrik)) == kJa) f.Öppna_Click();
    SättMuspekare(PekareStandard);
}

// Unlike frågaOmRedigering this only informs: the mask's name is put into the numbered text, and
// there is no answer to act on.
void meddela(PrisMain& f, int16_t text, int16_t rubrik)
{
    SättMuspekare(PekareStandard);
    Meddelanderuta(FormSträngVar1(f, text, f.KörMask), kUtropstecken, f.HämtaText(rubrik));
}

// The mask run in the main window: the checks of the mask and of the
// definition's supplier, with their messages, before the skeleton goes on.
class MaskimportörIFönster final : public Maskimportör {
public:
    MaskimportörIFönster() : Maskimportör({}) {}

    bool kontrollera(PrisMain& f) override
    {
        // The mask and its positions.
        MaskNr = 0;
        QVector<Maskposition> positioner;
        GörAktuell(DataKatalog);
        // The two steps fail differently: if SökMask throws, the 0 set above stands and the mask
        // is reported as missing, but if LäsPositioner throws, MaskNr is already set and the empty
        // list goes on to the checks below.
        try {
            MaskNr = SökMask(f.KörMask);
            if (MaskNr) positioner = LäsPositioner(MaskNr);
        } catch (const Filfel&) {
        }
        if (MaskNr == 0) {
            frågaOmRedigering(f, FormSträngVar1(f, 30, f.KörMask), 31);
            return false;
        }
        m_val.mask = TolkaMaskinställningar(LäsMaskdata(AktMaskPost));
        DosAscii = m_val.mask.dosAscii;
        m_val.tabell = ByggMaskpostTabell(positioner);
        if (m_val.tabell.antalIMask == 0) {
            meddela(f, 32, 33);
            return false;
        }
        if (!m_val.tabell.harNyckel) {
            meddela(f, 34, 33);
            return false;
        }
        // A mask that cannot cut a record would read nothing, or read forever.
        if ((m_val.mask.struktur == Filstruktur::FastaRader && m_val.mask.raderPerPost < 1) ||
            (m_val.mask.struktur == Filstruktur::Postlängd && m_val.mask.postlängd < 1)) {
            meddela(f, TextMaskUtanPostlayout, 33);
            return false;
        }
        m_val.levNr = f.KörLevNr;
        m_val.startText = f.HämtaText(20);
        return true;
    }

    bool kontrolleraLeverantör(PrisMain& f) override
    {
        // A mask that does not update supplier prices needs no supplier, so the run goes on even
        // with an empty KörLevNr.
        if (!m_val.mask.uppdatLevPris) return true;
        const QString huvud = FormSträngVar1(f, 35, f.KörMask);
        f.KörMeddelande = huvud;
        if (f.KörLevNr.isEmpty()) {
            frågaOmRedigering(f, huvud + QStringLiteral("\r\n\r\n") + f.HämtaText(36), 37);
            return false;
        }
        // Starts as false so that a table that cannot be opened or searched ends in the same
        // question as an unknown supplier; the result is read before the recordset is closed.
        bool finns = false;
        try {
            Postmängd lev = ÖppnaRs(QStringLiteral("Leverantör"), db::dbOpenTable, db::dbReadOnly);
            SättIndex(*lev, QStringLiteral("Nummer"));
            SökPost(*lev, QStringLiteral("="), {f.KörLevNr});
            finns = !lev->noMatch();
            StängPost(lev);
        } catch (const std::exception&) {
        }
        if (!finns) frågaOmRedigering(f, huvud + QStringLiteral("\r\n\r\n") + f.HämtaText(38), 37);
        return finns;
    }
};

}  // namespace

void LäsInMedMask(PrisMain& f, QString& namn)
{
    // A new importer for each call means that no mask settings carry over from an earlier run.
    MaskimportörIFönster importör;
    f.KörImport(importör, namn);
}
