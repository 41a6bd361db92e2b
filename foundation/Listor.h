#pragma once
// Helpers of list controls and record forms. A record form holds the control
// array F of text boxes (QLineEdit named "F" with the property "Index" = the
// ordinal of the recordset field the box shows) and a Listruta named "Lista"
// whose rows carry their record's key (field 0) as item data.

#include <QString>
#include <QTreeWidget>
#include <cstdint>

class QWidget;
class QComboBox;
class QTreeWidget;
class Listruta;
namespace db {
class Recordset;
}

// F(first) to F(last) become empty; then F(first) gets the focus.
void RensaFält(int16_t första, int16_t sista, QWidget& form);
// F(i) becomes VärdeTillStr of field i of the current record, i = first..last.
void FyllFältFrånPost(int16_t första, int16_t sista, db::Recordset& rs, QWidget& form);
// Selects the first row of Lista whose item data equals field 0 of the
// current record; no match leaves the selection as it was.
void VäljListRadEfterNyckel(db::Recordset& rs, QWidget& form);
// Removes the first row of Lista whose item data equals field 0 of the
// current record; no match removes nothing.
void TaBortListRadEfterNyckel(db::Recordset& rs, QWidget& form);

// Selects the first row whose text begins with the prefix (case-sensitive);
// none selected when no row does.
void VäljListRadEfterPrefix(Listruta& lista, const QString& prefix);
void VäljListRadEfterPrefix(QComboBox& lista, const QString& prefix);

// Selects the first row whose text after its first TAB (its whole text when it
// has none), trimmed, equals the file name without regard to case; no match
// leaves the selection as it was.
void VäljListRadEfterFilnamn(Listruta& lista, const QString& filnamn);

// A row of a list view that sorts by its text as the user reads it: without
// regard to case, in the locale's order of letters (Å before Ä before Ö in
// Swedish), not by character codes.
class Listvyrad : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& annan) const override;
};

// A click on column header `kolumn` (1-based): the same column reverses the
// order, another column becomes the sort key in ascending order.
void SorteraListKolumn(QTreeWidget& lista, int16_t kolumn);

// Optionally gives the control the focus, then selects its whole text.
void MarkeraText(QWidget& kontroll, bool sättFokus);

// Called when the user leaves F(i): finds the first record whose column of
// field i equals the typed text (the criterion is kept in SökVillkor), and
// then shows fields i..n of it in F(i)..F(n) and selects its row of Lista.
// An empty box does nothing; any failure ends the search silently.
void SökPostEfterFält(int16_t fält, int16_t sista, db::Recordset& rs, QWidget& form);

// The criterion of SökPostEfterFält for a column of the given DAO type.
QString SökVillkorFör(const QString& kolumn, int typ, const QString& text);
