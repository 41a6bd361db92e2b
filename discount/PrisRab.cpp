/*
 * Shows and edits the discount letters of one supplier in one company's database. Choosing a
 * company opens its database and fills the supplier grid, choosing a supplier opens a recordset on
 * its letters and fills the list, and choosing a letter moves the recordset to it and fills the
 * boxes. The recordset's current row is the state these steps share: list lines are built from it
 * and a deletion removes it, so the order of moves matters. m_listaÄndras mutes the list's signals
 * while the program changes the list, and m_stängd marks that the form has been unloaded.
 */
#include "discount/PrisRab.h"

#include "definitions/Foretagspanel.h"
#include "definitions/Leverantorsrutnat.h"
#include "definitions/NelvindPost.h"
#include "discount/Rabattbrevbyte.h"
#include "foundation/Avrundning.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/Tangenter.h"
#include "foundation/Varden.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

namespace {

// The number pattern of the percentages and the total.
const QString kTalmönster = QStringLiteral("##########0.00");

// The typing limit of an entry box: what the user types or pastes may not
// make the text longer than `max` characters, while a text the program puts
// into the box (a letter read from a file may have a longer code) is shown
// whole; such a text can be shortened but not lengthened.
class Inmatningsgräns : public QValidator {
public:
    // textChanged comes after validate has let a change through, so during validation m_längd
    // still holds the length before the edit. The box is the validator's parent and deletes it.
    Inmatningsgräns(QLineEdit& ruta, int max) : QValidator(&ruta), m_ruta(ruta), m_max(max)
    {
        connect(&ruta, &QLineEdit::textChanged, this, [this](const QString& t) { m_längd = int(t.size()); });
    }
    // With a limit of 6 and a loaded code of 10 characters, deleting one passes because 9 is not
    // more than 10. Typing it back fails, because 10 is now more than both 6 and 9.
    State validate(QString& text, int&) const override
    {
        // An unmodified box holds the program's own text.
        if (!m_ruta.isModified() || text.size() <= m_max || text.size() <= m_längd) return Acceptable;
        return Invalid;
    }

private:
    QLineEdit& m_ruta;
    int m_max;
    int m_längd = 0;
};

// The key code and shift state of a key as the forms toolkit gives them.
int16_t tangentkod(const QKeyEvent& e)
{
    // F1 to F12 run from 112, so F7 gives 112 + 6 = 118. Letters and digits keep Qt's value, which
    // is their character code, so L gives 76. Keys not covered give 0.
    const int k = e.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Escape) return 27;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return 9;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return int16_t(112 + (k - Qt::Key_F1));
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return int16_t(k);
    return 0;
}

