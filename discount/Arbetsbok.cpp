/*
 * Reads .xls workbooks cell by cell through libfreexl and writes them by handing a sheet of
 * gnumeric XML to ssconvert. Both reading functions open the file through one helper, whose handle
 * closes itself, and turn the library's codes into a number with an English text. Adding a sheet
 * runs through a chain of temporary files: the XML, then a new workbook beside the target, which
 * is read back and compared by its sheet names before a rename puts it in the target's place.
 * Until that rename the target is only read.
 */
#include "discount/Arbetsbok.h"

#include "platform/db/Databas.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <freexl.h>

#include <cstdio>
#include <memory>

namespace {

// An open workbook of libfreexl, closed when it goes out of scope.
struct FreexlHandtag {
    // Null means that there is nothing to close. Pass the struct by reference, since a copy would
    // close the same handle a second time.
    const void* h = nullptr;
    ~FreexlHandtag()
    {
        if (h) freexl_close(h);
    }
};

// Several codes share one text. A code that is not listed keeps its number in the text, so that it
// can still be looked up.
QString freexlText(int kod)
{
    switch (kod) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("The file does not exist or cannot be read.");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("Not enough memory.");
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
            return QStringLiteral("The file is not an Excel 97-2003 workbook.");
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR:
            return QStringLiteral("The workbook is damaged or is not an Excel 97-2003 workbook.");
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return QStringLiteral("The file holds no workbook.");
        case FREEXL_BIFF_INVALID_BOF:
        case FREEXL_BIFF_INVALID_SST:
        case FREEXL_BIFF_ILLEGAL_SST_INDEX:
            return QStringLiteral("The workbook is damaged.");
        case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        case FREEXL_BIFF_UNSELECTED_SHEET:
            return QStringLiteral("The workbook has no such sheet.");
        default:
            return QStringLiteral("The workbook cannot be read (code %1).").arg(kod);
    }
}

Arbetsboksfel freexlFel(int kod)
{
    return {kod, freexlText(kod)};
}

// Opens the workbook; 0 or libfreexl's error code.
int öppna(const QString& fil, FreexlHandtag& bok)
{
    // The library takes a plain char pointer, so the path is converted to the file system's own
    // encoding and held in a local that outlives the call.
    const QByteArray namn = QFile::encodeName(fil);
    const int kod = freexl_open(namn.constData(), &bok.h);
    // Whatever a failed open left in the handle is dropped, so that the destructor has nothing to
    // close.
    if (kod != FREEXL_OK) bok.h = nullptr;
    return kod;
}

