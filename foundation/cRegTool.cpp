/*
 * Reads keys and values through the reg functions, in one pattern: open the subkey if a path is
 * given, read, then close only what was opened here. A handle passed in by the caller is never
 * closed by the enumerations or by GetRegValue. Failures come back as an empty list, handle 0 or
 * the default value, not as error codes.
 */
#include "foundation/cRegTool.h"

#include "platform/Register.h"
#include "platform/Teckentabell.h"

#include <QtEndian>

namespace {

// The names of a key's subkeys or values, index 0, 1, 2 ... until the first
// call that does not succeed. A name is read whole, whatever its length.
template <class Uppräkning>
QStringList räkna(cRegTool& verktyg, uint32_t hKey, const QString& KeyName, uint32_t åtkomst, Uppräkning nästa)
{
    QStringList ut;
    uint32_t nyckel = hKey;
    if (!KeyName.isEmpty()) {
        nyckel = verktyg.OpenRegKey(hKey, KeyName, åtkomst, false);
        if (nyckel == 0) return ut;
    }
    QString namn;
    // Any status but success ends the list, so an error midway looks like the end and the names
    // found so far are returned.
    for (uint32_t i = 0; nästa(nyckel, i, &namn) == reg::ERROR_SUCCESS; ++i) ut << namn;
    if (nyckel != hKey) verktyg.CloseRegKey(nyckel);
    return ut;
}

}  // namespace

void cRegTool::CloseRegKey(uint32_t hKey) { reg::RegCloseKey(hKey); }

uint32_t cRegTool::OpenRegKey(uint32_t hKey, const QString& KeyName, uint32_t Permissions, bool AllowCreate)
{
    // Recorded before the attempt, so a failed open also changes what senasteÅtkomst reports. The
    // caller must close the handle that is returned.
    m_åtkomst = Permissions == 0 ? FullÅtkomst : Permissions;
    uint32_t ut = 0;
    const long svar = AllowCreate ? reg::RegCreateKeyEx(hKey, KeyName, m_åtkomst, &ut)
                                  : reg::RegOpenKeyEx(hKey, KeyName, m_åtkomst, &ut);
    return svar == reg::ERROR_SUCCESS ? ut : 0;
}

QStringList cRegTool::EnumRegKeys(uint32_t hKey, const QString& KeyName)
{
    return räkna(*this, hKey, KeyName, Läsåtkomst, reg::RegEnumKeyEx);
}

QStringList cRegTool::EnumRegValues(uint32_t hKey, const QString& KeyName)
{
    // Listing values asks for less access than listing subkeys: Frågeåtkomst is a single bit of
    // Läsåtkomst.
    return räkna(*this, hKey, KeyName, Frågeåtkomst, reg::RegEnumValue);
}

QVariant cRegTool::GetRegValue(uint32_t hKey, const QString& KeyName, const std::optional<QVariant>& Default)
{
    const QVariant standard = Default.value_or(QVariant());
    // "A\B\Namn" splits into the key "A\B" and the value "Namn". Without a "\" the whole text is
    // the value's name and hKey itself is read.
    const qsizetype snedstreck = KeyName.lastIndexOf(u'\\');
    const QString namn = KeyName.mid(snedstreck + 1);
    const QString sökväg = snedstreck < 0 ? QString() : KeyName.left(snedstreck);
    uint32_t nyckel = hKey;
    if (!sökväg.isEmpty()) {
        nyckel = OpenRegKey(hKey, sökväg, Läsåtkomst, false);
        if (nyckel == 0) return standard;
    }
    // Closes the opened key on each of the returns below; when no subkey was opened, n equals h
    // and nothing is closed.
    struct Stäng {
        cRegTool& v;
        uint32_t n, h;
        ~Stäng()
        {
            if (n != h) v.CloseRegKey(n);
        }
    } stäng{*this, nyckel, hKey};

    uint32_t typ = 0;
    if (reg::RegQueryValueEx(nyckel, namn, &typ, nullptr) != reg::ERROR_SUCCESS) return standard;
    QByteArray data;
    if (reg::RegQueryValueEx(nyckel, namn, &typ, &data) != reg::ERROR_SUCCESS) return standard;
    switch (typ) {
    case reg::REG_SZ: {
        // The text ends at its first NUL, so a stored terminator does not become part of it.
        const qsizetype nul = data.indexOf('\0');
        return FrånAnsi(nul < 0 ? data : data.left(nul));
    }
    case reg::REG_DWORD:
    case reg::REG_DWORD_BIG_ENDIAN:
        // Exactly the four bytes of a 32-bit number; anything shorter is no number.
        if (data.size() < 4) return standard;
        // The result is signed: four bytes FF give -1. Bytes after the fourth are ignored.
        return QVariant(qint32(typ == reg::REG_DWORD ? qFromLittleEndian<quint32>(data.constData())
                                                     : qFromBigEndian<quint32>(data.constData())));
    case reg::REG_MULTI_SZ: {
        QStringList texter;
        for (const QByteArray& del : data.split('\0')) {
            // The first empty part marks the end of the list, so "a", NUL, "b", NUL, NUL gives two
            // texts.
            if (del.isEmpty()) break;
            texter << FrånAnsi(del);
        }
        if (texter.isEmpty()) return QString();
        // A single text is returned as a plain text and not as a list, so callers must be ready
        // for both forms.
        if (texter.size() == 1) return texter.front();
        return texter;
    }
    // Other types are converted whole, without the cut at the first NUL that REG_SZ gets.
    default: return FrånAnsi(data);
    }
}
