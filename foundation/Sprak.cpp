/*
 * Looks texts up in a database table and puts them on forms; SpråkDb, SpråkRs and SpråkKod are the
 * state its functions share. ÖppnaSpråkfil must have succeeded and SpråkKod must name a column
 * before a lookup finds anything; until then a lookup ends quietly without a text. Every lookup
 * passes through språkRad, which gives the raw cell. HämtaSpråkText expands the codes in it and
 * turns a miss into "", while ÖversättFormKontroller takes the raw result, so that a miss can
 * leave the designed text alone.
 */
#include "foundation/Sprak.h"

#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "platform/Installningar.h"
#include "platform/Sokvag.h"
#include "platform/db/Databas.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace {

const QString språkfil = QStringLiteral("KXLang.sys");
const QString formPrefix = QStringLiteral("SP_FRM_");

// The row of the key in the language column, as it stands; nullopt when the
// database is not open, the key is missing, the cell is Null or the search
// fails.
std::optional<QString> språkRad(const QString& nyckel)
{
    if (!SpråkRs) return std::nullopt;
    try {
        // The seek goes by the recordset's current index, so it relies on ÖppnaSpråkfil having set
        // "LangKey".
        SpråkRs->seek(QStringLiteral("="), {nyckel});
        if (SpråkRs->noMatch()) return std::nullopt;
        const QVariant v = SpråkRs->value(SpråkKod);
        // A Null cell counts as missing, but an empty text that is not Null is returned as found:
        // in ÖversättFormKontroller the first keeps the designed caption and the second blanks it.
        if (v.isNull()) return std::nullopt;
        return v.toString();
    } catch (...) {
        return std::nullopt;
    }
}

// Opens the file read-only and shared: the business system keeps using its
// own language database while this program runs.
std::unique_ptr<db::Databas> öppnaDatabas(const QString& fil)
{
    const QString lokal = LokalSökväg(fil);
    if (lokal.isEmpty()) return nullptr;
    try {
        return db::öppnaSQLite(lokal, /*skrivskyddad=*/true, /*exklusiv=*/false);
    } catch (...) {
        return nullptr;
    }
}

bool ärTextruta(const QWidget& k)
{
    return qobject_cast<const QLineEdit*>(&k) || qobject_cast<const QTextEdit*>(&k) ||
           qobject_cast<const QPlainTextEdit*>(&k);
}

// The widgets of a form that are its controls: those with a name of the
// form's design (the inner parts of composite widgets have none, or Qt's own).
bool ärKontroll(const QWidget& k)
{
    const QString namn = k.objectName();
    return !namn.isEmpty() && !namn.startsWith(QLatin1String("qt_"));
}

QString ersättVar(QString text, const QString& platshållare, const QString& värde)
{
    return text.replace(platshållare, värde, Qt::CaseSensitive);
}

}  // namespace

void ÖppnaSpråkfil()
{
    Err.clear();
    // The recordset goes before the database it was opened from, and both are emptied first so
    // that a failed reopening leaves no old table in use.
    SpråkRs.reset();
    SpråkDb.reset();
    SpråkDb = öppnaDatabas(ProgramKatalog + språkfil);
    if (!SpråkDb) {
        // The business system's server folder. Without that setting there is
        // no second place to look (the root of the drive is not one).
        QString mapp = HämtaInställning(QStringLiteral("Kobrax"), QStringLiteral("Sökvägar"), QStringLiteral("Server"));
        if (!mapp.trimmed().isEmpty()) {
            LäggTillSnedstreck(mapp);
            SpråkDb = öppnaDatabas(mapp + språkfil);
        }
    }
    if (!SpråkDb) return;
    try {
        // The table is put in SpråkRs only once its index is set. If either call throws, SpråkDb
        // stays open but SpråkRs is empty, and lookups answer as if the key were missing; the
        // server folder is not tried for this failure.
        auto rs = SpråkDb->openRecordset(QStringLiteral("Lang"), db::dbOpenTable, db::dbReadOnly);
        rs->setIndex(QStringLiteral("LangKey"));
        SpråkRs = std::move(rs);
    } catch (...) {
        SpråkRs.reset();
    }
}