// The bits add up: Alt alone gives 4, Shift with Ctrl gives 3. A test for exactly 4 therefore
// means Alt with neither of the others.
int16_t skiftläge(const QKeyEvent& e)
{
    int16_t s = 0;
    if (e.modifiers() & Qt::ShiftModifier) s |= 1;
    if (e.modifiers() & Qt::ControlModifier) s |= 2;
    if (e.modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

}  // namespace

// The discounts work one after the other, not as a sum: 10 and 20 leave 0.9 * 0.8 = 0.72 of the
// price, a total of 28 and not 30. A zero leaves the factor as it is, so five zeros give a total
// of 0.
QString TotalRabattText(const std::array<float, 5>& rab)
{
    double faktor = 1.0;
    for (const float r : rab)
        if (r != 0.0f) faktor *= 1.0 - double(r) / 100.0;
    return FormatTal(100.0 - faktor * 100.0, kTalmönster);
}

// Form_Load runs already in the constructor and uses the controls, so they must be built first.
PrisRab::PrisRab(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrisRab"));
    setModal(true);
    byggKontroller();
    Form_Load();
}

// Covers a window that is destroyed without having been closed; m_stängd keeps the unloading to
// one time.
PrisRab::~PrisRab()
{
    if (!m_stängd) Form_Unload();
}

void PrisRab::byggKontroller()
{
    setWindowTitle(QStringLiteral("Rabattbrev"));
    setFixedSize(660, 470);

    Lbl_Ftg = etikett(this, QStringLiteral("Lbl_Ftg"), QStringLiteral("&Till företag"), QRect(8, 8, 300, 16));
    FTG_Lista = new Listruta(this);
    FTG_Lista->setObjectName(QStringLiteral("FTG_Lista"));
    FTG_Lista->setGeometry(8, 26, 300, 110);
    Lbl_Ftg->setBuddy(FTG_Lista);

    Lbl_Lev = etikett(this, QStringLiteral("Lbl_Lev"), QStringLiteral("&Från leverantör"), QRect(320, 8, 332, 16));
    BakLista = new QFrame(this);
    BakLista->setObjectName(QStringLiteral("BakLista"));
    BakLista->setGeometry(320, 26, 332, 110);
    Lev_Lista = new Leverantörsrutnät(BakLista);
    Lev_Lista->setGeometry(0, 0, 332, 110);
    Lbl_Lev->setBuddy(Lev_Lista);
    // The panel takes the list and the label by reference, so it is made after both.
    m_företag = std::make_unique<Företagspanel>(*FTG_Lista, *Lbl_Lev);

    Lista = new Listruta(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSorted(true);
    Lista->setGeometry(8, 146, 644, 180);

    Label17 = etikett(this, QStringLiteral("Label17"), QStringLiteral("&Rabattkod"), QRect(8, 336, 80, 16));
    // The index of a box is also the column number in the recordset: F[2] is the letter's code,
    // F[3] to F[7] its five percentages. The control index set here carries the same number, and
    // calls such as RensaFält(2, 7, *this) name that range.
    for (int i = 2; i <= 7; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("F"));
        SättKontrollIndex(*f, i);
        f->setValidator(new Inmatningsgräns(*f, i == 2 ? 6 : 14));
        // The code box is placed on its own and the others follow at steps of 90, so F[5] stands
        // at 100 + 2 * 90 = 280, under LblRab[3].
        f->setGeometry(i == 2 ? 8 : 100 + (i - 3) * 90, 354, i == 2 ? 80 : 82, 24);
        F[i] = f;
    }
    Label17->setBuddy(F[2]);
    // Labels and Rab count from 1 and the percentage boxes from 3, which gives the offset of 2
    // here and wherever Rab meets a column or a box.
    for (int i = 1; i <= 5; ++i) {
        LblRab[i] = etikett(this, QStringLiteral("LblRab%1").arg(i), QStringLiteral("Rab. % &%1").arg(i),
                            QRect(100 + (i - 1) * 90, 336, 82, 16));
        LblRab[i]->setBuddy(F[i + 2]);
    }
    // The summation sign: the Symbol font's character 0xE5 is the capital sigma.
    SaTecken = etikett(this, QStringLiteral("SaTecken"), QString(QChar(0x03A3)), QRect(560, 354, 16, 24));
    LblSaRab = etikett(this, QStringLiteral("LblSaRab"), QStringLiteral("Rabatt %"), QRect(560, 336, 92, 16));
    TotalRabatt = etikett(this, QStringLiteral("TotalRabatt"), QString(), QRect(578, 354, 74, 24));
    TotalRabatt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Spara = knapp(this, QStringLiteral("Spara"), QStringLiteral("F7 - Spara"), QRect(8, 394, 120, 28));
    Avbryt = knapp(this, QStringLiteral("Avbryt"), QStringLiteral("F8 - Avbryt"), QRect(136, 394, 120, 28));
    TaBort = knapp(this, QStringLiteral("TaBort"), QStringLiteral("F9 - Ta bort"), QRect(264, 394, 120, 28));
    Stäng = knapp(this, QStringLiteral("Stäng"), QStringLiteral("F12 - Stäng"), QRect(532, 394, 120, 28));
    LäsFil = knapp(this, QStringLiteral("LäsFil"), QStringLiteral("Läs in te&xtfil..."), QRect(8, 432, 180, 28));
    SkapaFil = knapp(this, QStringLiteral("SkapaFil"), QStringLiteral("&Spara som textfil... "), QRect(196, 432, 180, 28));

    // The tab order of the design.
    QList<QWidget*> ordning{FTG_Lista, Lev_Lista, Lista};
    for (int i = 2; i <= 7; ++i) ordning << F[i];
    ordning << Spara << Avbryt << TaBort << Stäng << LäsFil << SkapaFil;
    for (qsizetype i = 0; i + 1 < ordning.size(); ++i) setTabOrder(ordning[i], ordning[i + 1]);

    // Clearing the list gives row -1, which is no choice and is ignored.
    connect(FTG_Lista, &QListWidget::currentRowChanged, this, [this](int rad) {
        if (rad >= 0) FTG_Lista_Click();
    });
    Lev_Lista->vidRadbyte = [this] { Lev_Lista_RowColChange(); };
    connect(Lev_Lista, &QAbstractItemView::clicked, this, [this] { Lev_Lista_Click(); });
    connect(Lista, &QListWidget::currentRowChanged, this, [this](int rad) {
        if (rad >= 0 && !m_listaÄndras) Lista_Click();
    });
    // A click on the line already selected shows its letter again (the boxes
    // may have been emptied by a cancel or a save meanwhile).
    connect(Lista, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.row() == Lista->listIndex() && !m_listaÄndras) Lista_Click();
    });
    for (int i = 2; i <= 7; ++i) connect(F[i], &QLineEdit::textChanged, this, [this, i] { F_Change(i); });
    connect(Spara, &QPushButton::clicked, this, [this] { Spara_Click(); });
    connect(Avbryt, &QPushButton::clicked, this, [this] { Avbryt_Click(); });
    connect(TaBort, &QPushButton::clicked, this, [this] { Tabort_Click(); });
    connect(Stäng, &QPushButton::clicked, this, [this] { Stäng_Click(); });
    connect(LäsFil, &QPushButton::clicked, this, [this] { LäsFil_Click(); });
    connect(SkapaFil, &QPushButton::clicked, this, [this] { SkapaFil_Click(); });

    // The window sees every key before its controls.
    installEventFilter(this);
    // Only controls that exist at this point get the filter; one added later would have to install
    // it itself.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void PrisRab::Form_Load()
{
    if (QWidget* huvud = parentWidget()) setWindowIcon(huvud->windowIcon());
    SättTahomaFormulär(*this);
    SättTahomaKontroll(*Lev_Lista);

    ÖversättForm(*this);
    // Set again after the translation, so that the sign stands whatever the translation did with
    // the label.
    SaTecken->setText(QString(QChar(0x03A3)));
    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move(yta.left() + (yta.width() - width()) / 2, yta.top() + (yta.height() - height()) / 2);
    }

    // The stops match the two tabs in the lines of LäggTillRabattbrevRad: code, percentages,
    // total.
    Lista->setTabStops({52, 276});
    Lev_Lista_InitColumnProps();
    Lev_Lista->sättAktivRadStil();

    GörAktuell(DataKatalog);
    m_företag->fyll();

    if (DefinitionNr > 0) {
        try {
            LäsNelvindPost(DefinitionNr);
            const QString namn = FöretagsDbNamn(AktNelvindPost);
            // The supplier number is set before the company is chosen, because FTG_Lista_Click
            // looks that number up in the supplier grid.
            ValtLevNr = TrimBlanka(AktNelvindPost.fält(NelvindPost::LevNr));
            m_företag->väljEfterFilnamn(namn);
        } catch (...) {
            // A record that cannot be read preselects nothing.
        }
    }
    SättMuspekare(PekareStandard);
}

