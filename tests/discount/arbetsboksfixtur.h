#pragma once
// Workbooks for the tests, made by ssconvert itself from a gnumeric text of
// the sheets, and read back through ssconvert one CSV text per sheet: the
// check of what the program writes does not go through the program's reader.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <utility>

namespace arbetsboksfixtur {

// A sheet: its name and its rows of cells; a cell that begins with "=" is a
// number (the rest), any other a text.
struct Ark {
    QString namn;
    QVector<QStringList> rader;
};

inline QString xml(const QString& s)
{
    return s.toHtmlEscaped();
}

inline bool kör(const QStringList& argument, QString* utskrift = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("ssconvert"), argument);
    if (!p.waitForFinished(60000)) return false;
    if (utskrift) *utskrift = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Writes the workbook `fil` of the sheets (Excel 97-2003).
inline bool skapa(const QString& fil, const QVector<Ark>& ark)
{
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\"><gnm:SheetNameIndex>");
    for (const Ark& a : ark) t += QStringLiteral("<gnm:SheetName>%1</gnm:SheetName>").arg(xml(a.namn));
    t += QStringLiteral("</gnm:SheetNameIndex><gnm:Sheets>");
    for (const Ark& a : ark) {
        t += QStringLiteral("<gnm:Sheet><gnm:Name>%1</gnm:Name><gnm:Cells>").arg(xml(a.namn));
        for (qsizetype r = 0; r < a.rader.size(); ++r)
            for (qsizetype k = 0; k < a.rader[r].size(); ++k) {
                const QString c = a.rader[r][k];
                if (c.isEmpty()) continue;
                const bool tal = c.startsWith(u'=');
                t += QStringLiteral("<gnm:Cell Row=\"%1\" Col=\"%2\" ValueType=\"%3\">%4</gnm:Cell>")
                         .arg(r)
                         .arg(k)
                         .arg(tal ? 40 : 60)
                         .arg(xml(tal ? c.mid(1) : c));
            }
        t += QStringLiteral("</gnm:Cells></gnm:Sheet>");
    }
    t += QStringLiteral("</gnm:Sheets></gnm:Workbook>\n");
    QTemporaryDir d;
    const QString källa = d.filePath(QStringLiteral("bok.gnumeric"));
    QFile f(källa);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(t.toUtf8());
    f.close();
    return kör({QStringLiteral("-T"), QStringLiteral("Gnumeric_Excel:excel_biff8"), källa, fil});
}

// Every sheet of the workbook as ssconvert reads it: name -> CSV text.
inline QMap<QString, QString> sheets(const QString& fil)
{
    QMap<QString, QString> ut;
    QTemporaryDir d;
    if (!kör({QStringLiteral("-S"), fil, d.filePath(QStringLiteral("ark_%s.csv"))})) return ut;
    const QStringList filer = QDir(d.path()).entryList({QStringLiteral("ark_*.csv")}, QDir::Files);
    for (const QString& n : filer) {
        QFile f(d.filePath(n));
        f.open(QIODevice::ReadOnly);
        ut.insert(n.mid(4, n.size() - 8), QString::fromUtf8(f.readAll()));
    }
    return ut;
}

}  // namespace arbetsboksfixtur
