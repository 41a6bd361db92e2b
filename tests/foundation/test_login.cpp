// Users and login: the user file's records, whether anybody must log in,
// which record belongs to the person logged on, and the login window driven
// through its controls.
#include "foundation/Globala.h"
#include "foundation/Loggain.h"
#include "uc_bild.h"
#include "foundation/MLosen.h"
#include "foundation/PrisUser.h"
#include "foundation/Sprak.h"
#include "hjalpfixtur.h"
#include "kobrax/lib/Anvandarfil.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {

// Checks the user file and the login on two fixtures, each with a temporary folder of its own. The
// record tests lay out 600-byte posts by hand, write them to the folder and ask the readers what
// they find, with seam callbacks in place of the machine's user names. The window tests fill the
// folder with a language file and a user file, then let VisaLoggain run while a test step types
// and clicks in the real controls. Such a test judges the outcome by the return value,
// InloggadSignatur and the logged messages. Globals and seams outlive a test, so the fixtures put
// them back in TearDown.
const QString kFil = QStringLiteral("KXUser.kxl");

// Gives gtest text it can print when a comparison fails. A null and an empty QString both become
// "", so the two count as equal here.
std::string s(const QString& t)
{
    return t.toStdString();
}

// One record built byte by byte at the layout's offsets, so that a writer and
// a reader that agree on a wrong offset cannot pass together.
QByteArray handpost(const char* sig, const char* namn, const QString& klarLösen, char rätt, char spärr)
{
    // The blanks are the filler that the sample writer is also expected to leave, since whole
    // records are compared further down. Each replace swaps equal lengths, which keeps the record
    // at 600 bytes and the later offsets in place.
    QByteArray p(600, ' ');
    p.replace(0, int(qstrlen(sig)), sig);
    p.replace(3, int(qstrlen(namn)), namn);
    // leftJustified pads to five characters but does not cut, so a password passed in may have at
    // most five. A longer one would lengthen the record and push the marks at 143 and 148 out of
    // place.
    const QByteArray lösen = KodaText(klarLösen.leftJustified(5)).toLatin1();
    p.replace(53, 5, lösen);
    p[143] = rätt;
    p[148] = spärr;
    return p;
}

class Användarfil : public ::testing::Test {
protected:
    // The lambdas that a test puts in the seams would otherwise still answer in the next test.
    void TearDown() override { seam::återställ(); }
    Arbetsmapp mapp;
};

}  // namespace

// ---- the record and the file ----

TEST_F(Användarfil, RecordFieldsAreReadAtTheirOffsets)
{
    QByteArray p = handpost("AB ", "  Anna Bergström", QStringLiteral("ANNA"), 'N', 'J');
    // CP1252 "ö" is one byte: the name is written as the business system does.
    p.replace(3, 50, QByteArray("  Anna Bergstr\xf6m").leftJustified(50));
    // Signature and name come back without their surrounding blanks, while the password keeps its
    // padding: "ANNA" decodes as "ANNA " with five characters.
    const Användare a = TolkaAnvändarPost(p);
    EXPECT_EQ(a.signatur, QStringLiteral("AB"));
    EXPECT_EQ(a.namn, QStringLiteral("Anna Bergström"));
    EXPECT_EQ(AvkodaText(a.lösen), QStringLiteral("ANNA "));
    EXPECT_TRUE(a.utanRätt);
    EXPECT_TRUE(a.spärrad);

    // The marks are compared exactly: lower case or anything else is no mark.
    p[143] = 'n';
    p[148] = 'j';
    EXPECT_FALSE(TolkaAnvändarPost(p).utanRätt);
    EXPECT_FALSE(TolkaAnvändarPost(p).spärrad);
    // A short record reads as blanks.
    const Användare kort = TolkaAnvändarPost(QByteArray("XY"));
    // Only two of the 600 bytes exist, so name and marks lie wholly beyond the end. They must come
    // out empty and unset.
    EXPECT_EQ(kort.signatur, QStringLiteral("XY"));
    EXPECT_TRUE(kort.namn.isEmpty());
    EXPECT_FALSE(kort.utanRätt);
}

