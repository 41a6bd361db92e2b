#include "foundation/UCUppNer.h"

#include "foundation/Avrundning.h"
#include "foundation/Globala.h"
#include "foundation/UCLinjer.h"
#include "foundation/Varden.h"
#include "foundation/XPStil.h"
#include "platform/Systemfarger.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTime>
#include <cmath>

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kFörstaPaus = 200;   // ms from the first step to the second
constexpr int kPaus = 100;         // ms between the later steps

// An arrow button: a label that draws the platform's arrow glyph in its
// foreground colour on its background.
class Pil : public QLabel {
public:
    Pil(QWidget* ägare, const QString& namn, bool upp) : QLabel(ägare), m_upp(upp)
    {
        setObjectName(namn);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        QStyleOption o;
        o.initFrom(this);
        o.rect = rect().adjusted(2, 2, -2, -2);
        o.palette.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
        o.palette.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        style()->drawPrimitive(m_upp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &o, &p, this);
    }

private:
    bool m_upp;
};

// The edge lines, drawn over the arrow buttons (they frame them).
class Kanter : public QWidget {
public:
    explicit Kanter(UCUppNer* ägare) : QWidget(ägare), m_ägare(ägare)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (const Linje* l : m_ägare->findChildren<Linje*>(QString(), Qt::FindDirectChildrenOnly)) l->rita(p);
    }

private:
    UCUppNer* m_ägare;
};

void färga(QWidget& w, QPalette::ColorRole roll, uint32_t färg)
{
    QPalette p = w.palette();
    p.setColor(roll, FrånWinFärg(färg));
    w.setPalette(p);
}

// A time of day in the box's text ("10:20", "9:05", "23:50:10"); nullopt for
// a text that is no time.
std::optional<QTime> somTid(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"h:mm", "h:mm:ss", "hh:mm", "hh:mm:ss", "h.mm", "hh.mm"}) {
        const QTime tid = QTime::fromString(t, QString::fromLatin1(f));
        if (tid.isValid()) return tid;
    }
    return std::nullopt;
}

// A time written by the mask's pattern: "hh" hours, "mm"/"nn" minutes, "ss"
// seconds (as "hh:mm" is read for a time); an empty mask gives "hh:mm".
QString tidMedMask(const QTime& t, const QString& mask)
{
    QString m = mask.isEmpty() ? QStringLiteral("hh:mm") : mask;
    m.replace(QLatin1String("nn"), QLatin1String("mm"), Qt::CaseInsensitive);
    m.replace(QLatin1String("HH"), QLatin1String("hh"));
    return t.toString(m);
}

// A single's value as the runtime writes it: seven significant digits.
double somSingle(float v) { return QString::number(double(v), 'g', 7).toDouble(); }

}  // namespace

UCUppNer::UCUppNer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UCUppNer"));
    resize(px(210), px(285));
    setAutoFillBackground(true);
    const uint32_t ljus = Systemfärg(Systemfärgindex::Highlight3D);
    const uint32_t skugga = Systemfärg(Systemfärgindex::Knappskugga);

    LblPilUpp = new Pil(this, QStringLiteral("LblPilUpp"), true);
    LblPilUpp->setGeometry(px(15), px(0), px(180), px(165));
    LblPilNer = new Pil(this, QStringLiteral("LblPilNer"), false);
    LblPilNer->setGeometry(px(15), px(120), px(180), px(165));
    LblPilUpp->installEventFilter(this);
    LblPilNer->installEventFilter(this);

    LinUppTopp = new Linje(this, QStringLiteral("LinUppTopp"), 15, 0, 210, 0, ljus);
    LinUppVänster = new Linje(this, QStringLiteral("LinUppVänster"), 0, 0, 0, 135, ljus);
    LinUppHöger = new Linje(this, QStringLiteral("LinUppHöger"), 180, 0, 180, 135, skugga);
    LinNerTopp = new Linje(this, QStringLiteral("LinNerTopp"), 0, 135, 200, 135, skugga);
    LinNerVänster = new Linje(this, QStringLiteral("LinNerVänster"), 0, 150, 0, 285, ljus);
    LinNerHöger = new Linje(this, QStringLiteral("LinNerHöger"), 180, 150, 180, 285, skugga);
    LinNerBotten = new Linje(this, QStringLiteral("LinNerBotten"), 0, 270, 185, 270, skugga);

    if (XPStilAktiv) {
        for (Linje* l : {LinUppTopp, LinUppVänster, LinUppHöger, LinNerTopp, LinNerVänster, LinNerHöger, LinNerBotten})
            l->setBorderColor(XPFärg1);
        // XPFärg7 is chosen for the blue scheme only; under the others the
        // designed background stays rather than black.
        if (XPFärg7 != 0) {
            for (QWidget* w : {static_cast<QWidget*>(LblPilUpp), static_cast<QWidget*>(LblPilNer),
                               static_cast<QWidget*>(this)})
                färga(*w, QPalette::Window, XPFärg7);
        }
        färga(*LblPilUpp, QPalette::WindowText, XPFärg3);
        färga(*LblPilNer, QPalette::WindowText, XPFärg3);
        m_nedtryckFärg = MellanFärg(XPFärg1, XPFärg2);
    }

    auto* kanter = new Kanter(this);
    kanter->setGeometry(rect());
    kanter->raise();

    m_upprepning.setSingleShot(true);
    connect(&m_upprepning, &QTimer::timeout, this, &UCUppNer::upprepa);
}

void UCUppNer::setTyp(int v)
{
    m_typ = v;
    if (v == 1) m_mask = QStringLiteral("hh:mm");
}

