#include "platform/Register.h"

#include "platform/Teckentabell.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace reg {
namespace {

const QString kRot = QStringLiteral("HKEY_CURRENT_USER");

struct Värde {
    QString namn;
    uint32_t typ = REG_SZ;
    QString text;
};
struct Nyckel {
    QString sökväg;   // as written in the file
    QVector<Värde> värden;
};

QString vikt(const QString& s) { return s.toCaseFolded(); }

QVector<Nyckel> läsFil()
{
    QVector<Nyckel> ut;
    QFile f(Registerfil());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return ut;
    for (const QByteArray& r : f.readAll().split('\n')) {
        const QString rad = QString::fromUtf8(r).trimmed();
        if (rad.isEmpty() || rad.startsWith(u';')) continue;
        if (rad.startsWith(u'[') && rad.endsWith(u']')) {
            ut.push_back({rad.mid(1, rad.size() - 2), {}});
            continue;
        }
        const qsizetype lika = rad.indexOf(u'=');
        const qsizetype kolon = rad.indexOf(u':', lika + 1);
        if (ut.isEmpty() || lika < 0 || kolon < 0) continue;
        const QString typnamn = rad.mid(lika + 1, kolon - lika - 1).trimmed().toUpper();
        static const QMap<QString, uint32_t> typer{{"REG_SZ", REG_SZ},
                                                   {"REG_EXPAND_SZ", REG_EXPAND_SZ},
                                                   {"REG_BINARY", REG_BINARY},
                                                   {"REG_DWORD", REG_DWORD},
                                                   {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN},
                                                   {"REG_MULTI_SZ", REG_MULTI_SZ}};
        if (!typer.contains(typnamn)) continue;
        ut.back().värden.push_back({rad.left(lika).trimmed(), typer.value(typnamn), rad.mid(kolon + 1)});
    }
    return ut;
}

void skrivFil(const QVector<Nyckel>& nycklar)
{
    static const QMap<uint32_t, QString> namn{{REG_SZ, "REG_SZ"},
                                               {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
                                               {REG_BINARY, "REG_BINARY"},
                                               {REG_DWORD, "REG_DWORD"},
                                               {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
                                               {REG_MULTI_SZ, "REG_MULTI_SZ"}};
    QDir().mkpath(QFileInfo(Registerfil()).absolutePath());
    QSaveFile f(Registerfil());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    for (const Nyckel& n : nycklar) {
        f.write(QStringLiteral("[%1]\n").arg(n.sökväg).toUtf8());
        for (const Värde& v : n.värden) f.write(QStringLiteral("%1=%2:%3\n").arg(v.namn, namn.value(v.typ), v.text).toUtf8());
    }
    f.commit();
}

// The open keys: handle -> full key path (folded). Root handles are their own.
QMap<uint32_t, QString>& öppna()
{
    static QMap<uint32_t, QString> m;
    return m;
}
uint32_t& nästaHandtag()
{
    static uint32_t n = 0x100;
    return n;
}

QString normera(const QString& s)
{
    QString t = s;
    t.replace(u'/', u'\\');
    while (t.contains(QLatin1String("\\\\"))) t.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    while (t.endsWith(u'\\')) t.chop(1);
    while (t.startsWith(u'\\')) t.remove(0, 1);
    return t;
}

bool sökvägFör(uint32_t hKey, QString* ut)
{
    if (hKey == HKEY_CURRENT_USER) {
        *ut = kRot;
        return true;
    }
    const auto it = öppna().constFind(hKey);
    if (it == öppna().constEnd()) return false;
    *ut = *it;
    return true;
}

// True when the key exists: a section of that path or below it.
bool finns(const QVector<Nyckel>& nycklar, const QString& sökväg)
{
    if (vikt(sökväg) == vikt(kRot)) return true;
    const QString v = vikt(sökväg);
    for (const Nyckel& n : nycklar) {
        const QString s = vikt(normera(n.sökväg));
        if (s == v || s.startsWith(v + u'\\')) return true;
    }
    return false;
}

long öppna(uint32_t hKey, const QString& delnyckel, uint32_t* ut, bool skapa)
{
    if (ut) *ut = 0;
    QString bas;
    if (!sökvägFör(hKey, &bas)) return ERROR_INVALID_HANDLE;
    const QString del = normera(delnyckel);
    const QString sökväg = del.isEmpty() ? bas : bas + u'\\' + del;
    QVector<Nyckel> nycklar = läsFil();
    if (!finns(nycklar, sökväg)) {
        if (!skapa) return ERROR_FILE_NOT_FOUND;
        nycklar.push_back({sökväg, {}});
        skrivFil(nycklar);
    }
    const uint32_t h = nästaHandtag()++;
    öppna().insert(h, sökväg);
    if (ut) *ut = h;
    return ERROR_SUCCESS;
}

const Nyckel* hitta(const QVector<Nyckel>& nycklar, const QString& sökväg)
{
    for (const Nyckel& n : nycklar)
        if (vikt(normera(n.sökväg)) == vikt(sökväg)) return &n;
    return nullptr;
}

QByteArray som4(uint32_t v, bool storÄnde)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[storÄnde ? 3 - i : i] = char((v >> (8 * i)) & 0xff);
    return b;
}

QByteArray data(const Värde& v)
{
    switch (v.typ) {
    case REG_SZ:
    case REG_EXPAND_SZ: return TillAnsi(v.text) + '\0';
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        bool ok = false;
        const QString t = v.text.trimmed();
        const qlonglong tal = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                                        : t.toLongLong(&ok, 10);
        return som4(uint32_t(ok ? tal : 0), v.typ == REG_DWORD_BIG_ENDIAN);
    }
    case REG_MULTI_SZ: {
        QByteArray b;
        for (const QString& del : v.text.split(QStringLiteral("\\0"))) b += TillAnsi(del) + '\0';
        return b + '\0';
    }
    default: return QByteArray::fromHex(v.text.toLatin1());
    }
}

}  // namespace