// Integers become doubles too, so a caller meets one number type. Dates and times arrive from the
// library as text and are parsed; a text that does not parse gives a null date or time inside the
// variant, not an empty variant.
QVariant cellvärde(const FreeXL_CellValue& c)
{
    switch (c.type) {
        case FREEXL_CELL_INT:
            return double(c.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return c.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(c.value.text_value);
        case FREEXL_CELL_DATE:
            return QDate::fromString(QString::fromLatin1(c.value.text_value), Qt::ISODate);
        case FREEXL_CELL_DATETIME:
            return QDateTime::fromString(QString::fromLatin1(c.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case FREEXL_CELL_TIME:
            return QTime::fromString(QString::fromLatin1(c.value.text_value), QStringLiteral("HH:mm:ss"));
        default:
            return QVariant();
    }
}

// Takes the names by position, so the list follows the workbook's order. One unreadable name fails
// the whole list, because LäggTillArk compares complete lists and a partial one would mislead it.
std::optional<QStringList> arkNamn(const void* h, Arbetsboksfel* fel)
{
    unsigned int antal = 0;
    if (const int kod = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &antal); kod != FREEXL_OK) {
        if (fel) *fel = freexlFel(kod);
        return std::nullopt;
    }
    QStringList namn;
    for (unsigned int i = 0; i < antal; ++i) {
        const char* s = nullptr;
        if (const int kod = freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &s); kod != FREEXL_OK) {
            if (fel) *fel = freexlFel(kod);
            return std::nullopt;
        }
        // A missing name becomes an empty string, so that positions in the list still match the
        // sheet numbers.
        namn << QString::fromUtf8(s ? s : "");
    }
    return namn;
}

// Values of these types stay text even when they look like numbers; otherwise a code such as 00123
// would be written as 123.
bool ärTextTyp(int typ)
{
    return typ == db::dbText || typ == db::dbMemo || typ == db::dbGUID;
}

// The day number of a date in the workbook's 1900 date system.
double dagnummer(const QDateTime& t)
{
    // With this day as zero, 1900-03-01 is day 61, as in Excel, whose 1900 system counts a 29
    // February 1900 that never existed.
    const QDateTime noll(QDate(1899, 12, 30), QTime(0, 0));
    return double(noll.msecsTo(QDateTime(t.date(), t.time()))) / 86400000.0;
}

// Tries truth value, date and number in that order and falls back to text. Text is written with
// type 60, truth values with 20, numbers and dates with 40; a date differs from a number only by
// its ValueFormat. A null value writes no cell at all, so the place stays empty in the sheet.
void skrivCell(QXmlStreamWriter& x, int rad, int kolumn, const QVariant& v, int typ)
{
    if (v.isNull() || !v.isValid()) return;
    QString värdetyp = QStringLiteral("60");
    QString text;
    QString format;
    const int id = v.metaType().id();
    // The column type counts as well as the value's own, so a number from a boolean column, such
    // as -1, is written as TRUE.
    if (id == QMetaType::Bool || typ == db::dbBoolean) {
        värdetyp = QStringLiteral("20");
        text = v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (id == QMetaType::QDate || id == QMetaType::QDateTime || typ == db::dbDate) {
        // A plain date gets midnight as its time, which selects the date-only format below.
        const QDateTime t = id == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        if (!t.isValid()) return;
        värdetyp = QStringLiteral("40");
        text = QString::number(dagnummer(t), 'g', 17);
        format = t.time() == QTime(0, 0) ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd hh:mm:ss");
    } else if (!ärTextTyp(typ) && v.canConvert<double>()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok) {
            värdetyp = QStringLiteral("40");
            // Seventeen significant digits are enough for a double to read back as exactly the
            // same value.
            text = QString::number(d, 'g', 17);
        } else {
            // A text that is no number, in a column not typed as text, is kept as text with type
            // 60.
            text = v.toString();
        }
    } else {
        text = v.toString();
    }
    x.writeStartElement(QStringLiteral("gnm:Cell"));
    x.writeAttribute(QStringLiteral("Row"), QString::number(rad));
    x.writeAttribute(QStringLiteral("Col"), QString::number(kolumn));
    x.writeAttribute(QStringLiteral("ValueType"), värdetyp);
    if (!format.isEmpty()) x.writeAttribute(QStringLiteral("ValueFormat"), format);
    // writeCharacters escapes markup signs, so a text such as A<B comes through whole.
    x.writeCharacters(text);
    x.writeEndElement();
}

}  // namespace

