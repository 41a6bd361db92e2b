// The start: the client and system configuration files, network paths through
// mapped drives, and the steps of Uppstart that decide on the login.
#include "testutil.h"

#include "foundation/Globala.h"
#include "foundation/ModUNC.h"
#include "foundation/Sprak.h"
#include "foundation/Uppstart.h"
#include "foundation/XPStil.h"
#include "platform/Register.h"
#include "hjalpfixtur.h"
#include "kobrax/lib/Anvandarfil.h"
#include "platform/Enheter.h"
#include "platform/Installningar.h"
#include "platform/Systemsprak.h"
#include "platform/db/Databas.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QWidget>
#include <memory>

namespace {

// A configuration file of 72-byte records: key (20), value (50), CR LF.
QByteArray systemIni(const QStringList& värden)
{
    // Toward a reader that finds its records by position, each part must keep its width: 20 + 50 +
    // 2 = 72 bytes. Record 2 thus starts at offset 72 and its value at offset 92. Latin-1 gives
    // one byte per character, so å, ä and ö do not widen a field.
    QByteArray ut;
    for (int i = 0; i < värden.size(); ++i) {
        ut += QStringLiteral("Post%1").arg(i + 1).leftJustified(20).toLatin1();
        // The last argument cuts a value at 50 characters. A longer value loses its end without
        // notice, but the records after it stay in place.
        ut += värden[i].leftJustified(50, u' ', true).toLatin1();
        ut += "\r\n";
    }
    return ut;
}

// KOBRAX.INI with records 2, 9 and 11 set, the others blank.
QByteArray kobraxIni(const QString& post2, const QString& post9, const QString& post11)
{
    // The list counts from 0 and the records from 1, so record 2 is v[1] and record 11 is v[10].
    // The eight entries left null become values of 50 blanks.
    QStringList v(11);
    v[1] = post2;
    v[8] = post9;
    v[10] = post11;
    return systemIni(v);
}

// A user file whose users have the program right or not.
QByteArray användarfil(const QVector<bool>& harRätt)
{
    QVector<AnvändarRad> rader;
    // Users are named from the position in harRätt: {true, false} gives U1 with the right and U2
    // without it. The fields not set here keep the defaults of AnvändarRad.
    for (int i = 0; i < harRätt.size(); ++i) {
        AnvändarRad r;
        r.signatur = QStringLiteral("U%1").arg(i + 1);
        r.namn = QStringLiteral("Användare %1").arg(i + 1);
        r.harRätt = harRätt[i];
        rader << r;
    }
    return AnvändarPoster(rader);
}

// The process-wide variables that the start sets, kept for a test's lifetime
// so that the tests after it find them as they were.
struct SparadeGlobala {
    // The initialisers copy the globals when the object is constructed, so it must exist before a
    // test or its SetUp changes any of them. A global that a test changes and that is not listed
    // here must be reset by that test.
    QString programKatalog = ProgramKatalog, dataKatalog = DataKatalog, språkKod = SpråkKod, ordI = OrdI,
            hjälpFil = HjälpFil, standardFöretagsFil = StandardFöretagsFil, inloggadSignatur = InloggadSignatur;
    bool utanKlientIni = UtanKlientIni, användTahoma = AnvändTahoma, xpStilAktiv = XPStilAktiv;
    int16_t inloggningsLäge = InloggningsLäge, begränsadAnvändareFinns = BegränsadAnvändareFinns;
    QChar decimalTecken = DecimalTecken, citattecken = Citattecken, dbDecimaltecken = db::decimaltecken();