void KontrolleraSpråk()
{
    // SpråkKod doubles as the column name in språkRad, so other settings must not get through:
    // "DE", "en" and an empty one all end as "SE".
    if (SpråkKod != QLatin1String("EN")) SpråkKod = QStringLiteral("SE");
}

void InitSpråkOrd()
{
    OrdI = SpråkKod == QLatin1String("EN") ? QStringLiteral("in") : QStringLiteral("i");
}

void StängSpråkfil()
{
    // Each close has its own try, so a recordset that fails to close does not keep the database
    // from being closed; the resets run in either case.
    try {
        if (SpråkRs) SpråkRs->close();
    } catch (...) {
    }
    SpråkRs.reset();
    try {
        if (SpråkDb) SpråkDb->close();
    } catch (...) {
    }
    SpråkDb.reset();
}

QString HämtaSpråkText(const QString& nyckel)
{
    // A caller that reports its current error after fetching the words of the
    // report must still find that error.
    const VBFel väntande = Err;
    QString text;
    if (const auto rad = språkRad(nyckel)) {
        text = *rad;
        ErsättKoder(text);
    }
    if (väntande.nummer != 0) Err = väntande;
    return text;
}

QString TreSiffror(int16_t n)
{
    // Widened to int before abs, because 32768 does not fit in int16_t. The sign is added after
    // the padding: -5 gives "-005", where padding the signed number would give "0-5".
    const QString siffror = QString::number(std::abs(int(n))).rightJustified(3, u'0');
    return n < 0 ? u'-' + siffror : siffror;
}

QString ResText(int16_t n)
{
    // Unlike the other numbered keys this one is not padded: 5 gives "RES_5".
    return HämtaSpråkText(QStringLiteral("RES_") + QString::number(n));
}

QString FormText(const QString& formnamn)
{
    return HämtaSpråkText(formPrefix + formnamn);
}

QString FormSträngNyckel(const QString& formnamn, int16_t n)
{
    return formPrefix + formnamn + QStringLiteral("_String") + TreSiffror(n);
}

QString FormSträng(const QWidget& form, int16_t n)
{
    return HämtaSpråkText(FormSträngNyckel(form.objectName(), n));
}

QString FormSträngVar1(const QWidget& form, int16_t n, const QString& värde1)
{
    // The value goes in after HämtaSpråkText has expanded the codes, so a code that happens to
    // stand inside the value is kept as it is.
    return ersättVar(FormSträng(form, n), QStringLiteral("<VAR1>"), värde1);
}

QString FormSträngVar2(const QWidget& form, int16_t n, const QString& värde1, const QString& värde2)
{
    return ersättVar(FormSträngVar1(form, n, värde1), QStringLiteral("<VAR2>"), värde2);
}

QString FormSträngVar3(const QWidget& form, int16_t n, const QString& värde1, const QString& värde2,
                       const QString& värde3)
{
    return ersättVar(FormSträngVar2(form, n, värde1, värde2), QStringLiteral("<VAR3>"), värde3);
}

QString ModSträng(const QString& modul, int16_t n)
{
    return HämtaSpråkText(QStringLiteral("SP_MOD_") + modul + u'_' + TreSiffror(n));
}

QString ModSträngVar1(const QString& modul, int16_t n, const QString& värde1)
{
    return ersättVar(ModSträng(modul, n), QStringLiteral("<VAR1>"), värde1);
}

QString HämtaModulText(int16_t n)
{
    return ModSträng(ModulKod, n);
}

QString HämtaModulTextMedVar(int16_t n, const QString& värde1)
{
    return ModSträngVar1(ModulKod, n, värde1);
}