TEST_F(Användarfil, TheSampleWriterLaysOutWhatTheReaderReads)
{
    // The last two values of an entry are the right and the block. The second entry leaves them
    // out and gets the defaults, seen below as 'J' for the right and 'N' for the block.
    const QByteArray poster =
        AnvändarPoster({{QStringLiteral("AB"), QStringLiteral("Anna Bergström"), QStringLiteral("ANNA"), false, true},
                        {QStringLiteral("KX"), QStringLiteral("Kobrax"), QStringLiteral("KOBRA")}});
    ASSERT_EQ(poster.size(), 1200);
    // Comparing all 600 bytes also covers the filler between the fields, not just the fields
    // themselves.
    EXPECT_EQ(poster.left(600), handpost("AB", "Anna Bergstr\xf6m", QStringLiteral("ANNA"), 'N', 'J'));
    EXPECT_EQ(poster.mid(600), handpost("KX", "Kobrax", QStringLiteral("KOBRA"), 'J', 'N'));
    // A value that does not fit its field is refused, never cut.
    EXPECT_THROW(AnvändarPoster({{QStringLiteral("ABCD"), QString(), QString()}}), std::runtime_error);
    // "SEXTEN" has six characters for a field of five; "ABCD" above has four for a field of three.
    EXPECT_THROW(AnvändarPoster({{QStringLiteral("AB"), QString(), QStringLiteral("SEXTEN")}}), std::runtime_error);

    // The sample has users with and without the right and a blocked one.
    SkrivExempelAnvändarfil(mapp.sökväg());
    const auto lästa = LäsAnvändarFil();
    ASSERT_TRUE(lästa);
    EXPECT_EQ(lästa->size(), size_t(ExempelAnvändare().size()));
    EXPECT_EQ(FinnsBegränsadAnvändare(), 1);
    bool spärrad = false;
    for (const Användare& a : *lästa) spärrad |= a.spärrad;
    EXPECT_TRUE(spärrad);
}

// The answer is 1 as soon as one whole record has 'N' at offset 143, wherever it stands and
// whether or not that user is blocked.
TEST_F(Användarfil, RestrictedUserIsFoundInEveryKindOfFile)
{
    const QByteArray rätt = handpost("A", "A", QString(), 'J', ' ');
    const QByteArray utan = handpost("B", "B", QString(), 'N', ' ');
    const QByteArray spärradUtan = handpost("C", "C", QString(), 'N', 'J');
    // The partial case is 600 + 599 bytes. Its 'N' lies well inside the part that is there, so a
    // reader that did not demand whole records would answer 1 instead of 0.
    struct Fall {
        const char* namn;
        QByteArray innehåll;
        int16_t väntat;
    } fall[] = {
        {"empty file", QByteArray(), 0},
        {"every user has the right", rätt + rätt, 0},
        {"one without the right, last", rätt + rätt + utan, 1},
        {"a blocked user without the right", rätt + spärradUtan, 1},
        {"an 'N' in a partial record at the end is no user", rätt + utan.left(599), 0},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        mapp.skriv(kFil, f.innehåll);
        EXPECT_EQ(FinnsBegränsadAnvändare(), f.väntat);
    }
}

TEST_F(Användarfil, MissingFileIsCreatedEmptyAndFoundWithoutRegardToCase)
{
    // Asking is enough to create the file. An empty file restricts nobody, hence 0 and a size of
    // 0.
    EXPECT_EQ(FinnsBegränsadAnvändare(), 0);
    EXPECT_TRUE(QFile::exists(mapp.fil(kFil)));
    EXPECT_EQ(QFileInfo(mapp.fil(kFil)).size(), 0);

    // The file just created has to go first. Where file names are case-sensitive it would
    // otherwise lie beside "kxuser.KXL", and the empty one could be the one found.
    QFile::remove(mapp.fil(kFil));
    mapp.skriv(QStringLiteral("kxuser.KXL"), handpost("B", "B", QString(), 'N', ' '));
    EXPECT_EQ(FinnsBegränsadAnvändare(), 1);
}

TEST_F(Användarfil, AUserFileThatCannotBeReadAsksForALogin)
{
    // A folder in the file's place: there, but not readable as a file (this
    // holds also for root, for whom file permissions do not).
    ASSERT_TRUE(QDir(mapp.sökväg()).mkdir(kFil));
    EXPECT_FALSE(LäsAnvändarFil());
    // An unreadable file gives 1 where a missing one gives 0: when the rights cannot be known, a
    // login is demanded.
    EXPECT_EQ(FinnsBegränsadAnvändare(), 1);
    seam::användarnamn = [] { return QStringLiteral("ab"); };
    EXPECT_EQ(HämtaInloggadSignatur(), QString());
}

