#pragma once
// The import definition editor: one record of NELVIND.TXT, in one of two
// modes chosen at load. Normal mode edits a user's definition: name, price
// file, expansion command, mask, company and supplier. Fixed-list mode edits
// a built-in definition ("(EIO)", "(RSK)", "(FINFO)"): price file, expansion
// command and company, the fixed supplier list of PRISLEV.TXT, and for
// "(FINFO)" the product-group range and the two alternative-number headings.
//
// The main window sets DefinitionNr (0 = new) and BranschDefinition and calls
// VisaPrisStyr; afterwards DialogOK says whether a record was saved and
// DefinitionNr holds its number.
//
// The form's code is kept in three files: PrisStyr.cpp (layout, loading,
// saving, file dialogs, keys), PrisStyrPaneler.cpp (the company, supplier and
// mask panels and the FINFO headings) and BakLev.cpp (the fixed supplier list).

#include "foundation/Dbatkomst.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class Företagspanel;
class Leverantörsrutnät;
class Listruta;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

void VisaPrisStyr(QWidget* ägare);

class PrisStyr : public QDialog {
    Q_OBJECT
public:
    explicit PrisStyr(QWidget* parent = nullptr);
    ~PrisStyr() override;

    static constexpr int32_t HjälpKontext = 202;

    // Form variables.
    QString DefinitionsNamn;
    QString SparadLevNr;
    QString ValtFöretagsNamn;
    Postmängd LeverantörRs;
    bool FältÄndrat = false;
    int16_t MicronicNr = 0;
    int16_t EANNr = 0;
    QString EjFunnenText;

    // Event handlers and procedures (PrisStyr.cpp).
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Spara_Click();
    void Avbryt_Click();
    void VisaFilDlg_Click();
    void VisaFilKomp_Click();
    void HämtaInläsning();
    void UppdateraKnappar();
    QString HämtaText(int16_t nr) const;
    QString HämtaTextMedVar(int16_t nr, const QString& värde) const;

    // The panels (PrisStyrPaneler.cpp).
    void FTG_Lista_Click();
    void CmbAltprodnr_Click(int index);
    void Mask_Lista_Click();
    void Ny_Click();
    void Öppna_Click();
    void Tabort_Click();
    void LäsMasker();
    bool KontrolleraFil();

    // The fixed supplier list (BakLev.cpp).
    void VisaLedtextLev();
    void LäsFastaLeverantörer();
    void LäggTillFastLevRad(int32_t nr);
    void TaBortFastLevRad(int32_t nr);
    void MarkeraFastLevRad(int32_t nr);
    void RensaLevFält();
    int32_t SökFastLevKod();
    void LevFastLista_Click();
    void F_Change(int index);
    void F_LostFocus(int index);
    void SparaLev_Click();
    void TabortLev_Click();
    void AvbrytLev_Click();

    // Controls (objectName = the name).
    QLabel* Label1 = nullptr;
    QLineEdit* Namn = nullptr;
    QLabel* Lbl_Fil = nullptr;
    QLineEdit* FilNamn = nullptr;
    QPushButton* VisaFilDlg = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* KompFilNamn = nullptr;
    QPushButton* VisaFilKomp = nullptr;
    QLabel* Lbl_Mask = nullptr;
    Listruta* Mask_Lista = nullptr;
    QPushButton* Ny = nullptr;
    QPushButton* Öppna = nullptr;
    QPushButton* Tabort = nullptr;
    QLabel* Lbl_Ftg = nullptr;
    Listruta* FTG_Lista = nullptr;
    QLabel* Lbl_Lev = nullptr;
    QFrame* BakLista = nullptr;
    Leverantörsrutnät* Lev_Lista = nullptr;
    QFrame* FINFOAltprodNr = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* CmbAltprodnr[3] = {};   // members 1 and 2
    QFrame* BakLev = nullptr;
    QLabel* Lbl_LedtextLev = nullptr;
    Listruta* LevFastLista = nullptr;
    QLabel* Lbl_LevKod = nullptr;
    QLineEdit* F[3] = {};              // members 1 and 2
    QLabel* Label3 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Lbl_LevSöknamn = nullptr;
    QCheckBox* HuvudLev = nullptr;
    QLabel* LblGrp[4] = {};            // members 1 to 3
    QLineEdit* FromGrp = nullptr;
    QLineEdit* TomGrp = nullptr;
    QPushButton* SparaLev = nullptr;
    QPushButton* TabortLev = nullptr;
    QPushButton* AvbrytLev = nullptr;
    QPushButton* Spara = nullptr;
    QPushButton* Avbryt = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* händelse) override;
    void showEvent(QShowEvent* händelse) override;
    void reject() override;

private:
    void byggKontroller();
    void byggBakLev();
    void kopplaHändelser();
    bool fastLista() const;
    bool ärFINFO() const;
    // Ends the form: Form_Unload, then hidden.
    void avsluta();
    // A message of saving, titled with the caption.
    void meddela(int16_t nr, QWidget* fokus, const QString& värde = QString());
    // The line text of the record in AktLevListPost.
    QString fastLevRad();
    // The path chosen in a file dialog, refused when it does not fit its field
    // (too long, or a character the record's character set does not hold).
    bool ryms(const QString& sökväg);
    // The open-file dialog for one of the two file boxes.
    void väljFil(const QString& rubrik, const QString& filnamn, int16_t filter, QLineEdit& ruta);

    std::unique_ptr<Företagspanel> m_företag;
    bool m_laddad = false;
    bool m_avslutad = false;
    bool m_förstaAktivering = true;
    QString m_sparadMask;         // the mask name as stored, selected at load
    QString m_kompStart;          // the compressed-file dialog's last file name
};
