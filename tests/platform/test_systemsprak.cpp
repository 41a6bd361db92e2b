// The dates of the windows by the locale and the program's language: only a
// C or POSIX locale takes the language's dates, and numbers never change.
#include "platform/Systemsprak.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QLocale>

namespace {

TEST(Systemsprak, DatesFollowTheLanguageOnlyUnderTheCLocale)
{
    struct Fall {
        QLocale lokal;
        const char* språk;
        const char* datum;
    };
    const Fall fall[] = {
        {QLocale::c(), "SE", "2026-12-31"},
        {QLocale::c(), "EN", "31 Dec 2026"},
        {QLocale::c(), "", "31 Dec 2026"},  // before the start has set a language
        {QLocale(QLocale::Swedish, QLocale::Sweden), "EN", "2026-12-31"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "SE", "12/31/26"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "SE", "31/12/2026"},
    };
    const QLocale förra;
    for (const Fall& f : fall) {
        QLocale::setDefault(f.lokal);
        SättSystemspråk(QString::fromLatin1(f.språk));
        EXPECT_EQ(Datumlokal().toString(QDate(2026, 12, 31), QLocale::ShortFormat), QString::fromLatin1(f.datum))
            << f.lokal.name().toStdString() << " " << f.språk;
        // The decimal separator is the locale's, whatever the language.
        EXPECT_EQ(QLocale().decimalPoint(), f.lokal.decimalPoint());
    }
    SättSystemspråk(QString());
    QLocale::setDefault(förra);
}

}  // namespace
