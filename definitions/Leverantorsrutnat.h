#pragma once
// The supplier grid of the forms that choose a company's supplier (the
// definition editor, the discount-letter window): the company's suppliers,
// column 0 Nummer and column 1 Söknamn, in number order, over a recordset
// model. Its current row is the chosen supplier; the recordset follows the
// row the user moves to, and a search on the recordset moves the row.
//
// How a form uses it:
//   Lev_Lista = new Leverantörsrutnät(BakLista);       // objectName "Lev_Lista"
//   Lev_Lista->sättAktivRadStil();                     // at load
//   // after ÖppnaFöretagsDb (definitions/Foretagspanel.h):
//   Lev_Lista->visaLeverantörer();                     // current row on the first
//   Lev_Lista->sökNummer(levNr);                       // current row on that supplier
//   QString nr = Lev_Lista->text(0);                   // "" without a current row
//   Lev_Lista->vidRadbyte = [..] { ... };             // the current row changed
// The grid keeps its recordset (and with it the company's connection) until
// it is given another or töm() is called, whatever company FöretagsDb holds.

#include "foundation/Dbatkomst.h"

#include <QTableView>
#include <functional>

class Postmängdsmodell;

// (No Q_OBJECT: the meta-object compiler does not take the letter ö in a
// class name; the row change is a callback.)
class Leverantörsrutnät : public QTableView {
public:
    explicit Leverantörsrutnät(QWidget* parent = nullptr);

    // The grid's query: the two shown columns, and the ID by which a search
    // finds its row.
    static QString fråga();

    // Opens fråga() read-only on FöretagsDb and shows it, the current row on
    // the first supplier. False when it cannot be opened: the grid is empty.
    bool visaLeverantörer();
    // Shows any recordset (the grid owns it); nullptr empties the grid.
    void sättPostmängd(Postmängd rs);
    // Closes the recordset and empties the grid.
    void töm();
    db::Recordset* postmängd() const;

    // Find-first on the recordset by a criterion with bound values; the
    // found record's row becomes the current row. True when found; otherwise
    // the current row stays.
    bool sökFörsta(const QString& villkor, const QVariantList& parametrar);
    // The supplier whose Nummer equals the number (without regard to case).
    bool sökNummer(const QString& nummer);

    // The current row, -1 when there is none (an empty grid).
    int aktuellRad() const;
    // Column `kolumn` of the current row: its text ("" without a current
    // row), and its value (Null without one).
    QString text(int kolumn) const;
    QVariant värde(int kolumn) const;
    int antalRader() const;

    // The active row drawn in the system's highlight colours (style "Markerad").
    void sättAktivRadStil();

    // Called when the current row changed: by the user, a search or a new
    // recordset.
    std::function<void()> vidRadbyte;

private:
    void gåTill(int rad);
    Postmängdsmodell* m_modell;
    bool m_flyttar = false;
};
