#pragma once
// Fixtures of the helper and language tests: the user's locale for one test,
// a small language database, and a small database of one record table.

#include "platform/db/Databas.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <memory>

// The user's locale for the lifetime of the object.
class Lokal {
public:
    explicit Lokal(const QLocale& lokal) : m_förra(QLocale()) { QLocale::setDefault(lokal); }
    ~Lokal() { QLocale::setDefault(m_förra); }
    static QLocale svensk() { return QLocale(QLocale::Swedish, QLocale::Sweden); }
    static QLocale engelsk() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_förra;
};

// A row of the language table; a null text stands for a Null cell.
struct Texrad {
    QString nyckel;
    QString se;
    QString en;
};

// Writes a language database as the business system keeps it: table "Lang"
// (Nyckel, SE, EN) with the index "LangKey" on the key.
inline void SkrivSpråkfil(const QString& fil, const QVector<Texrad>& rader)
{
    auto databas = db::skapaSQLite(fil);
    db::TabellDef lang;
    lang.namn = QStringLiteral("Lang");
    lang.fält = {{QStringLiteral("ID"), db::dbLong, 4, true},
                 {QStringLiteral("Nyckel"), db::dbText, 255},
                 {QStringLiteral("SE"), db::dbMemo},
                 {QStringLiteral("EN"), db::dbMemo}};
    lang.index = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                  {QStringLiteral("LangKey"), {QStringLiteral("Nyckel")}, false, false}};
    db::skapaTabeller(*databas, {lang});
    for (const Texrad& r : rader) {
        databas->execute(
            QStringLiteral("INSERT INTO Lang (Nyckel, SE, EN) VALUES (?, ?, ?)"),
            {r.nyckel, r.se.isNull() ? QVariant() : QVariant(r.se), r.en.isNull() ? QVariant() : QVariant(r.en)});
    }
    databas->close();
}
