// Visual styles and the registry store: the start's decision from the
// version, the manifest and the theme values, the colour rows, the frame
// adjustment, and cRegTool's reading of texts, numbers and lists.
#include "testutil.h"

#include "foundation/Globala.h"
#include "foundation/XPStil.h"
#include "foundation/cRegTool.h"
#include "platform/Register.h"
#include "platform/Systemfarger.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The tests steer InitXPStil by writing theme values under this key in the stand-alone registry
// store; no real theme is switched.
const QString kTema = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager");

// The code under test works on process-wide globals, the application palette and one registry
// file, so each test must start from a known state and leave nothing behind for the next one.
class Stil : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(reg::Registerfil());
        // Must come before manifest() is used: the manifest is written into this folder, and
        // InitXPStil has to look for it there.
        ProgramKatalog = mapp.medSnedstreck();
        nollställ();
        // Saved before a test can call rubrikfärg, which changes the palette of the whole
        // application.
        m_palett = QApplication::palette();
    }
    void TearDown() override
    {
        QFile::remove(reg::Registerfil());
        ProgramKatalog.clear();
        nollställ();
        QApplication::setPalette(m_palett);
    }
    // Also called in the middle of a test, so that colours left by one InitXPStil call can't pass
    // for the result of the next.
    static void nollställ()
    {
        XPStilAktiv = ÄrWindowsXP = ÄrWindowsVista = ManifestFinns = TemaAktivt = false;
        TemaFärgNamn.clear();
        XPFärg1 = XPFärg2 = XPFärg3 = XPFärg4 = XPFärg7 = 0;
    }
    // Takes the file name from ManifestSökväg, so the test follows the program's own naming. The
    // stub content is enough for ManifestFinns to become true.
    void manifest() const { mapp.skriv(QFileInfo(ManifestSökväg()).fileName(), "<assembly/>"); }
    // Without färg the ColorName already stored stays as it was. ThemeActive is stored as text,
    // "1" or "0", not as a number.
    static void tema(const char* aktiv, const char* färg = nullptr)
    {
        reg::SkrivVärde(kTema, QStringLiteral("ThemeActive"), reg::REG_SZ, QString::fromLatin1(aktiv));
        if (färg) reg::SkrivVärde(kTema, QStringLiteral("ColorName"), reg::REG_SZ, QString::fromLatin1(färg));
    }
    // The active Highlight colour plays the part of the caption colour that InitXPStil compares
    // with its rows.
    static void rubrikfärg(const QColor& c)
    {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Active, QPalette::Highlight, c);
        QApplication::setPalette(p);
    }

    Arbetsmapp mapp;
    QPalette m_palett;
};

}  // namespace

TEST(XPVersion, XpOrLaterOfTheNtFamily)
{
    struct {
        Versionspost v;
        // The last row is 5.1 like the second but has 1 as its third number, and so is not XP:
        // major and minor alone don't decide.
        bool xp, vista;
    } fall[] = {{{5, 0, 2}, false, false}, {{5, 1, 2}, true, false}, {{5, 2, 2}, true, false},
                {{6, 0, 2}, true, true},   {{5, 1, 1}, false, false}};
    for (const auto& f : fall) {
        SCOPED_TRACE(std::to_string(f.v.major) + "." + std::to_string(f.v.minor));
        EXPECT_EQ(HämtaWindowsVersion(f.v), f.xp);
        // The flag is a side effect of the call above, so the order matters. The row after 6.0
        // also shows that the call clears it again.
        EXPECT_EQ(ÄrWindowsVista, f.vista);
    }
    // This test runs without the fixture and has to reset the global itself.
    ÄrWindowsVista = false;
}