// ---- whose record is the logged-on user's ----

TEST_F(Användarfil, SignatureOfTheLoggedOnUserByEveryMatchingStep)
{
    // The defaults describe a user who may log in: 'J' for the right and a blank for the block. A
    // case spells out a mark only when it is about that mark.
    struct Post {
        const char* sig;
        const char* namn;  // UTF-8
        char rätt = 'J';
        char spärr = ' ';
    };
    struct Fall {
        const char* beskrivning;
        QString windows;
        QString katalog;
        std::vector<Post> poster;
        QString väntat;
    };
    const QString ingen;
    const std::vector<Fall> fall = {
        {"the name begins with the whole Windows name; the first such record wins",
         "ab",
         ingen,
         {{"1", "Abel Nilsson"}, {"2", "AB"}},
         "1"},
        {"upper case on both sides", "Anna", ingen, {{"1", "anna berg"}}, "1"},
        {"a directory name that the name begins with", ingen, "EF GH", {{"1", "EF GHIJ"}, {"2", "EF GH"}}, "1"},
        {"the directory name when the Windows name matches nothing", "zz", "ef gh", {{"1", "AB"}, {"2", "ef gh"}}, "2"},
        {"'.' in the login as a blank; without a domain a longer name matches", "ab.cd", ingen, {{"1", "AB CDE"}}, "1"},
        {"with a domain the converted login matches only exactly",
         "ab.cd@firma.se",
         ingen,
         {{"1", "AB CDE"}, {"2", "AB CD"}},
         "2"},
        {"'_' in the login as a blank", "ab_cd", ingen, {{"1", "Ab Cd"}}, "1"},
        {"Å and Ö folded on the name side, '_' login", "aa_oo", ingen, {{"1", "Åa Öo"}}, "1"},
        {"Ä and É folded on the name side, '.' login", "ea.ac", ingen, {{"1", "Éa Äc"}}, "1"},
        {"no folding of the Windows side", "åa.öo", ingen, {{"1", "AA OO"}}, ingen},
        {"a domain and folding together", "per_lunden@firma", ingen, {{"1", "Per Lundén"}}, "1"},
        {"the first match is blocked: nobody, though a later record would match",
         "ab",
         ingen,
         {{"1", "AB CD", 'J', 'J'}, {"2", "AB CD"}},
         ingen},
        {"the first match lacks the right: nobody", ingen, "AB CD", {{"1", "AB CD", 'N'}, {"2", "AB CD"}}, ingen},
        {"no record matches", "xy", "QQ", {{"1", "AB CD"}}, ingen},
        {"the signature is trimmed", "ab", ingen, {{" K ", "AB"}}, "K"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.beskrivning);
        QByteArray innehåll;
        for (const Post& p : f.poster) {
            // The name is left empty here because handpost copies raw bytes, and the UTF-8 of "Å"
            // would take two. The next line decodes it and writes one Latin-1 byte per letter,
            // padded to the field's 50.
            QByteArray post = handpost(p.sig, "", QString(), p.rätt, p.spärr);
            post.replace(3, 50, QStringLiteral("%1").arg(QString::fromUtf8(p.namn)).leftJustified(50).toLatin1());
            innehåll += post;
        }
        mapp.skriv(kFil, innehåll);
        // The captures copy the strings, so the seams do not depend on the loop variable.
        seam::användarnamn = [w = f.windows] { return w; };
        seam::fulltNamn = [d = f.katalog] { return d; };
        EXPECT_EQ(s(HämtaInloggadSignatur()), s(f.väntat));
    }
}

// A full name of blanks only counts as no name, and the search then ends before it touches the
// disk.
TEST_F(Användarfil, WithoutAnyUserNameTheFileIsNotOpened)
{
    seam::användarnamn = [] { return QString(); };
    seam::fulltNamn = [] { return QStringLiteral("   "); };
    EXPECT_EQ(HämtaInloggadSignatur(), QString());
    // Opening would have created it.
    EXPECT_FALSE(QFile::exists(mapp.fil(kFil)));
}

