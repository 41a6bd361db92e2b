/*
 * Runs the dialog in which one definition for reading in a price file is filled in, checked and
 * saved as a NELVIND record. VisaPrisStyr builds the form, loads it, shows it and unloads it, in
 * that order; loading must follow building, since it fills and moves the controls. fastLista()
 * splits the code into two modes: one picks a mask and a row of the supplier grid, the other a
 * fixed supplier list with its own panel. The record travels through the shared buffer
 * AktNelvindPost: HämtaInläsning copies its fields to the controls and Spara_Click puts them back.
 * DefinitionNr tells which record, and DialogOK tells the outcome.
 */
#include "definitions/PrisStyr.h"

#include "definitions/Foretagspanel.h"
#include "definitions/Leverantorsrutnat.h"
#include "definitions/NelvindPost.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/Tangenter.h"
#include "foundation/Varden.h"
#include "platform/Fildialog.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Teckentabell.h"
#include "platform/Timglas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Counted in characters of the QString. The two path boxes are created with the same limit, 100,
// as a number of its own: a change here must be made there too.
constexpr int fältBredd = 100;   // PrisFil and KompFil of NELVIND.TXT

// The parent owns the box. The maximum length also holds for setText, which cuts a longer text
// without a word, so a text from elsewhere must be measured before it is put in.
QLineEdit* ruta(QWidget* förälder, const char* namn, int maxLängd, QRect plats)
{
    auto* r = new QLineEdit(förälder);
    r->setObjectName(QString::fromUtf8(namn));
    r->setMaxLength(maxLängd);
    r->setGeometry(plats);
    return r;
}

// The record file holds its paths in the Windows character set: a path with
// a character outside it would be stored with "?" in its place.
bool iTeckentabellen(const QString& text)
{
    // A character without a place in the table comes back from the round trip as another one, so
    // the comparison fails; a path that really contains "?" comes back unchanged and passes.
    return FrånAnsi(TillAnsi(text)) == text;
}

// Takes away the access-key marks so that a caption can serve as a title: "Sökväg och &filnamn vid
// inläsning" becomes "Sökväg och filnamn vid inläsning".
QString utanOchTecken(QString text)
{
    return text.remove(u'&');
}

}  // namespace

// Returns nothing: the outcome lies in DialogOK and, for a new definition, in DefinitionNr. The
// last Form_Unload does nothing when Spara or Avbryt has already run it.
void VisaPrisStyr(QWidget* ägare)
{
    PrisStyr form(ägare);
    form.Form_Load();
    VisaFormulär(form, 1);
    if (!form.isHidden()) form.hide();
    form.Form_Unload();
}

// The controls must exist before the events are connected, since the connections and the event
// filter go through their pointers. Data is not touched until Form_Load.
PrisStyr::PrisStyr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrisStyr"));
    setWindowTitle(QStringLiteral("Inläsning"));
    byggKontroller();
    kopplaHändelser();
}

// Covers a form destroyed without having been closed. The child widgets are deleted only after
// this body, so Form_Unload can still empty the grid.
PrisStyr::~PrisStyr()
{
    Form_Unload();
}

// ---- layout ---------------------------------------------------------------------

