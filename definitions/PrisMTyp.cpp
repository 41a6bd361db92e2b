// The mask editor's form: its controls, loading and unloading, the sample
// read into the source list for each structure, and the target list.
#include "definitions/PrisMTyp.h"

#include "definitions/MaskPost.h"
#include "definitions/MaskPosPost.h"
#include "definitions/Maskprov.h"
#include "foundation/Foretagsdb.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/UCUppNer.h"
#include "foundation/XPStil.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// The order by Nummer is also the order in which fyllMållista adds the headings to the target
// list.
const QString kAltRubrikFråga = QStringLiteral("SELECT * FROM Prodaltrubrik WHERE Nummer < 100 ORDER BY Nummer");

// Controls of one group share an object name and are told apart by the index; a negative index
// marks a control that stands alone. The owner passed in is the Qt parent, which deletes the
// control.
template <class T>
T* skapa(QWidget* ägare, const char* namn, QRect yta, int index = -1)
{
    auto* k = new T(ägare);
    k->setObjectName(QString::fromUtf8(namn));
    if (index >= 0) SättKontrollIndex(*k, index);
    k->setGeometry(yta);
    return k;
}

// A source item: the field's number right-aligned in two characters, ".",
// a TAB and the field's text; its item data is the number.
void läggTillKälla(Listruta& lista, int nr, const QString& text)
{
    // The number is padded with a blank, so 3 becomes " 3." and 12 becomes "12.", which keeps the
    // texts in line.
    lista.addItem(QStringLiteral("%1.\t").arg(nr, 2) + text);
    lista.setItemData(lista.newIndex(), nr);
}

int talIRuta(const QLineEdit* ruta) { return ruta ? TalIPostfält(ruta->text()) : 0; }

}  // namespace

// Only builds the controls. Form_Load is a separate call that needs MaskNr and ProvFil, so both
// must be set before it.
PrisMTyp::PrisMTyp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrisMTyp"));
    setWindowTitle(QStringLiteral("Mask"));
    setFixedSize(720, 540);
    byggKontroller();
}

// Form_Unload has often run already from closeEvent; it is written to do nothing the second time.
PrisMTyp::~PrisMTyp() { Form_Unload(); }