    ~SparadeGlobala()
    {
        // The database layer keeps its own decimal separator behind a setter, apart from
        // DecimalTecken, so both are put back.
        db::sättDecimaltecken(dbDecimaltecken);
        ProgramKatalog = programKatalog;
        DataKatalog = dataKatalog;
        SpråkKod = språkKod;
        OrdI = ordI;
        HjälpFil = hjälpFil;
        StandardFöretagsFil = standardFöretagsFil;
        InloggadSignatur = inloggadSignatur;
        UtanKlientIni = utanKlientIni;
        AnvändTahoma = användTahoma;
        XPStilAktiv = xpStilAktiv;
        InloggningsLäge = inloggningsLäge;
        BegränsadAnvändareFinns = begränsadAnvändareFinns;
        DecimalTecken = decimalTecken;
        Citattecken = citattecken;
    }
};

// A machine laid out under a scratch folder: C: is the scratch folder, with
// the program in C:\Prog and the data in C:\Kobrax\Data; N: is mapped to the
// share \\Server\Kobrax = C:\Delad, which holds a folder Data of its own.
class Uppstartsmiljo : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir r(rot.sökväg());
        r.mkpath(QStringLiteral("Prog"));
        r.mkpath(QStringLiteral("Kobrax/Data"));
        r.mkpath(QStringLiteral("Delad/Data"));
        prog = rot.fil(QStringLiteral("Prog")) + u'/';
        data = rot.fil(QStringLiteral("Kobrax/Data"));
        delad = rot.fil(QStringLiteral("Delad/Data"));
        // The drive table makes paths such as C:\Kobrax\Data resolve inside the scratch folder. N:
        // and C:\Delad lead to the same folder, so a test can tell by the current folder whether
        // the share was entered.
        SättEnhetstabell({
            {u'C', rot.sökväg(), Enhetstyp::Fast, QString()},
            {u'N', rot.fil(QStringLiteral("Delad")), Enhetstyp::Nätverk, QStringLiteral("\\\\Server\\Kobrax")},
        });
        HämtaProgrammapp = [this] { return rot.fil(QStringLiteral("Prog")); };
        // A default-constructed QLocale is a copy of the current default locale, which TearDown
        // sets again after tests that switch between Swedish and English.
        förraSpråket = QLocale();
        // Every test starts from known values, whatever the process held before. SparadeGlobala
        // has already taken its copies, since members are constructed before SetUp runs.
        ProgramKatalog.clear();
        DataKatalog.clear();
        UtanKlientIni = false;
        StandardFöretagsFil.clear();
        AnvändTahoma = false;
        InloggningsLäge = 0;
        BegränsadAnvändareFinns = 0;
        InloggadSignatur.clear();
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture this fixture, so they must be cleared before it is
        // destroyed.
        HämtaProgrammapp = nullptr;
        SkapaHuvudfönster = nullptr;
        ÅterställEnhetstabell();
        QLocale::setDefault(förraSpråket);
        StängSpråkfil();
        SättSystemspråk(QString());
        seam::återställ();
        // The QSettings object is made only to learn the path of the user's settings file.
        // Removing that file keeps a setting stored there by one test from reaching the next.
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kobrax"), QStringLiteral("Kobrax"))
                .fileName());
    }

    void skrivFil(const QString& namn, const QByteArray& innehåll) const { rot.skriv(namn, innehåll); }
    void klientIni(const QString& datamapp) const
    {
        // Record 1 is only filler; the data folder is the value of record 2.
        skrivFil(QStringLiteral("Prog/KXKlient.ini"), systemIni({QStringLiteral("KXKlient"), datamapp}));
    }

    // Declared first, so it is constructed before the other members and destroyed after them: the
    // globals are restored last, when TearDown is done and the scratch folder object is gone.
    SparadeGlobala sparade;
    Arbetsmapp rot;
    QString prog, data, delad;
    QLocale förraSpråket;
};

}  // namespace

TEST(SystemIni, RecordsTwoNineAndElevenAsTheStartReadsThem)
{
    // The rows cover three readings. The company file is trimmed and put in upper case. A blank
    // font record means Tahoma, while text that is no truth value, such as "Ja" or "1x", means
    // not. The login mode is the number at the start of the text, so "  3858 inloggning" gives
    // 3858 and "x3857" gives 0. Halves round to the even number: 2.5 gives 2 and 3.5 gives 4.
    // 99999 exceeds the 16-bit maximum 32767 and gives no mode at all.
    struct Fall {
        QString post2, post9, post11;
        QString företag;
        bool tahoma;
        std::optional<int16_t> läge;
    } fall[] = {
        {QString(), QString(), QString(), QString(), true, int16_t(0)},
        {QStringLiteral("ftg002.mdb"), QStringLiteral("0"), QStringLiteral("3857"), QStringLiteral("FTG002.MDB"), false,
         int16_t(3857)},
        {QStringLiteral("  SQL;Kobrax "), QStringLiteral("True"), QStringLiteral("  3858 inloggning"),
         QStringLiteral("SQL;KOBRAX"), true, int16_t(3858)},
        {QString(), QStringLiteral("falskt"), QStringLiteral("x3857"), QString(), false, int16_t(0)},
        {QString(), QStringLiteral("Ja"), QStringLiteral("2.5"), QString(), false, int16_t(2)},
        {QString(), QStringLiteral("-1"), QStringLiteral("3.5"), QString(), true, int16_t(4)},
        {QString(), QStringLiteral("0,0"), QStringLiteral("-7"), QString(), false, int16_t(-7)},
        {QString(), QStringLiteral("1x"), QStringLiteral("99999"), QString(), false, std::nullopt},
    };
    for (const Fall& f : fall) {
        const Systemkonfiguration k = TolkaSystemIni(f.post2, f.post9, f.post11);
        SCOPED_TRACE((f.post2 + u'|' + f.post9 + u'|' + f.post11).toStdString());
        EXPECT_EQ(k.standardFöretagsFil, f.företag);
        EXPECT_EQ(k.användTahoma, f.tahoma);
        EXPECT_EQ(k.inloggningsLäge, f.läge);
    }
}