void PrisRab::Form_Activate()
{
    F[2]->setFocus();
}

void PrisRab::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

// The flag is set first, so that Lev_Lista_Click ignores signals sent while the grid is emptied.
// The recordset goes before the database it reads from. Errors are swallowed because this also
// runs from the destructor, which must not throw.
void PrisRab::Form_Unload()
{
    m_stängd = true;
    try {
        if (RabattbrevRs) RabattbrevRs->close();
    } catch (...) {
    }
    RabattbrevRs.reset();
    try {
        Lev_Lista->töm();
    } catch (...) {
    }
    FöretagsDb.reset();
}

void PrisRab::closeEvent(QCloseEvent* e)
{
    if (!m_stängd) Form_Unload();
    e->accept();
    QDialog::closeEvent(e);
}

void PrisRab::Stäng_Click()
{
    // The flag test lets a close event before or after this call pass without a second unloading.
    if (!m_stängd) Form_Unload();
    done(QDialog::Accepted);
    hide();
}

// Restores the former value instead of plain false, so that a nested call does not unmute the list
// for the outer one. An exception restores it too and is then passed on.
void PrisRab::utanVal(const std::function<void()>& ändring)
{
    const bool förra = m_listaÄndras;
    m_listaÄndras = true;
    try {
        ändring();
    } catch (...) {
        m_listaÄndras = förra;
        throw;
    }
    m_listaÄndras = förra;
}

