// The mask records of PRISMASK.TXT and PRISMPOS.TXT: the byte layout of both
// record types, the target codes with their gap, and the save and delete that
// rewrite both files together (a failure leaves both as they were).
#include "testutil.h"

#include "definitions/MaskPost.h"
#include "definitions/MaskPosPost.h"
#include "definitions/Maskregister.h"
#include "foundation/Globala.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Pads on the right with blanks to the field width. A value longer than bredd is returned uncut,
// so it would push every later field of the record out of place.
QByteArray f(const QByteArray& v, int bredd) { return v + QByteArray(bredd - v.size(), ' '); }

// A PRISMASK.TXT record written out field by field.
QByteArray maskRad(const QByteArray& namn, const QByteArray& struktur = "T", const QByteArray& reserv = QByteArray())
{
    // The pieces add up to 100 + 1 + 3 + 4 + 4 + 4 + 496 + 2 = 614 bytes, the record length the
    // tests split this file by. NJN stands for dosAscii no, nyaProdukter yes and uppdatLevPris no.
    return f(namn, 100) + struktur + "NJN" + f("10", 4) + f("100", 4) + f("4", 4) + f(reserv, 496) + "\r\n";
}
// A PRISMPOS.TXT record.
QByteArray posRad(const QByteArray& mask, const QByteArray& källa, const QByteArray& mål = "001",
                  const QByteArray& reserv = QByteArray())
{
    // 3 + 3 + 3 + 4 + 4 + 3 + 9 + 2 = 31 bytes. Mask number, source and target must be passed as
    // three digits already, since nothing here pads them.
    return mask + källa + mål + "0000" + "0000" + "US1" + f(reserv, 9) + "\r\n";
}

// The two record buffers are globals that outlive a test, and a save copies their reserve bytes
// into the file. Resetting them keeps one test's records from showing up in the next one's
// expected bytes.
void nyStart()
{
    // The fill covers the whole record, line end included, so sättRadSlut has to come after it.
    AktMaskPost.bytes().fill('\0');
    AktMaskPost.sättRadSlut();
    AktMaskPosPost.bytes().fill('\0');
    AktMaskPosPost.sättRadSlut();
}

// Cuts a file into whole records. Trailing bytes short of a full record are dropped: 70 bytes at
// length 31 give two records, and the last 8 are not seen.
QVector<QByteArray> poster(const QByteArray& fil, int längd)
{
    QVector<QByteArray> ut;
    for (int i = 0; i + längd <= fil.size(); i += längd) ut << fil.mid(i, längd);
    return ut;
}

// A tab-separated mask with just enough set to be saved; the remaining fields keep the defaults of
// Maskdata. The column count is text, as it is in the record.
Maskdata tmask(const QString& namn)
{
    Maskdata m;
    m.namn = namn;
    m.filstruktur = u'T';
    m.antalKolumner = QStringLiteral("4");
    return m;
}

// Start and length default to 0, which is what the positions of a tab-separated mask carry here;
// the fixed-position test passes its own values.
Maskposition pos(int källa, int mål, QChar kod1 = u'U', QChar kod2 = u'I', int från = 0, int längd = 0)
{
    Maskposition p;
    p.källNr = int16_t(källa);
    p.målNr = int16_t(mål);
    p.kod1 = kod1;
    p.kod2 = kod2;
    p.från = int16_t(från);
    p.längd = int16_t(längd);
    return p;
}

}  // namespace