void PrisMTyp::byggKontroller()
{
    Label1 = skapa<QLabel>(this, "Label1", {10, 10, 120, 20});
    Label1->setText(QStringLiteral("&Namn på mask"));
    Namn = skapa<QLineEdit>(this, "Namn", {130, 8, 330, 22});
    Namn->setMaxLength(100);
    Label1->setBuddy(Namn);

    Frame3D1 = skapa<QGroupBox>(this, "Frame3D1", {10, 40, 300, 110});
    Frame3D1->setTitle(QStringLiteral("Filens struktur"));
    // The empty first entry lets the button index, the text index and the value of Struktur be the
    // same number, 1 to 3.
    const char* strukturer[] = {"", "&Fast antal rader", "&Tabseparerad text", "Fast &postlängd"};
    for (int i = 1; i <= 3; ++i) {
        FilTyp[i] = skapa<QRadioButton>(Frame3D1, "FilTyp", {10, 20 + (i - 1) * 28, 160, 22}, i);
        FilTyp[i]->setText(QString::fromUtf8(strukturer[i]));
        // A change of choice toggles two buttons, the one going off and the one going on. Only the
        // latter may call the handler, or the sample would be read twice.
        connect(FilTyp[i], &QRadioButton::toggled, this, [this, i](bool på) {
            if (på) FilTyp_Click(i);
        });
    }
    // The size boxes with their spinners: F(3) lines per record, F(4) the
    // record length.
    F[3] = skapa<QLineEdit>(Frame3D1, "F", {175, 20, 40, 21}, 3);
    // The spinners' numbers do not follow the boxes': 1 stands beside F(3), 0 beside F(4), 2
    // beside F(1) and 3 beside F(2).
    UCUN[1] = skapa<UCUppNer>(Frame3D1, "UCUN", {215, 21, 14, 19}, 1);
    P[2] = skapa<QLabel>(Frame3D1, "P", {235, 21, 60, 20}, 2);
    P[2]->setText(QStringLiteral("rader"));
    F[4] = skapa<QLineEdit>(Frame3D1, "F", {175, 76, 40, 21}, 4);
    UCUN[0] = skapa<UCUppNer>(Frame3D1, "UCUN", {215, 77, 14, 19}, 0);
    P[3] = skapa<QLabel>(Frame3D1, "P", {235, 77, 60, 20}, 3);
    P[3]->setText(QStringLiteral("tecken"));
    F[3]->setText(QStringLiteral("10"));
    F[4]->setText(QStringLiteral("100"));

    Frame1 = skapa<QGroupBox>(this, "Frame1", {320, 40, 140, 110});
    Frame1->setTitle(QStringLiteral("Teckentabell"));
    Tecken[1] = skapa<QRadioButton>(Frame1, "Tecken", {10, 30, 120, 22}, 1);
    Tecken[1]->setText(QStringLiteral("&Windows ANSI"));
    Tecken[2] = skapa<QRadioButton>(Frame1, "Tecken", {10, 62, 120, 22}, 2);
    Tecken[2]->setText(QStringLiteral("&DOS ASCII"));
    // Checked before the signals are connected, so that building the form does not start a reading
    // of the sample. The start texts of F(3) and F(4) are set before their connections for the
    // same reason.
    Tecken[1]->setChecked(true);
    connect(Tecken[1], &QRadioButton::toggled, this, [this](bool på) {
        if (på) Tecken_Click();
    });
    connect(Tecken[2], &QRadioButton::toggled, this, [this](bool på) {
        if (på) Tecken_Click();
    });

    Frame2 = skapa<QGroupBox>(this, "Frame2", {470, 40, 240, 110});
    Frame2->setTitle(QStringLiteral("Uppdatering av produkter"));
    SkapaNya[1] = skapa<QRadioButton>(Frame2, "SkapaNya", {10, 20, 220, 22}, 1);
    SkapaNya[1]->setText(QStringLiteral("&Ändra endast befintliga"));
    SkapaNya[2] = skapa<QRadioButton>(Frame2, "SkapaNya", {10, 46, 220, 22}, 2);
    SkapaNya[2]->setText(QStringLiteral("Skapa nya som &ej finns"));
    SkapaNya[1]->setChecked(true);
    UppdatLev = skapa<QCheckBox>(Frame2, "UppdatLev", {10, 76, 150, 22});
    UppdatLev->setText(QStringLiteral("&Uppdatera priser på"));
    P[4] = skapa<QLabel>(Frame2, "P", {160, 77, 75, 20}, 4);
    P[4]->setText(QStringLiteral("leverantör"));

    FrånLista = skapa<Listruta>(this, "FrånLista", {10, 160, 340, 150});
    TillLista = skapa<Listruta>(this, "TillLista", {370, 160, 340, 150});

    Positioner = skapa<QWidget>(this, "Positioner", {10, 315, 340, 28});
    P[1] = skapa<QLabel>(Positioner, "P", {0, 4, 60, 20}, 1);
    P[1]->setText(QStringLiteral("Fr&om pos"));
    F[1] = skapa<QLineEdit>(Positioner, "F", {65, 3, 40, 21}, 1);
    UCUN[2] = skapa<UCUppNer>(Positioner, "UCUN", {105, 4, 14, 19}, 2);
    P[0] = skapa<QLabel>(Positioner, "P", {140, 4, 50, 20}, 0);
    P[0]->setText(QStringLiteral("&Längd"));
    F[2] = skapa<QLineEdit>(Positioner, "F", {190, 3, 40, 21}, 2);
    UCUN[3] = skapa<UCUppNer>(Positioner, "UCUN", {230, 4, 14, 19}, 3);
    P[1]->setBuddy(F[1]);
    P[0]->setBuddy(F[2]);
    Positioner->setVisible(false);
    for (int i = 1; i <= 4; ++i) {
        // Three characters here and the spinners' maximum of 999 keep positions, lengths and
        // counts to at most 999.
        F[i]->setMaxLength(3);
        connect(F[i], &QLineEdit::textChanged, this, [this, i] { F_Change(i); });
    }
    for (UCUppNer* s : UCUN) s->setMax(999);

    TypKod = skapa<QComboBox>(this, "TypKod", {370, 316, 165, 24});
    Division = skapa<QComboBox>(this, "Division", {545, 316, 165, 24});
    Skapa = skapa<QPushButton>(this, "Skapa", {10, 348, 150, 26});
    Skapa->setText(QStringLiteral("Skapa &relation"));
    Relationer = skapa<Listruta>(this, "Relationer", {10, 380, 700, 118});
    Relationer->setSorted(true);
    Tabort = skapa<QPushButton>(this, "Tabort", {10, 505, 150, 26});
    Tabort->setText(QStringLiteral("&Ta bort relation"));
    Spara = skapa<QPushButton>(this, "Spara", {520, 505, 90, 26});
    Spara->setText(QStringLiteral("&Spara"));
    Avbryt = skapa<QPushButton>(this, "Avbryt", {620, 505, 90, 26});
    Avbryt->setText(QStringLiteral("&Avbryt"));
    // In a QDialog, Enter in a text box presses an auto-default button; with this off, Enter
    // cannot save or cancel by accident.
    for (QPushButton* k : {Skapa, Tabort, Spara, Avbryt}) k->setAutoDefault(false);

    // currentRowChanged also fires when the program changes the row or clears the list, so the
    // handlers must cope with having no current row.
    connect(FrånLista, &QListWidget::currentRowChanged, this, [this] { FrånLista_Click(); });
    connect(TillLista, &QListWidget::currentRowChanged, this, [this] { TillLista_Click(); });
    connect(TillLista, &QListWidget::itemDoubleClicked, this, [this] { Skapa_Click(); });
    connect(Relationer, &QListWidget::currentRowChanged, this, [this] { Relationer_Click(); });
    connect(Skapa, &QPushButton::clicked, this, [this] { Skapa_Click(); });
    connect(Tabort, &QPushButton::clicked, this, [this] { Tabort_Click(); });
    connect(Spara, &QPushButton::clicked, this, [this] { Spara_Click(); });
    connect(Avbryt, &QPushButton::clicked, this, [this] { Avbryt_Click(); });
}

