// The program started on the sample under the C locale, in Swedish and in
// English: the buttons of a message box and of Qt's own file dialog, and the
// price file's date in the main window's state column, follow the program's
// language; the decimal separator stays the locale's.
#include "testutil.h"

#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/Uppstart.h"
#include "import/PrisMain.h"
#include "kobrax/lib/Layout.h"
#include "platform/Installningar.h"
#include "platform/Meddelanderuta.h"
#include "platform/Systemsprak.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Fall {
    const char* språk;
    QStringList knappar;  // Yes, No, Help of a question
    QString avbryt;       // Cancel of Qt's file dialog
    QString datum;        // the price file's date in the state column
};

class StartUnderC : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QLocale::system().language(), QLocale::C);
        prog = rot.fil(QStringLiteral("prog")) + u'/';
        data = rot.fil(QStringLiteral("data")) + u'/';
        QString fel;
        ASSERT_TRUE(LäggUtExempel(prog, data, &fel)) << fel.toStdString();
        // Login mode 3857: the start logs in as KX without a window.
        QFile ini(data + QStringLiteral("KOBRAX.INI"));
        ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
        ini.seek(10 * 72 + 20);
        ini.write(QByteArray("3857").leftJustified(50, ' '));
        ini.close();
        QFile eio(data + QStringLiteral("Filer/EIO.TXT"));
        ASSERT_TRUE(eio.open(QIODevice::ReadWrite));
        ASSERT_TRUE(eio.setFileTime(QDateTime(QDate(2026, 12, 31), QTime(12, 0)), QFileDevice::FileModificationTime));
        eio.close();

        HämtaProgrammapp = [this] { return prog; };
        SkapaHuvudfönster = [this]() -> QWidget* {
            huvud = std::make_unique<PrisMain>();
            return huvud.get();
        };
        SparaInställning(QStringLiteral("Kobrax"), QStringLiteral("Start"), QStringLiteral("Lang"),
                         QString::fromLatin1(GetParam().språk));
    }
    void TearDown() override
    {
        huvud.reset();
        StängSpråkfil();
        HämtaProgrammapp = nullptr;
        SkapaHuvudfönster = nullptr;
        SättSystemspråk(QString());
        seam::återställ();
    }

    QString statusFör(const QString& namn) const
    {
        auto* lista = huvud->findChild<QTreeWidget*>(QStringLiteral("Lista"));
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == namn) return lista->topLevelItem(i)->text(3);
        return QStringLiteral("(no row)");
    }

    Arbetsmapp rot;
    QString prog, data;
    std::unique_ptr<PrisMain> huvud;
};

TEST_P(StartUnderC, BoxesDialogsAndDatesSpeakTheProgramsLanguage)
{
    const Fall& f = GetParam();
    ASSERT_TRUE(Uppstart());
    ASSERT_TRUE(huvud);
    EXPECT_EQ(SpråkKod, QString::fromLatin1(f.språk));
    EXPECT_EQ(DecimalTecken, QChar(u'.'));
    EXPECT_EQ(statusFör(QStringLiteral("(EIO)")), f.datum);

    // A question of the program, read while it is on screen.
    QStringList knappar;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Meddelandedialog*>(QApplication::activeModalWidget());
        if (!d) return;
        for (auto* k : d->knappar()) knappar << k->text();
        d->knapp(svarNej)->click();
    });
    EXPECT_EQ(FrågaJaNej(QStringLiteral("Fortsätta?"), QStringLiteral("Prislistor"), 0), svarNej);
    EXPECT_EQ(knappar, f.knappar);

    // Qt's own dialog, as the file choices show it.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* knapprad = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(knapprad);
    EXPECT_EQ(knapprad->button(QDialogButtonBox::Cancel)->text(), f.avbryt);
}

INSTANTIATE_TEST_SUITE_P(
    Språk, StartUnderC,
    ::testing::Values(Fall{"SE", {"&Ja", "&Nej", "Hjälp"}, "Avbryt", "2026-12-31"},
                      Fall{"EN", {"&Yes", "&No", "Help"}, "Cancel", "31 Dec 2026"}),
    [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.språk); });

}  // namespace
