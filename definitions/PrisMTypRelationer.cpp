// The mask editor's relations: the option-code lists per target, the text of
// a relation line, and making, showing and deleting relations.
#include "definitions/MaskPost.h"
#include "definitions/MaskPosPost.h"
#include "definitions/PrisMTyp.h"
#include "foundation/Globala.h"
#include "foundation/Listor.h"
#include "platform/Listruta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

bool ärFlyttal(int typ) { return typ == db::dbSingle || typ == db::dbDouble; }
bool ärNumerisk(int typ)
{
    return typ == db::dbByte || typ == db::dbInteger || typ == db::dbLong || typ == db::dbSingle || typ == db::dbDouble;
}
bool svenska() { return SpråkKod == QLatin1String("SE"); }

// The letters of the chosen texts in other languages, to the stored codes
// and back.
QChar tillKod1(QChar c)
{
    if (svenska()) return c;
    return c == u'N' ? QChar(u'I') : c == u'A' ? QChar(u'U') : c == u'W' ? QChar(u'S') : c;
}
QChar tillKod2(QChar c)
{
    if (svenska()) return c;
    return c == u'N' ? QChar(u'I') : c == u'D' ? QChar(u'R') : c;
}
QChar frånKod1(QChar c)
{
    if (svenska()) return c;
    return c == u'I' ? QChar(u'N') : c == u'U' ? QChar(u'A') : c == u'S' ? QChar(u'W') : c;
}
QChar frånKod2(QChar c)
{
    if (svenska()) return c;
    return c == u'I' ? QChar(u'N') : c == u'R' ? QChar(u'D') : c;
}

QChar förstaTecken(const QString& s) { return s.isEmpty() ? QChar(u' ') : s.at(0); }

// The relation key: "1", the slot, the source and the target in three digits.
QString nyckel(int slot, int källa, int mål)
{
    return QStringLiteral("1%1%2%3")
        .arg(slot, 3, 10, QLatin1Char('0'))
        .arg(källa, 3, 10, QLatin1Char('0'))
        .arg(mål, 3, 10, QLatin1Char('0'));
}
struct Nyckeldelar {
    int slot, källa, mål;
};
Nyckeldelar delar(int32_t data)
{
    const QString n = QString::number(data);
    return {n.mid(1, 3).toInt(), n.mid(4, 3).toInt(), n.mid(7, 3).toInt()};
}

}  // namespace

int PrisMTyp::kolumntyp(int ordinal) const
{
    return ordinal >= 0 && ordinal < m_produktFält.size() ? m_produktFält[ordinal].typ : -1;
}

