// The character sets of the business system's files, checked byte by byte
// against the C library's own conversion tables.
#include "testutil.h"

#include "platform/Teckentabell.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

namespace {

// The one character that `bytes` stands for in `kodning`, nullopt when the set
// leaves the byte undefined.
std::optional<char32_t> iconvTecken(const char* kodning, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", kodning);
    if (cd == iconv_t(-1)) return std::nullopt;
    char in[1] = {char(byte)};
    char32_t ut = 0;
    char* ip = in;
    char* op = reinterpret_cast<char*>(&ut);
    size_t il = 1, ol = sizeof ut;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == size_t(-1) || ol != 0) return std::nullopt;
    return ut;
}

}  // namespace

TEST(Teckentabell, AnsiBytesMatchCp1252AndTheUndefinedOnesKeepTheirNumber)
{
    ASSERT_TRUE(iconvTecken("CP1252", 'A')) << "the C library has no CP1252 table";
    for (int b = 0; b < 256; ++b) {
        const std::optional<char32_t> väntat = iconvTecken("CP1252", static_cast<unsigned char>(b));
        const QString t = FrånAnsi(QByteArray(1, char(b)));
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(char32_t(t[0].unicode()), väntat.value_or(char32_t(b))) << "byte " << b;
    }
}

TEST(Teckentabell, EveryAnsiByteSurvivesTheRoundTrip)
{
    QByteArray alla(256, '\0');
    for (int b = 0; b < 256; ++b) alla[b] = char(b);
    EXPECT_EQ(TillAnsi(FrånAnsi(alla)), alla);
}

TEST(Teckentabell, TextTheSetCannotHoldBecomesQuestionMarks)
{
    EXPECT_EQ(TillAnsi(QStringLiteral("Å€Ωž")), QByteArray("\xC5\x80?\x9E"));
    EXPECT_EQ(TillAnsi(QString::fromUtf8("a\xF0\x9F\x98\x80")).left(2), QByteArray("a?"));
    EXPECT_EQ(TillAnsi(QString(QChar(0x0080))), QByteArray("?"));  // a C1 control CP1252 holds as €
}

TEST(Teckentabell, OemBytesBecomeTheSameCharacterInCp1252OrAnAsciiLookAlike)
{
    ASSERT_TRUE(iconvTecken("IBM850", 'A')) << "the C library has no CP850 table";
    QByteArray oem(256, '\0');
    for (int b = 0; b < 256; ++b) oem[b] = char(b);
    const QByteArray ansi = OemTillAnsi(oem);
    ASSERT_EQ(ansi.size(), 256);
    EXPECT_EQ(ansi.left(128), oem.left(128));
    for (int b = 0x80; b < 256; ++b) {
        const char32_t tecken = *iconvTecken("IBM850", static_cast<unsigned char>(b));
        const QByteArray iAnsi = TillAnsi(QString::fromUcs4(&tecken, 1));
        const auto fått = static_cast<unsigned char>(ansi[b]);
        if (iAnsi != "?") {
            EXPECT_EQ(fått, static_cast<unsigned char>(iAnsi[0])) << "OEM byte " << b;
        } else {
            // Box drawing, shading and the few symbols CP1252 lacks.
            EXPECT_TRUE(QByteArrayView("_|+-=i").contains(char(fått))) << "OEM byte " << b << " gave " << int(fått);
        }
    }
}

TEST(Teckentabell, SwedishLettersOfADosFile)
{
    // "Åäö Ö é" as a DOS program writes it.
    QByteArray rad("\x8F\x84\x94 \x99 \x82", 7);
    OemTillAnsiPåPlats(rad.data(), int(rad.size()));
    EXPECT_EQ(FrånAnsi(rad), QStringLiteral("Åäö Ö é"));
}
