/*
 * Moves data between a recordset's current record and the numbered text boxes and list of a form,
 * and handles row selection, sorting and text marking in lists and boxes. Leaving a search box
 * ties the parts together: the typed text becomes a criterion and a typed parameter, the recordset
 * is moved to the first hit, and the boxes and the list row are then set from that record. The
 * key-based helpers read whatever record is current, so the recordset must be positioned before
 * they are called.
 */
#include "foundation/Listor.h"

#include <QCollator>

#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "platform/Listruta.h"
#include "platform/Systemsprak.h"
#include "platform/db/Databas.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

const QString fältNamn = QStringLiteral("F");
const QString listNamn = QStringLiteral("Lista");

QLineEdit* fält(QWidget& form, int i)
{
    return Kontroll<QLineEdit>(form, fältNamn, i);
}

// The row of Lista whose item data is the current record's key, -1 for none.
// A Null or non-numeric key matches no row.
int radFörNyckel(Listruta& lista, db::Recordset& rs)
{
    const QVariant nyckel = rs.value(0);
    bool ok = false;
    const qlonglong n = nyckel.toLongLong(&ok);
    // The null test stands apart from the conversion test because a typed null can convert to 0
    // with ok true, and would then match a row whose item data is 0.
    if (nyckel.isNull() || !ok) return -1;
    for (int i = 0; i < lista.listCount(); ++i)
        if (lista.itemData(i) == n) return i;
    return -1;
}

}  // namespace

void RensaFält(int16_t första, int16_t sista, QWidget& form)
{
    for (int i = första; i <= sista; ++i)
        if (QLineEdit* f = fält(form, i)) f->setText(QString());
    if (QLineEdit* f = fält(form, första)) f->setFocus();
}

void FyllFältFrånPost(int16_t första, int16_t sista, db::Recordset& rs, QWidget& form)
{
    // The same i picks both the box and the recordset field. It is an int, so the loop also ends
    // when sista is 32767, where an int16_t counter would wrap.
    for (int i = första; i <= sista; ++i) {
        QLineEdit* f = fält(form, i);
        if (!f) continue;
        // The try sits inside the loop so that one missing field does not stop the boxes after it
        // from being filled.
        try {
            f->setText(VärdeTillStr(rs.value(i)));
        } catch (const db::Fel&) {
            // A field the recordset lacks leaves its box as it was.
        }
    }
}

void VäljListRadEfterNyckel(db::Recordset& rs, QWidget& form)
{
    Listruta* lista = Kontroll<Listruta>(form, listNamn);
    if (!lista) return;
    if (const int rad = radFörNyckel(*lista, rs); rad >= 0) lista->setListIndex(rad);
}

void TaBortListRadEfterNyckel(db::Recordset& rs, QWidget& form)
{
    Listruta* lista = Kontroll<Listruta>(form, listNamn);
    if (!lista) return;
    // The key is read from the current record, so call this while the removed row's record is
    // still current.
    if (const int rad = radFörNyckel(*lista, rs); rad >= 0) lista->removeItem(rad);
}

void VäljListRadEfterPrefix(Listruta& lista, const QString& prefix)
{
    for (int i = 0; i < lista.listCount(); ++i) {
        // An empty prefix matches the first row, so a list with rows then gets row 0 and not an
        // empty selection.
        if (lista.list(i).startsWith(prefix, Qt::CaseSensitive)) {
            lista.setListIndex(i);
            return;
        }
    }
    lista.setListIndex(-1);
}

void VäljListRadEfterPrefix(QComboBox& lista, const QString& prefix)
{
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.itemText(i).startsWith(prefix, Qt::CaseSensitive)) {
            lista.setCurrentIndex(i);
            return;
        }
    }
    lista.setCurrentIndex(-1);
}

void VäljListRadEfterFilnamn(Listruta& lista, const QString& filnamn)
{
    for (int i = 0; i < lista.listCount(); ++i) {
        const QString rad = lista.list(i);
        const qsizetype tab = rad.indexOf(u'\t');
        // A row "Lista 1<TAB> a.xls" gives "a.xls". Only the row side is trimmed, so filnamn must
        // come without surrounding blanks.
        const QString namn = TrimBlanka(tab < 0 ? rad : rad.mid(tab + 1));
        if (namn.compare(filnamn, Qt::CaseInsensitive) == 0) {
            lista.setListIndex(i);
            return;
        }
    }
}