void PrisStyr::byggKontroller()
{
    // Created in tab order.
    const int x = 8, b = 520, kx = 536, kb = 144, kh = 26;
    Label1 = etikett(this, "Label1", QStringLiteral("&Namn på inläsning"), QRect(x, 8, b, 16));
    Namn = ruta(this, "Namn", 100, QRect(x, 24, b, 22));
    Label1->setBuddy(Namn);
    Lbl_Fil = etikett(this, "Lbl_Fil", QStringLiteral("Sökväg och &filnamn vid inläsning"), QRect(x, 52, b, 16));
    FilNamn = ruta(this, "FilNamn", 100, QRect(x, 68, b, 22));
    Lbl_Fil->setBuddy(FilNamn);
    VisaFilDlg = knapp(this, "VisaFilDlg", QStringLiteral("&Välj fil..."), QRect(kx, 66, kb, kh));
    Label2 = etikett(this, "Label2", QStringLiteral("Vid &komprimerad fil - ange namn vid expandering"),
                     QRect(x, 96, b, 16));
    KompFilNamn = ruta(this, "KompFilNamn", 100, QRect(x, 112, b, 22));
    Label2->setBuddy(KompFilNamn);
    VisaFilKomp = knapp(this, "VisaFilKomp", QStringLiteral("K&omprimerad fil..."), QRect(kx, 110, kb, kh));

    Lbl_Mask = etikett(this, "Lbl_Mask", QStringLiteral("Anv&änd mask"), QRect(x, 140, b, 16));
    Mask_Lista = new Listruta(this);
    Mask_Lista->setObjectName(QStringLiteral("Mask_Lista"));
    Mask_Lista->setSorted(true);
    Mask_Lista->setGeometry(x, 156, b, 90);
    Lbl_Mask->setBuddy(Mask_Lista);
    Ny = knapp(this, "Ny", QStringLiteral("&Ny mask..."), QRect(kx, 156, kb, kh));
    Öppna = knapp(this, "Öppna", QStringLiteral("&Öppna mask..."), QRect(kx, 188, kb, kh));
    Tabort = knapp(this, "Tabort", QStringLiteral("&Ta bort mask..."), QRect(kx, 220, kb, kh));
    // They stay off until UppdateraKnappar finds the rows and the file name they need.
    for (QPushButton* k : {Ny, Öppna, Tabort}) k->setEnabled(false);

    Lbl_Ftg = etikett(this, "Lbl_Ftg", QStringLiteral("&Till företag"), QRect(x, 252, b, 16));
    FTG_Lista = new Listruta(this);
    FTG_Lista->setObjectName(QStringLiteral("FTG_Lista"));
    FTG_Lista->setGeometry(x, 268, b, 80);
    Lbl_Ftg->setBuddy(FTG_Lista);

    Lbl_Lev = etikett(this, "Lbl_Lev", QStringLiteral("Från &leverantör"), QRect(x, 354, b, 16));
    BakLista = new QFrame(this);
    BakLista->setObjectName(QStringLiteral("BakLista"));
    BakLista->setGeometry(x, 370, b, 158);
    Lev_Lista = new Leverantörsrutnät(BakLista);
    Lev_Lista->setGeometry(0, 0, b, 158);
    Lbl_Lev->setBuddy(Lev_Lista);

    // "(FINFO)": the headings, where the mask buttons stand in normal mode.
    FINFOAltprodNr = new QFrame(this);
    FINFOAltprodNr->setObjectName(QStringLiteral("FINFOAltprodNr"));
    // The headings' captions are wider than the column: they wrap.
    FINFOAltprodNr->setGeometry(kx, 140, kb, 120);
    Label4 = etikett(FINFOAltprodNr, "Label4", QStringLiteral("Mi&cronicnr till alt. prodnr"), QRect(0, 0, kb, 30));
    CmbAltprodnr[1] = new QComboBox(FINFOAltprodNr);
    Label6 = etikett(FINFOAltprodNr, "Label6", QStringLiteral("&EAN till alt. prodnr"), QRect(0, 62, kb, 30));
    for (QLabel* l : {Label4, Label6}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    CmbAltprodnr[2] = new QComboBox(FINFOAltprodNr);
    // Places 1 and 2 are used, as in F, and the number is also set as the control's index.
    for (int i : {1, 2}) {
        CmbAltprodnr[i]->setObjectName(QStringLiteral("CmbAltprodnr"));
        SättKontrollIndex(*CmbAltprodnr[i], i);
        CmbAltprodnr[i]->setEditable(false);
        CmbAltprodnr[i]->setGeometry(0, i == 1 ? 32 : 94, kb, 24);
    }
    Label4->setBuddy(CmbAltprodnr[1]);
    Label6->setBuddy(CmbAltprodnr[2]);
    FINFOAltprodNr->hide();

    // Must come after the mask and company lists, whose position and height it reads, and before
    // Spara and Avbryt to keep the tab order.
    byggBakLev();

    Spara = knapp(this, "Spara", QStringLiteral("&Spara"), QRect(kx, 470, kb, kh));
    Avbryt = knapp(this, "Avbryt", QStringLiteral("&Avbryt"), QRect(kx, 502, kb, kh));
    setFixedSize(kx + kb + 8, 536);
}

// Builds the panel for fixed-list mode. Everything starts hidden; Form_Load shows what the mode
// needs.
void PrisStyr::byggBakLev()
{
    const int b = 520, kx = 536, kb = 144, kh = 26;
    // Below the company list where fixed-list mode moves it (to the mask
    // list's place), high enough for the "(FINFO)" group range.
    BakLev = new QFrame(this);
    BakLev->setObjectName(QStringLiteral("BakLev"));
    // The top is 156 + 80 + 6 = 242, just under the company list once that has moved up to y 156.
    // With a height of 284 the panel ends at 526, inside the form's 536.
    BakLev->setGeometry(8, Mask_Lista->y() + FTG_Lista->height() + 6, b, 284);
    Lbl_LedtextLev = etikett(BakLev, "Lbl_LedtextLev", QStringLiteral("Koppla leverantör"), QRect(0, 0, b, 16));
    LevFastLista = new Listruta(BakLev);
    LevFastLista->setObjectName(QStringLiteral("LevFastLista"));
    LevFastLista->setSorted(true);
    LevFastLista->setGeometry(0, 18, b, 2010 / 15);
    // Reckoned from the taller of the list's two heights, 160, which Form_Load sets outside
    // "(FINFO)": 18 + 160 + 6 = 184. The fields therefore stay put whichever height the list has.
    const int y = 18 + 2400 / 15 + 6;
    Lbl_LevKod = etikett(BakLev, "Lbl_LevKod", QStringLiteral("Ko&d"), QRect(0, y, 150, 16));
    F[1] = ruta(BakLev, "F", 20, QRect(0, y + 16, 150, 22));
    Label3 = etikett(BakLev, "Label3", QStringLiteral("-->"), QRect(156, y + 18, 24, 16));
    Label12 = etikett(BakLev, "Label12", QStringLiteral("Lev.&nummer"), QRect(184, y, 150, 16));
    F[2] = ruta(BakLev, "F", 14, QRect(184, y + 16, 150, 22));
    for (int i : {1, 2}) SättKontrollIndex(*F[i], i);
    Lbl_LevKod->setBuddy(F[1]);
    Label12->setBuddy(F[2]);
    Label5 = etikett(BakLev, "Label5", QStringLiteral("Söknamn"), QRect(340, y, 180, 16));
    Lbl_LevSöknamn = etikett(BakLev, "Lbl_LevSöknamn", QString(), QRect(340, y + 18, 180, 18));
    HuvudLev = new QCheckBox(QStringLiteral("&Huvudleverantör på produkt"), BakLev);
    HuvudLev->setObjectName(QStringLiteral("HuvudLev"));
    HuvudLev->setGeometry(0, y + 44, b, 20);

    // "(FINFO)": the product groups to read, at the bottom of the panel.
    const int g = 18 + 2010 / 15 + 6 + 70;
    LblGrp[1] = etikett(BakLev, "LblGrp", QStringLiteral("Läs in varugrupper"), QRect(0, g, b, 16));
    LblGrp[2] = etikett(BakLev, "LblGrp", QStringLiteral("&Fr.o.m varugrupp"), QRect(0, g + 18, 150, 16));
    LblGrp[3] = etikett(BakLev, "LblGrp", QStringLiteral("T.o.&m varugrupp"), QRect(184, g + 18, 150, 16));
    FromGrp = ruta(BakLev, "FromGrp", 8, QRect(0, g + 34, 150, 22));
    TomGrp = ruta(BakLev, "TomGrp", 8, QRect(184, g + 34, 150, 22));
    for (int i : {1, 2, 3}) {
        SättKontrollIndex(*LblGrp[i], i);
        LblGrp[i]->hide();
    }
    LblGrp[2]->setBuddy(FromGrp);
    LblGrp[3]->setBuddy(TomGrp);
    FromGrp->hide();
    TomGrp->hide();
    BakLev->hide();

    SparaLev = knapp(this, "SparaLev", QStringLiteral("F7 - Spara lev."), QRect(kx, 274, kb, kh));
    AvbrytLev = knapp(this, "AvbrytLev", QStringLiteral("F8 - Avbryt lev."), QRect(kx, 306, kb, kh));
    TabortLev = knapp(this, "TabortLev", QStringLiteral("F9 - Ta bort lev."), QRect(kx, 338, kb, kh));
    // These buttons are children of the form and not of BakLev, so hiding or showing the panel
    // does not affect them.
    for (QPushButton* k : {SparaLev, AvbrytLev, TabortLev}) k->hide();
}

// The list handlers hang on the change of current row, so they run when the program selects a row
// as well as when the user does. Form_Load and HämtaInläsning rely on this, and block it where it
// would come too early.
void PrisStyr::kopplaHändelser()
{
    connect(Spara, &QPushButton::clicked, this, [this] { Spara_Click(); });
    connect(Avbryt, &QPushButton::clicked, this, [this] { Avbryt_Click(); });
    connect(VisaFilDlg, &QPushButton::clicked, this, [this] { VisaFilDlg_Click(); });
    connect(VisaFilKomp, &QPushButton::clicked, this, [this] { VisaFilKomp_Click(); });
    connect(FilNamn, &QLineEdit::textChanged, this, [this] { UppdateraKnappar(); });
    connect(FTG_Lista, &Listruta::currentRowChanged, this, [this] { FTG_Lista_Click(); });
    connect(Mask_Lista, &Listruta::currentRowChanged, this, [this] { Mask_Lista_Click(); });
    connect(Mask_Lista, &Listruta::itemDoubleClicked, this, [this] { Öppna_Click(); });
    connect(Ny, &QPushButton::clicked, this, [this] { Ny_Click(); });
    connect(Öppna, &QPushButton::clicked, this, [this] { Öppna_Click(); });
    connect(Tabort, &QPushButton::clicked, this, [this] { Tabort_Click(); });
    for (int i : {1, 2}) {
        connect(CmbAltprodnr[i], &QComboBox::currentIndexChanged, this, [this, i] { CmbAltprodnr_Click(i); });
        connect(F[i], &QLineEdit::textChanged, this, [this, i] { F_Change(i); });
    }
    connect(LevFastLista, &Listruta::currentRowChanged, this, [this] { LevFastLista_Click(); });
    connect(SparaLev, &QPushButton::clicked, this, [this] { SparaLev_Click(); });
    connect(TabortLev, &QPushButton::clicked, this, [this] { TabortLev_Click(); });
    connect(AvbrytLev, &QPushButton::clicked, this, [this] { AvbrytLev_Click(); });

    // The form sees every key before its controls.
    installEventFilter(this);
    // The search goes through all levels but finds only widgets that exist now. A control created
    // later gets no filter unless it is installed on it separately.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// The switch between the two modes, read from a global each time: the value must not change while
// the form is open, since the layout is set only once, in Form_Load.
bool PrisStyr::fastLista() const
{
    return BranschDefinition;
}

// Also depends on DefinitionsNamn, which HämtaInläsning sets from the record. The answer holds for
// this definition only after that.
bool PrisStyr::ärFINFO() const
{
    return fastLista() && DefinitionsNamn == QStringLiteral("(FINFO)");
}

QString PrisStyr::HämtaText(int16_t nr) const
{
    return FormSträng(*this, nr);
}

QString PrisStyr::HämtaTextMedVar(int16_t nr, const QString& värde) const
{
    return FormSträngVar1(*this, nr, värde);
}

// ---- loading --------------------------------------------------------------------

void PrisStyr::Form_Load()
{
    if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
    SättTahomaFormulär(*this);
    SättTahomaKontroll(*Lev_Lista);
    ÖversättForm(*this);
    EjFunnenText = HämtaText(5);
    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move((yta.width() - width()) / 2, (yta.height() - height()) / 2);
    }

    // The company is the one chosen in this form: none until a row is, not
    // the one an earlier form left behind.
    FöretagsDbFil.clear();
    m_företag = std::make_unique<Företagspanel>(*FTG_Lista, *Lbl_Lev);
    GörAktuell(DataKatalog);
    {
        // The company handler runs once the mode is set up, when a row is chosen.
        const QSignalBlocker tyst(FTG_Lista);
        m_företag->fyll();
    }
    // The row handler runs only when the current row changes. Starting from no row makes the
    // selection further down a change even when it falls on the first row.
    FTG_Lista->setListIndex(-1);

    // The mode is set up before the record is read: the company list takes the mask list's place,
    // and the name is locked because Spara_Click does not store it in this mode.
    if (fastLista()) {
        Namn->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Lbl_Mask, Mask_Lista, Lbl_Lev, BakLista, Lev_Lista, Ny,
                                                           Öppna, Tabort})
            w->hide();
        Lbl_Ftg->move(Lbl_Ftg->x(), Lbl_Mask->y());
        FTG_Lista->move(FTG_Lista->x(), Mask_Lista->y());
        for (QWidget* w : std::initializer_list<QWidget*>{SparaLev, AvbrytLev, TabortLev, BakLev}) w->show();
        LevFastLista->setTabStops({90, 104, 186, 196});
    } else {
        // Must come before HämtaInläsning, which looks for the record's mask among the rows of
        // this list.
        LäsMasker();
        Lev_Lista->sättAktivRadStil();
    }

    // A number above zero means an existing record; otherwise the definition is new and starts
    // with the standard company.
    if (DefinitionNr > 0) {
        HämtaInläsning();
    } else {
        m_företag->väljEfterFilnamn(StandardFöretagsFil);
        setWindowTitle(HämtaText(1));
    }

    // A second pass over the fixed-list mode, placed after the record has been read because
    // ärFINFO() needs its name.
    if (fastLista()) {
        if (ärFINFO()) {
            for (int i : {1, 2, 3}) LblGrp[i]->show();
            FromGrp->show();
            TomGrp->show();
            FINFOAltprodNr->show();
            HuvudLev->hide();
        } else {
            // Without the product groups the list can be taller: 18 + 160 = 178, still above the
            // fields at 184.
            LevFastLista->resize(LevFastLista->width(), 2400 / 15);
        }
        VisaLedtextLev();
        if (FTG_Lista->listIndex() < 0) LäsFastaLeverantörer();
    }
    // Set to false from the start, so that every way out except a successful save counts as
    // cancelled.
    DialogOK = false;
    m_laddad = true;
    SättMuspekare(PekareStandard);
}

