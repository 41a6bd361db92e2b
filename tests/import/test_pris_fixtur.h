#pragma once
// Fixtures of the price tests: a real SQLite company file made from the
// company schema, made the company database for the test, with helpers to
// set the one-row settings tables and to add products; and a default locale
// for the length of one test.

#include "foundation/Globala.h"
#include "kobrax/lib/Schema.h"
#include "platform/db/Databas.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

class MedLokal {
public:
    explicit MedLokal(const QLocale& l) : m_förra(QLocale()) { QLocale::setDefault(l); }
    ~MedLokal() { QLocale::setDefault(m_förra); }
    MedLokal(const MedLokal&) = delete;
    MedLokal& operator=(const MedLokal&) = delete;

private:
    QLocale m_förra;
};

using Fältvärden = std::initializer_list<std::pair<QString, QVariant>>;

class Företagsfil {
public:
    Företagsfil() {
        EXPECT_TRUE(m_mapp.isValid());
        fil = m_mapp.filePath(QStringLiteral("FTG001.mdb"));
        auto d = db::skapaSQLite(fil);
        db::skapaTabeller(*d, KobraxSchema());
        FöretagsDb = std::move(d);
        SQLServerLäge = false;
    }
    ~Företagsfil() {
        if (FöretagsDb)
            FöretagsDb->close();
        FöretagsDb.reset();
    }
    Företagsfil(const Företagsfil&) = delete;
    Företagsfil& operator=(const Företagsfil&) = delete;

    db::Databas& db() { return *FöretagsDb; }

    // Sets fields of the settings table's one row (made when there is none).
    void sättRad(const QString& tabell, Fältvärden fält) {
        auto rs = FöretagsDb->openRecordset(tabell, db::dbOpenDynaset);
        if (rs->eof())
            rs->addNew();
        else
            rs->edit();
        for (const auto& [namn, värde] : fält)
            rs->setValue(namn, värde);
        rs->update();
        rs->close();
    }

    // Adds a row; the new row's ID.
    QVariant läggTill(const QString& tabell, Fältvärden fält) {
        auto rs = FöretagsDb->openRecordset(tabell, db::dbOpenDynaset);
        rs->addNew();
        for (const auto& [namn, värde] : fält)
            rs->setValue(namn, värde);
        rs->update();
        const QVariant id = rs->lastModified();
        rs->close();
        return id;
    }

    void töm(const QString& tabell) { FöretagsDb->execute(QStringLiteral("DELETE FROM [%1]").arg(tabell)); }
    void taBortTabell(const QString& tabell) {
        FöretagsDb->execute(QStringLiteral("DROP TABLE [%1]").arg(tabell));
    }

    QString fil;

private:
    QTemporaryDir m_mapp;
};
