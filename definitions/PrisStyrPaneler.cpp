// The definition editor's company, supplier and mask panels and the
// "(FINFO)" heading combos.

#include "definitions/PrisStyr.h"

#include "definitions/Foretagspanel.h"
#include "definitions/Leverantorsrutnat.h"
#include "definitions/Maskborttagning.h"
#include "definitions/VisaPrisMTyp.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Varden.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

// Asks the company panel to open the chosen company, then rebuilds what depends on it. With no
// choice made, nothing changes. In normal mode only the supplier grid is refilled; fixed-list mode
// reopens LeverantörRs, rereads the fixed list and, for "(FINFO)", refills the heading combos.
void PrisStyr::FTG_Lista_Click()
{
    const Företagspanel::Val val = m_företag->öppnaValt();
    if (val == Företagspanel::Val::Inget) return;
    if (val == Företagspanel::Val::Misslyckat) {
        // The previous company stands again (or none): the form shows its data.
        ValtFöretagsNamn = m_företag->företagsnamn();
        // An empty database name means that no earlier company stands either, so supplier rows and
        // the open recordset must not outlive it.
        if (m_företag->databas().isEmpty()) {
            Lev_Lista->töm();
            StängPost(LeverantörRs);
            if (fastLista()) LäsFastaLeverantörer();
        }
        VisaLedtextLev();
        UppdateraKnappar();
        return;
    }
    ValtFöretagsNamn = m_företag->företagsnamn();

    if (!fastLista()) {
        Lev_Lista->visaLeverantörer();
        UppdateraKnappar();
        SättMuspekare(PekareStandard);
        return;
    }

    VisaLedtextLev();
    try {
        // Opened into a local first: LeverantörRs takes over the recordset only once its index is
        // set, so it never holds one without the "Nummer" order. On an error it is closed, and the
        // fixed list is read all the same.
        Postmängd rs = ÖppnaRs(QStringLiteral("Leverantör"), db::dbOpenTable, db::dbReadOnly);
        SättIndex(*rs, QStringLiteral("Nummer"));
        LeverantörRs = std::move(rs);
    } catch (const db::Fel&) {
        StängPost(LeverantörRs);
    }
    LäsFastaLeverantörer();

    if (ärFINFO()) {
        for (int i : {1, 2}) {
            // Clearing and filling move the current row. With signals on, the change could reach
            // CmbAltprodnr_Click and overwrite MicronicNr or EANNr before they are used below to
            // pick the rows.
            const QSignalBlocker tyst(CmbAltprodnr[i]);
            CmbAltprodnr[i]->clear();
            CmbAltprodnr[i]->addItem(HämtaText(15), 0);
        }
        try {
            Postmängd rubriker = ÖppnaRs(QStringLiteral("SELECT * FROM Prodaltrubrik") +
                                             QStringLiteral(" WHERE Rubrik IS NOT NULL AND Nummer < 100 ORDER BY Nummer"),
                                         db::dbOpenDynaset, db::dbReadOnly);
            for (; !rubriker->eof(); rubriker->moveNext()) {
                const int16_t n = int16_t(VärdeTillLong(rubriker->value(QStringLiteral("Nummer"))));
                // The number is padded to two places, so 5 gives " 5 " and 12 gives "12 " before
                // the heading; the query keeps numbers below 100.
                const QString text = QStringLiteral("%1 ").arg(n, 2) + VärdeTillStr(rubriker->value(QStringLiteral("Rubrik")));
                for (int i : {1, 2}) {
                    const QSignalBlocker tyst(CmbAltprodnr[i]);
                    CmbAltprodnr[i]->addItem(text, int(n));
                }
            }
            StängPost(rubriker);
        } catch (const db::Fel&) {
        }
        const int16_t önskat[3] = {0, MicronicNr, EANNr};
        for (int i : {1, 2}) {
            // The row is found by heading number, not by position. If MicronicNr is 7 and no
            // heading has that number, row 0 is chosen and the direct call below sets MicronicNr
            // to 0, keeping variable and combo in step.
            int rad = CmbAltprodnr[i]->findData(int(önskat[i]));
            if (rad < 0) rad = 0;
            const QSignalBlocker tyst(CmbAltprodnr[i]);
            CmbAltprodnr[i]->setCurrentIndex(rad);
            CmbAltprodnr_Click(i);
        }
    }
    SättMuspekare(PekareStandard);
}

