#pragma once
// The discount-letter window on the sample company, on either engine: a data
// folder with FTG001.mdb (or the same company on the PostgreSQL server under
// "SQL;PGRAB" in KXSQLSvr.ini), NELVIND.TXT with one definition of the
// company's supplier 1001, the language database and a Swedish locale. The
// window is opened as the main window opens it, for definition 1.

#include "testutil.h"
#include "utskrift.h"

#include "definitions/NelvindPost.h"
#include "discount/PrisRab.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "kobrax/lib/Exempelforetag.h"
#include "kobrax/lib/Schema.h"
#include "kobrax/lib/Systemfiler.h"
#include "kobrax/lib/Texter.h"
#include "platform/Listruta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include "definitions/Leverantorsrutnat.h"
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class Rabattfixtur : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        if (GetParam() == Motor::PostgreSQL) KRÄV_PG();
        DataKatalog = data.medSnedstreck();
        ProgramKatalog = program.path() + QLatin1Char('/');
        SkapaSpråkdatabas(ProgramKatalog + QStringLiteral("KXLang.sys"));
        SpråkKod = QStringLiteral("SE");
        ÖppnaSpråkfil();
        förraLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        förraDecimal = DecimalTecken;
        DecimalTecken = u',';
        SkapaExempelföretag(data.fil(QStringLiteral("FTG001.mdb")));
        if (GetParam() == Motor::PostgreSQL) {
            pg.emplace(QStringLiteral("h14rab"));
            auto d = pg->öppna();
            db::skapaTabeller(*d, KobraxSchema());
            FyllExempelföretag(*d);
            SkrivKXSQLSvr(data.fil(QStringLiteral("KXSQLSvr.ini")),
                          {{QStringLiteral("SQL;PGRAB"), QStringLiteral("Servern AB"), pg->anslutning()}});
            företag = QStringLiteral("SQL;PGRAB");
        }
        skrivDefinition(företag, QStringLiteral("1001"));
        DefinitionNr = 1;
    }

    void TearDown() override
    {
        fönster.reset();
        kontroll.reset();
        FöretagsDb.reset();
        SQLServerLäge = false;
        pg.reset();
        StängSpråkfil();
        QLocale::setDefault(förraLocale);
        DecimalTecken = förraDecimal;
        DefinitionNr = 0;
        seam::återställ();
    }

    void skrivDefinition(const QString& företagsnamn, const QString& levNr)
    {
        Postbuffert post(NelvindPost::Längd);
        post.bytes().fill(' ');
        post.sättFält(NelvindPost::DefNamn, QStringLiteral("Elgrossisten, egen prislista"));
        SättFöretagsDbNamn(post, företagsnamn);
        post.sättFält(NelvindPost::LevNr, levNr);
        post.sättRadSlut();
        data.skriv(NelvindPost::Fil, post.bytes());
    }

    // Opens the window, shown and active, as the main window does.
    PrisRab& öppna()
    {
        fönster = std::make_unique<PrisRab>();
        fönster->show();
        QApplication::setActiveWindow(fönster.get());
        fönster->activateWindow();
        (void)QTest::qWaitForWindowActive(fönster.get(), 1000);
        return *fönster;
    }

    // A connection of the test's own to the company, for reading what the window wrote.
    db::Databas& företagsdb()
    {
        if (!kontroll)
            kontroll = GetParam() == Motor::PostgreSQL ? pg->öppna()
                                                       : db::öppnaSQLite(data.fil(QStringLiteral("FTG001.mdb")));
        return *kontroll;
    }

    // The supplier's letters in the database, in code order: "code|r1|r2|r3|r4|r5".
    QStringList brev(const QString& lev = QStringLiteral("1001"))
    {
        QStringList ut;
        auto rs = företagsdb().openRecordset(
            QStringLiteral("SELECT Rabattgrupp, Rabatt1, Rabatt2, Rabatt3, Rabatt4, Rabatt5 FROM Levrabattbrev "
                           "WHERE Leverantör = ? ORDER BY Rabattgrupp, ID"),
            db::dbOpenSnapshot, 0, {lev});
        while (!rs->eof()) {
            QStringList f;
            for (int i = 0; i < 6; ++i) {
                const QVariant v = rs->value(i);
                f << (v.isNull() ? QStringLiteral("-") : i == 0 ? v.toString() : QString::number(v.toDouble()));
            }
            ut << f.join(u'|');
            rs->moveNext();
        }
        return ut;
    }

    QStringList listrader() const
    {
        QStringList r;
        for (int i = 0; i < fönster->Lista->listCount(); ++i) r << fönster->Lista->list(i);
        return r;
    }
    // The letter list's codes (the text before the first TAB).
    QStringList listkoder() const
    {
        QStringList r;
        for (const QString& rad : listrader()) r << rad.section(u'\t', 0, 0);
        return r;
    }
    QStringList rutor() const
    {
        QStringList r;
        for (int i = 2; i <= 7; ++i) r << fönster->F[i]->text();
        return r;
    }

    // Types into box F(i) as the user does: the focus in the box, its text
    // replaced key by key.
    void skriv(int i, const QString& text)
    {
        QLineEdit* f = fönster->F[i];
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
    }
    // The user moves the supplier grid to the row of that supplier.
    void väljLeverantör(const QString& nummer)
    {
        QAbstractItemModel* m = fönster->Lev_Lista->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == nummer)
                fönster->Lev_Lista->selectionModel()->setCurrentIndex(
                    m->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void tangent(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* mål = QApplication::focusWidget();
        QTest::keyClick(mål ? mål : fönster.get(), k, m);
    }

    Arbetsmapp data;
    QTemporaryDir program;
    std::optional<PgTestdatabas> pg;
    QString företag = QStringLiteral("FTG001.MDB");
    std::unique_ptr<db::Databas> kontroll;
    std::unique_ptr<PrisRab> fönster;
    QLocale förraLocale;
    QChar förraDecimal;
};
