// The control of one import run in the main window: the dispatch of the run
// button, and the services that the importers share (reading the definition,
// the run message, the fixed supplier list, the expansion of a compressed
// price file, run mode, emptying the tables, the combined discount of a
// discount letter, dates and yes/no texts).
#include "import/Korstyrning.h"
#include "import/PrisMain.h"
#include "import/LasInMedMask.h"
#include "import/PrisUtFa.h"
#include "import/Korskelett.h"
#include "foundation/Formular.h"
#include "foundation/Foretagsdb.h"
#include <QCheckBox>

#include "definitions/LevListPost.h"
#include "definitions/NelvindPost.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "platform/Kommandotolk.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/Sokvag.h"
#include "platform/Systemsprak.h"
#include "platform/Teckentabell.h"
#include "platform/Testsom.h"
#include "platform/Timglas.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int32_t kUtropstecken = 48;  // vbExclamation

bool giltigtDatum(const QString& t)
{
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid();
}

}  // namespace

// ---- Pure services ----

namespace {

// A date text normalised, and the date it stands for.
struct Datumtolkning {
    QString text;
    QDate datum;
};

Datumtolkning tolkaDatum(QString& s)
{
    const auto iso = [](const QString& t) { return Datumtolkning{t, QDate::fromString(t, QStringLiteral("yyyy-MM-dd"))}; };
    if (TalFrånText(s) == 0) return {};
    if (s.size() == 4) s += QStringLiteral("01");
    const int n = int(s.size());
    if (n == 8) {
        const QString t = s.mid(0, 4) + u'-' + s.mid(4, 2) + u'-' + s.mid(6, 2);
        if (giltigtDatum(t)) return iso(t);
    }
    if (n != 6) {
        // Any other text is read as a date in the forms the user would write.
        const QLocale locale = Datumlokal();
        for (const QString& form : {locale.dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy-MM-dd"),
                                    QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/MM/dd")}) {
            const QDate d = locale.toDate(s.trimmed(), form);
            if (d.isValid()) return {locale.toString(d, QLocale::ShortFormat), d};
        }
        return {};
    }
    const QString sekel = QString::number(seam::nu().date().year()).left(2);
    const QString början = sekel + s.mid(0, 2) + u'-' + s.mid(2, 2) + u'-';
    const int dag = int(TalFrånText(s.mid(4, 2)));
    const QString t = början + QStringLiteral("%1").arg(dag, 2, 10, QLatin1Char('0'));
    if (giltigtDatum(t)) return iso(t);
    // A day beyond the month's end (the 31st of a 30-day month, the 30th of
    // February) is taken back to the month's last day.
    for (int d = dag; d >= 28 && dag > 28; --d) {
        const QString försök = början + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (giltigtDatum(försök)) return iso(försök);
    }
    return {};
}

}  // namespace

QString TolkaDatum(QString& s)
{
    return tolkaDatum(s).text;
}

QDate TolkaDatumSomDatum(QString& s)
{
    return tolkaDatum(s).datum;
}

bool ÄrJa(const QString& s)
{
    return s.contains(u'J') || s.contains(u'1') || s.contains(u'Y');
}

double Rabattfaktor(const std::array<double, 5>& rabatter)
{
    double p = 1.0;
    for (double r : rabatter)
        if (r != 0) p = (1 - r / 100) * p;
    return 1 - p;
}

std::optional<double> SökRabattbrev(Postmängd& rabattbrev, const QString& lev, const QString& kod)
{
    try {
        if (!rabattbrev || SökPostUrval(rabattbrev, QStringLiteral("="), {lev, kod})) return 0.0;
        std::array<double, 5> r{};
        for (int i = 0; i < 5; ++i) r[i] = VärdeTillDouble(rabattbrev->value(QStringLiteral("Rabatt%1").arg(i + 1)));
        return Rabattfaktor(r);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> SökRabattbrevEnGång(QHash<QString, double>& funna, Postmängd& rabattbrev, const QString& lev,
                                           const QString& kod)
{
    const QString nyckel = lev + QChar(0x1f) + kod;
    auto it = funna.constFind(nyckel);
    if (it != funna.constEnd()) return *it;
    const std::optional<double> d = SökRabattbrev(rabattbrev, lev, kod);
    if (d) funna.insert(nyckel, *d);
    return d;
}

QString Körmeddelande(const QString& kommando, const QString& prisfil, const QString& företagstext,
                      const std::function<QString(int16_t, const QStringList&)>& text, QString* enhet)
{
    QString m;
    QString e;
    if (!kommando.isEmpty()) {
        e = kommando.left(1);
        m = text(39, {kommando, prisfil, företagstext});
    } else {
        e = prisfil.left(1);
        m = text(40, {prisfil, företagstext});
    }
    m += QStringLiteral("\r\n\r\n");
    e = e.toUpper();
    if (e == QLatin1String("A") || e == QLatin1String("B"))
        m += text(41, {e});
    else
        m += text(42, {});
    if (enhet) *enhet = e;
    return m;
}

// ---- PrisMain: the run button and the services ----

void PrisMain::Utför_Click()
{
    if (m_körs || !Utför->isEnabled() || Lista->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* vald = Lista->selectedItems().value(0);
    if (!vald) return;
    DefinitionNr = ValdPostNr();
    if (DefinitionNr == 0) return;
    QString namn = vald->text(0);
    SenasteKörning = {};
    // Without TZ the C library reads the zone file anew for every local time
    // it converts (the date columns of every row the run reads); the same
    // zone named once is read once.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    m_körs = true;
    m_stängEfterKörning = false;
    if (namn == QLatin1String("(EIO)") || namn == QLatin1String("(RSK)"))
        LäsInEIORSK(namn);
    else if (namn == QLatin1String("(FINFO)"))
        LäsInFINFO(namn);
    else
        LäsInMedMask(namn);
    m_körs = false;
    återställKnappar();
    if (m_stängEfterKörning) close();
}

void PrisMain::LäsInMedMask(QString& namn)
{
    ::LäsInMedMask(*this, namn);
}

namespace {

// The confirmation window of the run, PrisUtFa or PrisUtfö, shown modally.
void bekräfta(PrisUtfö& fönster, const QString& namn, const QString& meddelande, const QString& företag,
              bool produkterFinns)
{
    fönster.setWindowTitle(fönster.windowTitle() + u' ' + namn);
    fönster.Med->setText(meddelande);
    fönster.Tabort->setText(fönster.Tabort->text() + u' ' + företag);
    fönster.Tabort->setEnabled(produkterFinns);
    VisaFormulär(fönster, 1);
}

}  // namespace

void PrisMain::KörImport(Importör& imp, QString& namn)
{
    SenasteKörning = {};
    HämtaNelvindData();
    // Another copy of the program may have changed NELVIND.TXT since the list
    // was filled: the record must still be the definition the user chose.
    if (KörDefNamn != namn) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(FormSträngVar1(*this, 91, namn), kUtropstecken, HämtaText(92), HjälpFil, HjälpKontext);
        return;
    }
    if (!imp.kontrollera(*this)) return;
    if (!ÖppnaFöretagsDb(KörFöretagsDb)) {
        SättMuspekare(PekareStandard);
        return;
    }

    bool körläge = false;
    Körutfall utfall;
    // Every end of the run once the company is open: the importer's file and
    // recordsets closed, normal mode and the default pointer; and the user
    // told when something that should have been written was not.
    const auto avsluta = [&](bool meddela) {
        imp.stäng();
        if (körläge) VisaKörläge(false);
        SättMuspekare(PekareStandard);
        if (meddela && (utfall.ofullständig || utfall.tömningOfullständig)) meddelaOfullständig();
    };

    QString företagsnamn;
    try {
        Postmängd syinst = ÖppnaRs(QStringLiteral("Syinställningar"), db::dbOpenDynaset, db::dbReadOnly);
        if (!syinst->eof()) företagsnamn = VärdeTillStr(syinst->value(QStringLiteral("FöretagsNamn")));
    } catch (const std::exception&) {
    }
    const QString företagstext = företagsnamn + QStringLiteral(" (") + KörFöretagsDb + u')';

    if (imp.fastLeverantörslista()) {
        AntalLev = 0;
        LevTabell.clear();
        try {
            auto leverantör = FöretagsDb->openRecordset(QStringLiteral("Leverantör"), db::dbOpenTable, db::dbReadOnly);
            leverantör->setIndex(QStringLiteral("Nummer"));
            LäsLeverantörsLista(namn, *leverantör);
        } catch (const std::exception&) {
        }
        if (AntalLev == 0) {
            SättMuspekare(PekareStandard);
            Meddelanderuta(FormSträngVar2(*this, 24, företagstext, namn), kUtropstecken, HämtaText(25));
            avsluta(false);
            return;
        }
    } else if (!imp.kontrolleraLeverantör(*this)) {
        avsluta(false);
        return;
    }

    imp.öppnaFöreBekräftelse();
    int32_t antalProdukter = 0;
    try {
        auto antal = FöretagsDb->openRecordset(QStringLiteral("SELECT COUNT(*) AS Antal FROM Produkt"),
                                               db::dbOpenSnapshot);
        if (!antal->eof()) antalProdukter = VärdeTillLong(antal->value(0));
    } catch (const std::exception&) {
    }
    MeddelandeUtför(företagstext);

    DialogOK = false;
    TaBortTidigare = false;
    if (imp.fastLeverantörslista()) {
        bekräfta(*Bekräftelse(), namn, KörMeddelande, KörFöretagsDb, antalProdukter >= 1);
        m_bekräftelse.reset();
    } else {
        PrisUtfö fönster(this);
        bekräfta(fönster, namn, KörMeddelande, KörFöretagsDb, antalProdukter >= 1);
    }
    QCoreApplication::processEvents();
    // A close of the main window asked for while the window was open ends the
    // run as its cancel would.
    if (!DialogOK || m_stängEfterKörning) {
        avsluta(false);
        return;
    }

    SättMuspekare(PekareTimglas);
    if (!KörKompFil.isEmpty()) {
        körläge = true;  // the expansion wait shows run mode
        if (!PackaUppFil(KörKompFil)) {
            avsluta(false);
            return;
        }
    }
    const QString lokal = LokalSökväg(KörPrisFil);
    if (lokal.isEmpty() || !FilFinnsLokalt(lokal)) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(HämtaText(26) + u' ' + KörPrisFil + u'.', kUtropstecken, HämtaText(26), HjälpFil,
                       HjälpKontext);
        avsluta(false);
        return;
    }

    Körmiljö miljö;
    miljö.framstegsText = FramstegsText;
    miljö.läsText = HämtaText(28);
    miljö.väntText = HämtaText(94);
    miljö.taBortTidigare = TaBortTidigare;
    miljö.panelrubrik = [this](const QString& t) { SättPanelrubrik(t); };
    miljö.händelser = [] { QCoreApplication::processEvents(); };
    miljö.avbruten = [this] { return Avbruten; };
    miljö.nollställAvbrott = [this] { Avbruten = false; };
    miljö.körläge = [this, &körläge] {
        VisaKörläge(true);
        körläge = true;
    };
    miljö.tömTabeller = [this](db::Recordset& a, db::Recordset& b, db::Recordset& c) { return TömTabeller(a, b, c); };
    utfall = KörSkelett(imp, lokal, miljö);

    SenasteKörning.påbörjad = utfall.öppnad;
    SenasteKörning.rader = utfall.rader;
    SenasteKörning.skrivna = utfall.skrivna;
    SenasteKörning.fullständig = utfall.fullständig();
    if (!utfall.öppnad) {
        SättMuspekare(PekareStandard);
        Meddelanderuta(HämtaText(27) + u' ' + KörPrisFil + QStringLiteral(".\r\n\r\n") + utfall.fel, kUtropstecken,
                       HämtaText(27), HjälpFil, HjälpKontext);
    }
    avsluta(true);
}

void PrisMain::HämtaNelvindData()
{
    SättMuspekare(PekareTimglas);
    GörAktuell(DataKatalog);
    KörDefNamn.clear();
    try {
        if (DefinitionNr < 1 || DefinitionNr > AntalNelvindPoster()) return;
        LäsNelvindPost(DefinitionNr);
    } catch (const std::exception&) {
        return;
    }
    const Postbuffert& p = AktNelvindPost;
    KörDefNamn = p.fält(NelvindPost::DefNamn);
    KörPrisFil = p.fält(NelvindPost::PrisFil);
    KörKompFil = p.fält(NelvindPost::KompFil);
    if (KörKompFil.size() == NelvindPost::KompFil.bredd) KörKompFil.clear();
    KörMask = p.fält(NelvindPost::MaskNamn);
    KörFöretagsDb = OrdStorBokstav(FöretagsDbNamn(p));
    KörLevNr = p.fält(NelvindPost::LevNr);
    // The range is compared as the stored texts are: upper-cased within the
    // Windows code page, not by Unicode (which would make ß "SS").
    KörFrånGrupp = VersalerSomAnsi(p.fält(NelvindPost::FrånGrupp));
    KörTillGrupp = VersalerSomAnsi(p.fält(NelvindPost::TillGrupp));
    KörMicronicRubrik = uint8_t(TalFrånText(p.fält(NelvindPost::MicronicRubrik)));
    KörEANRubrik = uint8_t(TalFrånText(p.fält(NelvindPost::EANRubrik)));
}

void PrisMain::MeddelandeUtför(const QString& företagstext)
{
    KörMeddelande = Körmeddelande(
        KörKompFil, KörPrisFil, företagstext,
        [this](int16_t nr, const QStringList& v) {
            switch (v.size()) {
            case 0: return HämtaText(nr);
            case 1: return FormSträngVar1(*this, nr, v[0]);
            case 2: return FormSträngVar2(*this, nr, v[0], v[1]);
            default: return FormSträngVar3(*this, nr, v[0], v[1], v[2]);
            }
        },
        &KörEnhet);
}

PrisUtFa* PrisMain::Bekräftelse()
{
    if (!m_bekräftelse) m_bekräftelse = std::make_unique<PrisUtFa>(this);
    return m_bekräftelse.get();
}

void PrisMain::LäsLeverantörsLista(const QString& namn, db::Recordset& leverantörer)
{
    AntalLev = 0;
    LevTabell.clear();
    // A fresh window for this run's list.
    m_bekräftelse.reset();
    GörAktuell(DataKatalog);
    try {
        LäsAllaLevListPoster([&](int i, const Postbuffert& post) {
            if (post.fält(LevListPost::DefNamn) != namn) return;
            const QString levNr = post.fält(LevListPost::LevNr);
            try {
                leverantörer.seek(QStringLiteral("="), {levNr});
                if (leverantörer.noMatch()) return;
                const QString sökNamn = VärdeTillStr(leverantörer.value(QStringLiteral("SökNamn")));
                ++AntalLev;
                AktLevListPost = post;
                LäggTillLeverantör(i, AntalLev, levNr, sökNamn);
            } catch (const std::exception&) {
                // A supplier that cannot be looked up is left out of the run.
            }
        });
    } catch (const std::exception&) {
    }
}

void PrisMain::LäggTillLeverantör(int32_t nr, int16_t k, const QString& levNr, const QString& sökNamn)
{
    const bool huvud = AktLevListPost.fält(LevListPost::HuvudLevKod).left(1) == QLatin1String("H");
    const QString kod = AktLevListPost.fält(LevListPost::LevKod);
    Listruta* lista = Bekräftelse()->LevFastLista;
    lista->addItem(kod + QStringLiteral("\t-->\t") + levNr + u'\t' + (huvud ? QStringLiteral("Huvudlev.") : QString()) +
                   u'\t' + sökNamn);
    lista->setItemData(lista->newIndex(), nr);
    if (LevTabell.size() < k) LevTabell.resize(k);
    LevTabell[k - 1] = {kod, levNr, huvud ? QStringLiteral("H") : QString()};
}

bool PrisMain::PackaUppFil(const QString& kommando)
{
    // The command runs in the data folder when it names the folder FILER
    // itself, otherwise in the data folder's Filer subfolder.
    QString mapp = LokalSökväg(DataKatalog);
    if (!kommando.toUpper().contains(QStringLiteral("\\FILER"))) {
        const QString filer = LokalSökväg(DataKatalog + QStringLiteral("Filer"));
        mapp = filer.isEmpty() ? QDir(mapp).filePath(QStringLiteral("Filer")) : filer;
    }
    Avbruten = false;
    VisaKörläge(true);
    SättPanelrubrik(HämtaText(22) + u' ' + kommando + QStringLiteral(" ..."));
    const Kommandoresultat r = KörKommando(kommando, mapp, [this] { return Avbruten; });
    GörAktuell(DataKatalog);
    if (r.lyckades() || r.avbruten) return true;

    SättMuspekare(PekareStandard);
    QString orsak = r.felutdata;
    if (r.startad && orsak.isEmpty()) orsak = QStringLiteral("exit %1").arg(r.slutkod);
    Meddelanderuta(HämtaText(21) + u' ' + kommando + QStringLiteral(".\r\n\r\n") + orsak, kUtropstecken,
                   HämtaText(21), HjälpFil, HjälpKontext);
    return false;
}

QString PrisMain::Panelrubrik() const
{
    return m_panelrubrik;
}

void PrisMain::SättPanelrubrik(const QString& text)
{
    // The caption changes every 50 lines, thousands of times a second; the
    // panel is redrawn with it at most 25 times a second, which the eye
    // cannot tell from every change, and the last caption is always drawn.
    m_panelrubrik = text;
    if (!m_panelklocka.isValid() || m_panelklocka.elapsed() >= 40 || !m_körs) {
        Meddelande->setText(text);
        m_panelklocka.start();
    } else if (!m_panelVäntar) {
        m_panelVäntar = true;
        QTimer::singleShot(40, this, [this] {
            m_panelVäntar = false;
            Meddelande->setText(m_panelrubrik);
            m_panelklocka.start();
        });
    }
}

void PrisMain::återställKnappar()
{
    const bool vald = !Lista->selectedItems().isEmpty();
    Lista->setEnabled(true);
    Ny->setEnabled(true);
    CmdRabattbrev->setEnabled(true);
    Avsluta->setEnabled(true);
    Öppna->setEnabled(vald);
    Utför->setEnabled(vald);
    Tabort->setEnabled(vald);
    if (vald) Lista_ItemClick(Lista->selectedItems().first());
}

void PrisMain::VisaKörläge(bool på)
{
    setUpdatesEnabled(false);
    if (på) {
        // While the run is under way only Avbryt acts.
        for (QWidget* w : std::initializer_list<QWidget*>{Lista, Ny, Öppna, Tabort, Utför, CmdRabattbrev, Avsluta})
            w->setEnabled(false);
        resize(int(FormBredd * 0.4), int(FormHöjd * 0.4));
        Meddelande->setGeometry(0, 0, width(), height());
        // The panel covers the window: what lies under it is not drawn.
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, Lista, Ny, Öppna, Tabort, Utför, CmdRabattbrev, Avsluta})
            w->hide();
        Meddelande->show();
        Meddelande->raise();
        Avbryt->move((Meddelande->width() - Avbryt->width()) / 2, Meddelande->height() - 460 / 15);
        Avbryt->show();
        Avbryt->raise();
        Avbryt->setFocus();
    } else {
        Meddelande->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, Lista, Ny, Öppna, Tabort, Utför, CmdRabattbrev, Avsluta})
            w->show();
        resize(FormBredd, FormHöjd);
        Avbryt->hide();
        if (!m_körs) återställKnappar();
    }
    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move(yta.left() + (yta.width() - width()) / 2, yta.top() + (yta.height() - height()) / 2);
    }
    setUpdatesEnabled(true);
    QCoreApplication::processEvents();
}

