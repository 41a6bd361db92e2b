// The fixed supplier list of a built-in definition, in the definition
// editor's panel BakLev: the lines of PRISLEV.TXT that connect a code of the
// trade's price file to a supplier of the company, each change written to the
// file at once.

#include "definitions/PrisStyr.h"

#include "definitions/LevListPost.h"
#include "definitions/Postregler.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Varden.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// Does nothing unless fastLista() holds. A fixed name stands in while ValtFöretagsNamn is empty,
// so the caption does not end without a company.
void PrisStyr::VisaLedtextLev()
{
    if (!fastLista()) return;
    const QString företag = ValtFöretagsNamn.isEmpty() ? QStringLiteral("Kobrax") : ValtFöretagsNamn;
    Lbl_LedtextLev->setText(HämtaTextMedVar(10, DefinitionsNamn) + företag);
}

// Builds the row from whatever record AktLevListPost holds, so the caller must have read or filled
// that buffer first. Code AB, number 120 and the main mark give "AB", "-->", "120", "H" and the
// supplier's name, with a TAB between each. TabortLev_Click reads the code back from the first
// column, so the order of columns matters.
QString PrisStyr::fastLevRad()
{
    const Postbuffert& post = AktLevListPost;
    const QString nr = TrimBlanka(post.fält(LevListPost::LevNr));
    QString rad = TrimBlanka(post.fält(LevListPost::LevKod)) + QStringLiteral("\t-->\t") + nr + u'\t';
    if (TrimBlanka(post.fält(LevListPost::HuvudLevKod)).startsWith(u'H')) rad += u'H';
    rad += u'\t';
    if (LeverantörRs) {
        SökPost(*LeverantörRs, QStringLiteral("="), {nr});
        if (!LeverantörRs->noMatch()) {
            // A database error only leaves the name column empty; the row is still listed and can
            // be selected or deleted.
            try {
                rad += VärdeTillStr(LeverantörRs->value(2));
            } catch (const db::Fel&) {
            }
        } else {
            rad += u'(' + EjFunnenText + FöretagsDbFil + u')';
        }
    }
    return rad;
}

void PrisStyr::LäsFastaLeverantörer()
{
    // Clearing and refilling would otherwise signal row changes while the list is only half built.
    const QSignalBlocker tyst(LevFastLista);
    LevFastLista->clear();
    if (!GörAktuell(DataKatalog)) return;
    try {
        // The callback passes only the record number on, because the record itself is in
        // AktLevListPost at that moment, where fastLevRad picks it up.
        LäsAllaLevListPoster([this](int nr, const Postbuffert& post) {
            if (TrimBlanka(post.fält(LevListPost::DefNamn)) == DefinitionsNamn) LäggTillFastLevRad(nr);
        });
    } catch (const Filfel&) {
        // the lines that could be read are shown
    }
}

// The record number goes along as item data and is the row's only link back to PRISLEV.TXT.
// newIndex() tells where the row ended up, which need not be last.
void PrisStyr::LäggTillFastLevRad(int32_t nr)
{
    LevFastLista->addItem(fastLevRad());
    LevFastLista->setItemData(LevFastLista->newIndex(), nr);
}

// Finds the row by its record number, not by its text. Leaving right after the removal matters,
// since the later rows have then shifted and the loop index no longer fits.
void PrisStyr::TaBortFastLevRad(int32_t nr)
{
    for (int i = 0; i < LevFastLista->listCount(); ++i)
        if (LevFastLista->itemData(i) == nr) {
            LevFastLista->removeItem(i);
            return;
        }
}

void PrisStyr::MarkeraFastLevRad(int32_t nr)
{
    for (int i = 0; i < LevFastLista->listCount(); ++i)
        if (LevFastLista->itemData(i) == nr) {
            // Selecting the row that is already current brings no change of row, so the handler is
            // called directly to load the fields again.
            if (LevFastLista->listIndex() == i) LevFastLista_Click();
            else LevFastLista->setListIndex(i);
            return;
        }
}

void PrisStyr::RensaLevFält()
{
    F[1]->clear();
    F[2]->clear();
    Lbl_LevSöknamn->clear();
    HuvudLev->setChecked(false);
    F[1]->setFocus();
}