// If the directory cannot be made current or the record cannot be read, the form is left without
// the record's values and no message is shown.
void PrisStyr::HämtaInläsning()
{
    if (!GörAktuell(DataKatalog)) return;
    try {
        LäsNelvindPost(DefinitionNr);
    } catch (const Filfel&) {
        return;
    }
    // A reference to the shared buffer, not a copy: its contents change as soon as another record
    // is read.
    const Postbuffert& post = AktNelvindPost;
    DefinitionsNamn = TrimBlanka(post.fält(NelvindPost::DefNamn));
    Namn->setText(DefinitionsNamn);
    setWindowTitle(HämtaText(2) + DefinitionsNamn);
    FilNamn->setText(TrimBlanka(post.fält(NelvindPost::PrisFil)));
    KompFilNamn->setText(TrimBlanka(post.fält(NelvindPost::KompFil)));
    m_sparadMask = TrimBlanka(post.fält(NelvindPost::MaskNamn));
    // Taken out into locals here, before the company is selected, because the handler that then
    // runs may replace the buffer's contents.
    const QString levNr = TrimBlanka(post.fält(NelvindPost::LevNr));
    const QString från = TrimBlanka(post.fält(NelvindPost::FrånGrupp));
    const QString till = TrimBlanka(post.fält(NelvindPost::TillGrupp));
    if (ärFINFO()) {
        MicronicNr = int16_t(VärdeTillLong(TrimBlanka(post.fält(NelvindPost::MicronicRubrik))));
        EANNr = int16_t(VärdeTillLong(TrimBlanka(post.fält(NelvindPost::EANRubrik))));
    }
    // Selecting the company runs its handler, which may read other records.
    m_företag->väljEfterFilnamn(FöretagsDbNamn(post));
    if (fastLista()) {
        if (ärFINFO()) {
            FromGrp->setText(från);
            TomGrp->setText(till);
        }
        return;
    }
    // The name must match exactly. If the mask is no longer in the list, this loop selects
    // nothing, and Spara_Click refuses to save while no mask row is chosen.
    for (int i = 0; i < Mask_Lista->listCount(); ++i) {
        if (Mask_Lista->list(i) == m_sparadMask) {
            Mask_Lista->setListIndex(i);
            break;
        }
    }
    // Kept for Form_Activate, which looks the number up in the grid when the form is first shown.
    SparadLevNr = levNr;
}