TEST_F(Stil, StylesNeedTheManifestAndAnActiveTheme)
{
    tema("1", "NormalColor");
    InitXPStil();   // no manifest
    EXPECT_FALSE(XPStilAktiv);
    EXPECT_EQ(XPFärg1, 0u);

    manifest();
    tema("0", "NormalColor");
    InitXPStil();
    EXPECT_FALSE(XPStilAktiv);
    // The manifest is noted even when the theme keeps the styles off.
    EXPECT_TRUE(ManifestFinns);
    EXPECT_EQ(XPFärg1, 0u);

    QFile::remove(reg::Registerfil());   // no theme values at all
    InitXPStil();
    EXPECT_FALSE(XPStilAktiv);

    tema("1", "NormalColor");
    InitXPStil();
    EXPECT_TRUE(XPStilAktiv);
    EXPECT_EQ(TemaFärgNamn, QStringLiteral("NormalColor"));
    // Colours are red + 256 * green + 65536 * blue: 127 + 256 * 157 + 65536 * 185 = 12164479, the
    // same blue row as RGB(127, 157, 185) in the next test.
    EXPECT_EQ(XPFärg1, 12164479u);
    EXPECT_EQ(XPFärg2, 16306102u);
    EXPECT_EQ(XPFärg3, 8741197u);
    EXPECT_EQ(XPFärg4, 10248507u);
    EXPECT_EQ(XPFärg7, 16048083u);   // this platform reports 6.1
}

TEST_F(Stil, TheFirstMatchingColourRowDecides)
{
    manifest();
    rubrikfärg(QColor(0, 84, 227));
    tema("1", "Metallic");
    InitXPStil();
    EXPECT_EQ(XPFärg1, RGB(127, 157, 185));   // blue by the caption colour, tested first

    nollställ();
    // A caption colour that fits no row, so that the theme name decides from here on.
    rubrikfärg(QColor(10, 20, 30));
    tema("1", "HomeStead");
    InitXPStil();
    EXPECT_EQ(XPFärg1, 8370596u);
    EXPECT_EQ(XPFärg4, 5800032u);
    EXPECT_EQ(XPFärg7, 0u);

    nollställ();
    tema("1", "metallic");   // names are compared exactly
    InitXPStil();
    // With no matching row the first colour falls back to a system colour, while the fourth equals
    // that of the blue row: RGB(59, 97, 156) is 10248507.
    EXPECT_EQ(XPFärg1, Systemfärg(Systemfärgindex::InaktivRubrik));
    EXPECT_EQ(XPFärg4, RGB(59, 97, 156));
}

TEST_F(Stil, FrameControlsMoveOntoAPanelAndKeepTheirPlace)
{
    QWidget form;
    form.resize(400, 300);
    auto* ram1 = new QGroupBox(QStringLiteral("Filens struktur"), &form);
    ram1->setGeometry(10, 10, 180, 120);
    auto* a = new QLineEdit(ram1);
    a->setGeometry(20, 30, 50, 20);
    auto* ram2 = new QGroupBox(QStringLiteral("Teckentabell"), &form);
    ram2->setGeometry(200, 10, 180, 120);
    auto* b = new QLabel(QStringLiteral("b"), ram2);
    b->setGeometry(40, 50, 50, 20);
    // Shown before the positions are taken, and needed for the visibility check at the end: a
    // child is visible only when its ancestors are.
    form.show();
    const QPoint aFöre = a->mapToGlobal(QPoint()), bFöre = b->mapToGlobal(QPoint());
    int16_t marginal = 210;

    XPRamFix(form, marginal);   // styles off: nothing
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("XPPic1")));

    // Set directly, since XPRamFix needs no manifest or theme values here.
    XPStilAktiv = true;
    XPRamFix(form, marginal);
    auto* pic1 = form.findChild<QWidget*>(QStringLiteral("XPPic1"));
    auto* pic2 = form.findChild<QWidget*>(QStringLiteral("XPPic2"));
    ASSERT_TRUE(pic1 && pic2);
    EXPECT_EQ(pic1->parentWidget(), ram1);
    // The panel leaves 2 pixels at the left, 14 at the top and 3 at the right and bottom, giving
    // 175 x 103 inside the 180 x 120 frame.
    EXPECT_EQ(pic1->geometry(), QRect(2, 14, 180 - 2 - 3, 120 - 14 - 3));
    EXPECT_EQ(a->parentWidget(), pic1);
    EXPECT_EQ(b->parentWidget(), pic2);
    // The control stood at (20, 30) in the frame, so it must stand at (18, 16) in a panel that
    // begins at (2, 14).
    EXPECT_EQ(a->mapToGlobal(QPoint()), aFöre);
    EXPECT_EQ(b->mapToGlobal(QPoint()), bFöre);
    // Qt hides a widget when its parent changes, so a moved control must be shown again.
    EXPECT_TRUE(a->isVisible());
}

