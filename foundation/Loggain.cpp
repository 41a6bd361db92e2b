#include "foundation/Loggain.h"

#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/MLosen.h"
#include "foundation/Meddelanden.h"
#include "foundation/PrisUser.h"
#include "foundation/Sprak.h"
#include "foundation/UCFadeLine.h"
#include "platform/Testsom.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// The window is laid out in twips, as the business system's forms are:
// 15 twips to the pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

constexpr int kBredd = 5400;
constexpr int kHöjd = 2880;
constexpr int kBandHöjd = 840;

bool ärEnter(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

template <class T>
T* kontroll(QWidget* form, const char* namn, QRect twips)
{
    auto* k = new T(form);
    k->setObjectName(QString::fromUtf8(namn));
    k->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    return k;
}

}  // namespace

Loggain::Loggain(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Loggain"));
    setWindowTitle(QStringLiteral("Inloggning i Inläsning av prislistor"));
    setWindowIcon(
        QIcon::fromTheme(QStringLiteral("dialog-password"), style()->standardIcon(QStyle::SP_MessageBoxQuestion)));
    setFixedSize(px(kBredd), px(kHöjd));

    // The band across the top, in the window background colour, behind the
    // icon and the heading.
    LblBakRubrik = kontroll<QLabel>(this, "LblBakRubrik", {0, 0, kBredd, kBandHöjd});
    LblBakRubrik->setBackgroundRole(QPalette::Base);
    LblBakRubrik->setAutoFillBackground(true);

    // The fading line along the band's lower edge.
    UCFadeLine1 = kontroll<UCFadeLine>(this, "UCFadeLine1", {0, kBandHöjd - 105, kBredd, 105});

    Im_Icon = kontroll<QLabel>(this, "Im_Icon", {180, 180, 480, 480});
    LblRubrik = kontroll<QLabel>(this, "LblRubrik", {840, 120, 4380, 600});
    LblRubrik->setText(QStringLiteral("Ange signatur och lösenord för inloggning i Inläsning av prislistor."));
    LblRubrik->setWordWrap(true);
    LblRubrik->setBackgroundRole(QPalette::Base);

    // A thin separator below the band, in the colour of button shadows.
    Label3 = kontroll<QLabel>(this, "Label3", {0, kBandHöjd, kBredd, 15});
    Label3->setBackgroundRole(QPalette::Dark);
    Label3->setAutoFillBackground(true);

    Label1 = kontroll<QLabel>(this, "Label1", {300, 1110, 1500, 300});
    Label1->setText(QStringLiteral("&Signatur"));
    Namn = kontroll<QLineEdit>(this, "Namn", {1800, 1065, 3300, 360});
    Namn->setToolTip(QStringLiteral("Storlek: max 30 tecken"));
    Label1->setBuddy(Namn);

    Label2 = kontroll<QLabel>(this, "Label2", {300, 1560, 1500, 300});
    Label2->setText(QStringLiteral("&Lösenord "));
    Lösen = kontroll<QLineEdit>(this, "Lösen", {1800, 1515, 3300, 360});
    Lösen->setToolTip(QStringLiteral("Storlek: max 30 tecken"));
    Lösen->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(Lösen);

    // Neither button is the default: Enter is the window's own (see keyPressEvent).
    CmdOK = kontroll<QPushButton>(this, "CmdOK", {2400, 2220, 1260, 420});
    CmdOK->setText(QStringLiteral("OK"));
    CmdAvbryt = kontroll<QPushButton>(this, "CmdAvbryt", {3840, 2220, 1260, 420});
    CmdAvbryt->setText(QStringLiteral("Avbryt"));
    for (QPushButton* knapp : {CmdOK, CmdAvbryt}) {
        knapp->setAutoDefault(false);
        knapp->setDefault(false);
    }
    connect(CmdOK, &QPushButton::clicked, this, &Loggain::CmdOK_Click);
    connect(CmdAvbryt, &QPushButton::clicked, this, &Loggain::CmdAvbryt_Click);

    setTabOrder(Namn, Lösen);
    setTabOrder(Lösen, CmdOK);
    setTabOrder(CmdOK, CmdAvbryt);
    Namn->installEventFilter(this);
    Lösen->installEventFilter(this);

    Form_Load();
}

