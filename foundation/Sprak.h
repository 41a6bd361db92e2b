#pragma once
// Language texts: every text the program shows that is not fixed in a form's
// design comes from the business system's language database KXLang.sys
// (table "Lang", index "LangKey" on the key, one column per language code),
// looked up by a key built from the form's or module's name and a number.
// A missing database, key or cell gives the empty text.

#include "foundation/Err.h"
#include "platform/db/Databas.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

// The open language database and its table "Lang" (index "LangKey").
inline std::unique_ptr<db::Databas> SpråkDb;
inline std::unique_ptr<db::Recordset> SpråkRs;

// This program's module code in the keys of its module texts.
inline const QString ModulKod = QStringLiteral("NVD");

// Opens ProgramKatalog + "KXLang.sys", read-only and shared; when that fails,
// the same file in the folder of the setting "Sökvägar"/"Server" of
// application "Kobrax" (no fallback when the setting is empty).
void ÖppnaSpråkfil();
// SpråkKod becomes "SE" unless it is exactly "EN".
void KontrolleraSpråk();
// OrdI: "in" for "EN", otherwise "i".
void InitSpråkOrd();
// Closes the language database; later lookups give "".
void StängSpråkfil();

// The text of the key in the column SpråkKod, escape codes expanded; "" when
// there is none. The caller's pending error (Err) survives the lookup.
QString HämtaSpråkText(const QString& nyckel);

QString ResText(int16_t n);                                    // "RES_<n>"
QString FormText(const QString& formnamn);                     // "SP_FRM_<form>"
QString FormSträngNyckel(const QString& formnamn, int16_t n);  // "SP_FRM_<form>_String<nnn>"
QString FormSträng(const QWidget& form, int16_t n);
QString FormSträngVar1(const QWidget& form, int16_t n, const QString& värde1);
QString FormSträngVar2(const QWidget& form, int16_t n, const QString& värde1, const QString& värde2);
QString FormSträngVar3(const QWidget& form, int16_t n, const QString& värde1, const QString& värde2,
                       const QString& värde3);
QString ModSträng(const QString& modul, int16_t n);  // "SP_MOD_<module>_<nnn>"
QString ModSträngVar1(const QString& modul, int16_t n, const QString& värde1);
QString HämtaModulText(int16_t n);  // ModSträng("NVD", n)
QString HämtaModulTextMedVar(int16_t n, const QString& värde1);
QString RGASträng(const QString& tabell, int16_t n);  // "RGA_<table>_<nnn>"

// n written with at least three digits ("005", "042", "1000").
QString TreSiffror(int16_t n);

// Expands "<LF>", "<CRLF>", "<TAB>" and "<SP>" (in that order, case-sensitive).
void ErsättKoder(QString& text);

// Translates the form when SpråkKod is not "SE".
void ÖversättForm(QWidget& form);
// The form's caption and its controls' captions and tool tips from the
// database, as they stand; text boxes and missing keys are left as designed.
void ÖversättFormKontroller(QWidget& form);
// The form's caption becomes FormText(its name) + suffix.
void SättFormRubrik(QWidget& form, const QString& tillägg);
// The control's caption becomes the text of "SP_FRM_<form>_<control>"
// ("" when missing).
void ÖversättKontroll(QWidget& kontroll);
void ÖversättKontrollTillägg(QWidget& kontroll, const QString& tillägg);

// The caption of a control (label, button, group box); false when the control
// has none.
bool KontrollRubrik(const QWidget& kontroll, QString* rubrik);
bool SättKontrollRubrik(QWidget& kontroll, const QString& rubrik);