// Number 0 asks for a new mask, and in an empty folder that becomes record 1. The whole files are
// compared byte for byte, so a field that moves by one byte fails the test.
TEST(MaskPost, WritesTheFieldsAtTheirOffsetsAndKeepsTheBufferReserve)
{
    Arbetsmapp mapp;
    nyStart();
    Maskdata m;
    m.namn = QStringLiteral("Grossist Åby");
    m.filstruktur = u'P';
    m.dosAscii = true;
    m.nyaProdukter = true;
    m.uppdatLevPris = false;
    m.raderPerPost = QStringLiteral("3");
    m.postlängd = QStringLiteral("120");
    m.antalKolumner = QStringLiteral("0");
    EXPECT_EQ(SparaMask(0, m, {pos(1, 1, u'U', u'S', 1, 10), pos(2, 21, u'1', u'2', 11, 8)}), 1);

    // \xC5 is Å in the single-byte file encoding. The literal is split after it because the b of
    // "by" is a hex digit and would otherwise be read as part of the escape. The reserve is
    // expected as zero bytes, since nyStart left them in the buffer.
    const QByteArray väntad = f("Grossist \xC5" "by", 100) + "PJJN" + f("3", 4) + f("120", 4) + f("0", 4) +
                              QByteArray(496, '\0') + "\r\n";
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISMASK.TXT")), väntad);
    // Numbers are zero-padded here: three digits for mask, source and target, four for start and
    // length. In the mask record the numbers are text padded with blanks instead.
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISMPOS.TXT")),
              QByteArray("001") + "001" + "001" + "0001" + "0010" + "US1" + QByteArray(9, '\0') + "\r\n" +
                  "001" + "002" + "021" + "0011" + "0008" + "121" + QByteArray(9, '\0') + "\r\n");

    const Maskdata l = LäsMask(1);
    EXPECT_EQ(l.namn, m.namn);
    EXPECT_EQ(l.filstruktur, u'P');
    EXPECT_TRUE(l.dosAscii);
    EXPECT_TRUE(l.nyaProdukter);
    EXPECT_FALSE(l.uppdatLevPris);
    // LäsMask gives the settings as stored text; this step turns them into the numbers and the
    // enum.
    const Maskinställningar s = TolkaMaskinställningar(l);
    EXPECT_EQ(s.struktur, Filstruktur::Postlängd);
    EXPECT_EQ(s.raderPerPost, 3);
    EXPECT_EQ(s.postlängd, 120);
}

// Feeds hand-made records straight from a buffer to the decoder, without files, so that odd
// letters and malformed numbers can be tried that SparaMask might not write.
TEST(MaskPost, ReadsSettingsAsTheImportTakesThem)
{
    struct Fall {
        QByteArray struktur, tabell, nya;
        Filstruktur väntad;
        bool oem, nyaProd;
    } fall[] = {
        {"F", "J", "J", Filstruktur::FastaRader, true, true},
        {"T", "N", "N", Filstruktur::Tabbar, false, false},
        {"P", "j", "j", Filstruktur::Postlängd, false, false},   // only upper-case J is yes
        {"X", " ", "N", Filstruktur::Postlängd, false, false},   // any other letter is P
        {"f", "J", "N", Filstruktur::Postlängd, true, false},
    };
    for (const Fall& c : fall) {
        Postbuffert b(MaskPost::Längd);
        // The three number fields are the same in each case: "3x" gives 3, " 12" gives 12 in spite
        // of the leading blank, and "abc" gives 0.
        b.bytes() = f("m", 100) + c.struktur + c.tabell + c.nya + "N" + f("3x", 4) + f(" 12", 4) + f("abc", 4) +
                    QByteArray(496, ' ') + "\r\n";
        const Maskinställningar s = TolkaMaskinställningar(LäsMaskdata(b));
        EXPECT_EQ(s.struktur, c.väntad) << c.struktur.constData();
        EXPECT_EQ(s.dosAscii, c.oem);
        EXPECT_EQ(s.nyaProdukter, c.nyaProd);
        EXPECT_EQ(s.raderPerPost, 3);     // the number the text begins with
        EXPECT_EQ(s.postlängd, 12);
        EXPECT_EQ(s.antalKolumner, 0);    // unreadable
    }
}

// Target codes and ordinals agree up to 137. Codes then jump to 201 while ordinals go on at 138, a
// shift of 63: 205 - 63 = 142 and 212 - 63 = 149. The cases sit on both sides of each edge, and -1
// marks a code without an ordinal.
TEST(MaskPosPost, TargetCodesAndTheirGap)
{
    struct Fall {
        int kod, ordinal;
    } fall[] = {{0, -1}, {-3, -1}, {1, 1}, {137, 137}, {138, -1}, {200, -1}, {201, 138},
                {205, 142}, {208, 145}, {212, 149}};
    for (const Fall& c : fall) EXPECT_EQ(OrdinalFörMålNr(c.kod), c.ordinal) << c.kod;

    EXPECT_EQ(MålNrFörOrdinal(0), 0);
    EXPECT_EQ(MålNrFörOrdinal(137), 137);
    EXPECT_EQ(MålNrFörOrdinal(138), 201);
    EXPECT_EQ(MålNrFörOrdinal(142), 205);
    EXPECT_EQ(MålNrFörOrdinal(143), 0);   // the change stamp and its signature are never targets
    EXPECT_EQ(MålNrFörOrdinal(144), 0);
    EXPECT_EQ(MålNrFörOrdinal(145), 208);
    // Round trip over the ordinals up to 149, the one code 212 has. Ordinals that give 0, such as
    // 143, are skipped because code 0 maps back to -1 and not to the ordinal.
    for (int o = 1; o <= 149; ++o) {
        if (MålNrFörOrdinal(o)) {
            EXPECT_EQ(OrdinalFörMålNr(MålNrFörOrdinal(o)), o);
        }
    }
}

