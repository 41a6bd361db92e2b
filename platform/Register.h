#pragma once
// The per-user registry of the Windows platform, as a small file-backed store
// of our own: "Register.txt" in the organisation folder "Kobrax" of the user's
// configuration folder (~/.config/Kobrax/Register.txt). Only the keys under
// HKEY_CURRENT_USER are kept. The file is text, one section per key path and
// one line per value:
//
//     [HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]
//     ThemeActive=REG_SZ:1
//     ColorName=REG_SZ:NormalColor
//
// Types: REG_SZ and REG_EXPAND_SZ (text), REG_DWORD (a 32-bit number,
// decimal or 0x hex), REG_DWORD_BIG_ENDIAN, REG_MULTI_SZ (texts separated by
// "\0"), REG_BINARY (hex bytes). Key paths and value names are matched
// without regard to case. The calls follow the Windows functions: handles,
// error codes (0 success), and text values as ANSI bytes ending in NUL.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace reg {

constexpr uint32_t HKEY_CURRENT_USER = 0x80000001u;
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_NO_MORE_ITEMS = 259;

constexpr uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_DWORD_BIG_ENDIAN = 5,
                   REG_MULTI_SZ = 7;

// The store's file.
QString Registerfil();

long RegOpenKeyEx(uint32_t hKey, const QString& delnyckel, uint32_t åtkomst, uint32_t* ut);
// Opens the key, creating it (and the keys above it) in the file when missing.
long RegCreateKeyEx(uint32_t hKey, const QString& delnyckel, uint32_t åtkomst, uint32_t* ut);
long RegCloseKey(uint32_t hKey);
// The value's type and its data as the Windows call gives them (text with its
// NUL, numbers as 4 little-endian bytes, lists NUL-separated with a closing
// NUL). `data` may be null: only the type (and the size) is asked.
long RegQueryValueEx(uint32_t hKey, const QString& namn, uint32_t* typ, QByteArray* data);
// The name of subkey or value number `index` (from 0), whole, whatever its length.
long RegEnumKeyEx(uint32_t hKey, uint32_t index, QString* namn);
long RegEnumValue(uint32_t hKey, uint32_t index, QString* namn);

// Writes a value into the file (the key is created when missing): for tests
// and for the program's own settings. `text` is the value as the file holds it.
void SkrivVärde(const QString& nyckel, const QString& namn, uint32_t typ, const QString& text);

}  // namespace reg
