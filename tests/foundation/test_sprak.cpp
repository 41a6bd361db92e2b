// Language texts: keys, lookups with escape codes and placeholders, the
// pending error across a lookup, the opening of KXLang.sys and the fallback
// folder, and the translation of a whole form and of single controls.
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "hjalpfixtur.h"
#include "platform/Enheter.h"
#include "platform/Installningar.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Saved settings outlast a single test, so the fixture clears this one both before and after each
// test.
void sättServer(const QString& mapp)
{
    SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Sökvägar"), QStringLiteral("Server"), mapp);
}

// Rows whose Swedish text is the key itself, so that a lookup shows the key
// it was built into.
QVector<Texrad> nyckelrader(const QStringList& nycklar)
{
    QVector<Texrad> r;
    // The English cell gets a prefix, so a lookup that read the wrong column would not return the
    // bare key.
    for (const QString& n : nycklar) r.push_back({n, n, QStringLiteral("EN:") + n});
    return r;
}

// Columns are key, Swedish, English. QString() makes a Null cell, which is not the same as an
// empty text. Of the button array, member 0 has no row, member 1 only a tool tip row and member 2
// both, so each combination is met in one form.
const QVector<Texrad> formrader = {
    {"SP_FRM_PrisTest", "Formulär", "Form"},
    {"SP_FRM_PrisTest_Etikett", "Leverantör", "Supplier"},
    {"SP_FRM_PrisTest_Knapp", "Knapp", "Button"},  // not the key of a member
    {"SP_FRM_PrisTest_Knapp_2", "Spara", "Save"},
    {"SP_FRM_PrisTest_Knapp_2_TT", "Spara definitionen", "Save the definition"},
    {"SP_FRM_PrisTest_Knapp_1_TT", "Tips", "Hint"},
    {"SP_FRM_PrisTest_Namn", "Namn", "Name"},  // a text box keeps its text
    {"SP_FRM_PrisTest_Lista_TT", "Listan", "The list"},
    {"SP_FRM_PrisTest_Tom", "Tom", QString()},  // Null in English
    {"SP_FRM_PrisTest_Koder", "a<TAB>b", "a<TAB>b"},
    {"SP_FRM_PrisTest_Ram", "Ram", "Frame"},
    {"SP_FRM_PrisTest_String001", "Rad1<CRLF>Rad2<crlf>|<TAB>|<SP>|<LF>|<Tab>", ""},
    {"SP_FRM_PrisTest_String002", "<VAR1>, <VAR2> och <VAR3>; <VAR1>", ""},
    {"SP_FRM_PrisTest_String003", QString(), "only English"},
    {"SP_FRM_PrisTest_String004", "Fil <VAR1> saknas", ""},
};

