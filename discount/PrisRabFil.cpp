// The discount-letter window's two file buttons: reading the chosen
// supplier's letters from a text file or a workbook (they replace the
// supplier's letters), and writing them to one.
#include "discount/Arbetsbok.h"
#include "discount/PrisRab.h"
#include "discount/Rabattbrevbyte.h"
#include "discount/Rabattbrevfil.h"

#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "platform/Fildialog.h"
#include "platform/Listruta.h"
#include "platform/Meddelanderuta.h"
#include "platform/Timglas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int kVisadeRadfel = 10;  // the lines or rows named in the message, at most

// Puts the error number and the error text on lines of their own under the heading, after a blank
// line. Database errors use the same layout: ersättBrev and skrivArbetsbok pack their number and
// text into an Arbetsboksfel.
QString felrader(const QString& rubrik, const Arbetsboksfel& fel)
{
    return rubrik + QStringLiteral("\r\n\r\n") + QString::number(fel.nummer) + QStringLiteral("\r\n") + fel.text;
}

}  // namespace

// Serves both directions: LäsFil_Click passes an empty name, SkapaFil_Click a proposed one with
// spara set. The dialog starts in the current directory, which is also where SkapaFil_Click looks
// for a free name, so the two places must stay the same.
std::optional<QString> PrisRab::visaFildialog(const QString& rubrik, bool spara, const QString& filnamn)
{
    seam::FilDialog dialog;
    dialog.spara = spara;
    dialog.rubrik = rubrik;
    dialog.filter = HämtaText(12);
    dialog.katalog = QDir::currentPath();
    dialog.filnamn = filnamn;
    dialog.filterIndex = 2;   // the text files
    const std::optional<QString> valt = VisaFilDialog(this, dialog);
    // Pending events, repaints among them, are handled before the caller starts its reading or
    // writing.
    QCoreApplication::processEvents();
    return valt;
}

// The name alone picks the reader. Both readers just collect raw fields and hand them to
// ersättBrev, which does the checking, the questions and the replacement.
void PrisRab::LäsFil_Click()
{
    // Without a chosen supplier there are no letters to replace.
    if (!RabattbrevRs || !FöretagsDb) return;
    const std::optional<QString> valt = visaFildialog(HämtaText(10), false, QString());
    if (!valt) return;
    const QString fil = *valt;
    if (ÄrArbetsbok(fil))
        läsArbetsbok(fil);
    else
        läsTextfil(fil);
}

// The whole file is in memory before a line is parsed, so a read that fails halfway ends in the
// message and no part of the file goes further.
void PrisRab::läsTextfil(const QString& fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) {
        VisaMeddelande(ResText(3301) + QLatin1Char(' ') + fil + QLatin1Char('.'), mbUtrop, ResText(3301), HjälpKontext);
        return;
    }
    const QByteArray innehåll = f.readAll();
    // readAll returns whatever it got even when it fails, so the error state is what tells a
    // broken read from a complete one.
    if (f.error() != QFileDevice::NoError) {
        VisaMeddelande(ResText(3301) + QLatin1Char(' ') + fil + QLatin1Char('.'), mbUtrop, ResText(3301), HjälpKontext);
        return;
    }
    f.close();
    // Ordinals 0 and 1 are not carried by the file (1 takes the supplier number), so a recordset
    // of 8 columns gives at most 6 fields per line.
    const int antal = RabattbrevRs->fieldCount() - 2;
    QVector<QVariantList> poster;
    // An empty line becomes a record too, which keeps the numbers in the error message equal to
    // the line numbers in the file.
    for (const QByteArray& rad : DelaIRader(innehåll)) {
        QVariantList fält;
        for (const QString& t : TolkaRabattbrevRad(rad, antal)) fält << t;
        poster << fält;
    }
    ersättBrev(poster, 1);
}

