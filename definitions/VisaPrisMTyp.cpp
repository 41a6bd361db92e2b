#include "definitions/VisaPrisMTyp.h"

#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"

#include <QString>

namespace {
constexpr int hjälpKontext = 203;   // the mask editor's help context
}

void VisaPrisMTyp(QWidget*)
{
    // The mask editor is not part of this build yet: nothing is opened and
    // nothing is saved.
    DialogOK = false;
    VisaInformation(QStringLiteral("Maskredigeraren finns inte i den här versionen av programmet ännu."),
                    QStringLiteral("Mask"), hjälpKontext);
}
