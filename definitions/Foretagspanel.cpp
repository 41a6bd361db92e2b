/*
 * Switches a form from one company to another as a single step that either succeeds or is undone.
 * The list rows carry both name and database, delaRad takes them apart, and öppnaValt sets the
 * label and FöretagsDbFil before it tries to open the database. If that fails, the values saved at
 * the start are put back and the earlier database is opened again.
 */
#include "definitions/Foretagspanel.h"

#include "foundation/Foretagsdb.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "foundation/mSQLServer.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"
#include "platform/Timglas.h"

#include <QLabel>
#include <QSignalBlocker>

Företagspanel::Företagspanel(Listruta& lista, QLabel& levRubrik) : m_lista(lista), m_rubrik(levRubrik)
{
    m_lista.setSorted(true);
}

void Företagspanel::fyll()
{
    FyllFöretagsLista(m_lista);
    FyllSQLServerLista(m_lista);
}

void Företagspanel::väljEfterFilnamn(const QString& filnamn)
{
    VäljListRadEfterFilnamn(m_lista, TrimBlanka(filnamn));
}

void Företagspanel::delaRad(const QString& rad, QString& namn, QString& databas)
{
    const qsizetype tab = rad.indexOf(u'\t');
    namn = TrimBlanka(tab < 0 ? rad : rad.left(tab));
    databas = tab < 0 ? QString() : TrimBlanka(rad.mid(tab + 1));
}

QString Företagspanel::rubrikTillägg(const QString& namn, const QString& databas)
{
    QString n = namn;
    // A single "&" in a Qt label can be taken as the mark of a shortcut letter; doubled, it is
    // shown as an ordinary character.
    n.replace(QStringLiteral("&"), QStringLiteral("&&"));
    return u' ' + OrdI + u' ' + n + QStringLiteral(" (") + OrdStorBokstav(databas) + u')';
}

Företagspanel::Val Företagspanel::öppnaValt()
{
    if (m_lista.listCount() == 0 || m_lista.listIndex() < 0)
        return Val::Inget;
    SättMuspekare(PekareTimglas);

    // Copied before anything is overwritten, since the failure path below restores from these
    // four.
    const QString förraNamn = m_namn, förraDb = m_db, förraRad = m_radtext, förraRubrik = m_rubrik.text();
    const QString rad = m_lista.text();
    delaRad(rad, m_namn, m_db);
    FöretagsDbFil = m_db;
    ÖversättKontrollTillägg(m_rubrik, rubrikTillägg(m_namn, m_db));

    GörAktuell(DataKatalog);
    if (ÖppnaFöretagsDb(m_db)) {
        m_radtext = rad;
        // The hourglass is still on here; only the failure path sets the pointer back.
        return Val::Öppnat;
    }

    // The failure has been reported. The previous company comes back in the
    // list, the label and FöretagsDbFil, and is opened again, so that a save
    // stores the company whose suppliers the form still shows.
    m_namn = förraNamn;
    m_db = förraDb;
    m_radtext = förraRad;
    FöretagsDbFil = förraDb;
    m_rubrik.setText(förraRubrik);
    {
        // Without this, selecting the old row would run the form's handler again from within
        // itself.
        const QSignalBlocker tyst(m_lista);
        // Stays -1, no selection, when there was no earlier choice or its row is gone.
        int tillbaka = -1;
        for (int i = 0; i < m_lista.listCount() && !förraRad.isEmpty(); ++i)
            if (m_lista.list(i) == förraRad) {
                tillbaka = i;
                break;
            }
        m_lista.setListIndex(tillbaka);
    }
    if (!förraDb.isEmpty()) {
        GörAktuell(DataKatalog);
        ÖppnaFöretagsDb(förraDb);
    }
    SättMuspekare(PekareStandard);
    return Val::Misslyckat;
}
