#pragma once
// The main window: the list of the import definitions of NELVIND.TXT with the
// state of each price file, the remembered selection, and the operations on
// the selected definition (new, open, delete, run, discount letters). The
// window is the program's only top-level window; closing it ends the program.

#include <QElapsedTimer>
#include <QIcon>
#include <QString>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/Dbatkomst.h"

class Importör;
class PrisUtFa;
class QFile;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class PrisMain : public QWidget {
    Q_OBJECT
public:
    explicit PrisMain(QWidget* parent = nullptr);
    ~PrisMain() override;

    // The window's help context: every message box of the window carries it.
    static constexpr int32_t HjälpKontext = 201;

    // The design size at load, in pixels, for the run mode to return to.
    int16_t FormBredd = 0;
    int16_t FormHöjd = 0;
    // The cancel flag of a run (set by Avbryt).
    bool Avbruten = false;
    // Text 29 and a blank: the head of every progress message of a run.
    QString FramstegsText;

    // Rebuilds the list from NELVIND.TXT and selects the definition with
    // record number nr, or, when nr < 1, the one remembered for the user.
    void FyllLista(int16_t& nr);

    // The record number of the selected item (its key "x<n>" without the
    // "x"); 0 when no item is selected.
    int32_t ValdPostNr() const;

    // Event handlers.
    void Form_Load();
    void Form_Unload();
    void Lista_ColumnClick(int16_t kolumn);  // 1-based
    void Lista_ItemClick(QTreeWidgetItem* item);
    void Lista_DblClick();
    void Lista_KeyPress(int16_t& KeyAscii);
    void Ny_Click();
    void Öppna_Click();
    void Tabort_Click();
    void Utför_Click();
    void CmdRabattbrev_Click();
    void Avsluta_Click();
    void Avbryt_Click();

    QString HämtaText(int16_t Nr) const;
    QString HämtaTextMedVar(int16_t Nr, const QString& Var1) const;

    // ---- The run (import/Korstyrning.cpp) ----

    // The run variables, set from the definition record by HämtaNelvindData.
    QString KörPrisFil;
    QString KörKompFil;
    QString KörMask;
    QString KörFöretagsDb;
    QString KörLevNr;
    QString KörFrånGrupp;
    QString KörTillGrupp;
    uint8_t KörMicronicRubrik = 0;
    uint8_t KörEANRubrik = 0;
    QString KörMeddelande;
    QString KörEnhet;
    // The fixed supplier list of the run: per entry the code in the price
    // file, the company's supplier number and "H" for the main supplier.
    struct LevPost {
        QString kod;
        QString nummer;
        QString huvud;
    };
    QVector<LevPost> LevTabell;
    int16_t AntalLev = 0;
    // The entry of the fixed supplier list for a code of the price file; none
    // when the list has no such code.
    const LevPost* SökFastLev(const QString& kod) const
    {
        for (int k = 0; k < AntalLev && k < LevTabell.size(); ++k)
            if (LevTabell[k].kod == kod) return &LevTabell[k];
        return nullptr;
    }
    // The DefNamn of the record that HämtaNelvindData read last.
    QString KörDefNamn;

    // Runs the importer in the run skeleton (import/Korskelett.h): every
    // step that the three importers share, in one order.
    void KörImport(Importör& importör, QString& namn);
    void HämtaNelvindData();
    void MeddelandeUtför(const QString& företagstext);
    void LäsLeverantörsLista(const QString& namn, db::Recordset& leverantörer);
    void LäggTillLeverantör(int32_t nr, int16_t k, const QString& levNr, const QString& sökNamn);
    bool PackaUppFil(const QString& kommando);
    void VisaKörläge(bool på);
    // Empties the three tables; false when a step failed (the caller tells
    // the user that the import did not complete).
    bool TömTabeller(db::Recordset& t1, db::Recordset& t2, db::Recordset& t3);
    double BeräknaRabattbrev(Postmängd& rabattbrev, const QString& lev, const QString& kod);
    QString TolkaDatum(QString& s) const;
    bool ÄrJa(const QString& s) const;

    // The confirmation window of a built-in run (created on first use).
    PrisUtFa* Bekräftelse();
    // True while a run is under way: only Avbryt acts.
    bool KörningPågår() const { return m_körs; }
    // The progress panel's caption.
    QString Panelrubrik() const;
    void SättPanelrubrik(const QString& text);

    // ---- EIO and RSK import (import/LasInEIORSK.cpp) ----
    void LäsInEIORSK(QString& namn);
    // false when a group could not be written (reading stopped there).
    bool LäsInproduktGrupperRSK(db::Databas& databas, db::Recordset& syinställningar);
    void SättGruppKonton(db::Recordset& prodgrupp, db::Recordset& syinställningar);

    // The counts of the last run, for the benchmark: lines read, rows written,
    // and whether it ran to the end of the file with every write saved.
    struct Körresultat {
        int64_t rader = 0;
        int64_t skrivna = 0;
        bool fullständig = false;
        bool påbörjad = false;
    };
    Körresultat SenasteKörning;

    // ---- FINFO import (import/LasInFINFO.cpp) ----
    void LäsInFINFO(QString& namn);

    // The mask import (import/LasInMedMask.h) is started here.
    void LäsInMedMask(QString& namn);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void byggKontroller();
    // The price file's state column (texts 11 to 13, or its date).
    QString prisfilensStatus(const QString& prisFil, const QString& text11, const QString& text12,
                             const QString& text13) const;
    // The windows that later parts of the program provide.
    void visaDefinitionsredigerare();
    void visaRabattbrev();

    QLabel* Label1 = nullptr;
    QTreeWidget* Lista = nullptr;
    QLabel* ImInläsning1 = nullptr;
    QLabel* ImInläsning2 = nullptr;
    QPushButton* Ny = nullptr;
    QPushButton* Öppna = nullptr;
    QPushButton* Tabort = nullptr;
    QPushButton* Utför = nullptr;
    QPushButton* CmdRabattbrev = nullptr;
    QPushButton* Avsluta = nullptr;
    QPushButton* Avbryt = nullptr;
    QLabel* Meddelande = nullptr;
    // The image list of Lista: index 0 holds image 1 (a user's definition),
    // index 1 image 2 (a built-in).
    QVector<QIcon> ImIkoner;

    // Run mode: the run guard, the close asked for during a run, and the
    // enabled state of the controls to give back at the end.
    bool m_körs = false;
    QString m_panelrubrik;
    QElapsedTimer m_panelklocka;
    bool m_panelVäntar = false;
    bool m_stängEfterKörning = false;
    std::unique_ptr<PrisUtFa> m_bekräftelse;
    // Tells the user that the import did not complete (text 90).
    void meddelaOfullständig();
    void återställKnappar();
};