// Gives each test its own program folder and resets the globals that the language functions share:
// the program folder, the language code, the open file, the word in OrdI and the pending error.
// Tests can therefore change them freely without cleaning up.
class Språkfil : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramKatalog = mapp.medSnedstreck();
        SpråkKod = QStringLiteral("SE");
        sättServer(QString());
        Err.clear();
    }
    void TearDown() override
    {
        // Closed while the folder still exists; the member `mapp` is destroyed only after
        // TearDown.
        StängSpråkfil();
        ProgramKatalog.clear();
        SpråkKod = QStringLiteral("SE");
        OrdI = QStringLiteral("i");
        sättServer(QString());
        Err.clear();
    }
    // The file has to be written before ÖppnaSpråkfil looks for it in the program folder.
    // ASSERT_TRUE requires a void function and leaves only this helper on failure, not the calling
    // test.
    void öppna(const QVector<Texrad>& rader)
    {
        SkrivSpråkfil(mapp.fil(QStringLiteral("KXLang.sys")), rader);
        ÖppnaSpråkfil();
        ASSERT_TRUE(SpråkRs) << "the language database opened";
    }
    // A form named PrisTest: a label, a button array of three members, a text
    // box, a list with a tool tip, a frame and two more labels.
    void byggForm()
    {
        // The object name is the middle part of every key for the form: PrisTest and Etikett give
        // SP_FRM_PrisTest_Etikett.
        form.setObjectName(QStringLiteral("PrisTest"));
        form.setWindowTitle(QStringLiteral("Design"));
        auto* lager = new QVBoxLayout(&form);
        // Returns the plain QWidget, so callers cast back to the type they have just created in
        // the same expression.
        auto lägg = [&](QWidget* w, const char* namn) {
            w->setObjectName(QString::fromUtf8(namn));
            lager->addWidget(w);
            return w;
        };
        etikett = static_cast<QLabel*>(lägg(new QLabel(QStringLiteral("Lev"), &form), "Etikett"));
        const char* rubriker[] = {"Stäng", "", "Spara"};
        const char* tips[] = {"", "Design-tips", "Design-tips 2"};
        // The three buttons share the object name Knapp and are told apart by their index alone: i
        // = 2 leads to the key SP_FRM_PrisTest_Knapp_2. Member 0 starts without a tool tip and
        // member 1 without a caption.
        for (int i = 0; i < 3; ++i) {
            knapp[i] = static_cast<QPushButton*>(lägg(new QPushButton(QString::fromUtf8(rubriker[i]), &form), "Knapp"));
            knapp[i]->setToolTip(QString::fromUtf8(tips[i]));
            SättKontrollIndex(*knapp[i], i);
        }
        namn = static_cast<QLineEdit*>(lägg(new QLineEdit(QStringLiteral("abc"), &form), "Namn"));
        namn->setToolTip(QStringLiteral("Skriv"));
        lista = static_cast<QTreeWidget*>(lägg(new QTreeWidget(&form), "Lista"));
        lista->setToolTip(QStringLiteral("Design-lista"));
        ram = static_cast<QGroupBox*>(lägg(new QGroupBox(QStringLiteral("Design-ram"), &form), "Ram"));
        tom = static_cast<QLabel*>(lägg(new QLabel(QStringLiteral("Design-tom"), &form), "Tom"));
        koder = static_cast<QLabel*>(lägg(new QLabel(QStringLiteral("Design-koder"), &form), "Koder"));
    }

    Arbetsmapp mapp;
    // Owns the controls below through Qt's parent relation. The pointers stay null until byggForm
    // has run, so a test that uses them must call it first.
    QWidget form;
    QLabel* etikett = nullptr;
    QPushButton* knapp[3] = {};
    QLineEdit* namn = nullptr;
    QTreeWidget* lista = nullptr;
    QGroupBox* ram = nullptr;
    QLabel* tom = nullptr;
    QLabel* koder = nullptr;
};

TEST(Språknycklar, KeysAreBuiltWithThreeDigitNumbers)
{
    // Numbers are padded to at least three digits and never cut, so 1000 keeps all four. The sign
    // is not counted as a digit: -5 becomes -005.
    const std::pair<int, const char*> fall[] = {
        {26, "SP_FRM_PrisMain_String026"}, {7, "SP_FRM_PrisMain_String007"},   {1000, "SP_FRM_PrisMain_String1000"},
        {0, "SP_FRM_PrisMain_String000"},  {123, "SP_FRM_PrisMain_String123"}, {-5, "SP_FRM_PrisMain_String-005"},
    };
    for (const auto& [n, nyckel] : fall)
        EXPECT_EQ(FormSträngNyckel(QStringLiteral("PrisMain"), int16_t(n)), QString::fromUtf8(nyckel)) << n;
}

TEST_F(Språkfil, EachLookupSeeksTheKeyItBuilds)
{
    öppna(nyckelrader({"SP_FRM_PrisMain_String026", "SP_FRM_PrisMain_String007", "SP_FRM_PrisMain_String1000", "RES_5",
                       "RES_3001", "SP_MOD_NVD_015", "SP_MOD_KXB_002", "RGA_Produkt_004", "SP_FRM_PrisMain"}));
    QWidget prisMain;
    prisMain.setObjectName(QStringLiteral("PrisMain"));
    // The lookups run while this array is filled, so the file must be open by now. ResText does
    // not pad its number (5 gives RES_5), whereas the module and RGA keys do (2 gives 002).
    const std::pair<QString, const char*> fall[] = {
        {FormSträng(prisMain, 26), "SP_FRM_PrisMain_String026"},
        {FormSträng(prisMain, 7), "SP_FRM_PrisMain_String007"},
        {FormSträng(prisMain, 1000), "SP_FRM_PrisMain_String1000"},
        {ResText(5), "RES_5"},
        {ResText(3001), "RES_3001"},
        {HämtaModulText(15), "SP_MOD_NVD_015"},
        {ModSträng(QStringLiteral("KXB"), 2), "SP_MOD_KXB_002"},
        {RGASträng(QStringLiteral("Produkt"), 4), "RGA_Produkt_004"},
        {FormText(QStringLiteral("PrisMain")), "SP_FRM_PrisMain"},
    };
    for (const auto& [text, nyckel] : fall) EXPECT_EQ(text, QString::fromUtf8(nyckel));
    EXPECT_EQ(ResText(6), QString()) << "a missing key";
}

