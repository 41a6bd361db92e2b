#pragma once
// The confirmation window of a run: the run message, the offer to delete the
// company's earlier products and supplier prices first, OK and Avbryt. PrisUtfö
// serves a mask run; PrisUtFa (import/PrisUtFa.h) adds the fixed supplier list
// of a built-in definition. OK sets DialogOK (and TaBortTidigare when the
// deletion was asked for and confirmed); Avbryt leaves both False.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class UCFadeLine;

// (No Q_OBJECT: the meta-object compiler does not take the letter ö in a
// class name, and the window needs no signals of its own.)
class PrisUtfö : public QDialog {
public:
    explicit PrisUtfö(QWidget* parent = nullptr);

    static constexpr int32_t HjälpKontext = 205;

    void Form_Load();
    void Form_Activate();
    void Utför_Click();
    void Avbryt_Click();
    QString HämtaText(int16_t Nr) const;

    QLabel* Med = nullptr;
    QCheckBox* Tabort = nullptr;
    QPushButton* Utför = nullptr;
    QPushButton* Avbryt = nullptr;
    QLabel* ImIcon = nullptr;
    QLabel* LblBakgrund = nullptr;
    UCFadeLine* UCFadeLine1 = nullptr;

protected:
    // Builds the controls; `medLista` leaves room for the supplier list.
    PrisUtfö(QWidget* parent, const QString& namn, bool medLista);
    void showEvent(QShowEvent* e) override;

private:
    void byggKontroller(bool medLista);
};
