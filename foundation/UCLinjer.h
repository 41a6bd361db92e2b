#pragma once
// The lines and colour arithmetic of the program's own drawn controls (the
// spinner and the fading line). A line is a named child object of its
// control with its end points in twips and its colour as a Windows colour
// value; the control draws its lines itself.

#include <QObject>
#include <array>
#include <cstdint>

class QPainter;
class QWidget;

class Linje : public QObject {
    Q_OBJECT
    Q_PROPERTY(double X1 MEMBER X1)
    Q_PROPERTY(double Y1 MEMBER Y1)
    Q_PROPERTY(double X2 MEMBER X2)
    Q_PROPERTY(double Y2 MEMBER Y2)
    Q_PROPERTY(uint BorderColor READ borderColor WRITE setBorderColor)
public:
    Linje(QWidget* ägare, const QString& namn, double x1, double y1, double x2, double y2, uint32_t färg);
    double X1, Y1, X2, Y2;
    uint32_t borderColor() const { return m_färg; }
    void setBorderColor(uint32_t färg);
    // Draws the line, one pixel wide, at 15 twips to the pixel.
    void rita(QPainter& p) const;

private:
    uint32_t m_färg;
};

// parts[0..2] = red, green, blue of a Windows colour value (the spinner's
// arrays are indexed 1 to 3; here 0 to 2).
void FärgTillRGB(uint32_t färg, std::array<int16_t, 3>& delar);
// The colour halfway between two: each part (a + b) \ 2.
uint32_t MellanFärg(uint32_t färg1, uint32_t färg2);
// The line becomes horizontal at height y.
void SättLinjeHöjd(Linje& linje, double y);