TEST(SystemIni, TruthValuesAreWordsOrNumbers)
{
    // There are three outcomes: true, false, and no value for text that is neither a known word
    // nor a whole number text. Any number but zero is true, with comma or point as the decimal
    // sign, so "0,5" is true while "-0" and "0.0" are false.
    const std::pair<const char*, std::optional<bool>> fall[] = {
        {"True", true},        {"TRUE", true},        {"sant", true},     {"False", false},
        {"Falskt", false},     {"1", true},           {"0", false},       {"0.0", false},
        {"0,5", true},         {"+2e3", true},        {"-0", false},      {".5", true},
        {"Yes", std::nullopt}, {"1 0", std::nullopt}, {"", std::nullopt}, {"T", std::nullopt},
    };
    for (const auto& [text, väntat] : fall) EXPECT_EQ(TolkaSanningsvärde(QString::fromUtf8(text)), väntat) << text;
}

TEST_F(Uppstartsmiljo, NetworkPathsAreMatchedToMappedDrivesWithoutRegardToCase)
{
    // This table replaces the one from SetUp. All drives may share one root because only the share
    // names matter here. N: and P: name the same share in different case, which shows which drive
    // is chosen when two fit.
    SättEnhetstabell({
        {u'C', rot.sökväg(), Enhetstyp::Fast, QString()},
        {u'M', rot.sökväg(), Enhetstyp::Nätverk, QStringLiteral("\\\\Server\\Annan")},
        {u'N', rot.sökväg(), Enhetstyp::Nätverk, QStringLiteral("\\\\server\\kobrax")},
        {u'P', rot.sökväg(), Enhetstyp::Nätverk, QStringLiteral("\\\\SERVER\\KOBRAX")},
    });
    EXPECT_EQ(HämtaEnheter(), LogiskaEnheter());
    // The drive letter is replaced by the share name as the table spells it. A path on a fixed
    // drive or without a drive comes back unchanged.
    EXPECT_EQ(SökvägTillUNC(QStringLiteral("N:\\Data\\")), QStringLiteral("\\\\server\\kobrax\\Data\\"));
    EXPECT_EQ(SökvägTillUNC(QStringLiteral("C:\\Data\\")), QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(SökvägTillUNC(QStringLiteral("Data")), QStringLiteral("Data"));

    // An empty result means that no mapped share fits. The share must stand at the start of the
    // path and be followed by a separator, so \\server\kobraxen is not taken for \\server\kobrax.
    // Only the matched part is rewritten: //Server/Kobrax/Data/ becomes N:\Data/ with its last
    // slash kept.
    const std::pair<QString, QString> fall[] = {
        {QStringLiteral("\\\\SERVER\\Kobrax\\Data\\"), QStringLiteral("N:\\Data\\")},  // N before P
        {QStringLiteral("\\\\server\\annan\\x"), QStringLiteral("M:\\x")},
        {QStringLiteral("\\\\server\\kobrax\\a\\\\Server\\KOBRAX\\b"),
         QStringLiteral("N:\\aN:\\b")},  // every occurrence
        {QStringLiteral("//Server/Kobrax/Data/"), QStringLiteral("N:\\Data/")},
        {QStringLiteral("\\\\server\\kobraxen\\Data\\"), QString()},
        {QStringLiteral("\\\\server\\kobrax"), QString()},  // the network form ends in a separator
        {QStringLiteral("x\\\\server\\kobrax\\"), QString()},
        {QStringLiteral("C:\\Data\\"), QString()},
        {QString(), QString()},
    };
    for (const auto& [in, ut] : fall) EXPECT_EQ(UNCTillEnhet(in), ut) << in.toStdString();
}

TEST_F(Uppstartsmiljo, WithoutClientFileTheProgramFolderIsTheDataFolder)
{
    // No KXKlient.ini has been written, so the reader must fall back on the program folder and
    // also make it the current folder.
    LäsKlientIni();
    EXPECT_EQ(ProgramKatalog, prog);
    EXPECT_EQ(DataKatalog, prog);
    EXPECT_TRUE(UtanKlientIni);
    EXPECT_EQ(QDir::currentPath() + u'/', prog);
}

TEST_F(Uppstartsmiljo, TheClientFileNamesTheDataFolder)
{
    // A missing final separator is added, in the style of the path: a backslash after a drive
    // path, a slash after a native one. Blanks around the value are dropped. The spelling
    // c:\KOBRAX\data is kept in DataKatalog although the folder on disk is named Kobrax/Data.
    const std::pair<QString, QString> fall[] = {
        {QStringLiteral("C:\\Kobrax\\Data"), QStringLiteral("C:\\Kobrax\\Data\\")},
        {QStringLiteral("  c:\\KOBRAX\\data\\ "), QStringLiteral("c:\\KOBRAX\\data\\")},
        {rot.fil(QStringLiteral("Kobrax/Data")), rot.fil(QStringLiteral("Kobrax/Data/"))},
    };
    // systemIni would cut a longer path at 50 characters, and the third case would then name a
    // folder that does not exist.
    ASSERT_LE(rot.fil(QStringLiteral("Kobrax/Data")).size(), 50) << "the scratch folder's path does not fit a record";
    for (const auto& [post2, väntad] : fall) {
        SCOPED_TRACE(post2.toStdString());
        klientIni(post2);
        LäsKlientIni();
        EXPECT_FALSE(UtanKlientIni);
        EXPECT_EQ(DataKatalog, väntad);
        EXPECT_EQ(QDir::currentPath(), data);
    }
}

TEST_F(Uppstartsmiljo, ANetworkDataFolderIsEnteredThroughTheDriveMappedToItsShare)
{
    // The record spells the share differently from the drive table. DataKatalog gets the drive
    // form, N:\Data\, and the current folder shows that N: led to Delad/Data and not to the data
    // folder on C:.
    klientIni(QStringLiteral("\\\\SERVER\\kobrax\\Data"));
    LäsKlientIni();
    EXPECT_FALSE(UtanKlientIni);
    EXPECT_EQ(DataKatalog, QStringLiteral("N:\\Data\\"));
    EXPECT_EQ(QDir::currentPath(), delad);
}

TEST_F(Uppstartsmiljo, ADataFolderThatCannotBeEnteredCountsAsNoClientFile)
{
    // The cases fail for different reasons: a missing folder on a known drive, an unmapped share,
    // a missing folder on a mapped share, a drive letter that is not in the table, and a blank
    // record.
    const QString fall[] = {
        QStringLiteral("C:\\Kobrax\\Saknas"),
        QStringLiteral("\\\\Server\\Annan\\Data"),  // no drive is mapped to that share
        QStringLiteral("\\\\Server\\Kobrax\\Saknas"), QStringLiteral("Q:\\Data"), QString(),
    };
    for (const QString& post2 : fall) {
        SCOPED_TRACE(post2.toStdString());
        klientIni(post2);
        LäsKlientIni();
        EXPECT_TRUE(UtanKlientIni);
        EXPECT_EQ(DataKatalog, prog);
        EXPECT_EQ(QDir::currentPath() + u'/', prog);
    }

    // A file of one record has no record 2.
    skrivFil(QStringLiteral("Prog/KXKlient.ini"), systemIni({QStringLiteral("C:\\Kobrax\\Data")}));
    // The only record holds a folder that does exist, so reading the wrong record would show as
    // UtanKlientIni turning false.
    LäsKlientIni();
    EXPECT_TRUE(UtanKlientIni);
    EXPECT_EQ(DataKatalog, prog);
}

TEST_F(Uppstartsmiljo, TheClientFileIsFoundWithoutRegardToCase)
{
    skrivFil(QStringLiteral("Prog/KXKLIENT.INI"), systemIni({QString(), QStringLiteral("C:\\Kobrax\\Data")}));
    LäsKlientIni();
    EXPECT_FALSE(UtanKlientIni);
    EXPECT_EQ(DataKatalog, QStringLiteral("C:\\Kobrax\\Data\\"));
}

TEST_F(Uppstartsmiljo, SystemFileOfTheDataFolderSetsCompanyFontAndLoginMode)
{
    // Set directly, in place of a client file, since LäsSystemIni takes its folder from
    // DataKatalog.
    DataKatalog = QStringLiteral("C:\\Kobrax\\Data\\");
    skrivFil(QStringLiteral("Kobrax/Data/kobrax.ini"),
             kobraxIni(QStringLiteral("ftg002.mdb"), QStringLiteral("0"), QStringLiteral("3857")));
    LäsSystemIni();
    EXPECT_EQ(StandardFöretagsFil, QStringLiteral("FTG002.MDB"));
    EXPECT_FALSE(AnvändTahoma);
    EXPECT_EQ(InloggningsLäge, 3857);
    // The file was written in lower case. A lookup that missed it would have created a second
    // file, KOBRAX.INI, beside it.
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{QStringLiteral("kobrax.ini")});
}