void Loggain::Form_Load()
{
    Im_Icon->setPixmap(windowIcon().pixmap(px(480), px(480)));
    SättTahomaFormulär(*this);
    if (SpråkKod != QLatin1String("SE")) LblRubrik->resize(px(3000), LblRubrik->height());
    ÖversättForm(*this);
    SättLösenordstecken(*Lösen, false);

    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move(yta.x() + (yta.width() - width()) / 2, yta.y() + (yta.height() - height()) / 2);
    }
}

void Loggain::showEvent(QShowEvent* händelse)
{
    QDialog::showEvent(händelse);
    Namn->setFocus(Qt::OtherFocusReason);
}

bool Loggain::eventFilter(QObject* objekt, QEvent* händelse)
{
    if (händelse->type() == QEvent::KeyPress && ärEnter(*static_cast<QKeyEvent*>(händelse))) {
        if (objekt == Namn) {
            Lösen->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (objekt == Lösen) {
            CmdOK_Click();
            return true;
        }
    }
    // The signature is kept in upper case once the user leaves the box for
    // another control of the window (not when a message box takes the focus).
    if (objekt == Namn && händelse->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(händelse)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            const QString versaler = Namn->text().toUpper();
            if (versaler != Namn->text()) Namn->setText(versaler);
        }
    }
    return QDialog::eventFilter(objekt, händelse);
}

void Loggain::keyPressEvent(QKeyEvent* händelse)
{
    // Enter never reaches a box as a character and never closes the window;
    // on a button it presses that button.
    if (ärEnter(*händelse)) {
        if (auto* knapp = qobject_cast<QPushButton*>(focusWidget())) knapp->click();
        händelse->accept();
        return;
    }
    if (händelse->key() == Qt::Key_Escape && händelse->modifiers() == Qt::NoModifier) {
        CmdAvbryt_Click();
        händelse->accept();
        return;
    }
    QDialog::keyPressEvent(händelse);
}

void Loggain::varna(const QString& text, QLineEdit& markera)
{
    VisaVarning(text, windowTitle(), HjälpKontext);
    MarkeraText(markera, true);
}

void Loggain::CmdOK_Click()
{
    const auto användare = LäsAnvändarFil();
    if (!användare) {
        varna(QStringLiteral("Användarfilen %1 kan inte läsas.").arg(AnvändarFilNamn), *Namn);
        return;
    }

    // The first record of the signature that is not blocked is the user's. A
    // record without a signature (a blank or cleared record) belongs to nobody,
    // so an empty signature never logs in.
    const QString signatur = Namn->text().toUpper();
    const Användare* användaren = nullptr;
    for (const Användare& a : *användare) {
        if (a.spärrad || a.signatur.isEmpty()) continue;
        if (a.signatur == signatur) {
            användaren = &a;
            break;
        }
    }

    if (!användaren) {
        varna(FormSträng(*this, 1), *Namn);
        return;
    }
    if (AvkodaText(användaren->lösen).trimmed() != Lösen->text().toUpper()) {
        varna(FormSträng(*this, 2), *Lösen);
        return;
    }
    if (användaren->utanRätt) {
        varna(QStringLiteral("Signaturen ") + Namn->text() +
                  QStringLiteral(" saknar rättighet för att använda Inläsning av prislistor."),
              *Namn);
        return;
    }

    InloggadSignatur = signatur;
    m_inloggad = true;
    accept();
}

void Loggain::CmdAvbryt_Click()
{
    // No login: the start ends the program as soon as the window is gone.
    m_inloggad = false;
    reject();
}

bool VisaLoggain()
{
    Loggain fönster;
    if (seam::modalVisning)
        seam::modalVisning(fönster);
    else
        fönster.exec();
    return fönster.inloggad();
}