// Heading n has code n + 137, so the 63 headings fill the gap from 138 to 200 that the product
// columns leave free. Both directions must use the same shift, or a mask would be read back with
// another heading than it was saved with.
TEST(MaskPosPost, AlternativeNumberHeadingsOneRuleBothWays)
{
    // Headings 1, 2, 3 without gaps get the codes of their positions: 138, 139, 140.
    EXPECT_EQ(MålNrFörAltRubrik(1), 138);
    EXPECT_EQ(MålNrFörAltRubrik(3), 140);
    EXPECT_EQ(AltRubrikFörMålNr(140), 3);
    // With a gap (headings 1 and 5) heading 5 keeps code 142, and the import stores kind 5.
    EXPECT_EQ(AltRubrikFörMålNr(MålNrFörAltRubrik(5)), 5);
    EXPECT_EQ(MålNrFörAltRubrik(63), 200);
    EXPECT_EQ(MålNrFörAltRubrik(64), 0);   // would collide with the product column codes
    EXPECT_EQ(MålNrFörAltRubrik(0), 0);
    // 201 is the first product column code after the gap and 24 lies before it; neither is a
    // heading, so both give 0.
    EXPECT_EQ(AltRubrikFörMålNr(201), 0);
    EXPECT_EQ(AltRubrikFörMålNr(24), 0);
}

// The same characters mean different things by position: '2' as kod1 is VAT number 2, while a
// digit as kod2 is a power of ten to divide by. Characters outside the digits in use fall back to
// 0 and to 1.0, and a divisor of 1.0 leaves the value unchanged.
TEST(MaskPosPost, OptionCodes)
{
    EXPECT_EQ(MomsNrFörKod1(u'2'), 2);
    EXPECT_EQ(MomsNrFörKod1(u'U'), 0);
    EXPECT_EQ(MomsNrFörKod1(u'4'), 0);
    EXPECT_EQ(DelareFörKod2(u'1'), 10.0);
    EXPECT_EQ(DelareFörKod2(u'3'), 1000.0);
    EXPECT_EQ(DelareFörKod2(u'S'), 1.0);
}

// Mask 2 starts with two positions that are not adjacent, so the re-save has to pick them out from
// among those of other masks.
TEST(Maskregister, NewMaskIsAppendedAndResaveMovesItsPositionsToTheEnd)
{
    Arbetsmapp mapp;
    nyStart();
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("A") + maskRad("B") + maskRad("C"));
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"),
               posRad("001", "001") + posRad("002", "001") + posRad("003", "001") + posRad("002", "002"));

    EXPECT_EQ(SparaMask(0, tmask(QStringLiteral("D")), {pos(1, 2)}), 4);
    auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
    // Four old positions and one new; the new one carries the number 4 that the save returned.
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[4].left(9), QByteArray("004001002"));

    // Re-saving mask 2: record 2 in place, its positions at the end in the given order.
    EXPECT_EQ(SparaMask(2, tmask(QStringLiteral("B2")), {pos(7, 24), pos(3, 1, u'U', u'S')}), 2);
    auto m = poster(mapp.läs(QStringLiteral("PRISMASK.TXT")), 614);
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[1].left(3), QByteArray("B2 "));
    EXPECT_EQ(m[2].left(1), QByteArray("C"));
    p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
    // Still five: the two old positions of mask 2 are gone and two new ones follow. The other
    // masks keep their order, and source 7 stays ahead of 3 because the given order is not sorted.
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].left(6), QByteArray("001001"));
    EXPECT_EQ(p[1].left(6), QByteArray("003001"));
    EXPECT_EQ(p[2].left(6), QByteArray("004001"));
    EXPECT_EQ(p[3].left(9), QByteArray("002007024"));
    EXPECT_EQ(p[4].left(9), QByteArray("002003001"));

    const auto l = LäsPositioner(2);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].källNr, 3);
    EXPECT_EQ(l[1].kod2, u'S');
}

