#include "kobrax/lib/Anvandarfil.h"

#include "foundation/MLosen.h"
#include "foundation/PrisUser.h"
#include "platform/Teckentabell.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace {

[[noreturn]] void fel(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

void sätt(Postbuffert& b, PostFält f, const QString& värde)
{
    if (TillAnsi(värde).size() > f.bredd) {
        fel(QStringLiteral("KXUser.kxl: \"%1\" är längre än fältets %2 tecken").arg(värde).arg(f.bredd));
    }
    b.sättFält(f, värde);
}

}  // namespace

QByteArray AnvändarPoster(const QVector<AnvändarRad>& rader)
{
    QByteArray ut;
    for (const AnvändarRad& r : rader) {
        Postbuffert b(AnvändarPost::Längd);
        b.bytes().fill(' ');
        sätt(b, AnvändarPost::Signatur, r.signatur);
        sätt(b, AnvändarPost::Namn, r.namn);
        // The plain password is padded to the field's width and the whole
        // field scrambled, as the program decodes it.
        sätt(b, AnvändarPost::Lösen, r.lösen);
        b.sättFält(AnvändarPost::Lösen, KodaText(b.råFält(AnvändarPost::Lösen)));
        b.sättFält(AnvändarPost::ProgramRätt, r.harRätt ? QStringLiteral("J") : QStringLiteral("N"));
        b.sättFält(AnvändarPost::Spärrad, r.spärrad ? QStringLiteral("J") : QStringLiteral("N"));
        ut.append(b.bytes());
    }
    return ut;
}

void SkrivAnvändarfil(const QString& fil, const QVector<AnvändarRad>& rader)
{
    const QByteArray innehåll = AnvändarPoster(rader);
    QSaveFile f(fil);
    if (!f.open(QIODevice::WriteOnly) || f.write(innehåll) != innehåll.size() || !f.commit()) {
        fel(QStringLiteral("%1 kan inte skrivas: %2").arg(fil, f.errorString()));
    }
}

QVector<AnvändarRad> ExempelAnvändare()
{
    return {
        // The business system's own administrator.
        {QStringLiteral("KX"), QStringLiteral("Kobrax Systemadministratör"), QStringLiteral("KOBRA"), true, false},
        // Found by the login name anna.bergstrom (Ö read as O).
        {QStringLiteral("AB"), QStringLiteral("Anna Bergström"), QStringLiteral("ANNA"), true, false},
        // Found by the login name per_lunden (É read as E).
        {QStringLiteral("PL"), QStringLiteral("Per Lundén"), QStringLiteral("PER"), true, false},
        // A user of the business system without the right to the price-list
        // import: because of this user the sample asks for a login.
        {QStringLiteral("EK"), QStringLiteral("Eva Karlsson"), QStringLiteral("EVA"), false, false},
        // A blocked user: the signature is refused as unknown.
        {QStringLiteral("SS"), QStringLiteral("Sven Svensson"), QStringLiteral("SVEN"), true, true},
    };
}

void SkrivExempelAnvändarfil(const QString& datamapp)
{
    SkrivAnvändarfil(QDir(datamapp).filePath(AnvändarFilNamn), ExempelAnvändare());
}