QString PrisMTyp::HämtaText(int16_t Nr) const { return FormSträng(*this, Nr); }

QString PrisMTyp::HämtaTextMedVar(int16_t Nr, const QString& Var1) const { return FormSträngVar1(*this, Nr, Var1); }

// Runs once per form, with MaskNr and ProvFil already set. The target list needs the product
// fields and the headings, so the database is opened and both are read before it is filled; the
// mask and its positions come last.
void PrisMTyp::Form_Load()
{
    // Errors are skipped step by step: a failing step leaves the form as it stands.
    if (QWidget* huvud = parentWidget()) setWindowIcon(huvud->window()->windowIcon());
    int16_t marginal = 210;
    XPRamFix(*this, marginal);
    SättTahomaFormulär(*this);
    ÖversättForm(*this);
    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        // Centred on the whole screen: a form of 720 by 540 on a screen of 1920 by 1080 at the
        // origin lands at 600, 270.
        const QRect yta = skärm->geometry();
        move(yta.x() + (yta.width() - width()) / 2, yta.y() + (yta.height() - height()) / 2);
    }
    TillLista->setTabStops({18});
    FrånLista->setTabStops({18});
    Relationer->setTabStops({16, 64, 94, 168, 244});

    // Texts fetched through m_texter must have their number in this list; others go through
    // HämtaText when needed.
    for (int nr : {11, 12, 15, 20, 21, 25, 26, 31, 32, 33, 34, 35}) m_texter[nr] = HämtaText(int16_t(nr));
    Division->clear();
    Division->addItem(m_texter[11]);
    // The number shown is the count of zeros, which is also the item's index: "100" has three
    // characters and becomes "2 - ", the text and "100", at index 2. Index 0 is the item without a
    // divisor. Keep the order if an item is added.
    for (const char* delare : {"10", "100", "1000"})
        Division->addItem(QStringLiteral("%1 - ").arg(QLatin1String(delare).size() - 1) + m_texter[12] +
                          QLatin1String(delare));
    Division->setCurrentIndex(0);
    TypKod->clear();
    TypKod->addItems({m_texter[31], m_texter[32], m_texter[34]});
    TypKod->setCurrentIndex(0);

    // The mask files are opened by their bare names, so the data folder has to be current before
    // the mask is read.
    GörAktuell(DataKatalog);
    if (!ÖppnaFöretagsDb(FöretagsDbFil)) {
        // The message has been shown; the dialog opens with empty lists and
        // no mask read, and it will not save over a mask it could not show.
        m_företagÖppnat = false;
        SenastMål = -1;
        DialogOK = false;
        SättMuspekare(PekareStandard);
        return;
    }
    // Remembers that this form opened the shared FöretagsDb, so that Form_Unload releases it only
    // in that case.
    m_företagÖppnat = true;
    try {
        ProduktRs = ÖppnaRs(QStringLiteral("Produkt"), db::dbOpenTable, db::dbReadOnly);
        // The index in m_produktFält is the column's ordinal, which fyllMållista relies on. The
        // list is appended to and not cleared, so a second run would shift nothing but double its
        // length.
        for (int i = 0; i < ProduktRs->fieldCount(); ++i) m_produktFält << ProduktRs->fieldDef(i);
    } catch (const std::exception&) {
    }
    // Kept apart from the product table, so that a failure in one still leaves the other's targets
    // in the list.
    try {
        SQLFråga = kAltRubrikFråga;
        AltRubrikRs = ÖppnaRs(SQLFråga, db::dbOpenDynaset, db::dbReadOnly);
    } catch (const std::exception&) {
    }
    fyllMållista();

    Struktur = 1;
    AntalRelationer = 0;
    NyckelVisad = false;
    if (MaskNr < 1) {
        setWindowTitle(HämtaTextMedVar(1, ProvFil));
        // No button is checked until now, so this fires toggled, and FilTyp_Click reads the sample
        // into the source list. m_laddad is set only afterwards.
        FilTyp[1]->setChecked(true);
        m_laddad = true;
    } else {
        LäsMask();
        LäsPositioner();
    }
    SenastMål = -1;
    DialogOK = false;
    SättMuspekare(PekareStandard);
}

