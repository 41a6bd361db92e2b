#include "foundation/UCFadeLine.h"

#include "foundation/UCLinjer.h"
#include "platform/Systemfarger.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kTwips = 15;   // twips per pixel
constexpr int kBildBredd = 271;
constexpr uint32_t kLinjefärg = RGB(153, 180, 209);

int blanda(int från, int till, int steg, int av) { return från + (till - från) * steg / av; }
}  // namespace

FadeBild::FadeBild(QObject* ägare, int index) : QObject(ägare), Index(index)
{
    setObjectName(QStringLiteral("ImFade"));
}

QImage UCFadeLine::Fade()
{
    // White (254, 255, 255) at the left edge, light blue (128, 182, 227) at
    // pixel 135, white (255, 255, 255) at the right edge.
    QImage bild(kBildBredd, 1, QImage::Format_RGB32);
    constexpr int mitt = 135;
    for (int x = 0; x < kBildBredd; ++x) {
        QColor c;
        if (x <= mitt)
            c = QColor(blanda(254, 128, x, mitt), blanda(255, 182, x, mitt), blanda(255, 227, x, mitt));
        else
            c = QColor(blanda(128, 255, x - mitt, kBildBredd - 1 - mitt), blanda(182, 255, x - mitt, kBildBredd - 1 - mitt),
                       blanda(227, 255, x - mitt, kBildBredd - 1 - mitt));
        bild.setPixelColor(x, 0, c);
    }
    return bild;
}

UCFadeLine::UCFadeLine(QWidget* parent) : QWidget(parent), m_bild(Fade())
{
    setObjectName(QStringLiteral("UCFadeLine"));
    LineTopp = new Linje(this, QStringLiteral("LineTopp"), 0, 0, 4080, 0, kLinjefärg);
    LineBotten = new Linje(this, QStringLiteral("LineBotten"), 0, 90, 4080, 90, kLinjefärg);
    m_bilder.push_back(new FadeBild(this, 1));
}

void UCFadeLine::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void UCFadeLine::UserControl_Resize()
{
    const int w = kBildBredd * kTwips;
    const int h = kTwips;
    const int W = width() * kTwips;
    const int H = height() * kTwips;
    LineTopp->X2 = W;
    LineBotten->X2 = W;
    SättLinjeHöjd(*LineBotten, H - kTwips);
    const int kolumner = W / w + 1;
    const int rader = H / h + 1;
    const int totalt = kolumner * rader;
    while (m_bilder.size() < totalt) m_bilder.push_back(new FadeBild(this, int(m_bilder.size()) + 1));
    int k = 0;
    for (int rad = 1; rad <= rader; ++rad) {
        for (int kolumn = 1; kolumn <= kolumner; ++kolumn) {
            FadeBild* b = m_bilder[k++];
            b->Left = (kolumn - 1) * w;
            b->Top = (rad - 1) * h + kTwips;
            b->Visible = true;
        }
    }
    update();
}

void UCFadeLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const FadeBild* b : m_bilder) {
        if (b->Visible) p.drawImage(QPoint(int(b->Left) / kTwips, int(b->Top) / kTwips), m_bild);
    }
    LineTopp->rita(p);
    LineBotten->rita(p);
}
