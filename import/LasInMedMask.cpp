/*
 * Runs the import of one definition through its mask, as a chain of checks that each end the
 * function as soon as one fails. The order goes from the chosen record to the mask, its positions,
 * the database, the supplier, the user's confirmation and the price file, so nothing is handed to
 * the run loop until all have passed. Answers from the confirmation window come back through the
 * globals DialogOK and TaBortTidigare. The outcome of the run is left in SenasteKörning for the
 * main window.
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
    // Set before the box because it waits for the user, and again afterwards because Öppna_Click
    // may have run in between.
    SättMuspekare(PekareStandard);
    if (Meddelanderuta(text, kJaNejUtrop, f.HämtaText(rubrik)) == kJa) f.Öppna_Click();
    SättMuspekare(PekareStandard);
}

// Only informs: the caller has to return by itself afterwards.
void meddela(PrisMain& f, int16_t text, int16_t rubrik)
{
    SättMuspekare(PekareStandard);
    Meddelanderuta(FormSträngVar1(f, text, f.KörMask), kUtropstecken, f.HämtaText(rubrik));
}

}  // namespace

// A return before the run loop leaves SenasteKörning as it was, so it then still describes an
// earlier run. `namn` is only read here.
void LäsInMedMask(PrisMain& f, QString& namn)
{
    f.HämtaNelvindData();
    // Another copy of the program may have changed NELVIND.TXT since the list
    // was filled: the record must still be the definition the user chose.
    if (f.KörDefNamn != namn) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(FormSträngVar1(f, 91, namn), kUtropstecken, f.HämtaText(92), HjälpFil, PrisMain::HjälpKontext);
        return;
    }

    // The mask and its positions.
    MaskNr = 0;
    QVector<Maskposition> positioner;
    GörAktuell(DataKatalog);
    // A Filfel is not reported here but shows in what is left behind. If SökMask throws, MaskNr is
    // still 0 and the user is asked about editing; if LäsPositioner throws, MaskNr is set but the
    // position list stays empty for the table checks below.
    try {
        MaskNr = SökMask(f.KörMask);
        if (MaskNr) positioner = LäsPositioner(MaskNr);
    } catch (const Filfel&) {
    }
    if (MaskNr == 0) {
        frågaOmRedigering(f, FormSträngVar1(f, 30, f.KörMask), 31);
        return;
    }
    const Maskinställningar mask = TolkaMaskinställningar(LäsMaskdata(AktMaskPost));
    DosAscii = mask.dosAscii;
    const MaskpostTabell tabell = ByggMaskpostTabell(positioner);
    // Tested before the key, so that a mask without positions gets its own message and not the one
    // about a missing key.
    if (tabell.antalIMask == 0) {
        meddela(f, 32, 33);
        return;
    }
    if (!tabell.harNyckel) {
        meddela(f, 34, 33);
        return;
    }
    // A mask that cannot cut a record would read nothing, or read forever.
    if ((mask.struktur == Filstruktur::FastaRader && mask.raderPerPost < 1) ||
        (mask.struktur == Filstruktur::Postlängd && mask.postlängd < 1)) {
        // For instance raderPerPost 0 with FastaRader, or postlängd 0 with Postlängd. Tabbar needs
        // no such test, since there a line is a record whatever the number of columns.
        meddela(f, TextMaskUtanPostlayout, 33);
        return;
    }

    if (!ÖppnaFöretagsDb(f.KörFöretagsDb)) {
        SättMuspekare(PekareStandard);
        return;
    }

    // The supplier number matters only to a mask that updates supplier prices; other masks run
    // without one.
    if (mask.uppdatLevPris) {
        const QString huvud = FormSträngVar1(f, 35, f.KörMask);
        f.KörMeddelande = huvud;
        if (f.KörLevNr.isEmpty()) {
            frågaOmRedigering(f, huvud + QStringLiteral("\r\n\r\n") + f.HämtaText(36), 37);
            return;
        }
        bool finns = false;
        try {
            // A seek needs a table-type recordset with its index chosen, hence dbOpenTable and
            // SättIndex before SökPost. An exception leaves `finns` false, so a table that can't
            // be read is handled as an unknown supplier.
            Postmängd lev = ÖppnaRs(QStringLiteral("Leverantör"), db::dbOpenTable, db::dbReadOnly);
            SättIndex(*lev, QStringLiteral("Nummer"));
            SökPost(*lev, QStringLiteral("="), {f.KörLevNr});
            finns = !lev->noMatch();
            StängPost(lev);
        } catch (const std::exception&) {
        }
        if (!finns) {
            frågaOmRedigering(f, huvud + QStringLiteral("\r\n\r\n") + f.HämtaText(38), 37);
            return;
        }
    }

    // The run message and the confirmation.
    QString företagsnamn;
    // Stays 0 if either query throws, which leaves the Tabort choice disabled below; a count of 1
    // or more enables it.
    int32_t antalProdukter = 0;
    try {
        Postmängd syinst = ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
        if (!syinst->eof()) företagsnamn = VärdeTillStr(syinst->value(QStringLiteral("FöretagsNamn")));
        StängPost(syinst);
        auto antal = FöretagsDb->openRecordset(QStringLiteral("SELECT COUNT(*) AS Antal FROM Produkt"),
                                               db::dbOpenSnapshot);
        if (!antal->eof()) antalProdukter = VärdeTillLong(antal->value(0));
    } catch (const std::exception&) {
    }
    f.MeddelandeUtför(företagsnamn + QStringLiteral(" (") + f.KörFöretagsDb + u')');

    // Cleared before the window is shown, so that answers left from an earlier run can neither
    // start this one nor ask for deletion.
    DialogOK = false;
    TaBortTidigare = false;
    {
        // The block destroys the window before the run begins; only the globals carry its answers
        // further.
        auto fönster = std::make_unique<PrisUtfö>(&f);
        fönster->setWindowTitle(fönster->windowTitle() + u' ' + namn);
        fönster->Med->setText(f.KörMeddelande);
        fönster->Tabort->setText(fönster->Tabort->text() + u' ' + f.KörFöretagsDb);
        fönster->Tabort->setEnabled(antalProdukter >= 1);
        VisaFormulär(*fönster, 1);
        QCoreApplication::processEvents();
    }
    if (!DialogOK) return;

    SättMuspekare(PekareTimglas);
    bool körläge = false;
    // Captures `körläge` by reference and so sees its value at the time of the call: run mode is
    // switched off only if it was marked as begun.
    const auto avsluta = [&] {
        if (körläge) f.VisaKörläge(false);
        SättMuspekare(PekareStandard);
    };
    if (!f.KörKompFil.isEmpty()) {
        // Marked before the unpacking, so that a failed PackaUppFil also leads to
        // VisaKörläge(false).
        körläge = true;
        if (!f.PackaUppFil(f.KörKompFil)) {
            avsluta();
            return;
        }
    }
    // Looked up after the unpacking, so that a price file put in place by it is found.
    const QString lokal = LokalSökväg(f.KörPrisFil);
    if (lokal.isEmpty() || !FilFinnsLokalt(lokal)) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(f.HämtaText(26) + u' ' + f.KörPrisFil + u'.', kUtropstecken, f.HämtaText(26), HjälpFil,
                       PrisMain::HjälpKontext);
        avsluta();
        return;
    }

    f.VisaKörläge(true);
    körläge = true;

    // The run loop gets values and callbacks instead of the window. The callbacks hold `f` by
    // reference, so `val` must not outlive the window.
    Maskkörningsval val;
    val.mask = mask;
    val.tabell = tabell;
    val.prisfil = lokal;
    val.levNr = f.KörLevNr;
    val.taBortTidigare = TaBortTidigare;
    val.framstegsText = f.FramstegsText;
    val.startText = f.HämtaText(20);
    val.läsText = f.HämtaText(28);
    val.panelrubrik = [&f](const QString& t) { f.SättPanelrubrik(t); };
    // Handling events during the run lets the user's clicks through, and `avbruten` then reads the
    // flag in the window.
    val.händelser = [] { QCoreApplication::processEvents(); };
    val.avbruten = [&f] { return f.Avbruten; };
    val.nollställAvbrott = [&f] { f.Avbruten = false; };
    val.tömTabeller = [&f](db::Recordset& a, db::Recordset& b, db::Recordset& c) { return f.TömTabeller(a, b, c); };

    f.SenasteKörning = {};
    f.SenasteKörning.påbörjad = true;
    const Maskkörningsresultat res = KörMaskimport(val);
    f.SenasteKörning.rader = res.poster;
    // Both kinds of written rows count: 40 products and 25 supplier prices give 65.
    f.SenasteKörning.skrivna = res.produkter + res.levpriser;
    // A single unsaved record is enough to make the run incomplete, even if the whole file was
    // read.
    f.SenasteKörning.fullständig = res.öppnad && !res.avbröts && !res.tömningOfullständig && res.ejSparade == 0;
    if (!res.öppnad) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(f.HämtaText(27) + u' ' + f.KörPrisFil + QStringLiteral(".\r\n\r\n") + res.fel, kUtropstecken,
                       f.HämtaText(27), HjälpFil, PrisMain::HjälpKontext);
    }
    avsluta();
    // Shown after avsluta, when run mode is off and the pointer is back to standard.
    if (res.tömningOfullständig) Meddelanderuta(f.HämtaText(90), kUtropstecken, f.HämtaText(92), HjälpFil,
                                                PrisMain::HjälpKontext);
}