// Each item's data is its target code, and code is what identifies a target, not its row. The
// order is the special entry, ordinals 1 to 137, the alternative number headings, and the
// remaining ordinals.
void PrisMTyp::fyllMållista()
{
    TillLista->clear();
    TillLista->addItem(QStringLiteral("««\t") + m_texter[15] + QStringLiteral("   »»"));
    // Code 0 is free for this entry because the product fields are offered from ordinal 1.
    TillLista->setItemData(TillLista->newIndex(), 0);
    const auto lägg = [this](int kod, const QString& namn) {
        TillLista->addItem(QString::number(kod) + QStringLiteral(".\t") + namn);
        TillLista->setItemData(TillLista->newIndex(), kod);
    };
    const auto kolumnnamn = [this](int ordinal) {
        // In Swedish the database's own column names are shown; for other languages the name is
        // looked up by table and ordinal.
        return SpråkKod == QLatin1String("SE") ? m_produktFält[ordinal].namn : RGASträng(QStringLiteral("Produkt"), int16_t(ordinal));
    };
    const int antal = int(m_produktFält.size());
    // The bound on antal matters when the product table could not be read: the list is then empty
    // and no field is added.
    for (int i = 1; i <= 137 && i < antal; ++i) lägg(i, kolumnnamn(i));
    // The kinds of alternative numbers: a heading's code is 137 + its Nummer,
    // the code under which the mask import stores the number.
    if (AltRubrikRs) {
        try {
            for (AltRubrikRs->moveFirst(); !AltRubrikRs->eof(); AltRubrikRs->moveNext()) {
                const int kod = MålNrFörAltRubrik(AltRubrikRs->value(QStringLiteral("Nummer")).toInt());
                // Code 0 means that the heading has no target, and it is left out.
                if (kod) lägg(kod, AltRubrikRs->value(QStringLiteral("Rubrik")).toString());
            }
        } catch (const std::exception&) {
        }
    }
    for (int j = 138; j < antal; ++j) {
        if (j == 143 || j == 144) continue;
        // From here the ordinal cannot serve as the code, since the headings use the same numbers:
        // Nummer 5 has code 142, which is also an ordinal in this loop.
        lägg(MålNrFörOrdinal(j), kolumnnamn(j));
    }
}

// The recordsets are released before the database they were opened on. Clearing the flag makes a
// later call, from the destructor, leave a FöretagsDb opened by someone else alone.
void PrisMTyp::Form_Unload()
{
    ProduktRs.reset();
    AltRubrikRs.reset();
    if (m_företagÖppnat) FöretagsDb.reset();
    m_företagÖppnat = false;
}

void PrisMTyp::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QDialog::closeEvent(e);
}

void PrisMTyp::Avbryt_Click()
{
    DialogOK = false;
    close();
}

void PrisMTyp::FilTyp_Click(int Index)
{
    Positioner->setVisible(Index == 3);
    // Struktur must be set before the reading, which chooses its way by it.
    Struktur = Index;
    LäsKällfält();
}

// The text is converted before it is cut, so a new character set means reading the sample again.
void PrisMTyp::Tecken_Click() { LäsKällfält(); }

