#include "definitions/Maskborttagning.h"

#include "definitions/Maskregister.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

namespace {
constexpr int32_t hjälpKontext = 202;   // the definition editor's
}  // namespace

QVector<Masknamn> LäsMasknamn()
{
    QVector<Masknamn> ut;
    GörAktuell(DataKatalog);
    try {
        SlutförMaskändring();
        Postfil f(MaskPost::Fil, MaskPost::Längd);
        const int antal = f.antal();
        for (int nr = 1; nr <= antal; ++nr) {
            f.läs(nr, AktMaskPost);
            ut.push_back({nr, AktMaskPost.fält(MaskPost::MaskNamn)});
        }
    } catch (const Filfel&) {
    }
    return ut;
}

bool TaBortMaskMedFråga(QWidget& form, const QString& namn)
{
    if (FrågaJaNejStdNej(FormSträngVar1(form, 40, namn), FormSträng(form, 41), hjälpKontext) != 6) return false;
    SättMuspekare(PekareTimglas);
    GörAktuell(DataKatalog);
    try {
        // Confirmed and rewritten, whether or not a mask of the name was still
        // there: the caller reads its list again either way.
        TaBortMask(namn);
        return true;
    } catch (const Filfel& fel) {
        SättMuspekare(PekareStandard);
        VisaVarning(fel.text(), FormSträng(form, 41), hjälpKontext);
        return false;
    }
}