// Deleting needs a chosen mask, a new mask needs a company and a file name, and opening needs all
// three. With a mask and company chosen but FilNamn empty, only Tabort is enabled. The fixed-list
// mode hides these buttons and returns at once.
void PrisStyr::UppdateraKnappar()
{
    if (fastLista()) return;
    const bool mask = Mask_Lista->listCount() > 0 && Mask_Lista->listIndex() >= 0;
    const bool företag = FTG_Lista->listCount() > 0 && FTG_Lista->listIndex() >= 0 && !FilNamn->text().isEmpty();
    Tabort->setEnabled(mask);
    Ny->setEnabled(företag);
    Öppna->setEnabled(mask && företag);
}

void PrisStyr::Form_Activate()
{
    // The stored supplier becomes the grid's row when the form is first shown.
    // Later activations (the mask editor closing) leave the user's choice.
    const bool första = m_förstaAktivering;
    // Cleared before the early return, so the first activation is used up for a new definition
    // too.
    m_förstaAktivering = false;
    if (DefinitionNr <= 0 || fastLista()) return;
    if (första && !SparadLevNr.isEmpty()) Lev_Lista->sökNummer(SparadLevNr);
    UppdateraKnappar();
}

void PrisStyr::showEvent(QShowEvent* händelse)
{
    QDialog::showEvent(händelse);
    // Form_Activate clears the flag, so hiding the form and showing it again does not repeat the
    // search for the supplier.
    if (m_förstaAktivering) Form_Activate();
}