QString RGASträng(const QString& tabell, int16_t n)
{
    return HämtaSpråkText(QStringLiteral("RGA_") + tabell + u'_' + TreSiffror(n));
}

void ErsättKoder(QString& text)
{
    text.replace(QStringLiteral("<LF>"), QStringLiteral("\n"), Qt::CaseSensitive);
    text.replace(QStringLiteral("<CRLF>"), QStringLiteral("\r\n"), Qt::CaseSensitive);
    text.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"), Qt::CaseSensitive);
    text.replace(QStringLiteral("<SP>"), QStringLiteral(" "), Qt::CaseSensitive);
}

bool KontrollRubrik(const QWidget& kontroll, QString* rubrik)
{
    if (auto* l = qobject_cast<const QLabel*>(&kontroll)) {
        *rubrik = l->text();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(&kontroll)) {
        *rubrik = b->text();
    } else if (auto* g = qobject_cast<const QGroupBox*>(&kontroll)) {
        *rubrik = g->title();
    } else {
        return false;
    }
    return true;
}

bool SättKontrollRubrik(QWidget& kontroll, const QString& rubrik)
{
    if (auto* l = qobject_cast<QLabel*>(&kontroll)) {
        l->setText(rubrik);
    } else if (auto* b = qobject_cast<QAbstractButton*>(&kontroll)) {
        b->setText(rubrik);
    } else if (auto* g = qobject_cast<QGroupBox*>(&kontroll)) {
        g->setTitle(rubrik);
    } else {
        return false;
    }
    return true;
}

void ÖversättForm(QWidget& form)
{
    if (SpråkKod != QLatin1String("SE")) ÖversättFormKontroller(form);
}

void ÖversättFormKontroller(QWidget& form)
{
    const QString formnyckel = formPrefix + form.objectName();
    if (const auto rubrik = språkRad(formnyckel)) form.setWindowTitle(*rubrik);

    for (QWidget* k : form.findChildren<QWidget*>()) {
        if (!ärKontroll(*k) || ärTextruta(*k)) continue;
        // On a form "Kund", a control "Spara" with index 2 has the caption key
        // "SP_FRM_Kund_Spara_2" and the tool tip key "SP_FRM_Kund_Spara_2_TT". A negative index
        // adds nothing.
        QString nyckel = formnyckel + u'_' + k->objectName();
        const int index = KontrollIndex(*k);
        bool indexTillagt = false;

        QString rubrik;
        if (KontrollRubrik(*k, &rubrik) && !rubrik.isEmpty()) {
            if (index >= 0) nyckel += u'_' + QString::number(index);
            // Set even when no row is found, since nyckel has been completed by now; without the
            // flag the tool tip key would get the index twice, as in "_2_2_TT".
            indexTillagt = true;
            if (const auto text = språkRad(nyckel)) SättKontrollRubrik(*k, *text);
        }
        if (!k->toolTip().isEmpty()) {
            if (!indexTillagt && index >= 0) nyckel += u'_' + QString::number(index);
            if (const auto text = språkRad(nyckel + QStringLiteral("_TT"))) k->setToolTip(*text);
        }
    }
}

void SättFormRubrik(QWidget& form, const QString& tillägg)
{
    form.setWindowTitle(FormText(form.objectName()) + tillägg);
}

void ÖversättKontroll(QWidget& kontroll)
{
    const QWidget* form = kontroll.window();
    // The key takes no control index, so controls that share a name on a form get the same text
    // here.
    SättKontrollRubrik(kontroll, HämtaSpråkText(formPrefix + form->objectName() + u'_' + kontroll.objectName()));
}

void ÖversättKontrollTillägg(QWidget& kontroll, const QString& tillägg)
{
    ÖversättKontroll(kontroll);
    QString rubrik;
    // The new caption is read back from the control, so a missing text leaves the suffix alone as
    // the caption; a control without a caption is not changed.
    if (KontrollRubrik(kontroll, &rubrik)) SättKontrollRubrik(kontroll, rubrik + tillägg);
}
