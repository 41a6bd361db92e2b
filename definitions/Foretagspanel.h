#pragma once
// The company panel of the forms that work on one company database (the
// definition editor, the discount-letter window): the sorted company list
// FTG_Lista (rows "company name TAB database name", foundation/Foretagsdb.h)
// and the label of the supplier panel, Lbl_Lev, which names the chosen
// company. Choosing a row opens that company into FöretagsDb and sets
// FöretagsDbFil.
//
// How a form uses it:
//   Företagspanel panel(*FTG_Lista, *Lbl_Lev);   // the form owns both widgets
//   panel.fyll();                                // at load (leaves the hourglass on)
//   connect(FTG_Lista, &Listruta::currentRowChanged, form, [..] { FTG_Lista_Click(); });
//   void FTG_Lista_Click() {
//       if (panel.öppnaValt() != Företagspanel::Val::Öppnat) return;
//       ... open the form's recordsets on FöretagsDb (e.g. Leverantorsrutnat.h) ...
//   }
//   panel.väljEfterFilnamn(stored);              // preselects; runs FTG_Lista_Click
//
// A company that cannot be opened is reported (by ÖppnaFöretagsDb) and the
// previous choice comes back: its row, FöretagsDbFil, the label and the
// database in FöretagsDb, so that what the form shows, what it saves and what
// is open are the same company. The form keeps the recordsets it holds.

#include <QString>

class Listruta;
class QLabel;

class Företagspanel {
public:
    Företagspanel(Listruta& lista, QLabel& levRubrik);

    // Fills the list: the Access companies of the data folder, then the
    // server companies of KXSQLSvr.ini. Leaves the hourglass on.
    void fyll();
    // Selects the row of that database name (trimmed, without regard to
    // case), which runs the form's handler; no match selects nothing.
    void väljEfterFilnamn(const QString& filnamn);

    enum class Val {
        Inget,         // no row selected: nothing happened
        Öppnat,        // the chosen company is open in FöretagsDb
        Misslyckat,    // it could not be opened: the previous choice stands
    };
    // The form's company handler: the chosen row's name and database name,
    // the label, and the open of the company.
    Val öppnaValt();

    // The chosen company's name (ValtFöretagsNamn) and database name; empty
    // before any choice.
    QString företagsnamn() const { return m_namn; }
    QString databas() const { return m_db; }

    // Splits a company row at its first TAB: the name and the database name,
    // both trimmed.
    static void delaRad(const QString& rad, QString& namn, QString& databas);
    // What follows the label's own text: " i Name (Ftg001.mdb)", every "&"
    // of the name doubled, the database name in proper case.
    static QString rubrikTillägg(const QString& namn, const QString& databas);

private:
    Listruta& m_lista;
    QLabel& m_rubrik;
    QString m_namn;
    QString m_db;
    QString m_radtext;   // the text of the row of the open company
};