// Each early return leaves ark empty with the reason in fel, and bok closes the workbook on the
// way out.
Arkläsning LäsFörstaArket(const QString& fil)
{
    Arkläsning ut;
    FreexlHandtag bok;
    if (const int kod = öppna(fil, bok); kod != FREEXL_OK) {
        ut.fel = freexlFel(kod);
        return ut;
    }
    ut.arbetsbok = true;
    const std::optional<QStringList> ark = arkNamn(bok.h, &ut.fel);
    if (!ark) return ut;
    // A workbook without sheets is reported in the same words as a sheet number out of range.
    if (ark->isEmpty()) {
        ut.fel = freexlFel(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        return ut;
    }
    unsigned int rader = 0;
    unsigned short kolumner = 0;
    // The size and cell calls below work on the active sheet, so sheet 0, the first, is selected
    // before them.
    int kod = freexl_select_active_worksheet(bok.h, 0);
    if (kod == FREEXL_OK) kod = freexl_worksheet_dimensions(bok.h, &rader, &kolumner);
    if (kod != FREEXL_OK) {
        ut.fel = freexlFel(kod);
        return ut;
    }
    // The sheet is gathered in a local and moved into ut last, so a cell that fails halfway leaves
    // ark empty rather than half filled.
    Arkinnehåll innehåll;
    for (unsigned int r = 0; r < rader; ++r) {
        QVariantList rad;
        for (unsigned short k = 0; k < kolumner; ++k) {
            FreeXL_CellValue c;
            if (const int kod2 = freexl_get_cell_value(bok.h, r, k, &c); kod2 != FREEXL_OK) {
                ut.fel = freexlFel(kod2);
                return ut;
            }
            // Empty cells are appended too, so that a column has the same position in each row.
            rad << cellvärde(c);
        }
        // The first row gives the column names as text, so a numeric heading 5 becomes "5". A
        // sheet with no rows gives no names and no rows, which is still a success.
        if (r == 0) {
            for (const QVariant& v : rad) innehåll.kolumnnamn << v.toString();
        } else {
            innehåll.rader << rad;
        }
    }
    ut.ark = std::move(innehåll);
    return ut;
}

std::optional<QStringList> ArkNamn(const QString& fil, Arbetsboksfel* fel)
{
    FreexlHandtag bok;
    if (const int kod = öppna(fil, bok); kod != FREEXL_OK) {
        if (fel) *fel = freexlFel(kod);
        return std::nullopt;
    }
    return arkNamn(bok.h, fel);
}

// The header takes row 0 and the values start at row 1. A row longer than the column list is cut
// off, and a shorter one leaves its last cells unwritten.
QByteArray GnumericArk(const QString& ark, const QVector<Arkkolumn>& kolumner, const QVector<QVariantList>& rader)
{
    QByteArray ut;
    QXmlStreamWriter x(&ut);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // The namespace is declared before the root element opens, so that the root carries the gnm
    // prefix that the elements below spell out in their names.
    x.writeNamespace(QStringLiteral("http://www.gnumeric.org/v10.dtd"), QStringLiteral("gnm"));
    x.writeStartElement(QStringLiteral("http://www.gnumeric.org/v10.dtd"), QStringLiteral("Workbook"));
    x.writeStartElement(QStringLiteral("gnm:SheetNameIndex"));
    x.writeTextElement(QStringLiteral("gnm:SheetName"), ark);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("gnm:Sheets"));
    x.writeStartElement(QStringLiteral("gnm:Sheet"));
    x.writeTextElement(QStringLiteral("gnm:Name"), ark);
    // MaxCol and MaxRow are last indexes counted from 0: three columns give 2, and four value rows
    // give 4 because the header takes row 0. Without columns the result is held at 0 instead of
    // -1.
    x.writeTextElement(QStringLiteral("gnm:MaxCol"), QString::number(std::max<qsizetype>(0, kolumner.size() - 1)));
    x.writeTextElement(QStringLiteral("gnm:MaxRow"), QString::number(rader.size()));
    x.writeStartElement(QStringLiteral("gnm:Cells"));
    for (qsizetype k = 0; k < kolumner.size(); ++k)
        skrivCell(x, 0, int(k), kolumner[k].namn, db::dbText);
    for (qsizetype r = 0; r < rader.size(); ++r)
        for (qsizetype k = 0; k < kolumner.size() && k < rader[r].size(); ++k)
            skrivCell(x, int(r + 1), int(k), rader[r][k], kolumner[k].typ);
    x.writeEndElement();  // Cells
    x.writeEndElement();  // Sheet
    x.writeEndElement();  // Sheets
    x.writeEndElement();  // Workbook
    x.writeEndDocument();
    return ut;
}