// Only the size that belongs to the chosen structure starts a new reading, at every keystroke.
// F(1) and F(2) must stay out of this: DelaUppPost sets them itself and would otherwise call
// itself again.
void PrisMTyp::F_Change(int Index)
{
    if ((Index == 3 && FilTyp[1]->isChecked()) || (Index == 4 && FilTyp[3]->isChecked())) LäsKällfält();
}

void PrisMTyp::FrånLista_Click()
{
    const int rad = FrånLista->listIndex();
    if (rad < 0) return;
    const int s = FrånLista->itemData(rad);
    // The item's number is a slot in RelPos, where row 0 holds the start, counted from 1, and row
    // 1 the length. Lists of lines or columns can be longer than the slots, and such items leave
    // the boxes as they are.
    if (s < 1 || s > AntalPlatser) return;
    F[1]->setText(QString::number(RelPos[0][s]));
    F[2]->setText(QString::number(RelPos[1][s]));
}

void PrisMTyp::LäsKällfält()
{
    if (ProvFil.isEmpty()) return;
    // Stored before the branches, because DelaUppPost takes the character set from the member.
    DosAscii = Tecken[2]->isChecked();
    const QString fil = LokalSökväg(ProvFil);
    const auto lägg = [this](int nr, const QString& text) { läggTillKälla(*FrånLista, nr, text); };
    switch (Struktur) {
    case 1: {
        FrånLista->clear();
        // The list gets as many rows as F(3) says even when the file is shorter; the missing lines
        // are empty.
        const QStringList rader = ProvRader(fil, talIRuta(F[3]), DosAscii);
        for (int i = 0; i < rader.size(); ++i) lägg(i + 1, rader[i]);
        break;
    }
    case 2: {
        FrånLista->clear();
        // The member ProvKolumner hides the function of the same name, hence the leading colons.
        const QStringList kolumner = ::ProvKolumner(fil, DosAscii);
        for (int k = 0; k < kolumner.size(); ++k) lägg(k + 1, kolumner[k]);
        ProvKolumner = int(kolumner.size());
        break;
    }
    default: DelaUppPost(); break;
    }
}

// Shows the sample record cut by the relations made so far, with the remainder as a proposal. With
// L = 100 and relations at 1, length 10, and 11, length 20, the remainder starts at 11 + 20 = 31
// and is 100 - 31 + 1 = 70 long.
void PrisMTyp::DelaUppPost()
{
    const int L = talIRuta(F[4]);
    const QString post = ProvPost(LokalSökväg(ProvFil), L, DosAscii);
    // Saved before clear, which loses the selection.
    const int vald = FrånLista->listIndex();
    FrånLista->clear();
    const auto lägg = [this](int nr, const QString& text) { läggTillKälla(*FrånLista, nr, text); };
    const auto del = [&post](int start, int längd) {
        // A negative length has to be stopped here, since mid would take it as everything to the
        // end.
        return start < 1 || längd < 0 ? QString() : post.mid(start - 1, längd);
    };
    const int n = AntalRelationer;
    if (n > 0) {
        // The relations' fields lie in slots 1..n (the editor keeps them
        // there), then the rest of the record as the proposal for the next.
        for (int i = 1; i <= n; ++i) lägg(i, del(RelPos[0][i], RelPos[1][i]));
        // The remainder follows the relation in slot n, even if one in an earlier slot reaches
        // further into the record.
        const int p = RelPos[0][n] + RelPos[1][n];
        lägg(n + 1, p >= 1 ? post.mid(p - 1) : QString());
        // With all slots taken the remainder is still listed, but it has no slot, and
        // FrånLista_Click passes over it.
        if (n < AntalPlatser) {
            RelPos[0][n + 1] = p;
            RelPos[1][n + 1] = L - p + 1;
        }
        // Comes after the proposal is stored, because a changed row runs FrånLista_Click, which
        // copies the slot into F(1) and F(2).
        FrånLista->setListIndex(vald);
    } else {
        lägg(1, post);
        // Without relations the whole record is the proposal. No row is selected here, so the
        // boxes are filled directly.
        RelPos[0][1] = 1;
        RelPos[1][1] = L;
        F[1]->setText(QStringLiteral("1"));
        F[2]->setText(QString::number(L));
    }
}

void PrisMTyp::meddela(int16_t nr) const { VisaInformation(HämtaText(nr), windowTitle(), HjälpKontext); }