void SorteraListKolumn(QTreeWidget& lista, int16_t kolumn)
{
    // The list view's sort key and order are kept on the list itself: the
    // header flips its own indicator before it reports a click, so it cannot
    // tell what the order was.
    const int nyckel = kolumn - 1;
    const QVariant förraNyckel = lista.property("SortKey");
    Qt::SortOrder ordning = Qt::AscendingOrder;
    // The isValid test matters for column 1: an unset property reads as 0, which equals that
    // column's key, and the first click would sort descending. Clicking column 2 three times gives
    // key 1 with ascending, descending, ascending.
    if (förraNyckel.isValid() && förraNyckel.toInt() == nyckel)
        ordning = lista.property("SortOrder").toInt() == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    lista.setProperty("SortKey", nyckel);
    lista.setProperty("SortOrder", ordning == Qt::AscendingOrder ? 0 : 1);
    lista.sortItems(nyckel, ordning);
    // Puts the header's arrow back in step with the order stored on the list.
    lista.header()->setSortIndicator(nyckel, ordning);
}

void MarkeraText(QWidget& kontroll, bool sättFokus)
{
    if (sättFokus) kontroll.setFocus();
    if (auto* rad = qobject_cast<QLineEdit*>(&kontroll)) {
        rad->setSelection(0, int(rad->text().size()));
    } else if (auto* kombi = qobject_cast<QComboBox*>(&kontroll)) {
        // A combo box that is not editable has no line edit, so it can only get the focus.
        if (QLineEdit* rad = kombi->lineEdit()) rad->setSelection(0, int(rad->text().size()));
    } else if (auto* text = qobject_cast<QTextEdit*>(&kontroll)) {
        text->selectAll();
    } else if (auto* ren = qobject_cast<QPlainTextEdit*>(&kontroll)) {
        ren->selectAll();
    } else if (auto* snurr = qobject_cast<QAbstractSpinBox*>(&kontroll)) {
        snurr->selectAll();
    }
}

QString SökVillkorFör(const QString& kolumn, int typ, const QString& text)
{
    const QString vänster = QLatin1Char('[') + kolumn + QStringLiteral("] = ");
    if (typ == db::dbText) {
        QString citerad = text;
        // Doubling the quotes keeps the literal whole: O'Hara in column Namn gives [Namn] =
        // 'O''Hara'. Types other than dbText get the text unquoted, as in [Nr] = 12.
        citerad.replace(QLatin1Char('\''), QStringLiteral("''"));
        return vänster + QLatin1Char('\'') + citerad + QLatin1Char('\'');
    }
    return vänster + text;
}

void SökPostEfterFält(int16_t fältNr, int16_t sista, db::Recordset& rs, QWidget& form)
{
    QLineEdit* ruta = fält(form, fältNr);
    if (!ruta || ruta->text().isEmpty()) return;
    const QString text = ruta->text();
    try {
        const db::FältDef def = rs.fieldDef(fältNr);
        // Set before the value is parsed, so the criterion is kept even when the text turns out to
        // be no date or number. An empty box returned earlier and leaves the previous criterion.
        SökVillkor = SökVillkorFör(def.namn, def.typ, text);

        // The typed value reaches the engine as a bound parameter of the same
        // comparison: as text for a text column, as a date or a number
        // otherwise. A value that is no date or number ends the search, as
        // the engine's refusal of the criterion would.
        QVariant värde;
        if (def.typ == db::dbText || def.typ == db::dbMemo) {
            värde = text;
        } else if (def.typ == db::dbDate) {
            const QLocale lokal = Datumlokal();
            QDateTime t = lokal.toDateTime(text, QLocale::ShortFormat);
            // A date without a time becomes midnight. If the date is invalid too, the result stays
            // invalid and the ISO form is tried next.
            if (!t.isValid()) t = QDateTime(lokal.toDate(text, QLocale::ShortFormat), QTime(0, 0));
            if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
            if (!t.isValid()) return;
            värde = t;
        } else {
            bool ok = false;
            double x = QLocale().toDouble(text, &ok);
            // The user's locale goes first: with a decimal comma "12,5" is read there, while
            // "12.5" is refused and read here.
            if (!ok) x = QLocale::c().toDouble(text, &ok);
            if (!ok) return;
            värde = x;
        }
        rs.findFirst(QLatin1Char('[') + def.namn + QStringLiteral("] = ?"), {värde});
        if (rs.noMatch()) return;
        // Both calls read the record that findFirst made current, so they must follow the noMatch
        // test.
        FyllFältFrånPost(fältNr, sista, rs, form);
        VäljListRadEfterNyckel(rs, form);
    } catch (...) {
        // The search ends silently at the first failure.
    }
}

bool Listvyrad::operator<(const QTreeWidgetItem& annan) const
{
    const int kolumn = treeWidget() ? treeWidget()->sortColumn() : 0;
    QCollator jämför{QLocale()};
    jämför.setCaseSensitivity(Qt::CaseInsensitive);
    // Rows differing only in case are equal here. Numeric collation is not switched on, so "10"
    // sorts before "9".
    return jämför.compare(text(kolumn), annan.text(kolumn)) < 0;
}