void PrisRab::FTG_Lista_Click()
{
    // A company that cannot be opened leaves the previous one chosen, shown
    // and open (the panel brings it back), with its letters.
    if (m_företag->öppnaValt() != Företagspanel::Val::Öppnat) return;
    SättMuspekare(PekareTimglas);
    ValtFöretagsNamn = m_företag->företagsnamn();
    // The letters belong to the company chosen before, so the recordset and the list are emptied
    // before the new suppliers are shown.
    RabattbrevRs.reset();
    utanVal([this] { Lista->clear(); });
    TotalRabatt->setText(QString());
    SQLFråga = Leverantörsrutnät::fråga();
    Lev_Lista->visaLeverantörer();
    SökVillkor = QStringLiteral("Nummer = ") + SQLText(ValtLevNr);
    Lev_Lista->sökNummer(ValtLevNr);
    // Called outright, so that the title and the letters are renewed even if the search did not
    // move the grid's row.
    Lev_Lista_Click();
    SättMuspekare(PekareStandard);
}

void PrisRab::Lev_Lista_InitColumnProps()
{
    Lev_Lista->setColumnWidth(0, pixlar(3000));
    Lev_Lista->setColumnWidth(1, pixlar(6000));
}

void PrisRab::Lev_Lista_RowColChange()
{
    Lev_Lista_Click();
}

void PrisRab::Lev_Lista_Click()
{
    if (FöretagsDbFil.isEmpty() || m_stängd) return;
    // With no current row the former supplier number and name stay, and the letters are read for
    // that number.
    if (Lev_Lista->aktuellRad() >= 0) {
        ValtLevNr = Lev_Lista->text(0);
        ValtLevNamn = Lev_Lista->text(1);
    }
    SättFormRubrik(*this, QStringLiteral(" - ") + ValtFöretagsNamn + QStringLiteral(" - ") + ValtLevNamn);
    öppnaRabattbrev();
    FyllRabattbrevLista();
}

void PrisRab::öppnaRabattbrev()
{
    // The old recordset goes first, so a missing database or a failed query leaves none.
    // Lista_Click, Spara_Click and Tabort_Click take an empty RabattbrevRs as nothing to do.
    RabattbrevRs.reset();
    if (!FöretagsDb) return;
    try {
        // The supplier number reaches the engine as a bound value.
        SQLFråga = QStringLiteral("SELECT * FROM Levrabattbrev WHERE Leverantör = ?");
        RabattbrevRs = ÖppnaRs(SQLFråga, db::dbOpenDynaset, 0, {ValtLevNr});
    } catch (const db::Fel&) {
        RabattbrevRs.reset();
    }
}

// Standing before the first and after the last row at once means that there are no rows. A failed
// read counts as no letters.
bool PrisRab::harBrev() const
{
    try {
        return RabattbrevRs && !(RabattbrevRs->bof() && RabattbrevRs->eof());
    } catch (const db::Fel&) {
        return false;
    }
}