TEST_F(Uppstartsmiljo, AMissingSystemFileIsCreatedEmptyAndGivesTheDefaults)
{
    DataKatalog = QStringLiteral("C:\\Kobrax\\Data\\");
    // Both values differ from the defaults, so the checks below show that the read really assigned
    // them.
    AnvändTahoma = false;
    InloggningsLäge = 5;
    LäsSystemIni();
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/KOBRAX.INI")));
    // An empty file reads as blank records, which give no company file, Tahoma on and login mode
    // 0.
    EXPECT_EQ(QFile(data + QStringLiteral("/KOBRAX.INI")).size(), 0);
    EXPECT_EQ(StandardFöretagsFil, QString());
    EXPECT_TRUE(AnvändTahoma);
    EXPECT_EQ(InloggningsLäge, 0);
}

TEST_F(Uppstartsmiljo, AnUnreachableDataFolderGetsNoSystemFileAnywhere)
{
    DataKatalog = QStringLiteral("C:\\Kobrax\\Saknas\\");
    InloggningsLäge = 5;
    // With the program folder as current folder, a file created by a bare name would turn up there
    // and be caught by the check below.
    QDir::setCurrent(prog);
    LäsSystemIni();
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("KOBRAX.INI")));
    // Nothing was assigned: a blank file would have turned Tahoma on and set the mode to 0, but
    // both keep the values from before the call.
    EXPECT_FALSE(AnvändTahoma);
    EXPECT_EQ(InloggningsLäge, 5);
}