// ---- saving ---------------------------------------------------------------------

void PrisStyr::meddela(int16_t nr, QWidget* fokus, const QString& värde)
{
    // The test is for null, not for empty: without a value the plain text is fetched, while an
    // empty but non-null value still goes into the text with a variable.
    const QString text = värde.isNull() ? HämtaText(nr) : HämtaTextMedVar(nr, värde);
    VisaInformation(text, windowTitle(), HjälpKontext);
    if (fokus) fokus->setFocus();
}

// The checks run in order, and the first that fails shows its message, in most cases moves the
// focus to the control concerned, and leaves the form open with nothing written. Only a completed
// write sets DialogOK and closes.
void PrisStyr::Spara_Click()
{
    if (!fastLista()) {
        if (Namn->text().isEmpty()) return meddela(32, Namn);
        if (ÄrBranschFormat(TrimBlanka(Namn->text()))) return meddela(33, Namn);
    }
    if (FilNamn->text().isEmpty()) return meddela(30, FilNamn);
    if (!fastLista() && Mask_Lista->listIndex() < 0) return meddela(34, Mask_Lista);
    if (FöretagsDbFil.isEmpty()) return meddela(31, FTG_Lista);

    // A path longer than its field would be cut on disk: it is refused.
    for (QLineEdit* r : {FilNamn, KompFilNamn}) {
        if (r->text().size() > fältBredd) return meddela(37, r, QString::number(fältBredd));
        if (!iTeckentabellen(r->text())) return meddela(39, r);
    }

    // Stays null as long as no Filfel has been caught; that is how the code after the try block
    // tells success from failure.
    QString fel;
    int32_t nr = DefinitionNr;
    try {
        // Thrown so that a failed change of directory takes the same way out as a read or write
        // error, through message 35.
        if (!GörAktuell(DataKatalog)) throw Filfel(76, DataKatalog);
        if (nr > 0) {
            // Another copy of the program may have rewritten the file since the
            // record was read: it is written only where it still stands.
            Postfil fil(NelvindPost::Fil, NelvindPost::Längd);
            // A buffer of its own, so that the check does not overwrite AktNelvindPost, whose
            // fields are about to be filled in.
            Postbuffert nu(NelvindPost::Längd);
            if (nr > fil.antal()) return meddela(36, nullptr);
            fil.läs(nr, nu);
            // Compared with the name as it was read, not with the text in Namn: the user may
            // rename the definition without being stopped here.
            if (TrimBlanka(nu.fält(NelvindPost::DefNamn)) != DefinitionsNamn) return meddela(36, nullptr);
        } else {
            // Records are numbered from 1, so a new one goes last: with five in the file it
            // becomes number 6.
            nr = AntalNelvindPoster() + 1;
        }
        // Only the fields set below change; the others go to disk as the buffer holds them. In
        // fixed-list mode the name, mask and supplier number are thus left alone.
        Postbuffert& post = AktNelvindPost;
        post.sättFält(NelvindPost::PrisFil, FilNamn->text());
        SättFöretagsDbNamn(post, FöretagsDbFil);
        post.sättFält(NelvindPost::KompFil, KompFilNamn->text());
        if (fastLista()) {
            if (ärFINFO()) {
                post.sättFält(NelvindPost::FrånGrupp, FromGrp->text());
                post.sättFält(NelvindPost::TillGrupp, TomGrp->text());
                post.sättFält(NelvindPost::MicronicRubrik, QString::number(MicronicNr));
                post.sättFält(NelvindPost::EANRubrik, QString::number(EANNr));
            }
        } else {
            post.sättFält(NelvindPost::DefNamn, Namn->text());
            post.sättFält(NelvindPost::MaskNamn, Mask_Lista->text());
            // No current row (a company without suppliers): no supplier, not
            // the number another definition left in the buffer.
            post.sättFält(NelvindPost::LevNr, Lev_Lista->text(0));
            post.sättFält(NelvindPost::DefTyp, QStringLiteral(" "));
        }
        SkrivNelvindPost(nr);
    } catch (const Filfel& f) {
        fel = f.text();
    }
    if (!fel.isNull()) return meddela(35, nullptr, fel);

    DialogOK = true;
    // Set only after the write has succeeded, so a new definition that failed keeps its old number
    // and a second attempt counts the records afresh.
    if (!fastLista()) DefinitionNr = nr;
    avsluta();
}

