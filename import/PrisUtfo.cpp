/*
 * Shows a modal confirmation before a run and hands the answer back through DialogOK and
 * TaBortTidigare, which are not members of the dialog. The public constructor builds the controls
 * and then calls Form_Load; the protected one stops after building, so a derived class has to call
 * Form_Load itself. The flags are only ever set to true here, so a caller has to clear them before
 * showing the window.
 */
#include "import/PrisUtfo.h"

#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/UCFadeLine.h"
#include "platform/Timglas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

PrisUtfö::PrisUtfö(QWidget* parent) : PrisUtfö(parent, QStringLiteral("PrisUtfö"), false)
{
    Form_Load();
}

PrisUtfö::PrisUtfö(QWidget* parent, const QString& namn, bool medLista) : QDialog(parent)
{
    setObjectName(namn);
    setModal(true);
    byggKontroller(medLista);
}

void PrisUtfö::byggKontroller(bool medLista)
{
    setWindowTitle(QStringLiteral("Utför :"));
    const int höjd = medLista ? 390 : 250;
    setFixedSize(520, höjd);

    // Created first because sibling widgets stack in creation order: the line, icon and text must
    // lie above the band.
    LblBakgrund = new QLabel(this);
    LblBakgrund->setObjectName(QStringLiteral("LblBakgrund"));
    LblBakgrund->setGeometry(0, 0, 520, 64);
    LblBakgrund->setAutoFillBackground(true);
    LblBakgrund->setBackgroundRole(QPalette::Base);

    // The fading line along the band's lower edge.
    UCFadeLine1 = new UCFadeLine(this);
    UCFadeLine1->setObjectName(QStringLiteral("UCFadeLine1"));
    UCFadeLine1->setGeometry(0, 57, 520, 7);

    ImIcon = new QLabel(this);
    ImIcon->setObjectName(QStringLiteral("ImIcon"));
    ImIcon->setGeometry(12, 12, 32, 32);

    Med = new QLabel(this);
    Med->setObjectName(QStringLiteral("Med"));
    Med->setGeometry(56, 8, 452, 96);
    Med->setWordWrap(true);
    Med->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The message ends at y = 104, so with the list the space from there down to 300 is free for
    // it.
    const int under = medLista ? 300 : 150;
    Tabort = new QCheckBox(QStringLiteral("Ta bort alla tidigare produkter och leverantörspriser i företaget"), this);
    Tabort->setObjectName(QStringLiteral("Tabort"));
    Tabort->setGeometry(12, under, 496, 24);

    Utför = new QPushButton(QStringLiteral("OK"), this);
    Utför->setObjectName(QStringLiteral("Utför"));
    Utför->setGeometry(320, höjd - 40, 90, 28);
    Utför->setDefault(true);
    Avbryt = new QPushButton(QStringLiteral("Avbryt"), this);
    Avbryt->setObjectName(QStringLiteral("Avbryt"));
    Avbryt->setGeometry(418, höjd - 40, 90, 28);

    connect(Utför, &QPushButton::clicked, this, [this] { Utför_Click(); });
    connect(Avbryt, &QPushButton::clicked, this, [this] { Avbryt_Click(); });
}

void PrisUtfö::Form_Load()
{
    if (QWidget* huvud = parentWidget()) {
        setWindowIcon(huvud->windowIcon());
        ImIcon->setPixmap(huvud->windowIcon().pixmap(32, 32));
    }
    SättTahomaFormulär(*this);
    ÖversättForm(*this);
    // Relies on the fixed size already being set: on a 1920x1080 screen at the origin, the 520x250
    // window lands at (700, 415).
    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move(yta.left() + (yta.width() - width()) / 2, yta.top() + (yta.height() - height()) / 2);
    }
}

void PrisUtfö::Form_Activate()
{
    SättMuspekare(PekareStandard);
}

void PrisUtfö::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void PrisUtfö::Utför_Click()
{
    if (Tabort->isChecked()) {
        // Any answer but 6 returns with the window still open and both flags untouched, so the
        // user can clear the box or cancel.
        if (FrågaJaNejStdNej(HämtaText(1), HämtaText(2), HjälpKontext) != 6) return;
        TaBortTidigare = true;
    }
    DialogOK = true;
    accept();
    hide();
}

void PrisUtfö::Avbryt_Click()
{
    // Escape and the title bar's close button reach reject() without passing through here.
    reject();
    hide();
}

QString PrisUtfö::HämtaText(int16_t Nr) const
{
    return FormSträng(*this, Nr);
}