TEST_F(Språkfil, TheLanguageCodeChoosesTheColumn)
{
    öppna(formrader);
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Leverantör"));
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_String003")), QString()) << "a Null cell";
    // The file stays open across the change: the column is chosen at each lookup, not when the
    // file is opened.
    SpråkKod = QStringLiteral("EN");
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Supplier"));
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_String003")), QStringLiteral("only English"));
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Tom")), QString());
    // A missing key and a Null cell give the same empty result, so a caller can't tell them apart
    // by comparing texts.
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_Finns_Inte")), QString());
}

TEST(ErsättKoder, FourCodesCaseSensitive)
{
    // In <<LF>> only the inner five characters <LF> form a code, so the outer brackets remain
    // around the line feed.
    const std::pair<const char*, const char*> fall[] = {
        {"a<CRLF>b", "a\r\nb"},
        {"a<crlf>b", "a<crlf>b"},
        {"a<LF>b<LF>", "a\nb\n"},
        {"<TAB>x<SP>y", "\tx y"},
        {"<Tab><sp>", "<Tab><sp>"},
        {"<<LF>>", "<\n>"},
        {"", ""},
    };
    for (const auto& [in, ut] : fall) {
        // ErsättKoder changes its argument in place, hence a local copy for each row.
        QString s = QString::fromUtf8(in);
        ErsättKoder(s);
        EXPECT_EQ(s, QString::fromUtf8(ut)) << in;
    }
}

TEST_F(Språkfil, LookupsExpandCodesThenPlaceholders)
{
    öppna(formrader);
    form.setObjectName(QStringLiteral("PrisTest"));
    // <crlf> and <Tab> come back untouched next to the expanded codes, so the match on case holds
    // in a full lookup as well.
    EXPECT_EQ(FormSträng(form, 1), QStringLiteral("Rad1\r\nRad2<crlf>|\t| |\n|<Tab>"));

    struct Fall {
        QString resultat;
        const char* väntat;
    };
    // Codes are expanded in the stored text before the values go in, which is why x<TAB>y
    // survives. The values follow in number order: Fil <VAR1> saknas becomes Fil <VAR2> saknas,
    // then Fil B saknas. Each placeholder is replaced in one pass, so a value of <VAR1> does not
    // loop.
    const Fall fall[] = {
        {FormSträngVar1(form, 2, "A"), "A, <VAR2> och <VAR3>; A"},
        {FormSträngVar2(form, 2, "A", "B"), "A, B och <VAR3>; A"},
        {FormSträngVar3(form, 2, "A", "B", "C"), "A, B och C; A"},
        // A value is put in as it stands: codes inside it stay.
        {FormSträngVar1(form, 4, "x<TAB>y"), "Fil x<TAB>y saknas"},
        // A value that holds a later placeholder gets that value.
        {FormSträngVar2(form, 4, "<VAR2>", "B"), "Fil B saknas"},
        {FormSträngVar1(form, 2, "<VAR1>"), "<VAR1>, <VAR2> och <VAR3>; <VAR1>"},
        {FormSträngVar1(form, 99, "A"), ""},
    };
    for (const auto& f : fall) EXPECT_EQ(f.resultat, QString::fromUtf8(f.väntat));
}

TEST_F(Språkfil, APendingErrorSurvivesTheLookup)
{
    öppna(formrader);
    // Error handlers fetch their texts while an error is pending, so number and description must
    // come through every outcome: a hit, a missing key, a failed read and a closed file.
    Err.raise(3021, QStringLiteral("No current record."));
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Leverantör"));
    EXPECT_EQ(Err.nummer, 3021);
    EXPECT_EQ(Err.beskrivning, QStringLiteral("No current record."));
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_Saknas")), QString());
    EXPECT_EQ(Err.nummer, 3021);
    SpråkKod = QStringLiteral("DE");  // a column that does not exist: the seek's read fails
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QString());
    EXPECT_EQ(Err.nummer, 3021);
    EXPECT_EQ(Err.beskrivning, QStringLiteral("No current record."));
    StängSpråkfil();
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QString());
    EXPECT_EQ(Err.nummer, 3021);

    Err.clear();
    // Reopened while the code is still DE; this works because the column matters only at the
    // lookup. With no error pending, a successful lookup must leave the number at 0.
    ÖppnaSpråkfil();
    SpråkKod = QStringLiteral("SE");
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Leverantör"));
    EXPECT_EQ(Err.nummer, 0);
}