void PrisStyr::Avbryt_Click()
{
    DialogOK = false;
    avsluta();
}

// Unloads before the dialog ends, so the company database is released when the caller resumes. The
// result is 0 for both save and cancel: DialogOK is what tells them apart.
void PrisStyr::avsluta()
{
    Form_Unload();
    done(0);
}

// Reached from avsluta, VisaPrisStyr and the destructor, so the flag lets only the first call
// through. The order runs from user to used: the grid is emptied, then the record set is closed,
// and the database goes last.
void PrisStyr::Form_Unload()
{
    if (m_avslutad) return;
    m_avslutad = true;
    Lev_Lista->töm();
    StängPost(LeverantörRs);
    FöretagsDb.reset();
}

void PrisStyr::reject()
{
    // Only the window's own close comes here (Esc is swallowed with the other
    // keys of the form): it cancels as Avbryt does.
    Avbryt_Click();
}

// ---- file dialogs ---------------------------------------------------------------

bool PrisStyr::ryms(const QString& sökväg)
{
    // A path of 100 characters passes and one of 101 is refused. The caller keeps the box's old
    // text when the answer is false.
    if (sökväg.size() > fältBredd) {
        meddela(37, nullptr, QString::number(fältBredd));
        return false;
    }
    if (!iTeckentabellen(sökväg)) {
        meddela(39, nullptr);
        return false;
    }
    return true;
}

