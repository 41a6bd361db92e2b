#include "kobrax/lib/Texter.h"

#include "platform/db/Databas.h"

#include <QFile>
#include <QSet>

namespace {

// The source is built into the library as a Qt resource.
const QString kKälla = QStringLiteral(":/kobrax/texter.tsv");

QVector<db::TabellDef> språkschema()
{
    db::TabellDef lang;
    lang.namn = QStringLiteral("Lang");
    // ID is the row's bookmark, as in every table of the business system.
    lang.fält = {
        {QStringLiteral("ID"), db::dbLong, 4, true},
        {QStringLiteral("Nyckel"), db::dbText, 255, false},
        {QStringLiteral("SE"), db::dbMemo, 0, false},
        {QStringLiteral("EN"), db::dbMemo, 0, false},
    };
    lang.index = {{QStringLiteral("LangKey"), {QStringLiteral("Nyckel")}, true, false}};
    return {lang};
}

std::runtime_error radfel(int radnr, const QString& vad)
{
    return std::runtime_error(QStringLiteral("texter.tsv, rad %1: %2").arg(radnr).arg(vad).toStdString());
}

}  // namespace

QVector<Språkrad> TolkaSpråktexter(const QByteArray& tsv)
{
    QVector<Språkrad> rader;
    QSet<QString> nycklar;
    const QList<QByteArray> linjer = tsv.split('\n');
    for (int i = 0; i < linjer.size(); ++i) {
        QByteArray linje = linjer[i];
        if (linje.endsWith('\r')) linje.chop(1);
        if (linje.trimmed().isEmpty() || linje.startsWith('#')) continue;
        // The line is split untrimmed, so empty texts still count: a key followed by two tabs
        // gives three fields, while a key, a tab and one text gives two and throws. The number
        // reported is i + 1, with skipped lines counted, so it matches the line in the source.
        const QStringList delar = QString::fromUtf8(linje).split(u'\t');
        if (delar.size() != 3) throw radfel(i + 1, QStringLiteral("%1 fält i stället för 3").arg(delar.size()));
        Språkrad rad{delar[0], delar[1], delar[2]};
        if (rad.nyckel.isEmpty() || rad.nyckel.trimmed() != rad.nyckel) {
            throw radfel(i + 1, QStringLiteral("tom nyckel eller blanktecken runt nyckeln"));
        }
        if (nycklar.contains(rad.nyckel)) throw radfel(i + 1, QStringLiteral("nyckeln %1 finns redan").arg(rad.nyckel));
        nycklar.insert(rad.nyckel);
        rader.push_back(std::move(rad));
    }
    return rader;
}

QVector<Språkrad> Språktexter()
{
    QFile f(kKälla);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("texter.tsv saknas i programmet (resursen är inte inbyggd)");
    }
    return TolkaSpråktexter(f.readAll());
}

void SkapaSpråkdatabas(const QString& fil)
{
    const QVector<Språkrad> rader = Språktexter();
    for (const QString& gammal : {fil, fil + QStringLiteral("-wal"), fil + QStringLiteral("-shm")}) {
        if (QFile::exists(gammal) && !QFile::remove(gammal)) {
            throw std::runtime_error(QStringLiteral("%1 kan inte ersättas").arg(gammal).toStdString());
        }
    }
    std::unique_ptr<db::Databas> databas = db::skapaSQLite(fil);
    db::skapaTabeller(*databas, språkschema());
    databas->beginTrans();
    try {
        for (const Språkrad& rad : rader) {
            databas->execute(QStringLiteral("INSERT INTO Lang (Nyckel, SE, EN) VALUES (?, ?, ?)"),
                             {rad.nyckel, rad.se, rad.en});
        }
        databas->commitTrans();
    } catch (...) {
        databas->rollback();
        throw;
    }
    // The program only reads this file, from a program folder its users may
    // not write: a rollback journal lets it read there, a write-ahead log
    // would not (its reader writes an index beside the file).
    databas->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    databas->close();
}
