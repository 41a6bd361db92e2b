// The mask editor's side of the mask records: reading the mask and its
// positions into the form, and saving the form as the mask.
#include "definitions/Maskregister.h"
#include "definitions/PrisMTyp.h"
#include "foundation/Globala.h"
#include "foundation/Meddelanden.h"
#include "foundation/Sprak.h"
#include "platform/Listruta.h"
#include "platform/Sokvag.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

void PrisMTyp::LäsMask()
{
    // Errors are skipped step by step.
    GörAktuell(DataKatalog);
    Maskdata m;
    try {
        m = ::LäsMask(MaskNr);
    } catch (const Filfel&) {
        return;
    }
    Namn->setText(m.namn);
    setWindowTitle(FormSträngVar2(*this, 2, m.namn, ProvFil));
    const int struktur = m.filstruktur == u'F' ? 1 : m.filstruktur == u'T' ? 2 : 3;
    FilTyp[struktur]->setChecked(true);
    Tecken[m.dosAscii ? 2 : 1]->setChecked(true);
    SkapaNya[m.nyaProdukter ? 2 : 1]->setChecked(true);
    UppdatLev->setChecked(m.uppdatLevPris);
    F[3]->setText(m.raderPerPost);
    F[4]->setText(m.postlängd);
    m_laddad = true;
}

void PrisMTyp::LäsPositioner()
{
    QVector<Maskposition> positioner;
    try {
        positioner = ::LäsPositioner(MaskNr);
    } catch (const Filfel&) {
        m_laddad = false;   // the positions could not be shown: no save over them
        return;
    }
    if (positioner.size() > AntalPlatser) {
        // More positions than slots (a file not made by the editor): the
        // first 100 are shown, and a save, which would drop the rest, is refused.
        positioner.resize(AntalPlatser);
        m_laddad = false;
    }
    // Slots are numbered 1..n in file order.
    for (int k = 1; k <= positioner.size(); ++k) {
        const Maskposition& p = positioner[k - 1];
        RelPos[0][k] = p.från;
        RelPos[1][k] = p.längd;
        RelKod[0][k] = p.kod1;
        RelKod[1][k] = p.kod2;
    }
    AntalRelationer = int(positioner.size());
    // Structure P: the source list comes from the slots, then the entries.
    if (Struktur == 3) DelaUppPost();
    for (int k = 1; k <= positioner.size(); ++k) {
        const Maskposition& p = positioner[k - 1];
        läggTillRelationsrad(k, p.källNr, p.målNr, p.kod1, p.kod2);
    }
}

void PrisMTyp::Spara_Click()
{
    if (Namn->text().isEmpty()) {
        VisaInformation(HämtaText(40), windowTitle(), HjälpKontext);
        Namn->setFocus();
        return;
    }
    if (!m_företagÖppnat || !m_laddad) {
        // The editor could not show the mask (no company, or its records
        // unreadable): saving would replace its positions with nothing.
        meddela(41);
        return;
    }
    Maskdata m;
    m.namn = Namn->text();
    m.filstruktur = FilTyp[1]->isChecked() ? u'F' : FilTyp[2]->isChecked() ? u'T' : u'P';
    m.dosAscii = Tecken[2]->isChecked();
    m.nyaProdukter = SkapaNya[2]->isChecked();
    m.uppdatLevPris = UppdatLev->isChecked();
    m.raderPerPost = F[3]->text();
    m.postlängd = F[4]->text();
    m.antalKolumner = QString::number(ProvKolumner);

    // The positions in the order of the relation list. In structure P each
    // position carries its own slice, and the import numbers the slices by
    // the positions' order: the source number is the position's own place.
    QVector<Maskposition> positioner;
    for (int i = 0; i < Relationer->listCount(); ++i) {
        const QString n = QString::number(Relationer->itemData(i));
        const int slot = n.mid(1, 3).toInt();
        Maskposition p;
        p.källNr = int16_t(Struktur == 3 ? i + 1 : n.mid(4, 3).toInt());
        p.målNr = int16_t(n.mid(7, 3).toInt());
        p.från = int16_t(RelPos[0][slot]);
        p.längd = int16_t(RelPos[1][slot]);
        p.kod1 = RelKod[0][slot];
        p.kod2 = RelKod[1][slot];
        positioner << p;
    }
    GörAktuell(DataKatalog);
    try {
        SparaMask(MaskNr, m, positioner);
    } catch (const Filfel& fel) {
        VisaVarning(fel.text(), windowTitle(), HjälpKontext);
        return;
    }
    DialogOK = true;
    SparadMask = Namn->text();
    close();
}