// The reserve reaches the new record through the shared position buffer. nyStart has zeroed that
// buffer, so "rest" can only have come from the old position that the save read on its way through
// the file.
TEST(Maskregister, ANewMaskPositionCarriesTheReserveOfTheLastPositionRead)
{
    Arbetsmapp mapp;
    nyStart();
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("A"));
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"), posRad("001", "001", "001", "rest"));
    SparaMask(1, tmask(QStringLiteral("A")), {pos(2, 2)});
    const auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
    ASSERT_EQ(p.size(), 1);
    // The reserve starts at byte 20, after 3 + 3 + 3 + 4 + 4 + 3 bytes.
    EXPECT_EQ(p[0].mid(20, 9), f("rest", 9));
}

// Positions refer to masks by record number, so each mask behind a deleted one needs its positions
// lowered by the number of masks deleted before it. In the second case both X records go: C moves
// from 3 to 2 and E from 5 to 3.
TEST(Maskregister, DeletingRenumbersTheLaterMasksPositions)
{
    struct Fall {
        const char* namn;
        QVector<QByteArray> namnen;
        QVector<QByteArray> kvarMasker;
        QVector<QByteArray> kvarPos;   // MaskPostNr + KällNr of the kept positions, in order
    } fall[] = {
        {"B", {"A", "B", "C", "D"}, {"A", "C", "D"}, {"001001", "002003", "003004"}},
        {"X", {"A", "X", "C", "X", "E"}, {"A", "C", "E"}, {"001001", "002003", "003005"}},
        {"x", {"A", "X", "C"}, {"A", "X", "C"}, {"001001", "002002", "003003"}},   // case matters
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.namn);
        Arbetsmapp mapp;
        nyStart();
        QByteArray masker, positioner;
        for (int i = 0; i < c.namnen.size(); ++i) {
            masker += maskRad(i == 1 ? c.namnen[i] + "   " : c.namnen[i]);   // padded names match
            // Each mask gets one position whose source number equals its original mask number.
            // After the delete, "003005" therefore reads as the position of old mask 5, now under
            // mask 3.
            const QByteArray nr = QByteArray::number(i + 1).rightJustified(3, '0');
            positioner += posRad(nr, nr);
        }
        mapp.skriv(QStringLiteral("PRISMASK.TXT"), masker);
        mapp.skriv(QStringLiteral("PRISMPOS.TXT"), positioner);

        TaBortMask(QString::fromLatin1(c.namn));

        const auto m = poster(mapp.läs(QStringLiteral("PRISMASK.TXT")), 614);
        ASSERT_EQ(m.size(), c.kvarMasker.size());
        for (int i = 0; i < m.size(); ++i) EXPECT_EQ(m[i].left(1), c.kvarMasker[i]);
        const auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
        ASSERT_EQ(p.size(), c.kvarPos.size());
        for (int i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].left(6), c.kvarPos[i]);
    }
}

TEST(Maskregister, RewritesKeepAPartialLastRecordPaddedToItsLength)
{
    // Both files cut short inside their last record: a deletion and a save
    // carry the partial records over, padded with blanks, instead of
    // dropping them.
    Arbetsmapp mapp;
    nyStart();
    // Cut at 600 of 614 bytes, inside the reserve, so the name C is intact but the line end is
    // missing. The padding is therefore 14 blanks and puts no CR LF back.
    const QByteArray masker = maskRad("A") + maskRad("B") + maskRad("C").left(600);
    const QByteArray positioner = posRad("001", "001") + posRad("003", "002").left(20);
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), masker);
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"), positioner);

    TaBortMask(QStringLiteral("B"));
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISMASK.TXT")), maskRad("A") + maskRad("C").left(600) + QByteArray(14, ' '));
    // The partial position named mask 3, now mask 2.
    const auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
    ASSERT_EQ(p.size(), 2);
    // Of the 20 bytes that were left, the first 3 are rewritten as the new mask number and 17
    // survive; 11 blanks fill up to 31.
    EXPECT_EQ(p[1], "002" + posRad("003", "002").mid(3, 17) + QByteArray(11, ' '));

    // A save appends after the padded record.
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("A").left(100));
    // The partial record counts as record 1, so the new mask gets number 2. Without the padding it
    // would start at byte 100 and not on a record boundary.
    EXPECT_EQ(SparaMask(0, tmask(QStringLiteral("Ny")), {pos(1, 1)}), 2);
    const auto m = poster(mapp.läs(QStringLiteral("PRISMASK.TXT")), 614);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], maskRad("A").left(100) + QByteArray(514, ' '));
    EXPECT_EQ(m[1].left(2), "Ny");
}

