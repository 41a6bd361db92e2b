#pragma once
// The discount-letter window: for a company database chosen in a list and a
// supplier chosen in a grid, the supplier's discount letters (a code and up
// to five percentages applied one after another), shown in a list with their
// compound total, looked up, saved and deleted, and read from and written to
// a text file or a workbook (PrisRabFil.cpp). The main window opens it
// modally for the selected import definition, whose company and supplier are
// preselected.

#include "foundation/Dbatkomst.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Listruta;
class Företagspanel;
class Leverantörsrutnät;

// The compound total of five percentages applied one after another (0 means
// no step), formatted with two decimals and the locale's decimal separator:
// 10 and 5 give "14,50" where "," is the separator.
QString TotalRabattText(const std::array<float, 5>& rab);

class PrisRab : public QDialog {
    Q_OBJECT
public:
    explicit PrisRab(QWidget* parent = nullptr);
    ~PrisRab() override;

    static constexpr int32_t HjälpKontext = 204;

    // Controls (objectName = the control's name; F(2) to F(7) are the array F).
    QLabel* Lbl_Ftg = nullptr;
    Listruta* FTG_Lista = nullptr;
    QLabel* Lbl_Lev = nullptr;
    QFrame* BakLista = nullptr;
    Leverantörsrutnät* Lev_Lista = nullptr;   // with the data control Lev_Data: it holds the suppliers' recordset
    Listruta* Lista = nullptr;
    QLabel* Label17 = nullptr;
    std::array<QLineEdit*, 8> F{};      // F[2] the code, F[3] to F[7] the percentages
    std::array<QLabel*, 6> LblRab{};    // LblRab[1] to LblRab[5]
    QLabel* SaTecken = nullptr;
    QLabel* LblSaRab = nullptr;
    QLabel* TotalRabatt = nullptr;
    QPushButton* Spara = nullptr;
    QPushButton* Avbryt = nullptr;
    QPushButton* TaBort = nullptr;
    QPushButton* Stäng = nullptr;
    QPushButton* LäsFil = nullptr;
    QPushButton* SkapaFil = nullptr;

    // The form's state.
    Postmängd RabattbrevRs;   // the chosen supplier's letters; its current record is the current letter
    QString ValtFöretagsNamn;
    QString ValtLevNr;
    QString ValtLevNamn;
    bool FältÄndrat = false;
    std::array<float, 6> Rab{};   // Rab[1] to Rab[5]

    // Handlers.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t& KeyAscii);
    void FTG_Lista_Click();
    void Lev_Lista_InitColumnProps();
    void Lev_Lista_RowColChange();
    void Lev_Lista_Click();
    void Lista_Click();
    void F_Change(int Index);
    void F_KeyPress(int Index, int16_t& KeyAscii);
    void F_LostFocus(int Index);
    void Spara_Click();
    void Avbryt_Click();
    void Tabort_Click();
    void Stäng_Click();
    void LäsFil_Click();
    void SkapaFil_Click();

    void LäggTillRabattbrevRad();
    QString BeräknaTotalRabatt() const;
    void FyllRabattbrevLista();
    QString HämtaText(int16_t Nr) const;
    QString HämtaTextMedVar(int16_t Nr, const QString& Var1) const;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void byggKontroller();
    // The file dialog (the common dialog CMDialog1): the chosen file, or
    // nullopt for a cancel.
    std::optional<QString> visaFildialog(const QString& rubrik, bool spara, const QString& filnamn);
    bool tangent(QObject* objekt, QKeyEvent* e);
    // The letter files (PrisRabFil.cpp).
    void läsTextfil(const QString& fil);
    void läsArbetsbok(const QString& fil);
    void ersättBrev(const QVector<QVariantList>& poster, int förstaNummer);
    // Opens the chosen supplier's letters anew (RabattbrevRs).
    void öppnaRabattbrev();
    bool harBrev() const;
    void skrivTextfil(const QString& fil);
    void skrivArbetsbok(const QString& fil);

    std::unique_ptr<Företagspanel> m_företag;
    // Set while the program itself removes or adds letter lines: the list
    // box then moves its selection, which is no choice of the user's and must
    // not make another letter current.
    bool m_listaÄndras = false;
    void utanVal(const std::function<void()>& ändring);
    bool m_stängd = false;
};