TEST_F(Språkfil, ClosingEndsTheTexts)
{
    öppna(formrader);
    StängSpråkfil();
    EXPECT_FALSE(SpråkRs);
    EXPECT_FALSE(SpråkDb);
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QString());
    StängSpråkfil();  // twice is harmless
}

TEST_F(Språkfil, TheFileIsOpenedSharedSoTheBusinessSystemKeepsItsFile)
{
    öppna(formrader);
    // The business system opens and changes its own file meanwhile.
    auto egen = db::öppnaSQLite(mapp.fil(QStringLiteral("KXLang.sys")), false, false);
    // A second connection writes while the first is still open. The result 1 is the number of rows
    // changed, so the open language file neither locks the table nor hides the row.
    EXPECT_EQ(egen->execute(QStringLiteral("UPDATE Lang SET SE = ? WHERE Nyckel = ?"),
                            {QStringLiteral("Lev."), QStringLiteral("SP_FRM_PrisTest_Etikett")}),
              1);
    egen->close();
    // The new text appears without reopening, so lookups read from the file and not from a copy
    // made at opening.
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Lev."));
}

TEST_F(Språkfil, FallbackFolderFromTheServerSetting)
{
    Arbetsmapp server;
    SkrivSpråkfil(server.fil(QStringLiteral("KXLang.sys")), formrader);
    // At this point the program folder has no language file, so the server folder is the only
    // source.
    sättServer(server.sökväg());  // without a trailing separator
    ÖppnaSpråkfil();
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QStringLiteral("Leverantör"));
    StängSpråkfil();

    // The business system writes the setting as a Windows path: it resolves
    // through the drive table, its names matched without regard to case.
    QDir(server.sökväg()).mkpath(QStringLiteral("Kobrax/Prog"));
    // This deeper file holds a row that the one in the server root lacks, so finding RES_5 proves
    // which of the two was opened.
    SkrivSpråkfil(server.fil(QStringLiteral("Kobrax/Prog/KXLang.sys")), {{"RES_5", "Från N:", ""}});
    SättEnhetstabell({{u'N', server.sökväg(), Enhetstyp::Nätverk, QStringLiteral("\\\\srv\\data")}});
    // N: stands for the server folder, and KOBRAX\prog must find Kobrax/Prog on disk even where
    // the file system tells case apart.
    sättServer(QStringLiteral("N:\\KOBRAX\\prog"));
    ÖppnaSpråkfil();
    EXPECT_EQ(ResText(5), QStringLiteral("Från N:"));
    StängSpråkfil();
    ÅterställEnhetstabell();
    // Points back at the root folder, the one whose file has the row SP_FRM_PrisTest_Ram looked up
    // below.
    sättServer(server.sökväg());

    // A file in the program folder that is no database sends the lookups
    // to the server folder too.
    mapp.skriv(QStringLiteral("KXLang.sys"), "not a database at all, just bytes");
    ÖppnaSpråkfil();
    EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Ram")), QStringLiteral("Ram"));
}

TEST_F(Språkfil, NoFallbackWithoutTheSetting)
{
    // The current folder holds a language file; the program folder none.
    Arbetsmapp annan;
    SkrivSpråkfil(annan.fil(QStringLiteral("KXLang.sys")), formrader);
    // A setting of blanks alone counts as not set, just like an empty one. Opening then leaves
    // both handles empty, and lookups still answer with an empty text.
    for (const QString& tom : {QString(), QStringLiteral("   ")}) {
        sättServer(tom);
        ÖppnaSpråkfil();
        EXPECT_FALSE(SpråkDb);
        EXPECT_FALSE(SpråkRs);
        EXPECT_EQ(HämtaSpråkText(QStringLiteral("SP_FRM_PrisTest_Etikett")), QString());
    }
}

TEST(KontrolleraSpråk, OnlyExactlyENStaysOtherwiseSE)
{
    // The comparison is exact: a different case or a trailing blank is enough to fall back to SE.
    const std::pair<const char*, const char*> fall[] = {
        {"EN", "EN"}, {"en", "SE"}, {"En", "SE"}, {"DE", "SE"}, {"", "SE"}, {"SE", "SE"}, {"EN ", "SE"},
    };
    for (const auto& [in, ut] : fall) {
        SpråkKod = QString::fromUtf8(in);
        KontrolleraSpråk();
        // Must follow KontrolleraSpråk, since the word is chosen from the corrected code: "en" has
        // become SE by now and gives "i", not "in".
        InitSpråkOrd();
        EXPECT_EQ(SpråkKod, QString::fromUtf8(ut)) << in;
        EXPECT_EQ(OrdI, SpråkKod == QLatin1String("EN") ? QStringLiteral("in") : QStringLiteral("i")) << in;
    }
    // This test runs without the fixture, so it puts the globals back itself.
    SpråkKod = QStringLiteral("SE");
    OrdI = QStringLiteral("i");
}