// Shared by both file buttons. The filter is given as the number of a form text, and the box is
// changed only when a path has been chosen and ryms accepts it.
void PrisStyr::väljFil(const QString& rubrik, const QString& filnamn, int16_t filter, QLineEdit& ruta)
{
    seam::FilDialog d;
    d.rubrik = rubrik;
    d.filnamn = filnamn;
    d.filter = HämtaText(filter);
    // The form's one dialog keeps the file name it last started from or gave.
    m_kompStart = filnamn;
    const std::optional<QString> vald = VisaFilDialog(this, d);
    if (!vald) return;   // cancelled: nothing changes
    // Lets pending events, repainting among them, be handled before ryms may put up a message.
    QCoreApplication::processEvents();
    // VisaFilKomp_Click passes m_kompStart itself as filnamn, so from here on filnamn may already
    // hold the new path. A path refused on the next line still remains as the starting name.
    m_kompStart = *vald;
    // Must come before setText, which would cut a path that is too long to the box's limit and so
    // hide the fault.
    if (!ryms(*vald)) return;
    ruta.setText(*vald);
}

void PrisStyr::VisaFilDlg_Click()
{
    väljFil(utanOchTecken(Lbl_Fil->text()), FilNamn->text(), 55, *FilNamn);
}

void PrisStyr::VisaFilKomp_Click()
{
    // The button's caption becomes the title: "K&omprimerad fil..." gives "Komprimerad fil". The
    // dialog starts from m_kompStart and not from the box, so after a file has been picked with
    // VisaFilDlg it starts from that file.
    QString rubrik = utanOchTecken(VisaFilKomp->text());
    rubrik.remove(QStringLiteral("..."));
    väljFil(rubrik, m_kompStart, 56, *KompFilNamn);
}

