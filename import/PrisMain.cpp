#include "import/PrisMain.h"

#include "definitions/PrisStyr.h"
#include "import/PrisUtFa.h"

#include "definitions/NelvindPost.h"
#include "discount/PrisRab.h"
#include "foundation/Formular.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "foundation/Varden.h"
#include "platform/Enheter.h"
#include "platform/Installningar.h"
#include "platform/Sokvag.h"
#include "platform/Systemsprak.h"
#include "platform/Testsom.h"
#include "platform/Timglas.h"
#include "platform/db/Databas.h"  // Globala.h holds a unique_ptr of db::Databas

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// Where the user's last selection is remembered.
const QString kApp = QStringLiteral("Kobrax");
const QString kSektion = QStringLiteral("Start");
const QString kNyckel = QStringLiteral("Nelvind");

// Column widths of the list as designed, in twips (15 twips to a pixel).
constexpr int kKolumnbredd[] = {3180, 610, 1800, 1270};
// The two small pictures of the list: a user's definition is a plain sheet,
// a built-in one a sheet with the trade's coloured band.
QPixmap ritaIkon(bool bransch)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon blad({QPoint(2, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(2, 14)});
    p.setPen(QColor(60, 60, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(blad);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
    if (bransch) {
        p.fillRect(QRect(3, 5, 10, 3), QColor(200, 60, 30));
        p.setPen(QColor(120, 120, 140));
        for (int y = 10; y <= 12; y += 2) p.drawLine(4, y, 11, y);
    } else {
        p.setPen(QColor(120, 120, 140));
        for (int y = 6; y <= 12; y += 2) p.drawLine(4, y, 11, y);
    }
    return bild;
}

bool ärBranschTyp(const QString& typ)
{
    return typ == QStringLiteral("E") || typ == QStringLiteral("R") || typ == QStringLiteral("F");
}

}  // namespace

PrisMain::PrisMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrisMain"));
    byggKontroller();
    Form_Load();
}

PrisMain::~PrisMain() = default;

void PrisMain::byggKontroller()
{
    setWindowTitle(QStringLiteral("Inläsning av prislistor och produkter till Kobrax"));
    resize(640, 334);

    Label1 = new QLabel(QStringLiteral("&Välj inläsning"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 300, 16);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setGeometry(8, 26, 472, 300);
    Lista->setRootIsDecorated(false);
    Lista->setItemsExpandable(false);
    Lista->setUniformRowHeights(true);
    Lista->setAllColumnsShowFocus(true);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setIconSize(QSize(16, 16));
    Lista->setColumnCount(4);
    Lista->header()->setSectionsClickable(true);
    Lista->header()->setStretchLastSection(false);
    Label1->setBuddy(Lista);

    // The pictures of the image list, kept hidden as the form's design holds them.
    ImInläsning1 = new QLabel(this);
    ImInläsning2 = new QLabel(this);
    int index = 1;
    for (QLabel* bild : {ImInläsning1, ImInläsning2}) {
        bild->setObjectName(QStringLiteral("ImInläsning"));
        SättKontrollIndex(*bild, index);
        bild->setPixmap(ritaIkon(index == 2));
        bild->setGeometry(8 + (index - 1) * 20, 310, 16, 16);
        bild->hide();
        ++index;
    }

    const int x = 488;
    const int b = 144;
    const int h = 26;
    Ny = knapp(this, QStringLiteral("Ny"), QStringLiteral("&Ny inläsning..."), QRect(x, 26, b, h));
    Öppna = knapp(this, QStringLiteral("Öppna"), QStringLiteral("&Öppna inläsning..."), QRect(x, 58, b, h));
    Tabort = knapp(this, QStringLiteral("Tabort"), QStringLiteral("&Ta bort inläsning"), QRect(x, 90, b, h));
    Utför = knapp(this, QStringLiteral("Utför"), QStringLiteral("&Utför..."), QRect(x, 134, b, h));
    CmdRabattbrev = knapp(this, QStringLiteral("CmdRabattbrev"), QStringLiteral("&Rabattbrev..."), QRect(x, 166, b, h));
    Avsluta = knapp(this, QStringLiteral("Avsluta"), QStringLiteral("&Avsluta"), QRect(x, 300, b, h));
    Avbryt = knapp(this, QStringLiteral("Avbryt"), QStringLiteral("Avbryt"), QRect(x, 268, b, h));
    Avbryt->hide();
    Öppna->setEnabled(false);
    Tabort->setEnabled(false);
    Utför->setEnabled(false);

    // The progress panel of a run.
    Meddelande = new QLabel(this);
    Meddelande->setObjectName(QStringLiteral("Meddelande"));
    Meddelande->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Meddelande->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Meddelande->setGeometry(8, 26, 472, 40);
    Meddelande->hide();

    connect(Lista->header(), &QHeaderView::sectionClicked, this,
            [this](int kolumn) { Lista_ColumnClick(int16_t(kolumn + 1)); });
    connect(Lista, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The list always keeps one row selected once it has one, as the list
        // view of the original did (a Ctrl+click would otherwise clear it).
        const QList<QTreeWidgetItem*> valda = Lista->selectedItems();
        if (!valda.isEmpty())
            Lista_ItemClick(valda.first());
        else if (QTreeWidgetItem* aktuell = Lista->currentItem())
            aktuell->setSelected(true);
    });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });
    Lista->installEventFilter(this);

    connect(Ny, &QPushButton::clicked, this, [this] { Ny_Click(); });
    connect(Öppna, &QPushButton::clicked, this, [this] { Öppna_Click(); });
    connect(Tabort, &QPushButton::clicked, this, [this] { Tabort_Click(); });
    connect(Utför, &QPushButton::clicked, this, [this] { Utför_Click(); });
    connect(CmdRabattbrev, &QPushButton::clicked, this, [this] { CmdRabattbrev_Click(); });
    connect(Avsluta, &QPushButton::clicked, this, [this] { Avsluta_Click(); });
    connect(Avbryt, &QPushButton::clicked, this, [this] { Avbryt_Click(); });
}