bool LäggTillArk(const QString& fil, const QString& ark, const QVector<Arkkolumn>& kolumner,
                 const QVector<QVariantList>& rader, Arbetsboksfel* fel)
{
    // Fills *fel only if the caller gave one, and returns false so that each failure is a single
    // return statement.
    const auto misslyckas = [&](int nummer, const QString& text) {
        if (fel) *fel = {nummer, text};
        return false;
    };
    // Absolute paths, so that no name given to ssconvert can be read as one of its options.
    const QFileInfo mål(fil);
    const QString målväg = mål.absoluteFilePath();
    const bool finns = mål.exists();
    QStringList före;
    if (finns) {
        // Only a workbook is merged into: ssconvert would take any other file
        // as text and the export would turn it into a workbook.
        Arbetsboksfel läsfel;
        const std::optional<QStringList> namn = ArkNamn(målväg, &läsfel);
        if (!namn) return misslyckas(läsfel.nummer, läsfel.text);
        // Kept for the check after the conversion as well; it stays empty when a new workbook is
        // made.
        före = *namn;
        // Excel treats sheet names that differ only in case as the same name, hence the comparison
        // without case.
        if (före.contains(ark, Qt::CaseInsensitive))
            return misslyckas(0, QStringLiteral("The workbook already has a sheet named %1.").arg(ark));
    }

    const QString program = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (program.isEmpty())
        return misslyckas(0, QStringLiteral("The program ssconvert (gnumeric) is not installed."));

    // The folder and its contents are removed when this object goes out of scope, on success and
    // on failure alike.
    QTemporaryDir arbete;
    if (!arbete.isValid()) return misslyckas(0, QStringLiteral("No temporary folder can be made."));
    const QString arkfil = arbete.filePath(QStringLiteral("ark.gnumeric"));
    {
        QFile f(arkfil);
        // write reports failure as a negative count, while flush catches errors that buffering
        // holds back, such as a full disk. The file closes at the end of this block, before
        // ssconvert reads it.
        if (!f.open(QIODevice::WriteOnly) || f.write(GnumericArk(ark, kolumner, rader)) < 0 || !f.flush())
            return misslyckas(0, QStringLiteral("The temporary file %1 cannot be written.").arg(arkfil));
    }

    // The new workbook beside the old one, so that it takes its place in one rename.
    QTemporaryFile ny(mål.absolutePath() + QStringLiteral("/.") + mål.completeBaseName() +
                      QStringLiteral("-XXXXXX.xls"));
    if (!ny.open())
        return misslyckas(0, QStringLiteral("No file can be written in the folder %1.")
                                 .arg(QDir::toNativeSeparators(mål.absolutePath())));
    // Opening has reserved a unique name on disk. The file is closed so that ssconvert can write
    // under that name, and the object still removes it if a later step fails.
    ny.close();
    const QString nyväg = QFileInfo(ny.fileName()).absoluteFilePath();

    // The exporter is named outright instead of being left to the file name's ending.
    QStringList argument{QStringLiteral("-T"), QStringLiteral("Gnumeric_Excel:excel_biff8")};
    if (finns)
        argument << QStringLiteral("--merge-to=") + nyväg << målväg << arkfil;
    else
        argument << arkfil << nyväg;
    QProcess ssconvert;
    // Error output is joined with normal output, so that the message on failure can quote both.
    ssconvert.setProcessChannelMode(QProcess::MergedChannels);
    ssconvert.start(program, argument);
    if (!ssconvert.waitForStarted(30000))
        return misslyckas(0, QStringLiteral("ssconvert cannot be started: %1").arg(ssconvert.errorString()));
    if (!ssconvert.waitForFinished(300000)) {
        // After the kill a short wait lets the process end before the temporary files it works on
        // are removed.
        ssconvert.kill();
        ssconvert.waitForFinished(5000);
        return misslyckas(0, QStringLiteral("ssconvert did not finish."));
    }
    const QString utskrift = QString::fromLocal8Bit(ssconvert.readAll()).trimmed();
    if (ssconvert.exitStatus() != QProcess::NormalExit || ssconvert.exitCode() != 0)
        return misslyckas(ssconvert.exitCode(), QStringLiteral("ssconvert failed: %1").arg(utskrift));

    // The result must read back with every sheet the workbook had and the new one.
    Arbetsboksfel kontrollfel;
    const std::optional<QStringList> efter = ArkNamn(nyväg, &kontrollfel);
    if (!efter) return misslyckas(kontrollfel.nummer, QStringLiteral("ssconvert wrote no readable workbook: ") +
                                                          kontrollfel.text);
    // Names and order must both match: with sheets A and B and the new sheet C, only A, B, C
    // passes.
    if (*efter != före + QStringList{ark})
        return misslyckas(0, QStringLiteral("ssconvert wrote the sheets %1 where %2 were expected.")
                                 .arg(efter->join(QStringLiteral(", ")), (före + QStringList{ark}).join(QStringLiteral(", "))));

    // QTemporaryFile creates its file for the owner alone, so the old workbook's permissions are
    // copied over while that workbook still exists.
    if (finns) QFile::setPermissions(nyväg, QFile::permissions(målväg));
    // rename of the C library replaces an existing target on Linux and other POSIX systems, where
    // QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(nyväg).constData(), QFile::encodeName(målväg).constData()) != 0)
        return misslyckas(0, QStringLiteral("The workbook %1 cannot be replaced.").arg(QDir::toNativeSeparators(målväg)));
    // The temporary name is gone after the rename, so the object must not try to remove it any
    // more.
    ny.setAutoRemove(false);
    return true;
}