// ---- keys -----------------------------------------------------------------------

bool PrisStyr::eventFilter(QObject* objekt, QEvent* händelse)
{
    if (händelse->type() == QEvent::FocusIn && (objekt == FromGrp || objekt == TomGrp)) {
        auto* r = static_cast<QLineEdit*>(objekt);
        // Delayed until the event loop runs again, so that the box has finished its own handling
        // of the focus, which could otherwise undo the marking. With the box as context, the call
        // lapses if the box is destroyed first.
        QTimer::singleShot(0, r, [r] { MarkeraText(*r, false); });
    }
    if (händelse->type() == QEvent::FocusOut && (objekt == F[1] || objekt == F[2])) {
        const auto grund = static_cast<QFocusEvent*>(händelse)->reason();
        // Switching to another window or opening a popup menu does not count as leaving the field,
        // since the focus normally returns to it.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            F_LostFocus(objekt == F[1] ? 1 : 2);
    }
    if (händelse->type() != QEvent::KeyPress && händelse->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(objekt, händelse);

    auto* k = static_cast<QKeyEvent*>(händelse);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool altL = k->key() == Qt::Key_L && k->modifiers() == Qt::AltModifier;
    const bool funktion = k->key() == Qt::Key_Escape || k->key() == Qt::Key_F7 || k->key() == Qt::Key_F8 ||
                          k->key() == Qt::Key_F9;
    if (händelse->type() == QEvent::ShortcutOverride) {
        // The form's own keys go before the labels' access keys.
        if (altL || enter || funktion) {
            // Accepting makes Qt deliver the key as an ordinary key press, handled further down,
            // instead of as a shortcut. Otherwise Alt+L could go to the access key of a label such
            // as "Från &leverantör".
            händelse->accept();
            return false;
        }
        return QDialog::eventFilter(objekt, händelse);
    }

    // Form_KeyDown.
    if (enter) {
        if (objekt == Mask_Lista) {
            Öppna_Click();
            return true;
        }
        // Enter moves between the fields, with 1 passed when Shift is held. Returning true also
        // keeps the dialog from pressing a default button.
        EnterSomTab(13, k->modifiers() & Qt::ShiftModifier ? 1 : 0);
        return true;
    }
    if (funktion) {
        // The button is shown only in fixed-list mode. In the other mode the keys are swallowed
        // without effect, so Esc does not close the form and lose what has been typed.
        const bool fast = AvbrytLev->isVisibleTo(this);
        if (fast) {
            switch (k->key()) {
            case Qt::Key_Escape:
            case Qt::Key_F8: AvbrytLev_Click(); break;
            case Qt::Key_F7: SparaLev_Click(); break;
            case Qt::Key_F9: TabortLev_Click(); break;
            default: break;
            }
        }
        return true;
    }
    if (altL) {
        // Goes to the supplier control of the current mode. isVisibleTo asks whether the list
        // would show if the form did, so the answer does not depend on the form itself being
        // visible.
        if (LevFastLista->isVisibleTo(this)) LevFastLista->setFocus();
        else Lev_Lista->setFocus();
        return true;
    }
    // Form_KeyPress: Enter, Esc and the apostrophe are swallowed in typing.
    if (!k->text().isEmpty()) {
        // Only the answer 0 matters here: it stops the key. Any other value lets the original
        // event go on to the control unchanged.
        int16_t tecken = int16_t(k->text().at(0).unicode());
        if (FiltreraTangent(tecken) == 0) return true;
    }
    return QDialog::eventFilter(objekt, händelse);
}