void PrisRab::FyllRabattbrevLista()
{
    // Cleared before the tests, so that a supplier without letters shows an empty list and not the
    // former supplier's.
    utanVal([this] { Lista->clear(); });
    if (!RabattbrevRs) return;
    try {
        if (RabattbrevRs->bof() && RabattbrevRs->eof()) return;
        SättMuspekare(PekareTimglas);
        RabattbrevRs->moveFirst();
        Lista->setUpdatesEnabled(false);
        while (!RabattbrevRs->eof()) {
            LäggTillRabattbrevRad();
            RabattbrevRs->moveNext();
        }
    } catch (const db::Fel&) {
        // The list keeps the letters read before the failure.
    }
    // Reached after a database error as well, so that a failed read does not leave the list frozen
    // or the hourglass showing.
    Lista->setUpdatesEnabled(true);
    SättMuspekare(PekareStandard);
}

// Builds the line from the recordset's current row, so the caller must have moved to the right
// letter. It also overwrites Rab with that letter's percentages.
void PrisRab::LäggTillRabattbrevRad()
{
    db::Recordset& rs = *RabattbrevRs;
    QString rad = VärdeTillStr(rs.value(2)) + QLatin1Char('\t');
    for (int i = 1; i <= 5; ++i) {
        // Rab[1] comes from column 3 and Rab[5] from column 7.
        Rab[i] = float(VärdeTillDouble(rs.value(i + 2)));
        QString tal = FormatTal(double(Rab[i]), kTalmönster);
        rad += VänsterfyllTal(tal, 10);
    }
    // Works from Rab, so it has to follow the loop that fills it.
    QString total = BeräknaTotalRabatt();
    rad += QLatin1Char('\t') + VänsterfyllTal(total, 6);
    const int32_t id = VärdeTillLong(rs.value(0));
    utanVal([&] {
        Lista->addItem(rad);
        // The list is sorted, so the new line can land anywhere and newIndex tells where. The ID
        // stored with it is how Lista_Click finds the letter again.
        Lista->setItemData(Lista->newIndex(), id);
    });
}

QString PrisRab::BeräknaTotalRabatt() const
{
    return TotalRabattText({Rab[1], Rab[2], Rab[3], Rab[4], Rab[5]});
}

void PrisRab::Lista_Click()
{
    if (!RabattbrevRs || Lista->listIndex() < 0) return;
    try {
        if (RabattbrevRs->bof() && RabattbrevRs->eof()) return;
        const int32_t id = Lista->itemData(Lista->listIndex());
        SökVillkor = QStringLiteral("[ID] = ") + QString::number(id);
        // The search also moves the recordset's current row to the letter, which is the row
        // Tabort_Click deletes. If the ID is not found, the boxes keep what they showed.
        RabattbrevRs->findFirst(QStringLiteral("[ID] = ?"), {id});
        if (RabattbrevRs->noMatch()) return;
        FyllFältFrånPost(2, 7, *RabattbrevRs, *this);
        // Rab may still hold the percentages of another line, so it is refreshed before the total
        // is worked out.
        for (int i = 1; i <= 5; ++i) Rab[i] = float(VärdeTillDouble(RabattbrevRs->value(i + 2)));
        TotalRabatt->setText(BeräknaTotalRabatt());
    } catch (const db::Fel&) {
        // The boxes keep what they showed.
    }
}

// Runs on every change of text, including those the program makes. That is why the flag is cleared
// after RensaFält and not before it.
void PrisRab::F_Change(int)
{
    FältÄndrat = true;
}

void PrisRab::F_KeyPress(int Index, int16_t& KeyAscii)
{
    // Only the percentage boxes are filtered; the code in F[2] may hold other characters than
    // digits.
    if (Index >= 3 && Index <= 7) KeyAscii = FiltreraSifferTangent(*F[Index], KeyAscii, true, true);
}

void PrisRab::F_LostFocus(int Index)
{
    // One flag serves all six boxes, so leaving a box without a change since the last check does
    // nothing.
    if (!FältÄndrat) return;
    if (Index == 2) {
        if (RabattbrevRs) {
            // Remembered because a search that ends on the same line changes no row and so sends
            // no signal.
            const int förra = Lista->listIndex();
            SökPostEfterFält(2, 7, *RabattbrevRs, *this);
            // The line found may be the one already selected: it is shown all the same.
            if (Lista->listIndex() >= 0 && Lista->listIndex() == förra && !RabattbrevRs->noMatch() &&
                !F[2]->text().isEmpty())
                Lista_Click();
        }
    } else {
        // Reads all five boxes again, so the total follows what is typed and not what is stored.
        for (int k = 1; k <= 5; ++k) Rab[k] = float(VärdeTillDouble(F[k + 2]->text()));
        TotalRabatt->setText(BeräknaTotalRabatt());
    }
    FältÄndrat = false;
}