// The text is cut at the first comma and then trimmed, so ",,," gives an empty name rather than a
// comma.
TEST_F(Användarfil, FullNameIsTheFirstPartOfTheGecosField)
{
    const std::pair<QString, QString> fall[] = {
        {QStringLiteral("Anna Bergström,Rum 12,08-123,08-456"), QStringLiteral("Anna Bergström")},
        {QStringLiteral("  Per Lundén  "), QStringLiteral("Per Lundén")},
        {QStringLiteral(",,,"), QString()},
        {QString(), QString()},
    };
    for (const auto& [gecos, namn] : fall) EXPECT_EQ(s(FulltNamnFrånGecos(gecos)), s(namn)) << s(gecos);
    // The seam stands in for the machine's names.
    seam::användarnamn = [] { return QStringLiteral("anna.bergstrom"); };
    // Only the full name is trimmed on its way out. The login name is expected back just as the
    // seam gives it.
    seam::fulltNamn = [] { return QStringLiteral(" Anna Bergström "); };
    EXPECT_EQ(HämtaWindowsAnvändare(), QStringLiteral("anna.bergstrom"));
    EXPECT_EQ(HämtaADNamn(), QStringLiteral("Anna Bergström"));
}

TEST(Lösenordstecken, OnlyAPasswordBoxIsChanged)
{
    QLineEdit vanlig;
    QFont f = vanlig.font();
    f.setPointSize(7);
    vanlig.setFont(f);
    // The flag is false here because that is the value that changes a password box, from 7 to 10
    // points below. An ordinary box must keep its 7 points even so.
    SättLösenordstecken(vanlig, false);
    EXPECT_EQ(vanlig.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(vanlig.font().pointSize(), 7);

    QLineEdit lösen;
    lösen.setFont(f);
    lösen.setEchoMode(QLineEdit::Password);
    SättLösenordstecken(lösen, true);
    EXPECT_EQ(lösen.echoMode(), QLineEdit::Password);
    EXPECT_EQ(lösen.font().pointSize(), 7);
    SättLösenordstecken(lösen, false);
    EXPECT_EQ(lösen.font().pointSize(), 10);
}

// ---- the login window ----

namespace {

// These texts serve twice: SetUp writes them to the language file and the tests expect them in the
// warnings. A match therefore shows that the text came by way of that file.
const QString kText1 = QStringLiteral("Signaturen finns inte.");
const QString kText2 = QStringLiteral("Fel lösenord.");
const QString kRubrik = QStringLiteral("Inloggning i Inläsning av prislistor");

// Each test starts with an open Swedish language file, a user file of seven records and nobody
// logged in. It then opens the window through visa, as often as it needs.
class Inloggning : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramKatalog = mapp.medSnedstreck();
        SpråkKod = QStringLiteral("SE");
        // The file must be written before ÖppnaSpråkfil opens it. Only the title, Label1 and the
        // two warnings get rows here; the other captions have none.
        SkrivSpråkfil(mapp.fil(QStringLiteral("KXLang.sys")),
                      {{"SP_FRM_Loggain", kRubrik, "Login to Price-list import"},
                       {"SP_FRM_Loggain_Label1", "&Signatur", "&Signature"},
                       {"SP_FRM_Loggain_String001", kText1, "No such signature."},
                       {"SP_FRM_Loggain_String002", kText2, "Wrong password."}});
        ÖppnaSpråkfil();
        InloggadSignatur.clear();

        // Each record serves one outcome: AB logs in, SS is blocked, EK lacks the right, DD is
        // blocked first and open the second time, and "lo" is stored in lower case.
        QByteArray fil = AnvändarPoster({
            {QStringLiteral("AB"), QStringLiteral("Anna Berg"), QStringLiteral("ANNA")},
            {QStringLiteral("SS"), QStringLiteral("Sven Spärrad"), QStringLiteral("SVEN"), true, true},
            {QStringLiteral("EK"), QStringLiteral("Eva Karlsson"), QStringLiteral("EVA"), false},
            {QStringLiteral("DD"), QStringLiteral("Dubbel Spärrad"), QStringLiteral("GAMLA"), true, true},
            {QStringLiteral("DD"), QStringLiteral("Dubbel Öppen"), QStringLiteral("NYA")},
            {QStringLiteral("lo"), QStringLiteral("Liten Signatur"), QStringLiteral("LO")},
        });
        // A cleared record: no signature, no password, no marks.
        fil += QByteArray(600, ' ');
        mapp.skriv(kFil, fil);
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the language file is closed
        // while its folder still exists.
        StängSpråkfil();
        ProgramKatalog.clear();
        SpråkKod = QStringLiteral("SE");
        InloggadSignatur.clear();
    }

    // Shows the window through VisaLoggain, with `steg` driving it while it is up.
    bool visa(const std::function<void(Loggain&)>& steg)
    {
        // The seam takes the place of the modal wait, so VisaLoggain returns once this lambda is
        // done. The lambda refers to `steg` and the fixture by reference and is meant to run only
        // during that call.
        seam::modalVisning = [&](QWidget& w) {
            auto& f = static_cast<Loggain&>(w);
            f.show();
            f.activateWindow();
            // Focus checks and key presses need an active window, so the step waits for that
            // first.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            steg(f);
            // Read after the step but before VisaLoggain goes on, so false means that the step
            // itself made the window close.
            stodKvar = f.isVisible();
        };
        return VisaLoggain();
    }

    // Controls are found by object name. A control renamed in the window must be renamed here too,
    // or there is no widget to refer to.
    static QLineEdit& namn(Loggain& f) { return *f.findChild<QLineEdit*>(QStringLiteral("Namn")); }
    static QLineEdit& lösen(Loggain& f) { return *f.findChild<QLineEdit*>(QStringLiteral("Lösen")); }
    static QPushButton& knapp(Loggain& f, const char* n) { return *f.findChild<QPushButton*>(QString::fromUtf8(n)); }

    // Types a signature and a password and clicks OK.
    static void försök(Loggain& f, const QString& sig, const QString& lös)
    {
        // A refused attempt leaves its text in the boxes. Without clearing, the next keys could be
        // added to it.
        namn(f).clear();
        lösen(f).clear();
        QTest::keyClicks(&namn(f), sig);
        QTest::keyClicks(&lösen(f), lös);
        QTest::mouseClick(&knapp(f, "CmdOK"), Qt::LeftButton);
    }

    Arbetsmapp mapp;
    Meddelandelogg logg;
    bool stodKvar = false;
};

}  // namespace