// The result is tested in two stages, first arbetsbok and then ark, each with its own message. The
// rows may be reached through ark only after the second test.
void PrisRab::läsArbetsbok(const QString& fil)
{
    const Arkläsning läst = LäsFörstaArket(fil);
    if (!läst.arbetsbok) {
        VisaMeddelande(felrader(HämtaText(13), läst.fel), mbUtrop, ResText(3301), HjälpKontext);
        return;
    }
    if (!läst.ark) {
        VisaMeddelande(felrader(HämtaText(14) + QLatin1Char(' ') + fil + QLatin1Char('.'), läst.fel), mbUtrop,
                       ResText(3301), HjälpKontext);
        return;
    }
    const int antal = RabattbrevRs->fieldCount() - 2;
    QVector<QVariantList> poster;
    // A row with more than antal cells is cut and a shorter one stays short; KontrolleraBrev later
    // counts the lacking cells as Null. With antal 6, a row of 9 cells keeps its first 6.
    for (const QVariantList& rad : läst.ark->rader) poster << rad.mid(0, antal);
    // The first row holds the column names: the letters start on row 2.
    ersättBrev(poster, 2);
}

// The common end of both readers: check, questions, replacement. Until ErsättRabattbrev is called,
// each return leaves the supplier's letters as they were. When only some records are refused, an
// OK from the user goes on with the accepted ones.
void PrisRab::ersättBrev(const QVector<QVariantList>& poster, int förstaNummer)
{
    const QVector<db::FältDef> kolumner = Filkolumner(*RabattbrevRs);
    const Kontrollerade kontroll = KontrolleraBrev(poster, kolumner, förstaNummer);

    // A file that gives no letters changes nothing.
    if (!kontroll.fel.isEmpty()) {
        QString text = HämtaTextMedVar(23, QString::number(kontroll.fel.size()));
        // With 12 refused records, the heading text is given the number 12, ten records are listed
        // and a line of three dots follows.
        for (qsizetype i = 0; i < kontroll.fel.size() && i < kVisadeRadfel; ++i) {
            const Radfel& f = kontroll.fel[i];
            text += QStringLiteral("\r\n") + HämtaText(27) + QLatin1Char(' ') + QString::number(f.nummer) +
                    QStringLiteral(": ") + f.kolumn + QStringLiteral(" \"") + f.värde + QLatin1Char('"');
        }
        if (kontroll.fel.size() > kVisadeRadfel) text += QStringLiteral("\r\n...");
        // With no accepted record there is nothing to choose, so this is a warning and not a
        // question. Going on would delete the old letters and add none.
        if (kontroll.brev.isEmpty()) {
            VisaVarning(text + QStringLiteral("\r\n\r\n") + HämtaText(26), HämtaText(10), HjälpKontext);
            return;
        }
        if (FrågaOkAvbryt(text + QStringLiteral("\r\n\r\n") + HämtaText(24), HämtaText(10), HjälpKontext) != svarOK)
            return;
    } else if (kontroll.brev.isEmpty()) {
        // Reached when the file held no records at all, such as a text file of zero bytes.
        VisaVarning(HämtaText(25), HämtaText(10), HjälpKontext);
        return;
    }
    if (harBrev()) {
        Svar = FrågaOkAvbryt(HämtaText(15), HämtaText(10), HjälpKontext);
        if (Svar != svarOK) return;
    }

    SättMuspekare(PekareTimglas);
    try {
        ErsättRabattbrev(*FöretagsDb, *RabattbrevRs, ValtLevNr, kolumner, kontroll.brev);
    } catch (const db::Fel& fel) {
        // The pointer is restored before the message, or the hourglass would stand while the
        // message waits for an answer. There is no return here: the rereading below is needed
        // after a failure as well.
        SättMuspekare(PekareStandard);
        VisaMeddelande(felrader(HämtaText(26), {fel.nummer(), fel.text()}), mbUtrop, HämtaText(10), HjälpKontext);
    }
    // The letters are read anew: those of the file, or those that were there.
    öppnaRabattbrev();
    FyllRabattbrevLista();
    SättMuspekare(PekareStandard);
}

