/*
 * Writes the rows that go with an imported product record: its alternative numbers, its supplier
 * price row and its document. The writes run through one helper that turns an exception from the
 * database into a false result, so the caller learns that something was not written and can carry
 * on. Alternative numbers have two paths. With SQLServerLäge the rows are addressed by key and
 * mirrored in memory, and the mirror answers the searches. Otherwise one recordset is used, and a
 * change or delete acts on the row that the search just before it found.
 */
#include "import/MaskpostRader.h"

#include "foundation/Avrundning.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/Importsteg.h"
#include "import/Korstyrning.h"
#include "platform/db/Databas.h"

#include <QDate>
#include <cmath>

namespace {

// Both modes create a missing row and differ once a row exists: Alltid replaces its value, or
// deletes the row when the source is empty, while OmTomt only fills a value that is empty.
bool skriverNytt(QChar kod1) { return kod1 == Skrivsätt::Alltid || kod1 == Skrivsätt::OmTomt; }

// Runs `steg`; an error of the engine leaves the row as it was (a change in
// progress is cancelled) and the run goes on.
template <typename F>
bool tyst(db::Recordset* rs, F&& steg)
{
    try {
        steg();
        return true;
    } catch (const std::exception&) {
        // Callers that use plain statements or only read pass null, as there is no pending row to
        // cancel. The cancel has its own try so that its failure can't escape and end the run.
        if (rs) {
            try {
                if (rs->editMode() != 0) rs->cancelUpdate();
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

// Positions are numbered from 1, so number 1 is positioner[0]. Zero or a number past the end gives
// null, and the price callers then fall back to the code 'I'.
const Maskposition* position(const MaskpostTabell& t, int nr)
{
    return nr >= 1 && nr <= t.positioner.size() ? &t.positioner[nr - 1] : nullptr;
}

}  // namespace

// ---- alternative numbers ---------------------------------------------------

bool Altnummerskrivare::laddaCache(const QString& produktnr)
{
    if (m_cacheLaddad && m_cacheProdukt == produktnr) return true;
    m_cache.clear();
    m_cacheProdukt = produktnr;
    SQLFråga = QStringLiteral(
        "SELECT Nummer, Alternativnr FROM Prodaltprodnr WHERE Produktnr = ? ORDER BY Produktnr, Nummer");
    // A product whose rows could not be read has no cache: it is read again.
    return m_cacheLaddad = tyst(nullptr, [&] {
        auto rs = FöretagsDb->openRecordset(SQLFråga, db::dbOpenForwardOnly, db::dbReadOnly, {produktnr});
        for (; !rs->eof(); rs->moveNext()) {
            const int slag = VärdeTillLong(rs->value(0));
            // If a product has two rows with the same Nummer, the first one read is kept.
            if (!m_cache.contains(slag)) m_cache.insert(slag, VärdeTillStr(rs->value(1)));
        }
        rs->close();
    });
}

void Altnummerskrivare::läsIFörväg(const QStringList& produktnr)
{
    // The cache of one product could hold what its rows read ahead changed since.
    glöm();
    QStringList villkor;
    QVariantList p;
    for (const QString& n : produktnr) {
        // Numbers skipped here are not lost: känt doesn't find them, so sök loads them one product
        // at a time. Numbers that fold to the same text are asked for once.
        if (n.isEmpty() || !db::baraAscii(n) || m_förväg.contains(db::vikText(n))) continue;
        // The empty entry goes in before the query, so a product without rows counts as known to
        // have none and needs no query of its own later.
        m_förväg.insert(db::vikText(n), {});
        villkor << QStringLiteral("lower(?)");
        p << n;
    }
    if (p.isEmpty()) return;
    const bool ok = tyst(nullptr, [&] {
        // The numbers compared as the server compares a text column with a
        // value, in one list that the index on the lower case answers.
        auto rs = FöretagsDb->openRecordset(
            QStringLiteral("SELECT Produktnr, Nummer, Alternativnr FROM Prodaltprodnr WHERE lower(Produktnr) IN (") +
                villkor.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY Produktnr, Nummer"),
            db::dbOpenForwardOnly, db::dbReadOnly, p);
        for (; !rs->eof(); rs->moveNext()) {
            auto it = m_förväg.find(db::vikText(VärdeTillStr(rs->value(0))));
            if (it == m_förväg.end()) continue;
            const int slag = VärdeTillLong(rs->value(1));
            if (!it->contains(slag)) it->insert(slag, VärdeTillStr(rs->value(2)));
        }
        rs->close();
    });
    // Without them each product asks for its own rows.
    if (!ok) m_förväg.clear();
}

void Altnummerskrivare::glöm()
{
    m_förväg.clear();
    m_cache.clear();
    // Clearing the flag is enough to retire m_cacheProdukt, since the product is compared only
    // when the flag is set.
    m_cacheLaddad = false;
}

// Null means that nothing is known about the product, not that it has no rows. The pointer leads
// into the writer's own tables, so it must not be kept across glöm or the loading of another
// product. The write methods use it to keep the mirror in step with the database.
QHash<int, QString>* Altnummerskrivare::känt(const QString& produktnr)
{
    if (!m_förväg.isEmpty()) {
        const auto it = m_förväg.find(db::vikText(produktnr));
        if (it != m_förväg.end()) return &*it;
    }
    if (m_cacheLaddad && m_cacheProdukt == produktnr) return &m_cache;
    return nullptr;
}

Altnummerskrivare::Befintlig Altnummerskrivare::sök(const QString& produktnr, int slag)
{
    Befintlig b;
    if (SQLServerLäge) {
        QHash<int, QString>* rader = känt(produktnr);
        if (!rader && laddaCache(produktnr)) rader = &m_cache;
        if (!rader) {
            // A failed read is reported apart from a miss; taken for a miss, it would lead to an
            // insert of a row that may exist.
            b.fel = true;
            return b;
        }
        const auto it = rader->constFind(slag);
        if (it != rader->constEnd()) b = {true, *it};
        return b;
    }
    if (!tyst(m_rs->get(), [&] {
            // SökPostUrval answers true for a miss, hence the negation. On a hit the recordset
            // stays on the row, which ändra and taBort rely on.
            if (!SökPostUrval(*m_rs, QStringLiteral("="), {produktnr, slag}))
                b = {true, VärdeTillStr((*m_rs)->value(QStringLiteral("Alternativnr")))};
        }))
        b.fel = true;
    return b;
}

bool Altnummerskrivare::läggTill(const QString& produktnr, int slag, const QString& nummer)
{
    if (SQLServerLäge) {
        db::Recordset* rs = m_infogning && *m_infogning ? m_infogning->get() : nullptr;
        return tyst(rs, [&] {
            if (rs) {
                rs->addNew();
                rs->setValue(QStringLiteral("Produktnr"), produktnr);
                rs->setValue(QStringLiteral("Nummer"), slag);
                rs->setValue(QStringLiteral("Alternativnr"), nummer);
                rs->update();
            } else {
                FöretagsDb->execute(
                    QStringLiteral("INSERT INTO Prodaltprodnr (Produktnr, Nummer, Alternativnr) VALUES (?, ?, ?)"),
                    {produktnr, slag, nummer});
            }
            // The mirror is updated last, inside the guarded step: a refused insert throws before
            // this line and leaves the mirror as it was.
            if (QHash<int, QString>* rader = känt(produktnr)) rader->insert(slag, nummer);
        });
    }
    db::Recordset& rs = **m_rs;
    return tyst(&rs, [&] {
        rs.addNew();
        rs.setValue(QStringLiteral("Nummer"), slag);
        rs.setValue(QStringLiteral("Produktnr"), produktnr);
        rs.setValue(QStringLiteral("Alternativnr"), nummer);
        rs.update();
    });
}

bool Altnummerskrivare::ändra(const QString& produktnr, int slag, const QString& nummer)
{
    if (SQLServerLäge) {
        return tyst(nullptr, [&] {
            FöretagsDb->execute(
                QStringLiteral("UPDATE Prodaltprodnr SET Alternativnr = ? WHERE Produktnr = ? AND Nummer = ?"),
                {nummer, produktnr, slag});
            if (QHash<int, QString>* rader = känt(produktnr)) rader->insert(slag, nummer);
        });
    }
    // There is no search here: the row edited is the one sök left current, so nothing may move the
    // recordset in between.
    db::Recordset& rs = **m_rs;
    return tyst(&rs, [&] {
        rs.edit();
        rs.setValue(QStringLiteral("Alternativnr"), nummer);
        rs.update();
    });
}

bool Altnummerskrivare::taBort(const QString& produktnr, int slag)
{
    if (SQLServerLäge) {
        return tyst(nullptr, [&] {
            FöretagsDb->execute(QStringLiteral("DELETE FROM Prodaltprodnr WHERE Produktnr = ? AND Nummer = ?"),
                                {produktnr, slag});
            if (QHash<int, QString>* rader = känt(produktnr)) rader->remove(slag);
        });
    }
    // Deletes the current row, so the same call order applies as for ändra.
    return tyst(m_rs->get(), [&] { (*m_rs)->remove(); });
}

// Returns false if any position could not be searched or written, but still tries the remaining
// ones. Having nothing to write counts as success.
bool Altnummerskrivare::skriv(const MaskpostTabell& tabell, const Källvärden& källor, const QString& produktnr)
{
    if (!m_rs || !*m_rs) {
        if (!SQLServerLäge) return false;
    }
    bool hel = true;
    for (const Maskposition& p : tabell.positioner) {
        const int slag = AltRubrikFörMålNr(p.målNr);
        // A source the record lacks leaves the stored number alone, unlike a source that is
        // present but empty, which under Alltid deletes the row.
        if (slag == 0 || !källor.har(p.källNr)) continue;
        // The cut comes before the comparison with the stored number, so a 60-character value is
        // compared by its first 50 and isn't rewritten at each import.
        const QString a = källor.värde(p.källNr).trimmed().left(50);
        const Befintlig b = sök(produktnr, slag);
        if (b.fel) {
            hel = false;
            continue;
        }
        // A change the engine refuses leaves the position as it stands.
        bool skrivet = true;
        if (!b.finns) {
            if (skriverNytt(p.kod1) && !a.isEmpty()) skrivet = läggTill(produktnr, slag, a);
        } else if (!a.isEmpty()) {
            if (a == b.nummer) continue;
            if (p.kod1 == Skrivsätt::Alltid || (p.kod1 == Skrivsätt::OmTomt && b.nummer.isEmpty()))
                skrivet = ändra(produktnr, slag, a);
        } else if (p.kod1 == Skrivsätt::Alltid) {
            skrivet = taBort(produktnr, slag);
        }
        if (!skrivet) hel = false;
    }
    return hel;
}

// ---- the supplier price row ------------------------------------------------

bool SkrivLevpris(Postmängd& levpris, const MaskpostTabell& tabell, const Källvärden& källor,
                  const Levprisuppgift& u, int32_t* vägrade)
{
    if (!levpris) return false;
    const Sökt s = sök(*levpris, {u.produktnr, u.levNr});
    // A failed search must not pass for a miss, or a second row for the same product and supplier
    // could be added.
    if (s == Sökt::Fel) return false;
    const bool finns = s == Sökt::Hittad;
    // A number that reads as not finite is refused as the column would refuse it.
    const auto ändligt = [vägrade](double x) {
        if (std::isfinite(x)) return true;
        if (vägrade) ++*vägrade;
        return false;
    };
    // The purchase price of the row: a row whose price reads as no finite
    // number is refused whole.
    double p = 0;
    bool prisOk = true;
    if (tabell.harInprisPos()) {
        // In prisKällor, row 0 holds the source and row 1 the mask position, whose kod2 steers how
        // the number is read. Column 0 is the purchase price and columns 1 to 9 are the sales
        // prices.
        const Maskposition* ip = position(tabell, tabell.prisKällor[1][0]);
        p = NumerisktVärde(källor.värde(tabell.prisKällor[0][0]), ip ? ip->kod2 : QChar(u'I'));
        prisOk = ändligt(p);
    }
    if (!prisOk) return false;
    db::Recordset& rs = *levpris;
    return tyst(&rs, [&] {
        if (finns) {
            rs.edit();
        } else {
            rs.addNew();
            rs.setValue(QStringLiteral("Produktnr"), u.produktnr);
            rs.setValue(QStringLiteral("Leverantör"), u.levNr);
            // Set only on a new row; an existing one keeps its supplier article number.
            rs.setValue(QStringLiteral("Levartikelnr"), u.levArtikelnr);
        }

        QVariant datum = DagensDatum;
        if (tabell.harPrisdatumPos()) {
            QString t = källor.värde(tabell.prisdatumKälla).trimmed();
            const QDate d = TolkaDatumSomDatum(t);
            if (d.isValid()) datum = d;
        }
        rs.setValue(QStringLiteral("Datum"), datum);

        if (tabell.harInprisPos()) {
            if (tabell.rabattkodKälla == 0) {
                // A discount handed in by the caller goes before the one in the source.
                if (u.rabattGiven) {
                    rs.setValue(QStringLiteral("Rabatt"), u.rabatt);
                } else if (tabell.rabattKälla != 0) {
                    const Maskposition* rp = position(tabell, tabell.rabattPos);
                    const double r =
                        NumerisktVärde(källor.värde(tabell.rabattKälla), rp ? rp->kod2 : QChar(u'I'));
                    if (ändligt(r)) rs.setValue(QStringLiteral("Rabatt"), r);
                }
                // Read back from the row, so that without a new discount the one already stored
                // still applies. A price of 200 with Rabatt 25 gives 200 - 200 * 25 / 100 = 150.
                const double r = VärdeTillDouble(rs.value(QStringLiteral("Rabatt")));
                rs.setValue(QStringLiteral("Inpris"), Round(p - p * r / 100.0, u.inprisDec));
            } else {
                const QString kod = källor.värde(tabell.rabattkodKälla).trimmed();
                // Here the discount is a fraction, not a percentage: 0.25 on a price of 200 stores
                // Rabatt 25 and Inpris 150. Without a lookup function the discount is 0.
                const double d = u.rabattbrev ? u.rabattbrev(u.levNr, kod) : 0.0;
                rs.setValue(QStringLiteral("Rabatt"), Round(d * 100.0, 2));
                rs.setValue(QStringLiteral("RabattKod"), kod);
                rs.setValue(QStringLiteral("Inpris"), Round(p - p * d, u.inprisDec));
            }
            rs.setValue(QStringLiteral("InprisFöreRabatt"), p);
        }
        for (int k = 1; k <= 9; ++k) {
            if (tabell.prisKällor[0][k] == 0) continue;
            const Maskposition* pp = position(tabell, tabell.prisKällor[1][k]);
            const double up = NumerisktVärde(källor.värde(tabell.prisKällor[0][k]), pp ? pp->kod2 : QChar(u'I'));
            // A sales price that isn't finite is counted and left out, while the rest of the row
            // is still saved and the result stays true.
            if (ändligt(up)) rs.setValue(QStringLiteral("Utpris%1").arg(k), up);
        }
        rs.update();
    });
}

// ---- the document ----------------------------------------------------------

bool SkrivDokument(Postmängd& dokument, const MaskpostTabell& tabell, const Källvärden& källor,
                   const QString& produktnr)
{
    const Maskposition* p = position(tabell, tabell.dokumentPos);
    // Tested before the recordset, so a mask without a document position succeeds even when no
    // document table is open.
    if (!p || !källor.har(p->källNr)) return true;
    if (!dokument) return false;
    const QString text = källor.värde(p->källNr).trimmed().left(200);
    db::Recordset& rs = *dokument;
    return tyst(&rs, [&] {
        SökPost(rs, QStringLiteral("="), {produktnr, 1});
        if (rs.noMatch()) {
            // This return only leaves the guarded step, so the function reports success: not
            // creating the row is the intended outcome.
            if (!skriverNytt(p->kod1) || text.isEmpty()) return;
            rs.addNew();
            rs.setValue(QStringLiteral("Produktnr"), produktnr);
            rs.setValue(QStringLiteral("Nummer"), 1);
            rs.setValue(QStringLiteral("Dokument"), text);
            SättFörändringsdatum(rs);
            rs.update();
        } else if (!text.isEmpty()) {
            // The edit is opened before the mode is tested and closed by the update below in
            // either case, so no edit is left pending when the text stays as it is.
            rs.edit();
            if (p->kod1 == Skrivsätt::Alltid ||
                (p->kod1 == Skrivsätt::OmTomt && VärdeTillStr(rs.value(QStringLiteral("Dokument"))).isEmpty())) {
                rs.setValue(QStringLiteral("Dokument"), text);
                SättFörändringsdatum(rs);
            }
            rs.update();
        } else if (p->kod1 == Skrivsätt::Alltid) {
            // An empty source under Alltid removes document 1 of the product; under other modes
            // the row is left alone.
            rs.remove();
        }
    });
}