TEST_F(Inloggning, TheWindowHasItsControlsAndIsCentred)
{
    visa([](Loggain& f) {
        EXPECT_EQ(f.objectName(), QStringLiteral("Loggain"));
        EXPECT_EQ(f.windowTitle(), kRubrik);
        for (const char* n : {"Im_Icon", "LblRubrik", "LblBakRubrik", "Label1", "Label2", "Label3"})
            EXPECT_TRUE(f.findChild<QLabel*>(QString::fromUtf8(n))) << n;
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LblRubrik"))->text(),
                  QStringLiteral("Ange signatur och lösenord för inloggning i Inläsning av prislistor."));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("&Lösenord "));
        EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Im_Icon"))->pixmap().isNull());
        EXPECT_EQ(namn(f).toolTip(), QStringLiteral("Storlek: max 30 tecken"));
        EXPECT_EQ(lösen(f).echoMode(), QLineEdit::Password);
        // With OK as the default button, Enter in the signature box could press it instead of
        // moving on to the password.
        EXPECT_FALSE(knapp(f, "CmdOK").isDefault());
        EXPECT_EQ(knapp(f, "CmdAvbryt").text(), QStringLiteral("Avbryt"));
        EXPECT_EQ(f.focusWidget(), &namn(f));
        VäntaFadeLinjeIBild(f);

        const QRect skärm = QGuiApplication::primaryScreen()->geometry();
        // Centred on the whole screen, not on the area left free by task bars, and with the same
        // integer division as the expected value.
        EXPECT_EQ(f.x(), skärm.x() + (skärm.width() - f.width()) / 2);
        EXPECT_EQ(f.y(), skärm.y() + (skärm.height() - f.height()) / 2);
        f.close();
    });
}

