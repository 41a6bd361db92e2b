/*
 * Finds a currency's rate, factor and account and leaves them in public fields for the caller to
 * read after the call. KursOchFaktor searches the in-memory lists once InitSQLCashe has filled
 * them, and the table otherwise; the other lookups go to the table. They share ValutaTabell and
 * move its current row, so each one searches anew and checks the row with PåKoden before reading
 * it.
 */
#include "foundation/ClsValuta.h"

#include "foundation/Avrundning.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"

namespace {
const QString hemvaluta = QStringLiteral("SEK");

// The seek found the code: a failed seek (ignored by SökPost) may leave the
// table on another currency's row, which must not count as found.
bool PåKoden(db::Recordset& rs, const QString& kod)
{
    try {
        return !rs.noMatch() && !rs.eof() && db::vikText(VärdeTillStr(rs.value(1))) == db::vikText(kod);
    } catch (...) {
        return false;
    }
}
}  // namespace

ClsValuta::ClsValuta()
{
    // On SQL Server the last argument opens the table as a SELECT with ORDER BY; SökPost later
    // reads the table name and the search fields back out of that text.
    ValutaTabell = ÖppnaTabell(QStringLiteral("Syvaluta"), QStringLiteral("Kod"), db::dbReadOnly, true);
}

ClsValuta::~ClsValuta()
{
    StängPost(ValutaTabell);
}

bool ClsValuta::KursOchFaktor(const QString& StrKod, uint8_t Reskontra)
{
    if (StrKod == hemvaluta) {
        Kurs = 1;
        Faktor = 1;
        return true;
    }
    m_kod = StrKod;
    m_reskontra = Reskontra;
    bool funnen = false;
    if (m_casheLaddad) {
        funnen = SökCashe();
    } else {
        SökPost(*ValutaTabell, QStringLiteral("="), {StrKod});
        funnen = PåKoden(*ValutaTabell, StrKod);
        if (funnen) {
            Kurs = VärdeTillDouble(ValutaTabell->value(Reskontra == 1 ? QStringLiteral("Levreskontra")
                                                                        : QStringLiteral("Kundreskontra")));
            Faktor = CLng(VärdeTillDouble(ValutaTabell->value(QStringLiteral("Faktor"))));
        }
    }
    if (!funnen) {
        // An unknown code: never keep the rate of the code looked up before.
        Kurs = 1;
        Faktor = 1;
    }
    // A row may hold zeros: a zero factor would divide by zero in p * Kurs / Faktor and a zero
    // rate would make every price 0. With Kurs 850 and Faktor 100 a price of 20 becomes 170. The
    // result stays true for a row that was found.
    if (Faktor == 0)
        Faktor = 1;
    if (Kurs == 0)
        Kurs = 1;
    DKurs = Kurs;
    return funnen;
}

void ClsValuta::EndastFaktor(const QString& StrKod, double Valutakurs)
{
    // The rate is the caller's own, so only the factor is looked up; an unknown code gets factor
    // 1.
    m_kod = StrKod;
    if (StrKod == hemvaluta) {
        Kurs = Valutakurs;
        Faktor = 1;
    } else {
        SökPost(*ValutaTabell, QStringLiteral("="), {StrKod});
        Faktor = PåKoden(*ValutaTabell, StrKod) ? VärdeTillLong(ValutaTabell->value(QStringLiteral("Faktor"))) : 1;
        Kurs = Valutakurs;
    }
    if (Faktor == 0)
        Faktor = 1;
    if (Kurs == 0)
        Kurs = 1;
}

void ClsValuta::FyllCombo(QComboBox& combo)
{
    combo.clear();
    // After a seek that found nothing there is no current record, but the
    // table may still hold rows: ask for the count, not the position.
    if (ValutaTabell->recordCount() == 0)
        return;
    ValutaTabell->moveFirst();
    while (!ValutaTabell->eof()) {
        combo.addItem(VärdeTillStr(ValutaTabell->value(1)));
        ValutaTabell->moveNext();
    }
}

void ClsValuta::ValutaKonto(const QString& StrKod)
{
    // Cleared first, so that an unknown code gives 0 and not the account of the code before it.
    Konto = 0;
    SökPost(*ValutaTabell, QStringLiteral("="), {StrKod});
    if (PåKoden(*ValutaTabell, StrKod))
        Konto = int16_t(VärdeTillLong(ValutaTabell->value(QStringLiteral("Valutakonto"))));
}

void ClsValuta::InitSQLCashe()
{
    if (!SQLServerLäge)
        return;
    // An empty table leaves the lists unused, and lookups keep going to the table.
    const int32_t antal = AntalPoster(*ValutaTabell);
    if (antal == 0)
        return;
    m_casheLaddad = true;
    m_koder.clear();
    m_kurser.clear();
    m_faktorer.clear();
    ValutaTabell->moveFirst();
    while (!ValutaTabell->eof()) {
        // The three lists run in parallel, one index per currency. Codes are stored in upper case
        // because SökCashe compares them that way.
        m_koder << VärdeTillStr(ValutaTabell->value(1)).toUpper();
        m_kurser.push_back({VärdeTillDouble(ValutaTabell->value(QStringLiteral("Kundreskontra"))),
                            VärdeTillDouble(ValutaTabell->value(QStringLiteral("Levreskontra")))});
        m_faktorer << VärdeTillLong(ValutaTabell->value(QStringLiteral("Faktor")));
        ValutaTabell->moveNext();
    }
    m_antal = int16_t(m_koder.size());
}

bool ClsValuta::SökCashe()
{
    const QString kod = m_kod.toUpper();
    for (m_i = 0; m_i < m_antal; ++m_i) {
        if (m_koder[m_i] == kod) {
            // Rates {10.5, 10.7} give 10.7 for m_reskontra 1 and 10.5 for any other value. The
            // first matching code wins, and KursOchFaktor replaces zeros afterwards.
            Kurs = m_kurser[m_i][m_reskontra == 1 ? 1 : 0];
            Faktor = m_faktorer[m_i];
            return true;
        }
    }
    return false;
}