namespace {

// Uppstart with the main window made by the test and every modal show recorded.
class Start : public Uppstartsmiljo {
protected:
    void SetUp() override
    {
        // The base must run first, since it lays out the folders and drives. Its TearDown also
        // clears the hooks set below.
        Uppstartsmiljo::SetUp();
        // The start gets a plain pointer while huvud keeps ownership. If Uppstart runs again in
        // the same test, the new window replaces the old one and destroys it.
        SkapaHuvudfönster = [this] {
            ++skapade;
            huvud = std::make_unique<QWidget>();
            return huvud.get();
        };
        // Only the form's name is noted and the call returns at once, so a login window shown this
        // way closes without anyone logged in.
        seam::modalVisning = [this](QWidget& form) { modala << form.objectName(); };
        seam::meddelandeSvar = [](const seam::Meddelande&) { return 1; };
    }

    std::unique_ptr<QWidget> huvud;
    int skapade = 0;
    QStringList modala;
};

}  // namespace

TEST_F(Start, WithoutClientFileNobodyLogsInAndTheMainWindowOpens)
{
    // The file lies in the program folder, which is the data folder when there is no client file.
    // U2 lacks the right, yet BegränsadAnvändareFinns must stay 0 in this mode.
    skrivFil(QStringLiteral("Prog/KXUser.kxl"), användarfil({true, false}));
    // The buffers are zeroed first, so a CR LF found at their end must come from this start. The
    // first byte, still zero, shows that the beginning of the record was left alone.
    for (Postbuffert* b : {&AktNelvindPost, &AktMaskPost, &AktMaskPosPost, &AktLevListPost}) b->bytes().fill('\0');
    ASSERT_TRUE(Uppstart());
    EXPECT_TRUE(UtanKlientIni);
    EXPECT_EQ(DataKatalog, ProgramKatalog);
    EXPECT_EQ(ProgramKatalog, prog);
    EXPECT_EQ(HjälpFil, prog + QStringLiteral("Kobrax.chm"));
    EXPECT_EQ(Citattecken, QChar(u'"'));
    EXPECT_EQ(BegränsadAnvändareFinns, 0);
    EXPECT_TRUE(modala.isEmpty()) << modala.join(u',').toStdString();
    EXPECT_EQ(skapade, 1);
    ASSERT_TRUE(huvud);
    EXPECT_TRUE(huvud->isVisible());
    // Every record of the program's own files will end in CR LF.
    for (const Postbuffert* b : {&AktNelvindPost, &AktMaskPost, &AktMaskPosPost, &AktLevListPost}) {
        EXPECT_EQ(b->bytes().right(2), QByteArray("\r\n"));
        EXPECT_EQ(b->bytes().left(1), QByteArray(1, '\0'));
    }
    EXPECT_FALSE(XPStilAktiv);
}