// Runs save and delete with a fault at each of the two steps that come before any file is
// replaced.
TEST(Maskregister, AFailedRewriteLeavesBothFilesAsTheyWere)
{
    for (const char* steg : {"write", "flush"}) {
        for (bool spara : {true, false}) {
            SCOPED_TRACE(std::string(steg) + (spara ? " save" : " delete"));
            Arbetsmapp mapp;
            nyStart();
            const QByteArray masker = maskRad("A") + maskRad("B") + maskRad("C");
            const QByteArray positioner = posRad("001", "001") + posRad("002", "001") + posRad("003", "001");
            mapp.skriv(QStringLiteral("PRISMASK.TXT"), masker);
            mapp.skriv(QStringLiteral("PRISMPOS.TXT"), positioner);
            // The first file prepares, the second fails.
            int n = 0;
            // The && makes n count just the calls for the chosen step, so the first passes and the
            // second fails. The lambda holds n by reference, so the hook must be reset before this
            // round of the loop ends.
            seam::filfel = [&n, steg](const QString& s) { return s == QLatin1String(steg) && ++n == 2; };
            if (spara)
                EXPECT_THROW(SparaMask(0, tmask(QStringLiteral("D")), {pos(1, 1)}), Filfel);
            else
                EXPECT_THROW(TaBortMask(QStringLiteral("A")), Filfel);
            seam::återställ();
            EXPECT_EQ(mapp.läs(QStringLiteral("PRISMASK.TXT")), masker);
            EXPECT_EQ(mapp.läs(QStringLiteral("PRISMPOS.TXT")), positioner);
            // Two files left means that neither a half-written copy nor a journal stays behind
            // after the failure.
            EXPECT_EQ(QDir(mapp.sökväg()).entryList(QDir::Files).size(), 2);
        }
    }
}

// The mask number has three digits in a position record, so 999 is the highest that fits. The file
// is filled to exactly that before the next save is tried.
TEST(Maskregister, RefusesAMaskNumberBeyond999AndMoreThan100Positions)
{
    Arbetsmapp mapp;
    nyStart();
    QByteArray masker;
    for (int i = 0; i < 999; ++i) masker += maskRad("M");
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), masker);
    // A number 1000 cut to three digits would read as 100, so mask 100 is given one position that
    // must still be alone afterwards.
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"), posRad("100", "001"));
    try {
        SparaMask(0, tmask(QStringLiteral("Ny")), {pos(1, 1)});
        FAIL() << "mask 1000 was saved";
    } catch (const Filfel& e) {
        EXPECT_EQ(e.nummer(), felFörMångaMasker);
    }
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISMASK.TXT")).size(), 999 * 614);
    EXPECT_EQ(LäsPositioner(100).size(), 1);   // mask 100 got no stranger's positions

    QVector<Maskposition> många(101, pos(1, 1));
    try {
        SparaMask(1, tmask(QStringLiteral("M")), många);
        FAIL() << "101 positions were saved";
    } catch (const Filfel& e) {
        EXPECT_EQ(e.nummer(), felFörMångaPositioner);
    }
    // Exactly 100 is accepted, even when the positions are all alike: duplicates are neither
    // refused nor merged.
    EXPECT_EQ(SparaMask(1, tmask(QStringLiteral("M")), QVector<Maskposition>(100, pos(1, 1))), 1);
    EXPECT_EQ(LäsPositioner(1).size(), 100);
}

// Blanks around a stored name are ignored but case is not. "mask" in record 1 is passed over, and
// record 2 wins over the equally matching record 3. 0 means not found.
TEST(Maskregister, FindsTheFirstMaskOfANameExactly)
{
    Arbetsmapp mapp;
    nyStart();
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("mask") + maskRad("  Mask  ") + maskRad("Mask"));
    EXPECT_EQ(SökMask(QStringLiteral("Mask")), 2);
    EXPECT_EQ(AktMaskPost.råFält(MaskPost::MaskNamn).left(8), QStringLiteral("  Mask  "));   // the buffer holds it
    EXPECT_EQ(SökMask(QStringLiteral("MASK")), 0);
}

