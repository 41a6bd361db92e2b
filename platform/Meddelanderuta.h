#pragma once
// The program's message box: a text, buttons, an icon and a default button
// chosen by the style value of the Windows message-box flags, a title, and a
// Help button that shows the help page of a context without closing the box.
// Results are those of the buttons: 1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No.

#include <QDialog>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class QPushButton;
class QLabel;

// Style bits.
constexpr int32_t mbOK = 0;
constexpr int32_t mbOKAvbryt = 1;
constexpr int32_t mbAvbrytFörsökIgnorera = 2;
constexpr int32_t mbJaNejAvbryt = 3;
constexpr int32_t mbJaNej = 4;
constexpr int32_t mbFörsökAvbryt = 5;
constexpr int32_t mbStopp = 16;
constexpr int32_t mbFråga = 32;
constexpr int32_t mbUtrop = 48;
constexpr int32_t mbInformation = 64;
constexpr int32_t mbAndraStandard = 256;
constexpr int32_t mbTredjeStandard = 512;
constexpr int32_t mbFjärdeStandard = 768;
constexpr int32_t mbHjälp = 0x4000;

// Results.
constexpr int16_t svarOK = 1;
constexpr int16_t svarAvbryt = 2;
constexpr int16_t svarAvsluta = 3;
constexpr int16_t svarFörsökIgen = 4;
constexpr int16_t svarIgnorera = 5;
constexpr int16_t svarJa = 6;
constexpr int16_t svarNej = 7;

// The message box: through seam::meddelandeSvar when a test has set it,
// otherwise the dialog below, shown modally. `hjälpfil` names the program's
// help file; its folder holds the help pages help/<context>.html (the
// executable's folder when no help file is given); when a context has no page,
// Help says so in a box of its own, naming the file it looked for.
int16_t Meddelanderuta(const QString& text, int32_t stil, const QString& rubrik, const QString& hjälpfil = QString(),
                       int32_t hjälpKontext = 0);

// The file of a context's help page: <folder of the help file>/help/<context>.html.
QString HjälpsidansFil(const QString& hjälpfil, int32_t hjälpKontext);
// That file, "" when it does not exist.
QString Hjälpsida(const QString& hjälpfil, int32_t hjälpKontext);

// Shows a help page; when unset the desktop's browser opens it (tests set it).
inline std::function<void(const QString& sida)> VisaHjälpsida;

// The dialog itself, for the box above and for tests that drive it.
class Meddelandedialog : public QDialog {
    Q_OBJECT
public:
    Meddelandedialog(const QString& text, int32_t stil, const QString& rubrik, const QString& hjälpfil = QString(),
                     int32_t hjälpKontext = 0, QWidget* parent = nullptr);

    // The result of the button pressed (0 while none has been).
    int16_t svar() const { return m_svar; }
    // The button that gives `resultat`, nullptr when the box has none.
    QPushButton* knapp(int16_t resultat) const;
    QPushButton* hjälpknapp() const { return m_hjälp; }
    // The buttons in their order, Help last when present.
    QVector<QPushButton*> knappar() const { return m_knappar; }

protected:
    void reject() override;  // Esc and the window's close: Cancel when the box has it, OK for OK alone

private:
    void tryck(int16_t resultat);
    void visaHjälp();

    QVector<QPushButton*> m_knappar;
    QVector<int16_t> m_resultat;
    QPushButton* m_hjälp = nullptr;
    QString m_hjälpfil;
    int32_t m_kontext = 0;
    int16_t m_svar = 0;
};