bool PrisMain::TömTabeller(db::Recordset& t1, db::Recordset& t2, db::Recordset& t3)
{
    struct Steg {
        db::Recordset* rs;
        int16_t rubrik, framsteg;
        int takt;
    };
    // The rows that name a product go before the products: an emptying cut
    // short (a cancel, a failure, a killed program) then leaves products
    // without their supplier prices, never a supplier price row or an
    // alternative number whose product is gone.
    const Steg steg[] = {{&t2, 52, 53, 50}, {&t3, 54, 55, 50}, {&t1, 50, 51, 25}};
    db::Databas& databas = *FöretagsDb;
    for (const Steg& s : steg) {
        try {
            SättPanelrubrik(HämtaText(s.rubrik));
            const QString framsteg = HämtaText(s.framsteg);
            QCoreApplication::processEvents();
            int antal = 0;
            databas.beginTrans();
            if (s.rs->recordCount() > 0) s.rs->moveFirst();
            while (!s.rs->eof()) {
                s.rs->remove();
                ++antal;
                if (antal % s.takt == 0) {
                    SättPanelrubrik(framsteg + u' ' + QString::number(antal) + QStringLiteral(" ...."));
                    QCoreApplication::processEvents();
                    if (Avbruten) {
                        databas.commitTrans();
                        return true;
                    }
                    databas.commitTrans();
                    databas.beginTrans();
                }
                s.rs->moveNext();
            }
            databas.commitTrans();
        } catch (const std::exception&) {
            // The rows deleted so far stay deleted; the caller tells the user
            // that the earlier data was not removed completely.
            try {
                if (databas.iTransaktion()) databas.commitTrans();
            } catch (const std::exception&) {
            }
            return false;
        }
    }
    return true;
}

double PrisMain::BeräknaRabattbrev(Postmängd& rabattbrev, const QString& lev, const QString& kod)
{
    return SökRabattbrev(rabattbrev, lev, kod).value_or(0.0);
}

QString PrisMain::TolkaDatum(QString& s) const
{
    return ::TolkaDatum(s);
}

bool PrisMain::ÄrJa(const QString& s) const
{
    return ::ÄrJa(s);
}

void PrisMain::meddelaOfullständig()
{
    SättMuspekare(PekareStandard);
    Meddelanderuta(HämtaText(90), kUtropstecken, HämtaText(92), HjälpFil, HjälpKontext);
}