// Converts the percentages before it touches the recordset, so a text that is no number cannot
// leave a letter half written. The code then decides: a letter of this supplier with that code is
// changed, otherwise one is added. The recordset holds this supplier's letters only, so the same
// code at another supplier is not affected.
void PrisRab::Spara_Click()
{
    const QString kod = F[2]->text();
    if (kod.isEmpty() || !RabattbrevRs) return;
    db::Recordset& rs = *RabattbrevRs;

    // A percentage is stored as the number typed; a text that is no number
    // saves nothing and is named to the user. An empty box leaves its column
    // as it is (empty in a new letter).
    std::array<QVariant, 8> värden;
    for (int i = 3; i <= 7; ++i) {
        const QString text = F[i]->text();
        if (text.isEmpty()) continue;
        std::optional<QVariant> v;
        try {
            v = KolumnVärde(text, rs.fieldDef(i), nullptr);
        } catch (const db::Fel&) {
            return;
        }
        if (!v) {
            VisaMeddelande(HämtaTextMedVar(21, text), mbUtrop, windowTitle(), HjälpKontext);
            F[i]->setFocus();
            MarkeraText(*F[i], false);
            return;
        }
        värden[i] = *v;
    }

    try {
        // Only SökVillkor holds the code as quoted text, so a quote is doubled there: O'B becomes
        // 'O''B'. The search itself gets the code as a bound value and needs no doubling.
        QString citerad = kod;
        citerad.replace(QLatin1Char('\''), QStringLiteral("''"));
        SökVillkor = QStringLiteral("Rabattgrupp = '") + citerad + QLatin1Char('\'');
        rs.findFirst(QStringLiteral("[Rabattgrupp] = ?"), {kod});
        const bool ny = rs.noMatch();
        if (ny) {
            rs.addNew();
            // The supplier number is written only in a new letter; an existing one was selected by
            // it and has it already.
            rs.setValue(1, ValtLevNr);
        } else {
            rs.edit();
        }
        rs.setValue(2, kod);
        for (int i = 3; i <= 7; ++i)
            if (!F[i]->text().isEmpty()) rs.setValue(i, värden[i]);
        rs.update();
        // LäggTillRabattbrevRad reads the current row, so the recordset is moved to a letter just
        // added. For a changed letter the old line is taken out first, or it would be listed
        // twice.
        if (ny)
            rs.setBookmark(rs.lastModified());
        else
            utanVal([&] {
                TaBortListRadEfterNyckel(rs, *this);
                Lista->setListIndex(-1);
            });
        LäggTillRabattbrevRad();
        VäljListRadEfterNyckel(rs, *this);
    } catch (const db::Fel& fel) {
        try {
            // A failure after addNew or edit leaves the change open, so it is dropped here. An
            // error while dropping it is ignored, so that the first error is the one shown.
            if (rs.editMode() != 0) rs.cancelUpdate();
        } catch (...) {
        }
        VisaMeddelande(HämtaText(22) + QStringLiteral("\r\n\r\n") + QString::number(fel.nummer()) +
                           QStringLiteral("\r\n") + fel.text(),
                       mbUtrop, windowTitle(), HjälpKontext);
        return;
    }
    // Cleared last, because choosing the line above can fill the boxes again through Lista_Click.
    RensaFält(2, 7, *this);
    TotalRabatt->setText(QString());
    FältÄndrat = false;
}

// Empties the boxes only; the selected line and the recordset's current row stay as they are.
void PrisRab::Avbryt_Click()
{
    RensaFält(2, 7, *this);
    TotalRabatt->setText(QString());
    FältÄndrat = false;
}