TEST_F(Språkfil, WholeFormTranslationInEnglish)
{
    öppna(formrader);
    byggForm();
    SpråkKod = QStringLiteral("EN");
    ÖversättForm(form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(etikett->text(), QStringLiteral("Supplier"));
    EXPECT_EQ(etikett->toolTip(), QString()) << "an empty tool tip is never translated";
    // The table does have SP_FRM_PrisTest_Knapp with the text Button; it would show up here if the
    // index were dropped from the key.
    EXPECT_EQ(knapp[0]->text(), QStringLiteral("Stäng")) << "member 0 has no key of its own";
    EXPECT_EQ(knapp[1]->text(), QString()) << "an empty caption stays empty";
    EXPECT_EQ(knapp[1]->toolTip(), QStringLiteral("Hint")) << "tool tip by the key ending in the index";
    EXPECT_EQ(knapp[2]->text(), QStringLiteral("Save"));
    EXPECT_EQ(knapp[2]->toolTip(), QStringLiteral("Save the definition"));
    EXPECT_EQ(namn->text(), QStringLiteral("abc"));
    // There is no tool tip row for Namn, and a missing row leaves the existing tip in place
    // instead of clearing it.
    EXPECT_EQ(namn->toolTip(), QStringLiteral("Skriv"));
    EXPECT_EQ(lista->toolTip(), QStringLiteral("The list"));
    EXPECT_EQ(ram->title(), QStringLiteral("Frame"));
    EXPECT_EQ(tom->text(), QStringLiteral("Design-tom")) << "a Null cell leaves the caption";
    EXPECT_EQ(koder->text(), QStringLiteral("a<TAB>b")) << "texts are set as they stand";
}

TEST_F(Språkfil, SwedishFormsAreNotTranslatedButTheExplicitCallDoes)
{
    öppna(formrader);
    byggForm();
    // With the code SE this call changes nothing, so the design texts remain.
    ÖversättForm(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Design"));
    EXPECT_EQ(knapp[2]->text(), QStringLiteral("Spara"));
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Design-lista"));

    // Skips the language check and reads the Swedish column. Tom is therefore translated here,
    // although its Null cell in English leaves the caption alone.
    ÖversättFormKontroller(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Formulär"));
    EXPECT_EQ(etikett->text(), QStringLiteral("Leverantör"));
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Listan"));
    EXPECT_EQ(tom->text(), QStringLiteral("Tom"));
}

TEST_F(Språkfil, SingleControlsAndTheFormCaptionInEveryLanguage)
{
    öppna(formrader);
    byggForm();
    ÖversättKontroll(*etikett);
    EXPECT_EQ(etikett->text(), QStringLiteral("Leverantör"));
    ÖversättKontroll(*koder);
    // The same row gives a<TAB>b when the whole form is translated, so the two routes are not
    // interchangeable for texts with codes.
    EXPECT_EQ(koder->text(), QStringLiteral("a\tb")) << "through the lookup, codes expanded";

    auto* saknas = new QLabel(QStringLiteral("Design"), &form);
    saknas->setObjectName(QStringLiteral("Saknas"));
    ÖversättKontroll(*saknas);
    // Unlike translation of the whole form, which keeps the old caption when no text is found.
    EXPECT_EQ(saknas->text(), QString()) << "a missing key empties the caption";
    ÖversättKontrollTillägg(*saknas, QStringLiteral(" i Kobrax"));
    EXPECT_EQ(saknas->text(), QStringLiteral(" i Kobrax"));

    SpråkKod = QStringLiteral("EN");
    // The addition is joined to a newly fetched text, not to the caption on screen: the label held
    // Leverantör until now and becomes Supplier in FTG001.
    ÖversättKontrollTillägg(*etikett, QStringLiteral(" in FTG001"));
    EXPECT_EQ(etikett->text(), QStringLiteral("Supplier in FTG001"));
    SättFormRubrik(form, QStringLiteral(" - FTG001"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form - FTG001"));
    // The new name leads to a key without a row, so only the addition is left and nothing of the
    // previous title remains.
    form.setObjectName(QStringLiteral("Okänd"));
    SättFormRubrik(form, QStringLiteral(" - FTG001"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" - FTG001"));
}

}  // namespace