TEST_F(Inloggning, LowerCaseSignatureAndPasswordLogInWithTheKeyboard)
{
    const bool inloggad = visa([](Loggain& f) {
        QTest::keyClicks(&namn(f), QStringLiteral("ab"));
        QTest::keyClick(&namn(f), Qt::Key_Return);
        // Enter moves on to the password, and the signature is now upper case.
        EXPECT_EQ(f.focusWidget(), &lösen(f));
        EXPECT_EQ(namn(f).text(), QStringLiteral("AB"));
        QTest::keyClicks(&lösen(f), QStringLiteral("anna"));
        // The keypad's Enter is used here and Return above, so both keys are covered. "anna" is
        // accepted for the stored "ANNA", and no f.close() follows because the login itself must
        // close the window.
        QTest::keyClick(&lösen(f), Qt::Key_Enter);
    });
    EXPECT_TRUE(inloggad);
    EXPECT_FALSE(stodKvar);
    EXPECT_EQ(InloggadSignatur, QStringLiteral("AB"));
    EXPECT_TRUE(logg.visade.isEmpty());
}

// The order of the checks shows in the texts: a blocked signature gives the same warning as an
// unknown one, even with its right password, while EK is told about the missing right after giving
// the right password "EVA".
TEST_F(Inloggning, EveryRefusalWarnsAndSelectsTheBoxToCorrect)
{
    struct Fall {
        const char* beskrivning;
        QString sig, lös;
        QString text;          // the warning
        const char* markerad;  // the box that gets the focus, its text selected
    } fall[] = {
        {"unknown signature", "XY", "ANNA", kText1, "Namn"},
        {"wrong password", "ab", "fel", kText2, "Lösen"},
        {"blocked signature reads as unknown", "SS", "SVEN", kText1, "Namn"},
        {"without the right", "ek", "eva", "Signaturen EK saknar rättighet för att använda Inläsning av prislistor.",
         "Namn"},
        {"a stored lower-case signature never matches", "lo", "LO", kText1, "Namn"},
        {"an empty signature does not match a cleared record", "", "", kText1, "Namn"},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.beskrivning);
        // Several windows share one log, and each round expects exactly one message in it.
        logg.visade.clear();
        const bool inloggad = visa([&](Loggain& f) {
            försök(f, c.sig, c.lös);
            QLineEdit& box = *f.findChild<QLineEdit*>(QString::fromUtf8(c.markerad));
            EXPECT_EQ(f.focusWidget(), &box);
            // For the empty signature both sides are empty, so there only the focus check says
            // anything.
            EXPECT_EQ(box.selectedText(), box.text());
            f.close();
        });
        EXPECT_FALSE(inloggad);
        ASSERT_EQ(logg.visade.size(), 1);
        EXPECT_EQ(s(logg.visade[0].text), s(c.text));
        EXPECT_EQ(logg.visade[0].rubrik, kRubrik);
        EXPECT_EQ(logg.visade[0].hjälpKontext, 80);
        // The mask keeps the icon bits alone: 16432 is 0x4030, and 0x4030 & 0xF0 is 0x30, that is
        // 48. The buttons and the help flag do not matter here.
        EXPECT_EQ(logg.visade[0].stil & 0xF0, 48) << "a warning";
        EXPECT_TRUE(InloggadSignatur.isEmpty());
    }
}

// "nya" is the password of the second DD record only, so the login works only if the search goes
// on past the blocked one. The match by Windows name differs: there a blocked first match ends the
// search.
TEST_F(Inloggning, ABlockedRecordIsPassedOverForALaterOneOfTheSameSignature)
{
    EXPECT_TRUE(visa([](Loggain& f) { försök(f, QStringLiteral("dd"), QStringLiteral("nya")); }));
    EXPECT_EQ(InloggadSignatur, QStringLiteral("DD"));
    EXPECT_TRUE(logg.visade.isEmpty());
}

TEST_F(Inloggning, FiveFailuresLeaveTheWindowOpenForTheNextAttempt)
{
    const bool inloggad = visa([](Loggain& f) {
        for (int i = 0; i < 5; ++i) {
            // The passwords run from FEL0 to FEL4, and each must give its own warning without
            // closing the window. The sixth attempt then succeeds and adds no message, which
            // leaves the log at five.
            försök(f, QStringLiteral("AB"), QStringLiteral("FEL%1").arg(i));
            EXPECT_TRUE(f.isVisible()) << i;
        }
        försök(f, QStringLiteral("AB"), QStringLiteral("ANNA"));
    });
    EXPECT_TRUE(inloggad);
    EXPECT_EQ(logg.visade.size(), 5);
    EXPECT_EQ(InloggadSignatur, QStringLiteral("AB"));
}