// Returns the record number, counted from 1, of the definition's line with the code in F[1],
// compared without regard to case. 0 means an empty code, no match or a data folder that cannot be
// reached.
int32_t PrisStyr::SökFastLevKod()
{
    const QString kod = TrimBlanka(F[1]->text()).toUpper();
    if (kod.isEmpty()) return 0;
    int32_t funnen = 0;
    if (!GörAktuell(DataKatalog)) return 0;
    try {
        LäsAllaLevListPoster([&](int nr, const Postbuffert& post) {
            // The reading goes on after a hit, so the test on funnen keeps the first of several
            // equal codes.
            if (funnen == 0 && TrimBlanka(post.fält(LevListPost::DefNamn)) == DefinitionsNamn &&
                TrimBlanka(post.fält(LevListPost::LevKod)).toUpper() == kod)
                funnen = nr;
        });
    } catch (const Filfel&) {
    }
    return funnen;
}

// Loads the fields from the file instead of the row's text, using the record number kept as item
// data. If the record cannot be read, the fields stay as they were.
void PrisStyr::LevFastLista_Click()
{
    if (LevFastLista->listCount() == 0 || LevFastLista->listIndex() < 0) return;
    const int32_t nr = LevFastLista->itemData(LevFastLista->listIndex());
    if (nr < 1 || !GörAktuell(DataKatalog)) return;
    try {
        LäsLevListPost(nr);
    } catch (const Filfel&) {
        return;
    }
    const Postbuffert& post = AktLevListPost;
    F[1]->setText(TrimBlanka(post.fält(LevListPost::LevKod)));
    F[2]->setText(TrimBlanka(post.fält(LevListPost::LevNr)));
    if (LeverantörRs && !F[2]->text().isEmpty()) {
        SökPost(*LeverantörRs, QStringLiteral("="), {F[2]->text()});
        if (!LeverantörRs->noMatch()) Lbl_LevSöknamn->setText(VärdeTillStr(LeverantörRs->value(2)));
    }
    HuvudLev->setChecked(TrimBlanka(post.fält(LevListPost::HuvudLevKod)) == QStringLiteral("H"));
    // Cleared last, after the fields have been filled, so that F_LostFocus does not take loaded
    // values for something the user typed.
    FältÄndrat = false;
}

void PrisStyr::F_Change(int)
{
    FältÄndrat = true;
}

// Leaving a changed field looks its value up. A code already in the list (index 1) selects its
// line, which loads the other fields through LevFastLista_Click; a supplier number is replaced by
// the number and name of the record found.
void PrisStyr::F_LostFocus(int index)
{
    if (!FältÄndrat || F[index]->text().isEmpty()) return;
    if (index == 1) {
        const int32_t n = SökFastLevKod();
        if (n > 0) MarkeraFastLevRad(n);
        FältÄndrat = false;
        return;
    }
    if (!LeverantörRs) return;
    SökPost(*LeverantörRs, QStringLiteral("="), {F[2]->text()});
    if (!LeverantörRs->noMatch()) {
        F[2]->setText(VärdeTillStr(LeverantörRs->value(1)));
        Lbl_LevSöknamn->setText(VärdeTillStr(LeverantörRs->value(2)));
    }
    FältÄndrat = false;
}

