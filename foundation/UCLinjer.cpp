#include "foundation/UCLinjer.h"

#include "platform/Systemfarger.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

Linje::Linje(QWidget* ägare, const QString& namn, double x1, double y1, double x2, double y2, uint32_t färg)
    : QObject(ägare), X1(x1), Y1(y1), X2(x2), Y2(y2), m_färg(färg)
{
    setObjectName(namn);
}

void Linje::setBorderColor(uint32_t färg)
{
    m_färg = färg;
    if (auto* w = qobject_cast<QWidget*>(parent())) {
        w->update();
        for (QWidget* barn : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) barn->update();
    }
}

void Linje::rita(QPainter& p) const
{
    const auto px = [](double t) { return int(std::floor(t / 15.0)); };
    p.setPen(QPen(FrånWinFärg(m_färg), 1));
    p.drawLine(px(X1), px(Y1), px(X2), px(Y2));
}

void FärgTillRGB(uint32_t färg, std::array<int16_t, 3>& delar)
{
    delar[0] = int16_t(färg % 256);
    delar[1] = int16_t((färg / 256) % 256);
    delar[2] = int16_t((färg / 65536) % 256);
}

uint32_t MellanFärg(uint32_t färg1, uint32_t färg2)
{
    std::array<int16_t, 3> a{}, b{};
    FärgTillRGB(färg1, a);
    FärgTillRGB(färg2, b);
    return RGB((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
}

void SättLinjeHöjd(Linje& linje, double y)
{
    linje.Y1 = y;
    linje.Y2 = y;
}
