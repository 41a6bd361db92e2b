/*
 * Extends the base dialog with a caption and a sorted supplier list placed in the gap its taller
 * layout leaves. Form_Load runs here, once these controls exist, because the protected base
 * constructor does not call it.
 */
#include "import/PrisUtFa.h"

#include "platform/Listruta.h"

#include <QLabel>

PrisUtFa::PrisUtFa(QWidget* parent) : PrisUtfö(parent, QStringLiteral("PrisUtFa"), true)
{
    Lbl_LedtextLev = new QLabel(QStringLiteral("Följande leverantörer kommer att användas vid inläsningen."), this);
    Lbl_LedtextLev->setObjectName(QStringLiteral("Lbl_LedtextLev"));
    Lbl_LedtextLev->setGeometry(12, 110, 496, 20);
    LevFastLista = new Listruta(this);
    LevFastLista->setObjectName(QStringLiteral("LevFastLista"));
    LevFastLista->setGeometry(12, 132, 496, 160);
    LevFastLista->setSorted(true);
    Form_Load();
    LevFastLista->setTabStops({90, 104, 186, 224});
}