QString Registerfil()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kobrax/Register.txt");
}

long RegOpenKeyEx(uint32_t hKey, const QString& delnyckel, uint32_t, uint32_t* ut) { return öppna(hKey, delnyckel, ut, false); }

long RegCreateKeyEx(uint32_t hKey, const QString& delnyckel, uint32_t, uint32_t* ut) { return öppna(hKey, delnyckel, ut, true); }

long RegCloseKey(uint32_t hKey) { return öppna().remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

long RegQueryValueEx(uint32_t hKey, const QString& namn, uint32_t* typ, QByteArray* ut)
{
    QString sökväg;
    if (!sökvägFör(hKey, &sökväg)) return ERROR_INVALID_HANDLE;
    const QVector<Nyckel> nycklar = läsFil();
    const Nyckel* n = hitta(nycklar, sökväg);
    if (!n) return ERROR_FILE_NOT_FOUND;
    for (const Värde& v : n->värden) {
        if (vikt(v.namn) != vikt(namn)) continue;
        if (typ) *typ = v.typ;
        if (ut) *ut = data(v);
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

long RegEnumKeyEx(uint32_t hKey, uint32_t index, QString* namn)
{
    QString sökväg;
    if (!sökvägFör(hKey, &sökväg)) return ERROR_INVALID_HANDLE;
    QStringList barn;
    const QString prefix = vikt(sökväg) + u'\\';
    for (const Nyckel& n : läsFil()) {
        const QString s = normera(n.sökväg);
        if (!vikt(s).startsWith(prefix)) continue;
        const QString del = s.mid(prefix.size()).section(u'\\', 0, 0);
        bool ny = true;
        for (const QString& b : barn) ny = ny && vikt(b) != vikt(del);
        if (ny && !del.isEmpty()) barn << del;
    }
    if (index >= uint32_t(barn.size())) return ERROR_NO_MORE_ITEMS;
    *namn = barn[int(index)];
    return ERROR_SUCCESS;
}

long RegEnumValue(uint32_t hKey, uint32_t index, QString* namn)
{
    QString sökväg;
    if (!sökvägFör(hKey, &sökväg)) return ERROR_INVALID_HANDLE;
    const QVector<Nyckel> nycklar = läsFil();
    const Nyckel* n = hitta(nycklar, sökväg);
    if (!n || index >= uint32_t(n->värden.size())) return ERROR_NO_MORE_ITEMS;
    *namn = n->värden[int(index)].namn;
    return ERROR_SUCCESS;
}

void SkrivVärde(const QString& nyckel, const QString& namn, uint32_t typ, const QString& text)
{
    QVector<Nyckel> nycklar = läsFil();
    const QString sökväg = normera(nyckel);
    Nyckel* mål = nullptr;
    for (Nyckel& n : nycklar)
        if (vikt(normera(n.sökväg)) == vikt(sökväg)) mål = &n;
    if (!mål) {
        nycklar.push_back({sökväg, {}});
        mål = &nycklar.back();
    }
    for (Värde& v : mål->värden) {
        if (vikt(v.namn) == vikt(namn)) {
            v = {namn, typ, text};
            skrivFil(nycklar);
            return;
        }
    }
    mål->värden.push_back({namn, typ, text});
    skrivFil(nycklar);
}

}  // namespace reg
