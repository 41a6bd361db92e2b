#include "import/Korskelett.h"

#include "foundation/Globala.h"
#include "platform/db/Databas.h"

#include <exception>

void Körtakt::börja()
{
    try {
        FöretagsDb->beginTrans();
        m_öppen = true;
    } catch (const std::exception&) {
        m_ofullständig = true;
    }
}

void Körtakt::commit()
{
    if (!m_öppen) return;
    m_öppen = false;
    try {
        FöretagsDb->commitTrans();
        m_bekräftade += m_skrivna - m_vidSenasteCommit - räknaÅngrade();
    } catch (const std::exception&) {
        // The rows of the transaction are not kept (the layer undoes a
        // failed commit whole): they do not count as written.
        räknaÅngrade();
        m_ofullständig = true;
        if (m_vidÅngradTransaktion) m_vidÅngradTransaktion();
    }
    m_vidSenasteCommit = m_skrivna;
}

void Körtakt::nyEnhet()
{
    ++m_enhet;
    if (FöretagsDb) FöretagsDb->nyEnhet(m_enhet);
}

int64_t Körtakt::räknaÅngrade()
{
    int64_t rader = 0;
    QVector<std::pair<int64_t, int>> enheter;
    if (FöretagsDb)
        for (const auto& [e, n] : FöretagsDb->ångradeEnheter()) {
            m_ofullständig = true;
            rader += n;
            enheter.push_back({e, n});
        }
    if (m_vidCommit) m_vidCommit(enheter);
    return rader;
}

void Körtakt::skriven()
{
    ++m_skrivna;
    if (m_öppen && FöretagsDb) FöretagsDb->ändringRäknas();
    // Outside a transaction (it could not be started) a row is kept as it
    // is written.
    if (!m_öppen) {
        ++m_bekräftade;
        m_vidSenasteCommit = m_skrivna;
    }
    if (m_kadens.commitEfterSkrivna > 0 && m_skrivna % m_kadens.commitEfterSkrivna == 0) {
        commit();
        börja();
    }
}

// One run from run mode to its end.
struct Skelettkörning {
    Importör& imp;
    const Körmiljö& miljö;
    const Kadens kadens;
    Körtakt takt;
    Körutfall utfall;

    Skelettkörning(Importör& i, const Körmiljö& m) : imp(i), miljö(m), kadens(i.kadens()), takt(kadens)
    {
        takt.m_vidCommit = [this](const QVector<std::pair<int64_t, int>>& enheter) { imp.ångrade(enheter); };
        takt.m_vidÅngradTransaktion = [this] { imp.transaktionÅngrad(); };
    }

    // While another program holds the company locked, the run waits, says
    // so in its caption and keeps the window answering; the cancel ends the
    // wait, and the run ends as a cancel ends it.
    bool väntade = false;
    bool låsAvbrutet = false;
    bool ofullständigVidAvbrott = false;
    QString senasteRubrik;
    bool väntaPåLås(int försök)
    {
        if (försök == 0 && !miljö.väntText.isEmpty() && miljö.panelrubrik) miljö.panelrubrik(miljö.väntText);
        väntade = true;
        händelser();
        if (!avbruten()) return true;
        if (!låsAvbrutet) ofullständigVidAvbrott = utfall.ofullständig || takt.m_ofullständig;
        låsAvbrutet = true;
        return false;
    }
    // After a wait the caption says again what it said before.
    void efterVäntan()
    {
        if (!väntade) return;
        väntade = false;
        if (miljö.panelrubrik) miljö.panelrubrik(senasteRubrik);
    }

    void rubrik(const QString& t)
    {
        senasteRubrik = t;
        if (miljö.panelrubrik) miljö.panelrubrik(t);
    }
    void händelser() const
    {
        if (miljö.händelser) miljö.händelser();
    }
    bool avbruten() const { return miljö.avbruten && miljö.avbruten(); }
    void nollställAvbrott() const
    {
        if (miljö.nollställAvbrott) miljö.nollställAvbrott();
    }
    void körläge() const
    {
        if (miljö.körläge) miljö.körläge();
    }

    // Everything up to the loop; false when the run ends before it.
    bool förbered(const QString& prisfil)
    {
        if (imp.körlägeFörePrisfil()) {
            körläge();
            imp.förePrisfil(miljö);
        }
        if (!imp.öppnaPrisfil(prisfil, &utfall.fel)) return false;
        utfall.öppnad = true;
        if (!imp.körlägeFörePrisfil()) körläge();
        nollställAvbrott();

        imp.öppnaTabeller(miljö.taBortTidigare);
        if (miljö.taBortTidigare) {
            db::Recordset *produkt = nullptr, *levpris = nullptr, *altnr = nullptr;
            const bool tömd = imp.tabellerAttTömma(produkt, levpris, altnr) && miljö.tömTabeller &&
                              miljö.tömTabeller(*produkt, *levpris, *altnr);
            imp.efterTömning();
            if (!tömd) utfall.tömningOfullständig = true;
            // Importing into a company whose earlier data is only partly gone
            // would mix the two; the run stops here.
            if (avbruten() || !tömd) {
                utfall.avbröts = avbruten();
                return false;
            }
        }
        imp.föreLäsning(miljö, takt);
        if (avbruten()) {
            utfall.avbröts = true;
            return false;
        }

        rubrik(miljö.läsText);
        händelser();
        if (!imp.förbered()) {
            takt.ofullständig();
            return false;
        }
        if (kadens.nollställFöreLoop) nollställAvbrott();
        return true;
    }

    void loop()
    {
        // The changes of the loop are held and sent together where the
        // engine gains from it; each line or record is a unit of its own.
        struct Samlat {
            Körtakt& takt;
            explicit Samlat(Körtakt& t) : takt(t)
            {
                if (FöretagsDb) FöretagsDb->samlaÄndringar(true);
            }
            ~Samlat()
            {
                try {
                    if (FöretagsDb) FöretagsDb->samlaÄndringar(false);
                } catch (const std::exception&) {
                    takt.ofullständig();
                }
            }
        } samlat(takt);
        takt.börja();
        while (!låsAvbrutet && (takt.nyEnhet(), imp.läsEn(takt))) {
            ++utfall.rader;
            efterVäntan();
            if (utfall.rader % kadens.framsteg != 0) continue;
            rubrik(miljö.framstegsText + QString::number(utfall.rader) + QStringLiteral(" ...."));
            if (kadens.commitEfterSkrivna == 0) {
                takt.commit();
                takt.börja();
            }
            händelser();
            if (avbruten()) {
                utfall.avbröts = true;
                break;
            }
        }
        takt.commit();
    }

    // The one end of every run: the price file and the recordsets closed,
    // whatever happened before.
    Körutfall slut()
    {
        imp.stäng();
        utfall.skrivna = takt.m_bekräftade;
        // What failed only because the user ended a wait for the lock is the
        // cancel's doing, not a failure to report.
        utfall.ofullständig = låsAvbrutet ? ofullständigVidAvbrott : (utfall.ofullständig || takt.m_ofullständig);
        if (låsAvbrutet) utfall.avbröts = true;
        return utfall;
    }
};

Körutfall KörSkelett(Importör& importör, const QString& prisfil, const Körmiljö& miljö)
{
    Skelettkörning k(importör, miljö);
    struct Låsvakt {
        std::function<bool(int)> förra = db::VidLåstDatabas;
        ~Låsvakt() { db::VidLåstDatabas = förra; }
    } vakt;
    db::VidLåstDatabas = [&k](int försök) { return k.väntaPåLås(försök); };
    if (k.förbered(prisfil)) k.loop();
    return k.slut();
}
