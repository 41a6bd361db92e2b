/*
 * Shows a modal message box whose buttons, icon and default button are decoded from one
 * Windows-style flag value, and returns the number of the button pressed. A call is answered by
 * the test seam when that is set; otherwise a dialog is built, run and asked for its answer.
 * Answer buttons and the accepted forms of closing meet in one place, which stores the result
 * before ending the dialog. Help stands outside this: it resolves a page from the help file's
 * folder and the context number, and leaves the box waiting.
 */
#include "platform/Meddelanderuta.h"

#include "platform/Systemsprak.h"
#include "platform/Testsom.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The button texts that the platform's own message box shows: Qt's, in the
// language of Qt's translations (the program's language, Systemsprak.h).
QString knapptext(int16_t resultat)
{
    switch (resultat) {
        case svarOK:
            return QCoreApplication::translate("QPlatformTheme", "OK");
        case svarAvbryt:
            return QCoreApplication::translate("QPlatformTheme", "Cancel");
        case svarAvsluta:
            return QCoreApplication::translate("QPlatformTheme", "Abort");
        case svarFörsökIgen:
            return QCoreApplication::translate("QPlatformTheme", "Retry");
        case svarIgnorera:
            return QCoreApplication::translate("QPlatformTheme", "Ignore");
        case svarJa:
            return QCoreApplication::translate("QPlatformTheme", "&Yes");
        case svarNej:
            return QCoreApplication::translate("QPlatformTheme", "&No");
    }
    // A result without a text of its own gives an empty string, so a new button value needs a case
    // here too.
    return {};
}

// The note of a Help button whose page is missing, as the help viewer words it.
QString ingenHjälpsida(int32_t hjälpKontext, const QString& sida)
{
    const QString text = Systemspråk() == QLatin1String("SE")
                             ? QStringLiteral("Det finns ingen hjälpsida för hjälpavsnitt %1.\nFilen %2 finns inte.")
                             : QStringLiteral("There is no help page for help context %1.\nThe file %2 does not exist.");
    // The number is filled in first and the path last, so a "%1" or "%2" within the path is not
    // taken for a placeholder.
    return text.arg(hjälpKontext).arg(sida);
}

QVector<int16_t> knapparFör(int32_t stil)
{
    // The low three bits are one number, not separate flags: 52 (48 + 4) gives 4, Yes and No.
    // Values without a case, 0 included, give a lone OK.
    switch (stil & 7) {
        case mbOKAvbryt:
            return {svarOK, svarAvbryt};
        case mbAvbrytFörsökIgnorera:
            return {svarAvsluta, svarFörsökIgen, svarIgnorera};
        case mbJaNejAvbryt:
            return {svarJa, svarNej, svarAvbryt};
        case mbJaNej:
            return {svarJa, svarNej};
        case mbFörsökAvbryt:
            return {svarFörsökIgen, svarAvbryt};
        default:
            return {svarOK};
    }
}

QStyle::StandardPixmap ikonFör(int32_t stil)
{
    // Compared as a whole field because mbUtrop (48) has the bits of both mbStopp (16) and mbFråga
    // (32); testing single bits would mix them up.
    switch (stil & 0x70) {
        case mbStopp:
            return QStyle::SP_MessageBoxCritical;
        case mbFråga:
            return QStyle::SP_MessageBoxQuestion;
        case mbUtrop:
            return QStyle::SP_MessageBoxWarning;
        case mbInformation:
            return QStyle::SP_MessageBoxInformation;
        default:
            // Stands for "no icon"; the constructor tests for this value and then leaves out the
            // icon label.
            return QStyle::SP_CustomBase;
    }
}

}  // namespace

QString HjälpsidansFil(const QString& hjälpfil, int32_t hjälpKontext)
{
    // Only the folder of the help file matters, the file itself need not exist: "/opt/x/a.hlp"
    // with context 12 gives "/opt/x/help/12.html".
    const QString mapp =
        hjälpfil.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(hjälpfil).absolutePath();
    return QDir(mapp).filePath(QStringLiteral("help/%1.html").arg(hjälpKontext));
}

QString Hjälpsida(const QString& hjälpfil, int32_t hjälpKontext)
{
    const QString sida = HjälpsidansFil(hjälpfil, hjälpKontext);
    // A folder of that name does not count as a page.
    return QFileInfo(sida).isFile() ? sida : QString();
}