// A mask read from records without their line end (as an older tool wrote
// them, or from a start that never gave the buffers theirs) must not pass the
// missing CR LF on: every record a save composes ends in CR LF.
TEST(Maskregister, EverySavedRecordEndsInCrLfWhateverTheBufferHeld)
{
    Arbetsmapp mapp;
    AktMaskPost.bytes().fill('\0');        // no start: no line end in the buffers
    AktMaskPosPost.bytes().fill('\0');
    QByteArray utanSlut = maskRad("A");
    // Two blanks replace CR LF, so the record keeps its 614 bytes and just the line end is wrong.
    utanSlut.chop(2);
    utanSlut += "  ";
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), utanSlut);
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"), QByteArray());
    // Loads the record without a line end into the shared buffer, from which the saves below
    // compose theirs.
    LäsMask(1);
    SparaMask(1, tmask(QStringLiteral("A")), {pos(1, 1), pos(2, 24)});
    SparaMask(0, tmask(QStringLiteral("B")), {pos(3, 2)});
    for (const QByteArray& r : poster(mapp.läs(QStringLiteral("PRISMASK.TXT")), 614)) EXPECT_EQ(r.right(2), "\r\n");
    const auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
    ASSERT_EQ(p.size(), 3);
    for (const QByteArray& r : p) EXPECT_EQ(r.right(2), "\r\n");
}

// A read past the last record gives an empty mask, but must not wipe the line end from the shared
// buffer, since the save that follows composes its record there.
TEST(Maskregister, ReadingBeyondTheEndKeepsTheLineEnd)
{
    Arbetsmapp mapp;
    nyStart();
    mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("A"));
    mapp.skriv(QStringLiteral("PRISMPOS.TXT"), QByteArray());
    EXPECT_TRUE(LäsMask(5).namn.isEmpty());
    EXPECT_EQ(AktMaskPost.bytes().right(2), "\r\n");
    // An empty position list is accepted. The new mask is record 2, so its line end lies at 614 +
    // 612.
    EXPECT_EQ(SparaMask(0, tmask(QStringLiteral("B")), {}), 2);
    EXPECT_EQ(mapp.läs(QStringLiteral("PRISMASK.TXT")).mid(614 + 612), "\r\n");
}

// The two files are replaced one after the other. When the second
// replacement fails, the journal left behind completes the pair before either
// file is used again: a reader never sees a mask with another mask's positions.
TEST(Maskregister, AnInterruptedPairIsCompletedAtTheNextUse)
{
    for (bool spara : {true, false}) {
        SCOPED_TRACE(spara ? "save" : "delete");
        Arbetsmapp mapp;
        nyStart();
        mapp.skriv(QStringLiteral("PRISMASK.TXT"), maskRad("A") + maskRad("B"));
        mapp.skriv(QStringLiteral("PRISMPOS.TXT"), posRad("001", "001") + posRad("002", "002"));
        int n = 0;
        // The first replacement goes through and the second fails, which leaves one new file
        // beside one old.
        seam::filfel = [&n](const QString& s) { return s == QLatin1String("rename") && ++n == 2; };
        // The message names the file whose replacement failed.
        QString fel;
        // If nothing is thrown, fel stays empty and the check of its beginning below fails, so no
        // FAIL is needed here.
        try {
            if (spara)
                SparaMask(1, tmask(QStringLiteral("A")), {pos(7, 7)});
            else
                TaBortMask(QStringLiteral("A"));
        } catch (const Filfel& f) {
            fel = f.text();
        }
        EXPECT_TRUE(fel.startsWith(QLatin1String("PRISM"))) << fel.toStdString();
        seam::återställ();
        EXPECT_TRUE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.JOURNAL"))));
        // Any use completes it.
        const auto a = LäsPositioner(1);
        EXPECT_FALSE(QFile::exists(mapp.fil(QStringLiteral("BUFFER.JOURNAL"))));
        const auto p = poster(mapp.läs(QStringLiteral("PRISMPOS.TXT")), 31);
        const auto m = poster(mapp.läs(QStringLiteral("PRISMASK.TXT")), 614);
        if (spara) {
            ASSERT_EQ(a.size(), 1);
            EXPECT_EQ(a[0].källNr, 7);
            // The old position of mask 1 is replaced by the new one at the end, so that of mask 2
            // now comes first.
            ASSERT_EQ(p.size(), 2);
            EXPECT_EQ(p[0].left(6), "002002");
        } else {
            ASSERT_EQ(m.size(), 1);
            EXPECT_EQ(m[0].left(1), "B");
            ASSERT_EQ(p.size(), 1);
            EXPECT_EQ(p[0].left(6), "001002");   // B's position follows B to record 1
        }
        // Just the pair remains: the journal and any prepared copy are gone once the replacement
        // is complete.
        EXPECT_EQ(QDir(mapp.sökväg()).entryList(QDir::Files).size(), 2);
    }
}