// Updates the definition's line with this code, or appends one if there is none. The code is the
// key: changing it in F[1] gives a second line and leaves the old one in place.
void PrisStyr::SparaLev_Click()
{
    const QString kod = TrimBlanka(F[1]->text());
    if (kod.isEmpty()) return;
    SättMuspekare(PekareTimglas);
    const bool huvud = HuvudLev->isChecked();
    int32_t mål = 0;
    QString fel;
    {
        // Blocked only within this block, because MarkeraFastLevRad further down needs the list's
        // signals again.
        const QSignalBlocker tyst(LevFastLista);
        try {
            if (!GörAktuell(DataKatalog)) throw Filfel(76, DataKatalog);
            Postfil fil(LevListPost::Fil, LevListPost::Längd);
            const int antal = fil.antal();
            Postbuffert& post = AktLevListPost;
            // Tests the record now in the shared buffer, so it is valid only right after a read
            // into post.
            auto egen = [&] { return TrimBlanka(post.fält(LevListPost::DefNamn)) == DefinitionsNamn; };
            if (huvud) {
                // One main supplier per definition: the others lose the mark.
                LevFastLista->clear();
                for (int i = 1; i <= antal; ++i) {
                    fil.läs(i, post);
                    if (!egen()) continue;
                    if (!TrimBlanka(post.fält(LevListPost::HuvudLevKod)).isEmpty()) {
                        post.sättFält(LevListPost::HuvudLevKod, QStringLiteral(" "));
                        fil.skriv(i, post);
                    }
                    // Every row of the definition is added again here, since the list was cleared
                    // and the rows must show the mark removed.
                    LäggTillFastLevRad(i);
                }
            }
            // The loop ends at the first match with that record still in the buffer, so the fields
            // not set below keep its contents.
            for (int i = 1; i <= antal && mål == 0; ++i) {
                fil.läs(i, post);
                if (egen() && TrimBlanka(post.fält(LevListPost::LevKod)).toUpper() == kod.toUpper()) {
                    mål = i;
                    // The old row goes, because a row with the new values is added once the record
                    // is written.
                    TaBortFastLevRad(i);
                }
            }
            // Record numbers start at 1, so in a file of 7 lines without a match the new line
            // becomes number 8.
            if (mål == 0) mål = antal + 1;
            post.sättFält(LevListPost::DefNamn, DefinitionsNamn);
            post.sättFält(LevListPost::LevKod, kod);
            post.sättFält(LevListPost::LevNr, F[2]->text());
            post.sättFält(LevListPost::HuvudLevKod, huvud ? QStringLiteral("H") : QStringLiteral(" "));
            fil.skriv(mål, post);
            LäggTillFastLevRad(mål);
        } catch (const Filfel& f) {
            fel = f.text();
        }
    }
    if (!fel.isNull()) {
        // The error may have come when the list was cleared or partly refilled, so it is built
        // again from what the file holds.
        LäsFastaLeverantörer();
        SättMuspekare(PekareStandard);
        VisaInformation(HämtaTextMedVar(38, fel), windowTitle(), HjälpKontext);
        return;
    }
    // Selecting the row fills the fields, so they must be emptied after this, not before.
    MarkeraFastLevRad(mål);
    RensaLevFält();
    SättMuspekare(PekareStandard);
}

void PrisStyr::TabortLev_Click()
{
    if (LevFastLista->listCount() == 0 || LevFastLista->listIndex() < 0) return;
    // Fetched before the list is cleared below, as the item data disappears with the rows.
    const int32_t n = LevFastLista->itemData(LevFastLista->listIndex());
    // The question names the code of the line being deleted (its first column).
    const QString kod = TrimBlanka(LevFastLista->text().section(u'\t', 0, 0));
    if (FrågaJaNej(HämtaTextMedVar(50, kod), HämtaText(51), HjälpKontext) != 6) return;

    QString fel;
    {
        const QSignalBlocker tyst(LevFastLista);
        try {
            if (!GörAktuell(DataKatalog)) throw Filfel(76, DataKatalog);
            LevFastLista->clear();
            // The lines of the definition are listed again with their new numbers
            // as the rewrite through BUFFER.TXT keeps them.
            TaBortPosterIFil(
                LevListPost::Fil, AktLevListPost, [n](int nr, const Postbuffert&) { return nr != n; },
                [this](int nyttNr, const Postbuffert& post) {
                    // Deleting record 3 of 5 turns 4 and 5 into 3 and 4, so the old item data
                    // would point at the wrong lines. The kept record is in AktLevListPost during
                    // the call, as fastLevRad requires.
                    if (TrimBlanka(post.fält(LevListPost::DefNamn)) == DefinitionsNamn) LäggTillFastLevRad(nyttNr);
                });
        } catch (const Filfel& f) {
            fel = f.text();
        }
    }
    if (!fel.isNull()) {
        // PRISLEV.TXT stays as it was: the list shows it so.
        LäsFastaLeverantörer();
        VisaInformation(HämtaTextMedVar(38, fel), windowTitle(), HjälpKontext);
    }
    RensaLevFält();
}

void PrisStyr::AvbrytLev_Click()
{
    RensaLevFält();
}