QString PrisMTyp::FyllKoder(bool Rebuild, int Target, const QString& Kod1, const QString& Kod2)
{
    // The target's class: its product column and type; an extended target
    // (201 on) is taken as its column's ordinal from here on.
    int t = Target;
    bool utökad = false;
    int typ = -1;
    if (t >= 1 && t <= 137) {
        typ = kolumntyp(t);
    } else if (t >= Målkod::FörstaHöga) {
        t -= Målkod::Förskjutning;
        utökad = true;
        typ = kolumntyp(t);
    }
    const bool flyttal = ärFlyttal(typ);
    const bool numerisk = ärNumerisk(typ);
    const bool nyckelbar = (t == 1 || t == 2 || t == 4 || ÄrAltNrMål(t)) && !utökad;

    if (Rebuild) {
        TypKod->clear();
        Division->clear();
        if (t > 0) {
            TypKod->addItem(m_texter[31]);
            if (numerisk) {
                if (t >= 24 && t <= 32 && !utökad)
                    for (int m = 1; m <= 3; ++m) TypKod->addItem(QStringLiteral("%1 - ").arg(m) + m_texter[35] + QStringLiteral(" %1").arg(m));
                TypKod->addItem(m_texter[32]);
            } else {
                TypKod->addItem(m_texter[33]);
            }
        }
        TypKod->addItem(m_texter[34]);
        TypKod->setCurrentIndex(0);
        if (t == 0) {
            Division->addItem(m_texter[15]);
            Division->setCurrentIndex(0);
        } else if (nyckelbar) {
            Division->addItems({m_texter[20], m_texter[21]});
            Division->setCurrentIndex(NyckelVisad ? 1 : 0);
        } else if (flyttal) {
            Division->addItem(m_texter[11]);
            for (const char* d : {"10", "100", "1000"})
                Division->addItem(QStringLiteral("%1 - ").arg(qstrlen(d) - 1) + m_texter[12] + QLatin1String(d));
            Division->setCurrentIndex(0);
        } else {
            Division->addItems({m_texter[25], m_texter[26]});
            Division->setCurrentIndex(0);
        }
        return QString();
    }

    const QChar c1 = förstaTecken(Kod1);
    const QChar c2 = förstaTecken(Kod2);
    QString ut;
    if (c1 == u'U')
        ut = m_texter[31];
    else if (c1 == u'S')
        ut = numerisk ? m_texter[32] : m_texter[33];
    else if (c1 == u'1' || c1 == u'2' || c1 == u'3')
        ut = QString(c1) + QStringLiteral(" - ") + m_texter[35] + u' ' + c1;
    else
        ut = m_texter[34];
    ut += u'\t';
    if (t == 0) {
        ut += m_texter[15];
    } else if (nyckelbar) {
        if (c2 == u'S') {
            ut += m_texter[20];
            NyckelVisad = true;
        } else {
            ut += m_texter[21];
        }
    } else if (ÄrAltNrMål(t)) {
        ut += c2 == u'R' ? m_texter[26] : m_texter[25];
    } else if (flyttal) {
        ut += c2 == u'I'   ? m_texter[11]
              : c2 == u'1' ? m_texter[12] + QStringLiteral("10")
              : c2 == u'2' ? m_texter[12] + QStringLiteral("100")
                           : m_texter[12] + QStringLiteral("1000");
    } else {
        ut += c2 == u'R' ? m_texter[26] : m_texter[25];
    }
    return ut;
}

int PrisMTyp::LedigRelationsplats() const
{
    for (int k = 1;; ++k) {
        bool upptagen = false;
        for (int i = 0; i < Relationer->listCount() && !upptagen; ++i) upptagen = delar(Relationer->itemData(i)).slot == k;
        if (!upptagen) return k;
    }
}

int PrisMTyp::SökMålIndex(int Target) const
{
    for (int i = 0; i < TillLista->listCount(); ++i)
        if (TillLista->itemData(i) == Target) return i;
    return 0;
}

void PrisMTyp::TillLista_Click()
{
    const int rad = TillLista->listIndex();
    if (rad < 0) return;
    const int t = TillLista->itemData(rad);
    if (t != SenastMål) {
        SenastMål = t;
        FyllKoder(true, t, QString(), QString());
    }
}

QString PrisMTyp::relationsrad(int källa, int mål, QChar kod1, QChar kod2)
{
    const QString källtext = FrånLista->list(källa - 1);
    return källtext.left(12) + QStringLiteral("..\t-->  ") + TillLista->list(SökMålIndex(mål)) + u'\t' +
           FyllKoder(false, mål, QString(kod1), QString(kod2));
}

void PrisMTyp::läggTillRelationsrad(int slot, int källa, int mål, QChar kod1, QChar kod2)
{
    Relationsnyckel = nyckel(slot, källa, mål);
    Relationer->addItem(relationsrad(källa, mål, kod1, kod2));
    Relationer->setItemData(Relationer->newIndex(), Relationsnyckel.toInt());
}