void PrisMain::Form_Load()
{
    ÖversättForm(*this);
    SättTahomaFormulär(*this);
    SättTahomaKontroll(*Lista);

    DagensDatum = int32_t(QDate(1899, 12, 30).daysTo(seam::nu().date()));

    FormBredd = int16_t(width());
    FormHöjd = int16_t(height());

    if (const QScreen* skärm = QGuiApplication::primaryScreen()) {
        const QRect yta = skärm->geometry();
        move(yta.left() + (yta.width() - width()) / 2, yta.top() + (yta.height() - height()) / 2);
    }

    ImIkoner = {QIcon(ImInläsning1->pixmap()), QIcon(ImInläsning2->pixmap())};

    Lista->setHeaderLabels({HämtaText(1), HämtaText(2), HämtaText(3), HämtaText(4)});
    for (int i = 0; i < 4; ++i) Lista->setColumnWidth(i, pixlar(kKolumnbredd[i]));
    // No column is the sort column until the user clicks one: the list shows
    // the file's order.
    Lista->header()->setSortIndicator(-1, Qt::AscendingOrder);

    int16_t ingen = 0;
    FyllLista(ingen);

    FramstegsText = HämtaText(29) + QLatin1Char(' ');
    SättMuspekare(PekareStandard);
}

QString PrisMain::prisfilensStatus(const QString& prisFil, const QString& text11, const QString& text12,
                                   const QString& text13) const
{
    if (prisFil.isEmpty()) return text11;
    // A removable or CD-ROM drive is not touched: it may hold no medium.
    if (prisFil.size() >= 2 && prisFil[1] == u':') {
        const int typ = EnhetsTyp(prisFil.left(2));
        if (typ == Enhetstyp::Flyttbar) return text12;
        if (typ == Enhetstyp::Cdrom) return text13;
    }
    const QString lokal = LokalSökväg(prisFil);
    if (lokal.isEmpty() || !FilFinnsLokalt(lokal)) return text11;
    // The date part of the last-modified time in the locale's short form. The
    // ten characters of a Windows short date are the whole date; other locales'
    // short dates can be longer, and are not cut.
    const QDateTime ändrad = QFileInfo(lokal).lastModified();
    return Datumlokal().toString(ändrad.date(), QLocale::ShortFormat);
}

void PrisMain::FyllLista(int16_t& nr)
{
    const QString text11 = HämtaText(11);
    const QString text12 = HämtaText(12);
    const QString text13 = HämtaText(13);
    const QString text14 = HämtaText(14);
    const QString text15 = HämtaText(15);
    Lista->clear();

    // A folder that cannot be entered leaves the current one; the list is
    // read from there, as far as it can be.
    GörAktuell(DataKatalog);
    try {
        LäsAllaNelvindPoster([&](int n, const Postbuffert& post) {
            auto* item = new Listvyrad(Lista);
            item->setData(0, Qt::UserRole, QStringLiteral("x%1").arg(n));
            item->setText(0, post.fält(NelvindPost::DefNamn));
            const QString prisFil = post.fält(NelvindPost::PrisFil);
            const bool bransch = ärBranschTyp(post.fält(NelvindPost::DefTyp));
            item->setText(1, bransch ? text14 : text15);
            item->setIcon(0, ImIkoner.value(bransch ? 1 : 0));
            item->setText(2, prisFil);
            item->setText(3, prisfilensStatus(prisFil, text11, text12, text13));
        });
    } catch (const Filfel&) {
        // The list keeps the records read before the failure.
    }

    // A list sorted by a header click stays sorted when it is rebuilt.
    const QVariant sortNyckel = Lista->property("SortKey");
    if (sortNyckel.isValid())
        Lista->sortItems(sortNyckel.toInt(), Lista->property("SortOrder").toInt() == 0 ? Qt::AscendingOrder
                                                                                       : Qt::DescendingOrder);

    QTreeWidgetItem* välj = Lista->topLevelItem(0);
    const auto scrollaTill = [&](QTreeWidgetItem* item) {
        välj = item;
        Lista->scrollToItem(item);
    };
    if (nr >= 1) {
        const QString nyckel = QStringLiteral("x%1").arg(nr);
        for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
            if (Lista->topLevelItem(i)->data(0, Qt::UserRole).toString() == nyckel) {
                scrollaTill(Lista->topLevelItem(i));
                break;
            }
        }
    } else {
        const QString namn = HämtaInställning(kApp, kSektion, kNyckel, QString());
        if (!namn.isEmpty()) {
            for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
                if (Lista->topLevelItem(i)->text(0) == namn) {
                    scrollaTill(Lista->topLevelItem(i));
                    break;
                }
            }
        }
    }
    if (välj) Lista->setCurrentItem(välj);

    QTreeWidgetItem* vald = Lista->selectedItems().value(0);
    Öppna->setEnabled(vald != nullptr);
    Tabort->setEnabled(vald != nullptr);
    Utför->setEnabled(vald != nullptr);
    if (vald) Lista_ItemClick(vald);
}

