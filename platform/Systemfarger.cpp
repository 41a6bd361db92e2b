#include "platform/Systemfarger.h"

#include <QApplication>
#include <QPalette>

uint32_t Systemfärg(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case Systemfärgindex::AktivRubrik: return TillWinFärg(p.color(QPalette::Active, QPalette::Highlight));
    case Systemfärgindex::InaktivRubrik: return TillWinFärg(p.color(QPalette::Inactive, QPalette::Mid));
    case Systemfärgindex::Knappskugga: return TillWinFärg(p.color(QPalette::Dark));
    case Systemfärgindex::Knapptext: return TillWinFärg(p.color(QPalette::ButtonText));
    case Systemfärgindex::InaktivRubriktext: return TillWinFärg(p.color(QPalette::Inactive, QPalette::Text));
    case Systemfärgindex::Highlight3D: return TillWinFärg(p.color(QPalette::Light));
    default: return 0;
    }
}

QColor FrånWinFärg(uint32_t färg) { return QColor(int(färg & 0xff), int((färg >> 8) & 0xff), int((färg >> 16) & 0xff)); }

uint32_t TillWinFärg(const QColor& färg) { return RGB(färg.red(), färg.green(), färg.blue()); }
