/*
 * Clears DialogOK, then loads, shows modally and unloads one mask editor that lives only for this
 * call.
 */
#include "definitions/VisaPrisMTyp.h"

#include "definitions/PrisMTyp.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"

void VisaPrisMTyp(QWidget* ägare)
{
    DialogOK = false;
    PrisMTyp form(ägare);
    form.setModal(true);
    form.Form_Load();
    VisaFormulär(form, 1);
    form.Form_Unload();
}