TEST_F(Stil, RegToolReadsTextsNumbersAndListsSafely)
{
    const QString nyckel = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kobrax\\Prov");
    reg::SkrivVärde(nyckel, QStringLiteral("Text"), reg::REG_SZ, QStringLiteral("1"));
    // All 32 bits set comes back as the signed value -1.
    reg::SkrivVärde(nyckel, QStringLiteral("Tal"), reg::REG_DWORD, QStringLiteral("0xFFFFFFFF"));
    // 258 is 0x00000102; read in the wrong byte order it would be 33619968.
    reg::SkrivVärde(nyckel, QStringLiteral("Stort"), reg::REG_DWORD_BIG_ENDIAN, QStringLiteral("258"));
    // The separators are written out as a backslash and a zero. The double one ends the list, so
    // "c" is not read.
    reg::SkrivVärde(nyckel, QStringLiteral("Lista"), reg::REG_MULTI_SZ, QStringLiteral("a\\0b\\0\\0c"));
    // A list of one element is returned as a plain text, not as a list.
    reg::SkrivVärde(nyckel, QStringLiteral("En"), reg::REG_MULTI_SZ, QStringLiteral("ensam"));
    // Hex digits for the bytes 0x41 and 0x42, which are read as the text "AB".
    reg::SkrivVärde(nyckel, QStringLiteral("Kort"), reg::REG_BINARY, QStringLiteral("4142"));
    // Used both as a key name and as a value name, to show that enumeration returns long names
    // uncut.
    const QString långt(100, u'N');
    reg::SkrivVärde(nyckel + QStringLiteral("\\") + långt, QStringLiteral("x"), reg::REG_SZ, QStringLiteral("y"));
    reg::SkrivVärde(nyckel + QStringLiteral("\\Under"), långt, reg::REG_SZ, QStringLiteral("z"));

    cRegTool r;
    // GetRegValue takes key and value name as one path; the part after the last backslash is the
    // value.
    const QString s = QStringLiteral("Software\\Kobrax\\Prov\\");
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Text"), QVariant(QStringLiteral("1")));
    // A missing value gives the caller's default, or a null QVariant when none is passed. A
    // missing key does the same, as the 5 below shows.
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Saknas", QString()), QVariant(QString()));
    EXPECT_TRUE(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Saknas").isNull());
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Tal"), QVariant(qint32(-1)));
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Stort"), QVariant(qint32(258)));
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Lista"), QVariant(QStringList{"a", "b"}));
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "En"), QVariant(QStringLiteral("ensam")));
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, s + "Kort"), QVariant(QStringLiteral("AB")));
    EXPECT_EQ(r.GetRegValue(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Saknas\\X"), 5), QVariant(5));

    EXPECT_EQ(r.EnumRegKeys(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Kobrax\\Prov")),
              (QStringList{långt, QStringLiteral("Under")}));
    EXPECT_EQ(r.EnumRegValues(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Kobrax\\Prov\\Under")),
              QStringList{långt});
    EXPECT_TRUE(r.EnumRegKeys(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Saknas")).isEmpty());

    const uint32_t h = r.OpenRegKey(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Kobrax"), 0, false);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(r.senasteÅtkomst(), cRegTool::FullÅtkomst);
    // An open handle can stand in for a root key; the empty path then means the key itself.
    EXPECT_EQ(r.EnumRegKeys(h, QString()), QStringList{QStringLiteral("Prov")});
    r.CloseRegKey(h);
    // With false as the last argument a missing key is not created and the handle is 0; true
    // creates it.
    EXPECT_EQ(r.OpenRegKey(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Ny"), 0, false), 0u);
    const uint32_t ny = r.OpenRegKey(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Ny"), 0, true);
    EXPECT_NE(ny, 0u);
    r.CloseRegKey(ny);
    // Finds the key created above as "Software\Ny", so key names are compared without regard to
    // case.
    EXPECT_NE(r.OpenRegKey(reg::HKEY_CURRENT_USER, QStringLiteral("software\\ny"), cRegTool::Läsåtkomst, false), 0u);
}
