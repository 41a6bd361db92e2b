#pragma once
// The mask editor: a modal dialog in which the user lays out a mask against
// a sample of the price file. The source list shows the sample's lines,
// columns or record slices; the target list the product table's columns and
// the kinds of alternative numbers of the company; each relation between a
// source and a target, with its write mode and role, becomes a position of
// the mask. The caller sets MaskNr (0 for a new mask), ProvFil (the sample)
// and FöretagsDbFil (the company); after the dialog DialogOK says whether it
// saved and SparadMask names the mask saved.
//
// The form's code lies in three files: PrisMTyp.cpp (the form, the sample and
// the two lists), PrisMTypRelationer.cpp (relations and option codes) and
// PrisMTypMask.cpp (reading and saving the mask's records).

#include "foundation/Dbatkomst.h"
#include "platform/db/Databas.h"

#include <QDialog>
#include <QVector>
#include <array>
#include <cstdint>

class Listruta;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UCUppNer;

class PrisMTyp : public QDialog {
    Q_OBJECT
public:
    explicit PrisMTyp(QWidget* parent = nullptr);
    ~PrisMTyp() override;

    static constexpr int32_t HjälpKontext = 203;
    static constexpr int AntalPlatser = 100;   // relation slots: positions of a mask

    // Events and operations, as the form's controls run them.
    void Form_Load();
    void Form_Unload();
    void Avbryt_Click();
    void Spara_Click();
    void FilTyp_Click(int Index);
    void Tecken_Click();
    void F_Change(int Index);
    void FrånLista_Click();
    void TillLista_Click();
    void Skapa_Click();
    void Relationer_Click();
    void Tabort_Click();
    void LäsKällfält();
    void DelaUppPost();
    QString FyllKoder(bool Rebuild, int Target, const QString& Kod1, const QString& Kod2);
    int LedigRelationsplats() const;
    int SökMålIndex(int Target) const;
    QString HämtaText(int16_t Nr) const;
    QString HämtaTextMedVar(int16_t Nr, const QString& Var1) const;

    // The mask image (slots 1..100; index 0 unused).
    std::array<std::array<int, AntalPlatser + 2>, 2> RelPos{};
    std::array<std::array<QChar, AntalPlatser + 2>, 2> RelKod{};
    int AntalRelationer = 0;
    QString Relationsnyckel;
    int Struktur = 1;
    int ProvKolumner = 0;
    int SenastMål = -1;
    bool NyckelVisad = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void byggKontroller();
    void fyllMållista();
    void LäsMask();
    void LäsPositioner();
    void läggTillRelationsrad(int slot, int källa, int mål, QChar kod1, QChar kod2);
    QString relationsrad(int källa, int mål, QChar kod1, QChar kod2);
    void taBortRelation(int rad, bool ordna = true);
    void meddela(int16_t nr) const;

    // Column type of a target, -1 when the target has no column.
    int kolumntyp(int ordinal) const;

    QString m_texter[36];
    QVector<db::FältDef> m_produktFält;
    Postmängd ProduktRs;
    Postmängd AltRubrikRs;
    bool m_företagÖppnat = false;
    bool m_laddad = false;   // the mask the editor was opened for is shown

public:
    // The controls, named as the form names them (arrays by their Index).
    QLabel* Label1 = nullptr;
    QLineEdit* Namn = nullptr;
    QGroupBox* Frame3D1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* FilTyp[4] = {};
    QRadioButton* Tecken[3] = {};
    QRadioButton* SkapaNya[3] = {};
    QCheckBox* UppdatLev = nullptr;
    QLineEdit* F[5] = {};
    QLabel* P[5] = {};
    UCUppNer* UCUN[4] = {};
    Listruta* FrånLista = nullptr;
    Listruta* TillLista = nullptr;
    QWidget* Positioner = nullptr;
    QComboBox* TypKod = nullptr;
    QComboBox* Division = nullptr;
    QPushButton* Skapa = nullptr;
    Listruta* Relationer = nullptr;
    QPushButton* Tabort = nullptr;
    QPushButton* Spara = nullptr;
    QPushButton* Avbryt = nullptr;
};