TEST_F(Inloggning, EveryCloseWithoutALoginIsNoLogin)
{
    const std::pair<const char*, std::function<void(Loggain&)>> stängningar[] = {
        {"Avbryt", [](Loggain& f) { QTest::mouseClick(&knapp(f, "CmdAvbryt"), Qt::LeftButton); }},
        {"Esc", [](Loggain& f) { QTest::keyClick(&namn(f), Qt::Key_Escape); }},
        {"title bar or Alt+F4", [](Loggain& f) { f.close(); }},
        {"Avbryt after a right signature and a wrong password",
         [](Loggain& f) {
             försök(f, QStringLiteral("AB"), QStringLiteral("FEL"));
             // Return is sent to the button itself and must press it, whereas in the signature box
             // the same key only moves the focus.
             knapp(f, "CmdAvbryt").setFocus();
             QTest::keyClick(&knapp(f, "CmdAvbryt"), Qt::Key_Return);
         }},
    };
    for (const auto& [hur, stäng] : stängningar) {
        SCOPED_TRACE(hur);
        EXPECT_FALSE(visa(stäng));
        EXPECT_FALSE(stodKvar);
        // Holds also for the last case, where a valid signature was typed: a signature is stored
        // only once the whole login has succeeded.
        EXPECT_TRUE(InloggadSignatur.isEmpty());
    }
}

TEST_F(Inloggning, EnterOnTheSignatureNeverClosesTheWindow)
{
    const bool inloggad = visa([this](Loggain& f) {
        QTest::keyClicks(&namn(f), QStringLiteral("ab"));
        QTest::keyClick(&namn(f), Qt::Key_Return);
        // Return in the signature box has already moved on to the password, so one Tab from there
        // reaches OK.
        QTest::keyClick(&lösen(f), Qt::Key_Tab);
        // On a button Enter presses it.
        EXPECT_EQ(f.focusWidget(), &knapp(f, "CmdOK"));
        QTest::keyClick(&knapp(f, "CmdOK"), Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(logg.visade.size(), 1) << "OK ran with the empty password";
        f.close();
    });
    EXPECT_FALSE(inloggad);
}

TEST_F(Inloggning, AnUnreadableUserFileIsReportedAndNobodyLogsIn)
{
    QFile::remove(mapp.fil(kFil));
    // A folder under the file's name makes reading fail, while the name itself is still found.
    // SetUp's file must be removed first, or mkdir fails.
    ASSERT_TRUE(QDir(mapp.sökväg()).mkdir(kFil));
    const bool inloggad = visa([](Loggain& f) {
        försök(f, QStringLiteral("AB"), QStringLiteral("ANNA"));
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    EXPECT_FALSE(inloggad);
    ASSERT_EQ(logg.visade.size(), 1);
    // Only the file name is looked for, so the rest of the message can be reworded without
    // breaking the test.
    EXPECT_TRUE(logg.visade[0].text.contains(kFil)) << s(logg.visade[0].text);
}

TEST_F(Inloggning, InEnglishTheHeadingIsNarrowedAndTheCaptionsTranslated)
{
    // Set after SetUp has opened the language file, so the language must be chosen when texts are
    // fetched and not when the file is opened.
    SpråkKod = QStringLiteral("EN");
    visa([](Loggain& f) {
        // 3000 / 15 is 200 pixels.
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LblRubrik"))->width(), 3000 / 15);
        EXPECT_EQ(s(f.windowTitle()), "Login to Price-list import");
        EXPECT_EQ(s(f.findChild<QLabel*>(QStringLiteral("Label1"))->text()), "&Signature");
        // The signature is checked before the password: "XY" with no password gives the warning
        // about the signature, not the one about the password.
        försök(f, QStringLiteral("XY"), QString());
        f.close();
    });
    ASSERT_EQ(logg.visade.size(), 1);
    EXPECT_EQ(s(logg.visade[0].text), "No such signature.");
    EXPECT_EQ(s(logg.visade[0].rubrik), "Login to Price-list import");
}