int32_t PrisMain::ValdPostNr() const
{
    const QTreeWidgetItem* vald = Lista->selectedItems().value(0);
    return vald ? vald->data(0, Qt::UserRole).toString().mid(1).toInt() : 0;
}

void PrisMain::Lista_ColumnClick(int16_t kolumn)
{
    SorteraListKolumn(*Lista, kolumn);
}

void PrisMain::Lista_ItemClick(QTreeWidgetItem* item)
{
    if (item) Tabort->setEnabled(!ÄrBranschFormat(item->text(0)));
}

void PrisMain::Lista_DblClick()
{
    Öppna_Click();
}

void PrisMain::Lista_KeyPress(int16_t& KeyAscii)
{
    if (KeyAscii == 13) Öppna_Click();
}

void PrisMain::Ny_Click()
{
    DefinitionNr = 0;
    BranschDefinition = false;
    visaDefinitionsredigerare();
    if (DialogOK) {
        int16_t nr = int16_t(DefinitionNr);
        FyllLista(nr);
    }
}

void PrisMain::Öppna_Click()
{
    const QTreeWidgetItem* vald = Lista->selectedItems().value(0);
    if (!Öppna->isEnabled() || Lista->topLevelItemCount() == 0 || !vald) return;
    DefinitionNr = ValdPostNr();
    BranschDefinition = ÄrBranschFormat(vald->text(0));
    visaDefinitionsredigerare();
    if (DialogOK) {
        int16_t nr = int16_t(DefinitionNr);
        FyllLista(nr);
    }
}

void PrisMain::Tabort_Click()
{
    const QTreeWidgetItem* vald = Lista->selectedItems().value(0);
    if (Lista->topLevelItemCount() == 0 || !vald || ÄrBranschFormat(vald->text(0))) return;
    const QString namn = vald->text(0);
    const QString rubrik = HämtaText(23);
    if (FrågaJaNejStdNej(rubrik + QLatin1Char(' ') + namn + QStringLiteral(" ?"), rubrik, HjälpKontext) != 6) return;

    GörAktuell(DataKatalog);
    try {
        TaBortNelvindPoster(namn);
    } catch (const Filfel& e) {
        // NELVIND.TXT stays as it was; the user, who confirmed the deletion,
        // is told that it was not made and why.
        VisaMeddelande(HämtaTextMedVar(93, namn) + QStringLiteral("\r\n\r\n") + e.text(), 48, rubrik, HjälpKontext);
    }
    int16_t ingen = 0;
    FyllLista(ingen);
}

void PrisMain::CmdRabattbrev_Click()
{
    if (Lista->selectedItems().isEmpty()) return;
    DefinitionNr = ValdPostNr();
    visaRabattbrev();
}

void PrisMain::Avsluta_Click()
{
    close();
}

void PrisMain::Avbryt_Click()
{
    Avbruten = true;
}

void PrisMain::Form_Unload()
{
    if (const QTreeWidgetItem* vald = Lista->selectedItems().value(0)) {
        SparaInställning(kApp, kSektion, kNyckel, vald->text(0));
    }
    StängSpråkfil();
}

void PrisMain::visaDefinitionsredigerare()
{
    // The editor sets DialogOK when it saved and leaves the saved record's
    // number in DefinitionNr.
    DialogOK = false;
    VisaPrisStyr(this);
}

void PrisMain::visaRabattbrev()
{
    // The discount-letter window reads record DefinitionNr itself.
    PrisRab fönster(this);
    VisaFormulär(fönster, 1);
}

QString PrisMain::HämtaText(int16_t Nr) const
{
    return FormSträng(*this, Nr);
}

QString PrisMain::HämtaTextMedVar(int16_t Nr, const QString& Var1) const
{
    return FormSträngVar1(*this, Nr, Var1);
}

void PrisMain::closeEvent(QCloseEvent* e)
{
    // The import under way is not left half-run: the close cancels it, and
    // the window closes when the run has ended (Utför_Click).
    if (m_körs) {
        Avbruten = true;
        m_stängEfterKörning = true;
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

bool PrisMain::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == Lista && e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Return || tangent == Qt::Key_Enter) {
            int16_t KeyAscii = 13;
            Lista_KeyPress(KeyAscii);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}
