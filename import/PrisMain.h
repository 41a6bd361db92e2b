#pragma once
// The main window: the list of the import definitions of NELVIND.TXT with the
// state of each price file, the remembered selection, and the operations on
// the selected definition (new, open, delete, run, discount letters). The
// window is the program's only top-level window; closing it ends the program.

#include <QIcon>
#include <QString>
#include <QVector>
#include <QWidget>
#include <cstdint>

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
};
