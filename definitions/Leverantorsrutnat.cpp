/*
 * Keeps three things in step: the grid's current row, the recordset's current record and the form
 * that listens through vidRadbyte. A move by the user arrives through the selection model's
 * signal, while moves from code go through gåTill. The flag m_flyttar separates the two, so that
 * the signal handler ignores changes the class makes itself.
 */
#include "definitions/Leverantorsrutnat.h"

#include "definitions/Postmangdsmodell.h"
#include "foundation/Varden.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>

namespace {
// A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel; the widths become 200
// and 400 pixels.
constexpr int twipsPerPixel = 15;
constexpr int nummerBredd = 3000 / twipsPerPixel;
constexpr int söknamnBredd = 6000 / twipsPerPixel;
}  // namespace

Leverantörsrutnät::Leverantörsrutnät(QWidget* parent) : QTableView(parent), m_modell(new Postmängdsmodell(this))
{
    setObjectName(QStringLiteral("Lev_Lista"));
    setModel(m_modell);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Must come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would not follow the rows.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nu, const QModelIndex&) {
                if (m_flyttar)
                    return;
                // The recordset follows the row the user moved to, as a bound
                // grid moves its data control.
                m_modell->gåTillRad(nu.row());
                if (vidRadbyte) vidRadbyte();
            });
}

QString Leverantörsrutnät::fråga()
{
    return QStringLiteral("SELECT Nummer, Söknamn, ID FROM Leverantör ORDER BY Nummer");
}

bool Leverantörsrutnät::visaLeverantörer()
{
    try {
        sättPostmängd(ÖppnaRs(fråga(), db::dbOpenDynaset, db::dbReadOnly));
        return true;
    } catch (const db::Fel&) {
        // The earlier recordset is let go as well, so suppliers of another company do not remain
        // on show.
        sättPostmängd(nullptr);
        return false;
    }
}

void Leverantörsrutnät::sättPostmängd(Postmängd rs)
{
    // Changing the model's contents can move the current row, which must not reach the recordset
    // or the form halfway through.
    m_flyttar = true;
    m_modell->sättPostmängd(std::move(rs));
    m_flyttar = false;
    // The columns' widths; the ID and any further column stay out of sight.
    for (int k = 0; k < m_modell->columnCount(); ++k) {
        setColumnHidden(k, k > 1);
    }
    setColumnWidth(0, nummerBredd);
    setColumnWidth(1, söknamnBredd);
    // Runs for an empty recordset too, with -1, so the form is told that no supplier is chosen.
    gåTill(m_modell->rowCount() > 0 ? 0 : -1);
}

void Leverantörsrutnät::töm()
{
    m_flyttar = true;
    m_modell->stäng();
    m_flyttar = false;
    gåTill(-1);
}

db::Recordset* Leverantörsrutnät::postmängd() const
{
    return m_modell->postmängd();
}

bool Leverantörsrutnät::sökFörsta(const QString& villkor, const QVariantList& parametrar)
{
    db::Recordset* rs = m_modell->postmängd();
    if (!rs || m_modell->rowCount() == 0)
        return false;
    // findFirst works on the same recordset the grid stands on, so the row is remembered to put
    // the record back after a miss or an error.
    const int förut = aktuellRad();
    try {
        rs->findFirst(villkor, parametrar);
        if (!rs->noMatch()) {
            gåTill(m_modell->radFörAktuellPost());
            return true;
        }
    } catch (const db::Fel&) {
    }
    m_modell->gåTillRad(förut);
    return false;
}

bool Leverantörsrutnät::sökNummer(const QString& nummer)
{
    return sökFörsta(QStringLiteral("[Nummer] = ?"), {nummer});
}

int Leverantörsrutnät::aktuellRad() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString Leverantörsrutnät::text(int kolumn) const
{
    return VärdeTillStr(värde(kolumn));
}

QVariant Leverantörsrutnät::värde(int kolumn) const
{
    return m_modell->värde(aktuellRad(), kolumn);
}

int Leverantörsrutnät::antalRader() const
{
    return m_modell->rowCount();
}

void Leverantörsrutnät::sättAktivRadStil()
{
    QPalette p = palette();
    const QPalette system = QApplication::palette();
    // The inactive group gets the active colours too, so the chosen row stays just as visible when
    // another window has the focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, system.color(QPalette::Active, QPalette::Highlight));
        p.setColor(g, QPalette::HighlightedText, system.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
}

// Moves selection and recordset together; a negative row clears both. The callback comes last,
// once, when the two agree and m_flyttar is off, so the form can read text() in it.
void Leverantörsrutnät::gåTill(int rad)
{
    m_flyttar = true;
    if (rad < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        const QModelIndex i = m_modell->index(rad, 0);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }
    m_modell->gåTillRad(rad);
    m_flyttar = false;
    if (vidRadbyte) vidRadbyte();
}