void PrisRab::Tabort_Click()
{
    if (!RabattbrevRs || F[2]->text().isEmpty()) return;
    db::Recordset& rs = *RabattbrevRs;
    QString kod;
    try {
        if (rs.bof() && rs.eof()) return;
        // The letter deleted is the recordset's current one, whatever text stands in the box, so
        // the question names the code read from there.
        kod = VärdeTillStr(rs.value(2));
    } catch (const db::Fel&) {
        // No current letter (deleted already, or the list was just filled).
        return;
    }
    if (FrågaJaNejStdNej(HämtaTextMedVar(20, kod), windowTitle(), HjälpKontext) != svarJa) return;
    try {
        // The list line goes first, while the recordset still stands on the letter that gives its
        // key.
        utanVal([&] {
            TaBortListRadEfterNyckel(rs, *this);
            Lista->setListIndex(-1);
        });
    } catch (const db::Fel&) {
    }
    try {
        rs.remove();
    } catch (const db::Fel&) {
    }
    RensaFält(2, 7, *this);
    TotalRabatt->setText(QString());
    FältÄndrat = false;
}

// The codes are those of tangentkod: 118, 119, 120 and 123 are F7, F8, F9 and F12, and 76 with
// shift state 4 is Alt+L. EnterSomTab comes first and takes the code by reference, so the tests
// below see what it leaves.
void PrisRab::Form_KeyDown(int16_t& KeyCode, int16_t Shift)
{
    EnterSomTab(KeyCode, Shift);
    if (KeyCode == 27) Avbryt_Click();
    if (KeyCode == 118) Spara_Click();
    if (KeyCode == 119) Avbryt_Click();
    if (KeyCode == 120) Tabort_Click();
    if (KeyCode == 123) Stäng_Click();
    if (KeyCode == 76 && Shift == 4) Lista->setFocus();
}

void PrisRab::Form_KeyPress(int16_t& KeyAscii)
{
    FiltreraTangent(KeyAscii);
}

bool PrisRab::tangent(QObject* objekt, QKeyEvent* e)
{
    int16_t kod = tangentkod(*e);
    const int16_t skift = skiftläge(*e);
    // Decided before Form_KeyDown, which takes the code by reference and may change it.
    const bool egen = kod == 13 || kod == 27 || kod == 118 || kod == 119 || kod == 120 || kod == 123 ||
                      (kod == 76 && skift == 4);
    // Tab is left out, so that Qt moves the focus in the order set up in byggKontroller.
    if (kod != 0 && kod != 9) Form_KeyDown(kod, skift);
    if (egen) return true;
    const QString text = e->text();
    // Combinations with Ctrl or Alt, such as Ctrl+C, and keys without text go on to the control
    // unfiltered.
    if (text.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    int16_t ascii = int16_t(text[0].unicode());
    Form_KeyPress(ascii);
    // Only a result of 0 has an effect: the key is swallowed. Otherwise the control gets the event
    // as it came.
    if (ascii == 0) return true;
    for (int i = 2; i <= 7; ++i) {
        if (objekt == F[i]) {
            F_KeyPress(i, ascii);
            if (ascii == 0) return true;
        }
    }
    return false;
}

bool PrisRab::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !m_stängd) {
        auto* w = qobject_cast<QWidget*>(objekt);
        // Keys meant for an object in a window of its own are not taken as shortcuts of this form.
        if (w && w->window() == this) return tangent(objekt, static_cast<QKeyEvent*>(e));
    }
    if (e->type() == QEvent::FocusOut) {
        const auto orsak = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup menu is not leaving the box, so no letter
        // is looked up and no total reckoned then.
        if (orsak != Qt::ActiveWindowFocusReason && orsak != Qt::PopupFocusReason) {
            for (int i = 2; i <= 7; ++i)
                if (objekt == F[i]) F_LostFocus(i);
        }
    }
    return QDialog::eventFilter(objekt, e);
}

void PrisRab::keyPressEvent(QKeyEvent* e)
{
    // Esc cancels the letter being typed; it never closes the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString PrisRab::HämtaText(int16_t Nr) const
{
    return FormSträng(*this, Nr);
}

QString PrisRab::HämtaTextMedVar(int16_t Nr, const QString& Var1) const
{
    return FormSträngVar1(*this, Nr, Var1);
}