// The start turns visual styles on from the stored theme, with the manifest
// file beside the program.
TEST_F(Start, VisualStylesFollowTheManifestAndTheStoredTheme)
{
    skrivFil(QStringLiteral("Prog/KXUser.kxl"), användarfil({true, false}));
    reg::SkrivVärde(QStringLiteral("HKEY_CURRENT_USER\\") + TemaNyckel, QStringLiteral("ThemeActive"), reg::REG_SZ,
                    QStringLiteral("1"));
    reg::SkrivVärde(QStringLiteral("HKEY_CURRENT_USER\\") + TemaNyckel, QStringLiteral("ColorName"), reg::REG_SZ,
                    QStringLiteral("HomeStead"));
    ASSERT_TRUE(Uppstart());
    // The theme is already stored as active, so it is the manifest alone that makes the difference
    // between this start and the next.
    EXPECT_FALSE(XPStilAktiv);   // no manifest yet
    // The manifest takes its name from the running executable: for a test program named prov it
    // would be prov.exe.manifest.
    skrivFil(QStringLiteral("Prog/") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                 QStringLiteral(".exe.manifest"),
             "<assembly/>");
    ASSERT_TRUE(Uppstart());
    EXPECT_TRUE(XPStilAktiv);
    EXPECT_EQ(XPFärg1, 8370596u);
    // The stored theme and the colours are cleaned up here because SparadeGlobala does not hold
    // them; left behind, they would colour later tests.
    QFile::remove(reg::Registerfil());
    XPStilAktiv = false;
    XPFärg1 = XPFärg2 = XPFärg3 = XPFärg4 = 0;
}

TEST_F(Start, LoginModeWithFixedSignatureLogsInAsKXWithoutAWindow)
{
    klientIni(QStringLiteral("C:\\Kobrax\\Data"));
    skrivFil(QStringLiteral("Kobrax/Data/KOBRAX.INI"),
             kobraxIni(QStringLiteral("ftg001.mdb"), QString(), QStringLiteral("3857")));
    // U2 lacks the right, which makes BegränsadAnvändareFinns positive. Without such a user nobody
    // would be logged in and the signature would stay empty.
    skrivFil(QStringLiteral("Kobrax/Data/KXUser.kxl"), användarfil({true, false}));
    ASSERT_TRUE(Uppstart());
    EXPECT_GT(BegränsadAnvändareFinns, 0);
    EXPECT_EQ(InloggadSignatur, QStringLiteral("KX"));
    EXPECT_TRUE(modala.isEmpty()) << modala.join(u',').toStdString();
    EXPECT_EQ(StandardFöretagsFil, QStringLiteral("FTG001.MDB"));
    // Record 9 is blank in this file, and blank means Tahoma.
    EXPECT_TRUE(AnvändTahoma);
    EXPECT_EQ(QDir::currentPath(), data);
    EXPECT_EQ(skapade, 1);
}

TEST_F(Start, ClosingTheLoginWindowWithoutLoginEndsTheProgram)
{
    klientIni(QStringLiteral("C:\\Kobrax\\Data"));
    skrivFil(QStringLiteral("Kobrax/Data/KOBRAX.INI"), kobraxIni(QString(), QString(), QStringLiteral("0")));
    skrivFil(QStringLiteral("Kobrax/Data/KXUser.kxl"), användarfil({false}));
    // The recorded window returns without a login, so InloggadSignatur is still empty and Uppstart
    // gives up before it asks for a main window.
    EXPECT_FALSE(Uppstart());
    EXPECT_EQ(modala, QStringList{QStringLiteral("Loggain")});
    EXPECT_EQ(skapade, 0);
    EXPECT_EQ(InloggadSignatur, QString());
}