void PrisStyr::CmbAltprodnr_Click(int index)
{
    QComboBox* combo = CmbAltprodnr[index];
    // An empty combo has no current row and so no number to store.
    if (combo->currentIndex() < 0) return;
    const int16_t nr = int16_t(combo->currentData().toInt());
    if (index == 1) MicronicNr = nr;
    else EANNr = nr;
}

void PrisStyr::Mask_Lista_Click()
{
    UppdateraKnappar();
}

// Rereads the masks and selects the same one again by its number, since its row may have shifted.
// If mask 12 stood in row 3 and an earlier row is gone, it is found in row 2; if 12 itself is
// gone, nothing is selected.
void PrisStyr::LäsMasker()
{
    int32_t mindes = -1;
    if (Mask_Lista->listCount() > 0 && Mask_Lista->listIndex() >= 0) mindes = Mask_Lista->itemData(Mask_Lista->listIndex());
    {
        const QSignalBlocker tyst(Mask_Lista);
        Mask_Lista->clear();
        for (const Masknamn& m : LäsMasknamn()) {
            Mask_Lista->addItem(m.namn);
            Mask_Lista->setItemData(Mask_Lista->newIndex(), m.nr);
        }
        int rad = -1;
        for (int i = 0; i < Mask_Lista->listCount() && mindes >= 0; ++i)
            if (Mask_Lista->itemData(i) == mindes) {
                rad = i;
                break;
            }
        Mask_Lista->setListIndex(rad);
    }
    // Called once, after the blocker's scope has ended and the final selection stands.
    UppdateraKnappar();
}

// Tests that ProvFil names a file that can be read; callers set ProvFil first. Only an empty name
// or a missing file brings up the warning, while a directory or a failed open just returns false.
bool PrisStyr::KontrolleraFil()
{
    GörAktuell(DataKatalog);
    QString lokal = LokalSökväg(ProvFil);
    // A relative name is resolved against the current directory, so GörAktuell has to run before
    // this.
    if (!lokal.isEmpty() && QFileInfo(lokal).isRelative()) lokal = QDir::current().filePath(lokal);
    const QFileInfo fil(lokal);
    if (ProvFil.isEmpty() || lokal.isEmpty() || !fil.exists()) {
        VisaVarning(HämtaTextMedVar(20, ProvFil), HämtaText(21), HjälpKontext);
        return false;
    }
    if (fil.isDir()) return false;
    QFile f(lokal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}

void PrisStyr::Ny_Click()
{
    if (FöretagsDbFil.isEmpty()) return;
    ProvFil = FilNamn->text();
    if (!KontrolleraFil()) return;
    MaskNr = 0;
    // Cleared beforehand, so that a true value afterwards comes from the dialog and not from an
    // earlier one.
    DialogOK = false;
    VisaPrisMTyp(this);
    if (DialogOK) {
        LäsMasker();
        // LäsMasker keeps an earlier selection, so the saved mask is looked up only when no row is
        // selected.
        if (Mask_Lista->listIndex() < 0) {
            // The mask just saved: the last record of its name (a new mask is
            // appended), not the first row that merely begins with it.
            const QString namn = TrimBlanka(SparadMask);
            int rad = -1;
            // With two masks of the same name numbered 4 and 9, the row holding 9 wins whatever
            // their order.
            for (int i = 0; i < Mask_Lista->listCount(); ++i)
                if (Mask_Lista->list(i) == namn && (rad < 0 || Mask_Lista->itemData(i) > Mask_Lista->itemData(rad)))
                    rad = i;
            Mask_Lista->setListIndex(rad);
        }
    }
    Form_Activate();
}

void PrisStyr::Öppna_Click()
{
    if (Mask_Lista->listIndex() < 0 || FöretagsDbFil.isEmpty()) return;
    ProvFil = FilNamn->text();
    if (!KontrolleraFil()) return;
    // The mask is passed on by number, where Ny_Click passes 0 for a new one. LäsMasker finds it
    // again by that number even if its name was changed.
    MaskNr = Mask_Lista->itemData(Mask_Lista->listIndex());
    DialogOK = false;
    VisaPrisMTyp(this);
    if (DialogOK) LäsMasker();
    Form_Activate();
}

void PrisStyr::Tabort_Click()
{
    if (Mask_Lista->listCount() == 0 || Mask_Lista->listIndex() < 0) return;
    if (!TaBortMaskMedFråga(*this, Mask_Lista->text())) return;
    LäsMasker();
    SättMuspekare(PekareStandard);
    UppdateraKnappar();
}
