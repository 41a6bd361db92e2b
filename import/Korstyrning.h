#pragma once
// The services of an import run that do not need the main window: date
// texts, yes/no texts, the combined discount of a discount letter and the
// run message. PrisMain's members of the same names call these.

#include "foundation/Dbatkomst.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// A date text of a price file normalised: YYYYMMDD and YYMMDD (the current
// century) to YYYY-MM-DD, a day past the month's end taken back to its last
// day; YYMM gets day 01 (and the caller's text becomes six digits); another
// text read as a date in the locale's short form; "" when it is no date or
// its leading number is 0.
QString TolkaDatum(QString& s);
// The date that TolkaDatum's text stands for (invalid when it gives ""), taken
// as read: a text in the locale's short form is not read back from that form,
// whose year may have only two digits.
QDate TolkaDatumSomDatum(QString& s);

// The text holds "J", "1" or "Y" (capitals only).
bool ÄrJa(const QString& s);

// The combined discount of up to five percentages applied one after the
// other, as a fraction: 10 and 5 give 0.145.
double Rabattfaktor(const std::array<double, 5>& rabatter);

// The combined discount of the supplier's letter for the code: 0 when there
// is no letter; nullopt when the letter could not be looked up.
std::optional<double> SökRabattbrev(Postmängd& rabattbrev, const QString& lev, const QString& kod);
// The same, each (supplier, code) found looked up once per run: the discount
// letters do not change while a run reads them.
std::optional<double> SökRabattbrevEnGång(QHash<QString, double>& funna, Postmängd& rabattbrev, const QString& lev,
                                           const QString& kod);

// The run message: text 39 (command, price file, company) or 40 (price
// file, company), two CR LF, and text 41 (drive letter A or B) or 42. `text`
// gives numbered text nr with its placeholders; *enhet gets the drive letter.
QString Körmeddelande(const QString& kommando, const QString& prisfil, const QString& företagstext,
                      const std::function<QString(int16_t, const QStringList&)>& text, QString* enhet);