TEST_F(Start, WhenEveryUserHasTheRightNobodyLogsInWhateverTheMode)
{
    klientIni(QStringLiteral("C:\\Kobrax\\Data"));
    for (const char* läge : {"0", "3858", "12"}) {
        SCOPED_TRACE(läge);
        modala.clear();
        skrivFil(QStringLiteral("Kobrax/Data/KOBRAX.INI"), kobraxIni(QString(), QString(), QString::fromUtf8(läge)));
        // Both users have the right, so the count of limited users is 0 and the login mode has no
        // effect, not even 3858, which otherwise logs in by the Windows user.
        skrivFil(QStringLiteral("Kobrax/Data/KXUser.kxl"), användarfil({true, true}));
        EXPECT_TRUE(Uppstart());
        EXPECT_EQ(BegränsadAnvändareFinns, 0);
        EXPECT_TRUE(modala.isEmpty());
        EXPECT_EQ(InloggadSignatur, QString());
        huvud.reset();
    }
}

TEST_F(Start, LanguageAndDecimalSeparatorFollowTheUsersSettings)
{
    // The language database beside the program: the start opens it, so the
    // texts are there in the language of the setting once the start is done.
    SkrivSpråkfil(prog + QStringLiteral("KXLang.sys"), {{"RES_5", "Svensk text", "English text"}});
    // The language comes from this setting and the decimal separator from the default locale. The
    // two are crossed on purpose: English texts with a Swedish comma here, Swedish texts with a
    // point below.
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"), QStringLiteral("EN"));
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    ASSERT_TRUE(Uppstart());
    EXPECT_EQ(SpråkKod, QStringLiteral("EN"));
    EXPECT_EQ(OrdI, QStringLiteral("in"));
    EXPECT_EQ(ResText(5), QStringLiteral("English text"));
    EXPECT_EQ(DecimalTecken, QChar(u','));
    EXPECT_EQ(db::decimaltecken(), QChar(u','));   // typed numbers are read with it
    huvud.reset();
    // The language file is closed so that the second start opens it again under the other
    // language.
    StängSpråkfil();

    // The language code is compared with regard to case: "en" is not "EN", so the start falls back
    // on Swedish.
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"), QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(Uppstart());
    EXPECT_EQ(SpråkKod, QStringLiteral("SE"));
    EXPECT_EQ(OrdI, QStringLiteral("i"));
    EXPECT_EQ(ResText(5), QStringLiteral("Svensk text"));
    EXPECT_EQ(DecimalTecken, QChar(u'.'));
    EXPECT_EQ(db::decimaltecken(), QChar(u'.'));
}

TEST_F(Start, WindowsUserModeLogsInTheMatchingUserUnlessBlocked)
{
    klientIni(QStringLiteral("C:\\Kobrax\\Data"));
    skrivFil(QStringLiteral("Kobrax/Data/KOBRAX.INI"), kobraxIni(QString(), QString(), QStringLiteral("3858")));
    seam::användarnamn = [] { return QStringLiteral("anna"); };
    // With an empty full name, the match can only come from the user name "anna".
    seam::fulltNamn = [] { return QString(); };
    for (const bool spärrad : {false, true}) {
        SCOPED_TRACE(spärrad ? "blocked" : "not blocked");
        modala.clear();
        // Cleared so that the blocked pass cannot pass on the signature AB left by the pass before
        // it.
        InloggadSignatur.clear();
        skrivFil(QStringLiteral("Kobrax/Data/KXUser.kxl"),
                 AnvändarPoster({{QStringLiteral("AB"), QStringLiteral("anna"), QString(), true, spärrad},
                                 {QStringLiteral("XY"), QStringLiteral("per"), QString(), false, false}}));
        const bool startad = Uppstart();
        // A blocked user is not logged in automatically. The login window is shown instead, and
        // since the recorded window logs nobody in, the start ends with false.
        EXPECT_EQ(startad, !spärrad);
        EXPECT_EQ(InloggadSignatur, spärrad ? QString() : QStringLiteral("AB"));
        EXPECT_EQ(modala, spärrad ? QStringList{QStringLiteral("Loggain")} : QStringList());
        huvud.reset();
    }
}