// A workbook name skips the overwrite question, because an existing workbook gains a sheet and is
// not replaced. The proposed name is free in the current directory, but the user may choose
// another, hence the test for an existing file.
void PrisRab::SkapaFil_Click()
{
    if (!harBrev()) {
        VisaVarning(HämtaText(16), HämtaText(11), HjälpKontext);
        return;
    }
    const std::optional<QString> valt = visaFildialog(HämtaText(11), true, FrittFilnamn(QDir::current(), HämtaText(17)));
    if (!valt) return;
    const QString fil = *valt;
    if (ÄrArbetsbok(fil)) {
        skrivArbetsbok(fil);
        return;
    }
    // A text file is replaced only when the user says so.
    if (QFileInfo::exists(fil) &&
        FrågaJaNejStdNej(HämtaTextMedVar(18, fil), HämtaText(11), HjälpKontext) != svarJa)
        return;
    skrivTextfil(fil);
}

void PrisRab::skrivTextfil(const QString& fil)
{
    // QSaveFile writes to a temporary file that takes the target's place at commit, so an existing
    // file keeps its content when the writing fails. A failed write is remembered and makes commit
    // return false, which is why the single writes are not tested.
    QSaveFile f(fil);
    if (!f.open(QIODevice::WriteOnly)) {
        VisaMeddelande(ResText(1502), mbUtrop, HämtaText(11), HjälpKontext);
        return;
    }
    SättMuspekare(PekareTimglas);
    QVector<QVariantList> brev;
    try {
        brev = BrevVärden(*RabattbrevRs, Filkolumner(*RabattbrevRs));
    } catch (const db::Fel&) {
        // The letters read before the failure are written.
    }
    for (const QVariantList& värden : brev) f.write(SkrivRabattbrevRad(TextFält(värden)));
    const bool skrivet = f.commit();
    SättMuspekare(PekareStandard);
    if (!skrivet) VisaMeddelande(ResText(1502), mbUtrop, HämtaText(11), HjälpKontext);
}

// An existing workbook is first asked for its sheet names, which NyttArkNamn needs to find a free
// one. For a new file the list stays empty and the sheet is called Rabattbrev1.
void PrisRab::skrivArbetsbok(const QString& fil)
{
    Arbetsboksfel fel;
    QStringList ark;
    if (QFileInfo::exists(fil)) {
        const std::optional<QStringList> namn = ArkNamn(fil, &fel);
        if (!namn) {
            VisaMeddelande(felrader(HämtaTextMedVar(19, fil), fel), mbUtrop, HämtaText(11), HjälpKontext);
            return;
        }
        ark = *namn;
    }
    SättMuspekare(PekareTimglas);
    const QVector<db::FältDef> kolumner = Filkolumner(*RabattbrevRs);
    QVector<Arkkolumn> arkkolumner;
    for (const db::FältDef& k : kolumner) arkkolumner << Arkkolumn{k.namn, k.typ};
    QVector<QVariantList> brev;
    bool skrivet = false;
    // An error has two ways into fel: LäggTillArk fills it through the pointer, or the catch fills
    // it from the database error. In the second case skrivet is still false, so the one message at
    // the end covers both. A failed BrevVärden also skips LäggTillArk, so no sheet is added with
    // part of the letters.
    try {
        brev = BrevVärden(*RabattbrevRs, kolumner);
        skrivet = LäggTillArk(fil, NyttArkNamn(ark), arkkolumner, brev, &fel);
    } catch (const db::Fel& dbfel) {
        fel = {dbfel.nummer(), dbfel.text()};
    }
    SättMuspekare(PekareStandard);
    if (!skrivet) VisaMeddelande(felrader(HämtaTextMedVar(19, fil), fel), mbUtrop, HämtaText(11), HjälpKontext);
}