// Removes relation row `rad`; no relation is selected afterwards, and the
// removal shows no other relation in the lists. In structure P the fields of
// the relations stand in slots 1..AntalRelationer: the later slots move down
// one, so that the source list still shows every field in use and the
// proposal for the next field goes into a free slot. A relation that is made
// again at once (`ordna` false) takes the freed slot itself, so nothing moves.
void PrisMTyp::taBortRelation(int rad, bool ordna)
{
    const Nyckeldelar bort = delar(Relationer->itemData(rad));
    {
        const QSignalBlocker tyst(Relationer);
        Relationer->removeItem(rad);
        Relationer->setListIndex(-1);
    }
    --AntalRelationer;
    if (Struktur != 3 || !ordna) return;
    const int k = bort.slot;
    for (int j = k; j <= AntalPlatser; ++j) {
        for (int d = 0; d < 2; ++d) {
            RelPos[d][j] = RelPos[d][j + 1];
            RelKod[d][j] = RelKod[d][j + 1];
        }
    }
    QVector<Nyckeldelar> kvar;
    for (int i = 0; i < Relationer->listCount(); ++i) {
        Nyckeldelar n = delar(Relationer->itemData(i));
        const int egen = n.slot > k ? n.slot - 1 : n.slot;
        n.källa = n.källa > k ? n.källa - 1 : n.källa == k ? egen : n.källa;
        n.slot = egen;
        kvar << n;
    }
    DelaUppPost();
    Relationer->clear();
    for (const Nyckeldelar& n : kvar) läggTillRelationsrad(n.slot, n.källa, n.mål, RelKod[0][n.slot], RelKod[1][n.slot]);
}

void PrisMTyp::Skapa_Click()
{
    if (FrånLista->listIndex() < 0 || TillLista->listIndex() < 0) return;
    const int t = TillLista->itemData(TillLista->listIndex());
    const int s = FrånLista->itemData(FrånLista->listIndex());
    if (s > 999 || t > 999) {
        // The key and the position hold three digits each.
        meddela(43);
        return;
    }
    if (t > 0) {
        for (int i = 0; i < Relationer->listCount(); ++i) {
            if (delar(Relationer->itemData(i)).mål != t) continue;
            // The target has a relation: it is replaced only while a relation
            // is selected, and only the target's own relation goes.
            if (Relationer->listIndex() < 0) return;
            taBortRelation(i, false);
            break;
        }
    }
    const int slot = LedigRelationsplats();
    if (slot > AntalPlatser) {
        meddela(42);
        return;
    }
    const int källa = FrånLista->itemData(FrånLista->listIndex());
    Relationsnyckel = nyckel(slot, källa, t);
    RelPos[0][slot] = TalIPostfält(F[1]->text());
    RelPos[1][slot] = TalIPostfält(F[2]->text());
    RelKod[0][slot] = tillKod1(förstaTecken(TypKod->currentText()));
    RelKod[1][slot] = tillKod2(förstaTecken(Division->currentText()));
    ++AntalRelationer;
    if (Struktur == 3) DelaUppPost();
    const int vald = FrånLista->listIndex();
    const int nuKälla = vald >= 0 ? FrånLista->itemData(vald) : källa;
    läggTillRelationsrad(slot, nuKälla, t, RelKod[0][slot], RelKod[1][slot]);
}

void PrisMTyp::Relationer_Click()
{
    const int rad = Relationer->listIndex();
    if (rad < 0) return;
    Relationsnyckel = QString::number(Relationer->itemData(rad));
    const Nyckeldelar n = delar(Relationer->itemData(rad));
    FrånLista->setListIndex(n.källa - 1);
    TillLista->setListIndex(SökMålIndex(n.mål));
    if (n.slot < 1 || n.slot > AntalPlatser) return;
    VäljListRadEfterPrefix(*TypKod, QString(frånKod1(RelKod[0][n.slot])));
    VäljListRadEfterPrefix(*Division, QString(frånKod2(RelKod[1][n.slot])));
}

void PrisMTyp::Tabort_Click()
{
    const int rad = Relationer->listIndex();
    if (rad < 0) return;
    F[1]->clear();
    F[2]->clear();
    taBortRelation(rad);
}