Meddelandedialog::Meddelandedialog(const QString& text, int32_t stil, const QString& rubrik, const QString& hjälpfil,
                                   int32_t hjälpKontext, QWidget* parent)
    : QDialog(parent), m_hjälpfil(hjälpfil), m_kontext(hjälpKontext)
{
    setObjectName(QStringLiteral("Meddelanderuta"));
    setWindowTitle(rubrik);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* rad = new QHBoxLayout;
    if (const auto ikon = ikonFör(stil); ikon != QStyle::SP_CustomBase) {
        auto* bild = new QLabel(this);
        bild->setObjectName(QStringLiteral("Ikon"));
        const int storlek = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        bild->setPixmap(style()->standardIcon(ikon, nullptr, this).pixmap(storlek, storlek));
        bild->setAlignment(Qt::AlignTop);
        rad->addWidget(bild);
    }
    auto* etikett = new QLabel(text, this);
    etikett->setObjectName(QStringLiteral("Text"));
    // Plain text keeps characters such as "<" in a message from being read as markup.
    etikett->setTextFormat(Qt::PlainText);
    etikett->setWordWrap(false);
    etikett->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rad->addWidget(etikett, 1);

    auto* knapprad = new QHBoxLayout;
    knapprad->addStretch();
    for (const int16_t r : knapparFör(stil)) {
        auto* k = new QPushButton(knapptext(r), this);
        k->setObjectName(QStringLiteral("Knapp%1").arg(r));
        connect(k, &QPushButton::clicked, this, [this, r] { tryck(r); });
        knapprad->addWidget(k);
        m_knappar.push_back(k);
        // Grows in step with m_knappar, so that an index found in one list is valid in the other.
        m_resultat.push_back(r);
    }
    if (stil & mbHjälp) {
        m_hjälp = new QPushButton(QCoreApplication::translate("QPlatformTheme", "Help"), this);
        m_hjälp->setObjectName(QStringLiteral("KnappHjälp"));
        // Help shows the topic and leaves the box open for the answer.
        connect(m_hjälp, &QPushButton::clicked, this, &Meddelandedialog::visaHjälp);
        knapprad->addWidget(m_hjälp);
        // Help goes into the button list but has no entry in m_resultat. It must therefore come
        // after the answer buttons, or knapp() would pick the wrong one.
        m_knappar.push_back(m_hjälp);
    }
    knapprad->addStretch();

    // The default button by the style value (the first when it names none);
    // it has the focus, so Enter presses it.
    const int nr = std::min<int>((stil & 0xF00) / mbAndraStandard, int(m_knappar.size()) - 1);
    for (auto* k : m_knappar) k->setAutoDefault(true);
    m_knappar[nr]->setDefault(true);
    m_knappar[nr]->setFocus();

    auto* lager = new QVBoxLayout(this);
    lager->addLayout(rad);
    lager->addSpacing(8);
    lager->addLayout(knapprad);
    // Ties the dialog's size to its contents, so the user cannot resize it.
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* Meddelandedialog::knapp(int16_t resultat) const
{
    const int i = m_resultat.indexOf(resultat);
    return i < 0 ? nullptr : m_knappar[i];
}

void Meddelandedialog::tryck(int16_t resultat)
{
    // Stored before done(), which ends the modal loop, so that svar() is already right when the
    // caller goes on.
    m_svar = resultat;
    done(resultat);
}

void Meddelandedialog::reject()
{
    // As the system's box: Esc and the close button answer Cancel where the box
    // has one, OK where OK is its only answer, and do nothing otherwise.
    if (m_resultat.contains(svarAvbryt))
        tryck(svarAvbryt);
    else if (m_resultat == QVector<int16_t>{svarOK})
        tryck(svarOK);
}

void Meddelandedialog::visaHjälp()
{
    const QString sida = Hjälpsida(m_hjälpfil, m_kontext);
    // The nested box is given no mbHjälp, so it cannot lead back here.
    if (sida.isEmpty()) {
        // Said in a box of its own over this one, which stays open for its answer.
        Meddelanderuta(ingenHjälpsida(m_kontext, HjälpsidansFil(m_hjälpfil, m_kontext)), mbInformation,
                       windowTitle());
        return;
    }
    if (VisaHjälpsida)
        VisaHjälpsida(sida);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(sida));
}

int16_t Meddelanderuta(const QString& text, int32_t stil, const QString& rubrik, const QString& hjälpfil,
                       int32_t hjälpKontext)
{
    // The seam gets the help context but not the help file, and no widget is created on this path.
    if (seam::meddelandeSvar) return int16_t(seam::meddelandeSvar({text, stil, rubrik, hjälpKontext}));
    Meddelandedialog ruta(text, stil, rubrik, hjälpfil, hjälpKontext, QApplication::activeWindow());
    ruta.exec();
    return ruta.svar();
}
