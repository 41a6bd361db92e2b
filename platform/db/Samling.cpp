#include "platform/db/Samling.h"

#include "platform/db/Motorbas.h"

#include <algorithm>
#include <utility>

namespace db {

namespace {

// Memory stays bounded: past this many held rows they are sent at once, and
// past this many changes in one transaction nothing more is held in it (a
// failure could then not be sent again unit by unit).
constexpr int högstHållna = 2000;
constexpr size_t högstILogg = 20000;
// The parameters of one statement at most (a row's own count decides the
// rows per statement).
constexpr int parametrarPerSats = 3000;
constexpr int raderPerSats = 250;
// The statements of many rows kept per table, kind and set of columns.
constexpr int högstSatserPerForm = 16;

}  // namespace

Samling::Samling(std::unique_ptr<Anslutning> inre) : m_inre(std::move(inre)) {}

Samling::~Samling() = default;

void Samling::sättPå(bool på)
{
    if (!på) skicka();
    m_på = på;
}

QVector<std::pair<qint64, int>> Samling::taÅngrade()
{
    QVector<std::pair<qint64, int>> ut;
    for (const qint64 e : m_ångradeOrdning) ut.push_back({e, m_ångradeRäknade.value(e)});
    m_ångradeOrdning.clear();
    m_ångradeRäknade.clear();
    return ut;
}

void Samling::räknas()
{
    if (m_ångradeITransaktionen.contains(m_enhet))
        ångrad(m_enhet, 1);   // its change was not made
    else if (m_senasteEnhet == m_enhet)
        ++m_räknade[m_senasteNr];
}

void Samling::ångrad(qint64 enhet, int räknade)
{
    if (m_ångringar) ++*m_ångringar;
    if (!m_ångradeRäknade.contains(enhet)) m_ångradeOrdning << enhet;
    m_ångradeRäknade[enhet] += räknade;
    m_ångradeITransaktionen.insert(enhet);
}

bool Samling::kanHålla() const { return m_på && m_iTransaktion && !m_stoppad && m_inre->samlarÄndringar(); }

std::optional<qint64> Samling::nyttId(const TabellInfo& t)
{
    if (t.id < 0) return std::nullopt;
    const QString& namn = t.def.namn;
    // The table of the last ID is mostly the table of the next.
    if (!m_senasteIdn || namn != m_senasteIdNamn) {
        m_senasteIdn = nullptr;
        if (m_utanSekvens.contains(namn)) return std::nullopt;
        // Only this inserts into m_idn: the one taken here stays where it is
        // until the next is taken.
        m_senasteIdn = &m_idn[namn];
        m_senasteIdNamn = namn;
    }
    std::deque<qint64>& idn = *m_senasteIdn;
    if (idn.empty()) {
        int& block = m_block[namn];
        block = block == 0 ? 64 : std::min(block * 2, 1024);
        // A sequence gives its values outside any transaction: a rollback
        // never takes them back, so they need no transaction begun.
        QVector<qint64> nya;
        try {
            nya = m_inre->reserveraId(t.citerad, m_inre->fysisktNamn(t.def.fält.at(t.id).namn), block);
        } catch (const std::exception&) {
            nya.clear();
        }
        if (nya.isEmpty()) {
            m_utanSekvens.insert(namn);
            m_senasteIdn = nullptr;
            return std::nullopt;
        }
        idn.insert(idn.end(), nya.begin(), nya.end());
    }
    const qint64 id = idn.front();
    idn.pop_front();
    return id;
}

std::shared_ptr<Samling::Form> Samling::form(const std::shared_ptr<const TabellInfo>& t, bool infoga,
                                              const QVector<int>& kolumner)
{
    // Changes one after the other mostly write the same columns.
    for (const std::shared_ptr<Form>& f : m_senasteFormer)
        if (f && f->tabell == t && f->infoga == infoga && f->kolumner == kolumner) return f;
    std::shared_ptr<Form> f = formFörNyckel(t, infoga, kolumner);
    m_senasteFormer[m_nästaSenaste] = f;
    m_nästaSenaste = (m_nästaSenaste + 1) % int(std::size(m_senasteFormer));
    return f;
}

std::shared_ptr<Samling::Form> Samling::formFörNyckel(const std::shared_ptr<const TabellInfo>& t, bool infoga,
                                                       const QVector<int>& kolumner)
{
    QString nyckel = t->def.namn + (infoga ? QStringLiteral("|I") : QStringLiteral("|U"));
    for (int k : kolumner) nyckel += QLatin1Char(',') + QString::number(k);
    auto it = m_former.constFind(nyckel);
    if (it != m_former.constEnd()) return *it;
    auto f = std::make_shared<Form>();
    f->tabell = t;
    f->infoga = infoga;
    f->kolumner = kolumner;
    f->nyckel = nyckel;
    f->tabellPlats = tabellPlats(t->def.namn);
    QStringList kol;
    for (int k : kolumner) {
        kol << t->citeradeFält.at(k);
        f->typer << t->def.fält.at(k).typ;
    }
    const QString cid = t->citeradeFält.at(t->id);
    if (infoga) {
        QString frågor = QStringLiteral("?");
        for (int i = 0; i < kol.size(); ++i) frågor += QStringLiteral(",?");
        f->enRad = QStringLiteral("INSERT INTO ") + t->citerad + QStringLiteral(" (") + cid +
                   (kol.isEmpty() ? QString() : QLatin1Char(',') + kol.join(QLatin1Char(','))) +
                   QStringLiteral(") VALUES (") + frågor + QLatin1Char(')');
    } else {
        QStringList sätt;
        for (const QString& c : kol) sätt << c + QStringLiteral("=?");
        f->enRad = QStringLiteral("UPDATE ") + t->citerad + QStringLiteral(" SET ") + sätt.join(QLatin1Char(',')) +
                   QStringLiteral(" WHERE ") + cid + QStringLiteral("=?");
    }
    m_former.insert(nyckel, f);
    return f;
}

int Samling::tabellPlats(const std::shared_ptr<const TabellInfo>& t)
{
    for (const std::shared_ptr<Form>& f : m_senasteFormer)
        if (f && f->tabell == t) return f->tabellPlats;
    return tabellPlats(t->def.namn);
}

int Samling::tabellPlats(const QString& namn)
{
    auto it = m_tabellPlatser.constFind(namn);
    if (it != m_tabellPlatser.constEnd()) return *it;
    const int plats = int(m_hållna.size());
    m_hållna.emplace_back();
    m_tabellPlatser.insert(namn, plats);
    return plats;
}

void Samling::återanvänd(std::vector<Kö>& köer)
{
    // Kept few and small: at most a few hundred rows' room each.
    for (Kö& k : köer) {
        k.rader.clear();
        if (m_lediga.size() < 8 && k.rader.capacity() > 0 && k.rader.capacity() <= 512)
            m_lediga.push_back(std::move(k.rader));
    }
    köer.clear();
}

void Samling::tömKöer()
{
    återanvänd(m_köer);
    ++m_köVarv;
    for (auto& perId : m_hållna) perId.clear();
    m_antalHållna = 0;
}

bool Samling::hållInfogning(const std::shared_ptr<const TabellInfo>& t, const QVector<int>& kolumner,
                            const QVariantList& värden, qint64 id)
{
    return håll(t, true, kolumner, värden, id);
}

bool Samling::hållUppdatering(const std::shared_ptr<const TabellInfo>& t, const QVector<int>& kolumner,
                              const QVariantList& värden, qint64 id)
{
    if (kolumner.isEmpty()) return true;
    return håll(t, false, kolumner, värden, id);
}

bool Samling::håll(const std::shared_ptr<const TabellInfo>& t, bool infoga, const QVector<int>& kolumner,
                   const QVariantList& värden, qint64 id)
{
    // A change of a unit already undone is not made: the unit is missing whole.
    if (m_ångradeITransaktionen.contains(m_enhet)) return false;
    QVector<int> kol = kolumner;
    QVariantList v = värden;
    quint64 nr = ++m_nr;
    quint64 egetNr = nr;   // this change's own number (a merged one keeps the first's place)
    std::vector<Ändring> delar;
    auto& perId = m_hållna.at(size_t(tabellPlats(t)));
    auto tidigare = perId.constFind(id);
    if (tidigare != perId.constEnd()) {
        Ändring& gammal = m_köer.at(size_t(tidigare->first)).rader.at(size_t(tidigare->second));
        if (gammal.enhet != m_enhet) {
            // Another unit's change of the same row: that one goes first.
            skicka();
            return håll(t, infoga, kolumner, värden, id);
        }
        // The same unit changes the row again: one change of the columns of
        // both, the later values winning, in the place of the first. Each
        // change is kept as it was made besides.
        const std::shared_ptr<Form>& gf = gammal.form;
        if (gammal.delar.empty()) {
            Ändring först = gammal;
            delar.push_back(std::move(först));
        } else {
            delar = std::move(gammal.delar);
        }
        {
            Ändring senare;
            senare.enhet = m_enhet;
            senare.nr = nr;
            senare.räknaRader = true;
            senare.id = id;
            senare.form = form(t, false, kolumner);
            senare.värden = värden;
            delar.push_back(std::move(senare));
        }
        infoga = gf->infoga;
        nr = gammal.nr;
        QVector<int> alla = gf->kolumner;
        for (int k : kolumner)
            if (!alla.contains(k)) alla << k;
        std::sort(alla.begin(), alla.end());
        QVariantList sammanslagna;
        for (int k : alla) {
            const qsizetype ny = kolumner.indexOf(k);
            sammanslagna << (ny >= 0 ? värden.at(ny) : gammal.värden.at(gf->kolumner.indexOf(k)));
        }
        kol = alla;
        v = sammanslagna;
        gammal.död = true;
        --m_antalHållna;
        perId.remove(id);
    }
    std::shared_ptr<Form> f = form(t, infoga, kol);
    if (f->köVarv != m_köVarv) {
        f->kö = int(m_köer.size());
        f->köVarv = m_köVarv;
        Kö ny{f, {}};
        if (!m_lediga.empty()) {
            ny.rader = std::move(m_lediga.back());
            m_lediga.pop_back();
        }
        m_köer.push_back(std::move(ny));
    }
    const int kö = f->kö;
    Ändring ä;
    ä.enhet = m_enhet;
    ä.nr = nr;
    ä.form = f;
    ä.räknaRader = !infoga;
    ä.id = id;
    ä.värden = std::move(v);
    ä.delar = std::move(delar);
    m_köer.at(size_t(kö)).rader.push_back(std::move(ä));
    perId.insert(id, {kö, int(m_köer.at(size_t(kö)).rader.size()) - 1});
    m_senasteNr = egetNr;
    m_senasteEnhet = m_enhet;
    if (++m_antalHållna >= högstHållna) skicka();
    return true;
}

int Samling::levande(const Kö& k)
{
    int n = 0;
    for (const Ändring& ä : k.rader)
        if (!ä.död) ++n;
    return n;
}

int Samling::högstRader(const Form& f)
{
    return std::clamp(parametrarPerSats / (int(f.kolumner.size()) + 1), 1, raderPerSats);
}

void Samling::skickaKö(Kö& k)
{
    Form& f = *k.form;
    const int perRad = int(f.kolumner.size()) + 1;
    const int högst = högstRader(f);
    std::vector<const Ändring*> kvar;
    for (const Ändring& ä : k.rader)
        if (!ä.död) kvar.push_back(&ä);
    for (size_t från = 0; från < kvar.size(); från += size_t(högst)) {
        const int n = int(std::min(kvar.size() - från, size_t(högst)));
        int sats = f.satser.value(n);
        if (sats == 0) {
            const QString sql = n == 1 ? f.enRad : satsFör(f, n);
            if (sql.isEmpty()) {
                // No statement of many rows on this engine: one by one.
                for (int r = 0; r < n; ++r) skickaEn(*kvar.at(från + size_t(r)));
                continue;
            }
            // A statement is kept for the full size, one row and the first
            // few other sizes a form meets; any other size is prepared as a
            // passing statement, which the engine keeps only a while.
            if (n == 1 || n == högst || f.satser.size() < högstSatserPerForm) {
                sats = 1 + m_inre->förbered(sql);
                f.satser.insert(n, sats);
            } else {
                sats = 1 + m_inre->förbered(sql, true);
            }
        }
        // Rows as one parameter take each row's ID and values as they are held.
        const bool somEtt = n > 1 && m_inre->raderSomEtt();
        QVariantList p;
        p.reserve(somEtt ? 2 * n : n * perRad);
        if (n == 1 && !f.infoga) {
            p = kvar.at(från)->värden;
            p << QVariant(kvar.at(från)->id);
        } else {
            for (int r = 0; r < n; ++r) {
                const Ändring& ä = *kvar.at(från + size_t(r));
                p << QVariant(ä.id);
                if (somEtt)
                    p << QVariant(ä.värden);
                else
                    p += ä.värden;
            }
            if (somEtt) p = QVariantList{QVariant(p)};
        }
        const int ändrade = m_inre->kör(sats - 1, p);
        if (!f.infoga && ändrade != n)
            throw Fel(felIngenAktuellPost, QStringLiteral("En ändring hittade inte sin post."));
    }
}

QString Samling::satsFör(const Form& f, int n) const
{
    QStringList kol;
    for (int o : f.kolumner) kol << f.tabell->citeradeFält.at(o);
    QVector<int> typer{dbLong};
    typer += f.typer;
    const QString cid = f.tabell->citeradeFält.at(f.tabell->id);
    return f.infoga ? m_inre->flerradsInfogning(f.tabell->citerad, QStringList{cid} + kol, typer, n)
                    : m_inre->flerradsUppdatering(f.tabell->citerad, cid, kol, typer, n);
}

bool Samling::skickaTillsammans(std::vector<Kö>& köer, bool helt)
{
    // Each row is held once (a second change of a row by another unit sends
    // the first), so the queues touch different rows and their order does not
    // matter to what the rows end as; a clash of keys between them fails the
    // statement, and the changes are then sent again one by one.
    constexpr int högstParametrar = 30000;
    constexpr int högstSatser = 64;
    QString nyckel = helt ? QStringLiteral("!") : QString();
    int parametrar = 0;
    std::vector<int> rader;
    int köerMedRader = 0;
    for (const Kö& k : köer) {
        const int n = levande(k);
        if (n > högstRader(*k.form)) return false;
        parametrar += n * (int(k.form->kolumner.size()) + 1);
        rader.push_back(n);
        if (n > 0) ++köerMedRader;
        nyckel += k.form->nyckel + QLatin1Char(':') + QString::number(n) + QLatin1Char(';');
    }
    if (parametrar > högstParametrar) return false;
    if (köerMedRader < (helt ? 1 : 2)) return false;
    auto it = m_tillsammans.constFind(nyckel);
    int sats;
    if (it != m_tillsammans.constEnd()) {
        sats = *it;
    } else {
        if (m_tillsammans.size() >= högstSatser) return false;
        QStringList satser;
        QVector<int> antal;
        for (size_t i = 0; i < köer.size(); ++i) {
            if (rader.at(i) == 0) continue;
            const QString s = satsFör(*köer.at(i).form, rader.at(i));
            if (s.isEmpty()) return false;
            satser << s;
            // Every count is met or the statement fails whole: one sent
            // alone is kept by the server once it ran, so a count found short
            // afterwards could not be undone (a trigger may leave out a row).
            antal << rader.at(i);
        }
        const QString sql = m_inre->tillsammans(satser, helt ? antal : QVector<int>());
        if (sql.isEmpty()) return false;
        sats = m_inre->förbered(sql);
        m_tillsammans.insert(nyckel, sats);
    }
    const bool somEtt = m_inre->raderSomEtt();
    // Rows as one parameter: a list of each queue's IDs and held values
    // (shared, not copied) in its place.
    QVariantList p;
    p.reserve(somEtt ? qsizetype(köer.size()) : parametrar);
    QVector<int> typer;
    for (size_t i = 0; i < köer.size(); ++i) {
        const Kö& k = köer.at(i);
        bool några = false;
        QVariantList del;
        if (somEtt) del.reserve(2 * rader.at(i));
        QVariantList& ut = somEtt ? del : p;
        for (const Ändring& ä : k.rader) {
            if (ä.död) continue;
            ut << QVariant(ä.id);
            if (somEtt)
                ut << QVariant(ä.värden);
            else
                ut += ä.värden;
            några = true;
        }
        if (några) typer << dbLong;
        if (några && somEtt) p << QVariant(del);
    }
    Resultat r;
    if (helt) ++m_utanTransaktion;
    m_inre->fråga(sats, p, r, -1, &typer);
    if (r.rader.size() != 1 || r.rader.front().size() != typer.size())
        throw Fel(felIngenAktuellPost, QStringLiteral("En ändring hittade inte sin post."));
    int j = 0;
    for (int n : rader) {
        if (n == 0) continue;
        if (r.rader.front().at(j++).toInt() != n)
            throw Fel(felIngenAktuellPost, QStringLiteral("En ändring hittade inte sin post."));
    }
    return true;
}

bool Samling::skickaUtanTransaktion(std::vector<Kö>& köer)
{
    const Kö* ensam = nullptr;
    int medRader = 0;
    for (const Kö& k : köer) {
        const int n = levande(k);
        if (n == 0) continue;
        ++medRader;
        ensam = &k;
        if (n > högstRader(*k.form)) return false;
    }
    if (medRader == 0) return true;
    // The INSERT of one queue is one statement already.
    if (medRader == 1 && ensam->form->infoga) {
        ++m_utanTransaktion;
        for (Kö& k : köer) skickaKö(k);
        return true;
    }
    return skickaTillsammans(köer, true);
}

void Samling::börjaInre()
{
    if (!m_iTransaktion || m_inreBörjad) return;
    m_inre->börja();
    m_inreBörjad = true;
}

void Samling::skickaInom()
{
    börjaInre();
    skicka();
}

void Samling::skicka(bool vidBekräftelse)
{
    if (m_köer.empty()) return;
    std::vector<Kö> köer;
    köer.swap(m_köer);
    tömKöer();
    try {
        // Nothing of the transaction reached the engine yet: at its commit
        // the held changes may go alone, as a transaction of their own.
        bool sänt = vidBekräftelse && m_iTransaktion && !m_inreBörjad && skickaUtanTransaktion(köer);
        if (!sänt) {
            börjaInre();
            if (!vidBekräftelse || !skickaTillsammans(köer))
                for (Kö& k : köer) skickaKö(k);
        }
    } catch (const std::exception&) {
        // The transaction over again, unit by unit.
        std::vector<Ändring> alla;
        alla.swap(m_logg);
        for (Kö& k : köer)
            for (Ändring& ä : k.rader)
                if (!ä.död) alla.push_back(std::move(ä));
        spelaOm(std::move(alla));
        återanvänd(köer);
        return;
    }
    for (Kö& k : köer)
        for (Ändring& ä : k.rader)
            if (!ä.död) logga(std::move(ä));
    återanvänd(köer);
}

int Samling::antalFörberedda() const
{
    int n = 0;
    for (const std::shared_ptr<Form>& f : m_former) n += int(f->satser.size());
    return n;
}

bool Samling::skickaOmAnnanEnhetHåller(const QString& tabell, qint64 id)
{
    const auto plats = m_tabellPlatser.constFind(tabell);
    if (plats == m_tabellPlatser.constEnd()) return false;
    const auto& perId = m_hållna.at(size_t(*plats));
    const auto r = perId.constFind(id);
    if (r == perId.constEnd() || m_köer.at(size_t(r->first)).rader.at(size_t(r->second)).enhet == m_enhet) return false;
    skicka();
    return true;
}

void Samling::logga(Ändring ä)
{
    if (m_stoppad) return;
    m_logg.push_back(std::move(ä));
    if (m_logg.size() > högstILogg) sluta();
}

void Samling::skickaEn(const Ändring& ä)
{
    if (!ä.form) {
        m_inre->kör(m_inre->förbered(ä.text, true), ä.värden);
        return;
    }
    Form& f = *ä.form;
    int& sats = f.satser[1];
    if (sats == 0) sats = 1 + m_inre->förbered(f.enRad);
    QVariantList p;
    if (f.infoga) {
        p << QVariant(ä.id);
        p += ä.värden;
    } else {
        p = ä.värden;
        p << QVariant(ä.id);
    }
    const int n = m_inre->kör(sats - 1, p);
    if (ä.räknaRader && n != 1) throw Fel(felIngenAktuellPost, QStringLiteral("En ändring hittade inte sin post."));
}

int Samling::räknadeAv(const Ändring& ä) const
{
    if (ä.delar.empty()) return m_räknade.value(ä.nr);
    int n = 0;
    for (const Ändring& d : ä.delar) n += m_räknade.value(d.nr);
    return n;
}

void Samling::spelaOm(std::vector<Ändring> alla)
{
    std::stable_sort(alla.begin(), alla.end(), [](const Ändring& a, const Ändring& b) { return a.nr < b.nr; });
    if (m_ändringar) ++*m_ändringar;
    ++m_omsändningar;
    std::vector<int> räknade;
    räknade.reserve(alla.size());
    for (const Ändring& ä : alla) räknade.push_back(räknadeAv(ä));
    try {
        // A statement sent outside a transaction that failed changed nothing.
        if (m_inreBörjad) m_inre->ångra();
        m_inreBörjad = false;
        m_inre->börja();
        m_inreBörjad = true;
        size_t i = 0;
        while (i < alla.size()) {
            const qint64 enhet = alla.at(i).enhet;
            size_t slut = i;
            while (slut < alla.size() && alla.at(slut).enhet == enhet) ++slut;
            // A statement that fails is undone alone by the engine; the
            // unit's later changes are not sent.
            bool ångradHär = false;
            int förlorade = 0;
            size_t j = i;
            for (; j < slut; ++j) {
                Ändring& ä = alla.at(j);
                try {
                    skickaEn(ä);
                    m_logg.push_back(std::move(ä));
                    continue;
                } catch (const std::exception&) {
                }
                ångradHär = true;
                if (ä.delar.empty()) {
                    förlorade += räknade.at(j);
                    ++j;
                    break;
                }
                // Of a merged change refused, the changes before the one
                // the engine refuses stay, as had each been sent alone.
                size_t d = 0;
                for (; d < ä.delar.size(); ++d) {
                    try {
                        skickaEn(ä.delar.at(d));
                    } catch (const std::exception&) {
                        break;
                    }
                }
                for (size_t k = d; k < ä.delar.size(); ++k) förlorade += m_räknade.value(ä.delar.at(k).nr);
                for (size_t k = 0; k < d; ++k) m_logg.push_back(std::move(ä.delar.at(k)));
                if (d == ä.delar.size()) {
                    ångradHär = false;   // each made alone
                    continue;
                }
                ++j;
                break;
            }
            if (ångradHär) {
                for (size_t k = j; k < slut; ++k) förlorade += räknade.at(k);
                ångrad(enhet, förlorade);
            }
            i = slut;
        }
    } catch (...) {
        // The transaction itself failed: nothing of it is kept.
        for (size_t k = 0; k < alla.size(); ++k) ångrad(alla.at(k).enhet, räknade.at(k));
        m_logg.clear();
        m_stoppad = true;
        throw;
    }
}

void Samling::sluta()
{
    m_logg.clear();
    m_stoppad = true;
}

void Samling::glöm()
{
    m_räknade.clear();
    m_senasteEnhet = -1;
    tömKöer();
    m_logg.clear();
}

// ---- the connection ----

int Samling::förbered(const QString& sql, bool tillfällig)
{
    const int h = m_inre->förbered(sql, tillfällig);
    m_texter.insert(h, Text{sql, tillfällig});
    return h;
}

void Samling::fråga(int sats, const QVariantList& p, Resultat& ut, int max, const QVector<int>* typer)
{
    // A read of rows before anything of the transaction is held or sent
    // needs no transaction of the engine's to see what it would see in one.
    if (std::exchange(m_läsning, false) && m_iTransaktion && !m_inreBörjad && m_köer.empty() &&
        m_inre->läserSenaste()) {
        m_inre->fråga(sats, p, ut, max, typer);
        return;
    }
    sats = skickaFöre(sats);
    m_inre->fråga(sats, p, ut, max, typer);
}

void Samling::hellerEfterÅngrad() const
{
    if (m_på && m_iTransaktion && m_ångradeITransaktionen.contains(m_enhet))
        throw Fel(felIngenAktuellPost, QStringLiteral("En tidigare ändring av posten vägrades: resten av den skrivs inte."));
}

int Samling::skickaFöre(int sats)
{
    const quint64 före = m_omsändningar;
    skickaInom();
    if (m_omsändningar == före) return sats;
    // The changes sent again prepared the statements run as written in the
    // places of passing statements, where the caller's may have been.
    const auto text = m_texter.constFind(sats);
    if (text == m_texter.constEnd() || !text->tillfällig) return sats;
    const Text t = *text;
    const int h = m_inre->förbered(t.sql, true);
    m_texter.insert(h, t);
    return h;
}

int Samling::kör(int sats, const QVariantList& p)
{
    sats = skickaFöre(sats);
    hellerEfterÅngrad();
    const int n = m_inre->kör(sats, p);
    if (kanHålla()) {
        auto text = m_texter.constFind(sats);
        if (text == m_texter.constEnd()) {
            sluta();
        } else {
            Ändring ä;
            ä.enhet = m_enhet;
            ä.nr = ++m_nr;
            ä.text = text->sql;
            ä.värden = p;
            m_senasteNr = ä.nr;
            m_senasteEnhet = m_enhet;
            logga(std::move(ä));
        }
    }
    return n;
}

qint64 Samling::infoga(int sats, const QVariantList& p)
{
    sats = skickaFöre(sats);
    hellerEfterÅngrad();
    if (kanHålla()) sluta();
    return m_inre->infoga(sats, p);
}

qint64 Samling::infogaRad(int sats, const QVariantList& p, Rad& rad, int idKolumn, const QVector<int>* typer)
{
    sats = skickaFöre(sats);
    hellerEfterÅngrad();
    if (kanHålla()) sluta();
    return m_inre->infogaRad(sats, p, rad, idKolumn, typer);
}

void Samling::direkt(const QString& sql)
{
    skickaInom();
    if (kanHålla()) sluta();
    m_inre->direkt(sql);
}

void Samling::börja()
{
    // While holding, the engine's transaction begins when something first
    // goes to it.
    const bool senare = m_på && m_inre->samlarÄndringar();
    if (!senare) m_inre->börja();
    glöm();
    m_iTransaktion = true;
    m_inreBörjad = !senare;
    m_stoppad = false;
    m_ångradeITransaktionen.clear();
}

void Samling::bekräfta()
{
    try {
        skicka(true);
    } catch (...) {
        glöm();
        throw;
    }
    if (m_inreBörjad) m_inre->bekräfta();
    glöm();
    m_iTransaktion = false;
    m_inreBörjad = false;
}

void Samling::ångra()
{
    glöm();
    const bool inre = !m_iTransaktion || m_inreBörjad;
    m_iTransaktion = false;
    m_inreBörjad = false;
    if (inre) m_inre->ångra();
}

QStringList Samling::fysiskaTabeller()
{
    skickaInom();
    return m_inre->fysiskaTabeller();
}

QVector<FältDef> Samling::fysiskaFält(const QString& tabell)
{
    skickaInom();
    return m_inre->fysiskaFält(tabell);
}

QVector<QStringList> Samling::kolumnstandarder()
{
    skickaInom();
    return m_inre->kolumnstandarder();
}

void Samling::stäng()
{
    glöm();
    m_iTransaktion = false;
    m_inreBörjad = false;
    m_inre->stäng();
}

}  // namespace db