bool UCUppNer::eventFilter(QObject* objekt, QEvent* händelse)
{
    if (objekt != LblPilUpp && objekt != LblPilNer) return QWidget::eventFilter(objekt, händelse);
    const Riktning r = objekt == LblPilUpp ? Riktning::Upp : Riktning::Ner;
    switch (händelse->type()) {
    case QEvent::MouseButtonPress:
        nedtryck(r);
        return true;
    case QEvent::MouseButtonDblClick:
        // A double click is one more press, so it gives two steps; where the
        // window system has already delivered the second press, not three.
        if (!m_hålls) nedtryck(r);
        return true;
    case QEvent::MouseButtonRelease:
        släpp(r);
        return true;
    default: return QWidget::eventFilter(objekt, händelse);
    }
}

void UCUppNer::nedtryck(Riktning riktning)
{
    sättKant(riktning, true);
    m_hålls = true;
    m_riktning = riktning;
    StegaVärde(riktning);
    m_upprepning.start(kFörstaPaus);
}

void UCUppNer::upprepa()
{
    if (!m_hålls) return;
    StegaVärde(m_riktning);
    m_upprepning.start(kPaus);
}

void UCUppNer::släpp(Riktning riktning)
{
    sättKant(riktning, false);
    m_hålls = false;
    m_upprepning.stop();
    emit Change();
}

void UCUppNer::sättKant(Riktning riktning, bool nedtryckt)
{
    const uint32_t ljus = Systemfärg(Systemfärgindex::Highlight3D);
    const uint32_t skugga = Systemfärg(Systemfärgindex::Knappskugga);
    if (riktning == Riktning::Ner) {
        if (XPStilAktiv) {
            LinNerTopp->setBorderColor(nedtryckt ? XPFärg4 : XPFärg1);
            LinNerVänster->setBorderColor(nedtryckt ? XPFärg4 : XPFärg1);
            LinNerHöger->setBorderColor(nedtryckt ? m_nedtryckFärg : XPFärg1);
            LinNerBotten->setBorderColor(nedtryckt ? m_nedtryckFärg : XPFärg1);
        } else {
            LinNerVänster->setBorderColor(nedtryckt ? skugga : ljus);
            LinNerHöger->setBorderColor(nedtryckt ? ljus : skugga);
            LinNerBotten->setBorderColor(nedtryckt ? ljus : skugga);
        }
    } else {
        if (XPStilAktiv) {
            LinUppTopp->setBorderColor(nedtryckt ? XPFärg4 : XPFärg1);
            LinUppVänster->setBorderColor(nedtryckt ? XPFärg4 : XPFärg1);
            LinUppHöger->setBorderColor(nedtryckt ? m_nedtryckFärg : XPFärg1);
            LinNerTopp->setBorderColor(nedtryckt ? m_nedtryckFärg : XPFärg1);
        } else {
            LinUppTopp->setBorderColor(nedtryckt ? skugga : ljus);
            LinUppVänster->setBorderColor(nedtryckt ? skugga : ljus);
            LinUppHöger->setBorderColor(nedtryckt ? ljus : skugga);
            LinNerTopp->setBorderColor(nedtryckt ? ljus : skugga);
        }
    }
}

void UCUppNer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

void UCUppNer::StegaVärde(Riktning riktning)
{
    // The text box just to the left: the widget 8 pixels left of the
    // spinner's left edge and 4 below its top takes the focus; failing that,
    // the text box that has the form's focus.
    QLineEdit* box = nullptr;
    if (QWidget* ägare = parentWidget()) {
        QWidget* vänster = ägare->childAt(pos() + QPoint(-8, 4));
        if (vänster) vänster->setFocus(Qt::OtherFocusReason);
        box = qobject_cast<QLineEdit*>(vänster);
        if (!box && window()) box = qobject_cast<QLineEdit*>(window()->focusWidget());
    }
    if (!box) return;
    if (const auto ny = StegadText(box->text(), riktning, m_typ, m_min, m_max, m_increment, m_mask)) box->setText(*ny);
}

std::optional<QString> UCUppNer::StegadText(const QString& text, Riktning riktning, int typ, float min, float max,
                                            float increment, const QString& mask)
{
    const bool upp = riktning == Riktning::Upp;
    switch (typ) {
    case 0: {
        const float v = VärdeTillSingle(text);
        // The bound decides whether a step is taken; the result is not clamped.
        if (upp ? !(v < max) : !(v > min)) return std::nullopt;
        const float ny = upp ? v + increment : v - increment;
        return FormatTal(somSingle(ny), mask);
    }
    case 1: {
        QTime t = somTid(text).value_or(QTime(0, 0));
        const int steg = int(std::nearbyint(increment));
        int m = t.minute();
        if (steg != 0 && m != 0) m %= steg;
        const bool påRutnät = m == 0 || m == steg;
        const int minuter = upp ? (påRutnät ? steg : steg - m) : (påRutnät ? -steg : -m);
        t = t.addSecs(minuter * 60);   // wraps around midnight
        return tidMedMask(t, mask);
    }
    case 2: {
        const int n = text.isEmpty() ? 0 : text.at(0).toUpper().unicode() - 64;
        const int steg = int(std::nearbyint(increment));
        if (upp ? !(n < max) : !(n > min)) return std::nullopt;
        const int kod = n + 64 + (upp ? steg : -steg);
        if (kod < 1 || kod > 0xffff) return std::nullopt;
        return QString(QChar(kod));
    }
    default: return std::nullopt;
    }
}
