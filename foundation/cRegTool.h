#pragma once
// Reading the registry: open and close keys, enumerate a key's subkeys and
// values, and read one value by "path\name" (platform/Register.h holds the
// store). The class keeps no state between calls.

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

class cRegTool {
public:
    void CloseRegKey(uint32_t hKey);
    QStringList EnumRegKeys(uint32_t hKey, const QString& KeyName);
    QStringList EnumRegValues(uint32_t hKey, const QString& KeyName);
    // The value named by the text after the last "\" of KeyName, in the key
    // named by the text before it: a text, a 32-bit integer, a list of texts
    // (QStringList), or Default (a null value when it is not given) when the
    // value cannot be read.
    QVariant GetRegValue(uint32_t hKey, const QString& KeyName, const std::optional<QVariant>& Default = std::nullopt);
    // The opened key's handle; 0 on failure. Permissions 0 is full access.
    uint32_t OpenRegKey(uint32_t hKey, const QString& KeyName, uint32_t Permissions, bool AllowCreate);

    static constexpr uint32_t FullÅtkomst = 0xF003F;
    static constexpr uint32_t Läsåtkomst = 0x20019;
    static constexpr uint32_t Frågeåtkomst = 1;
    // The access mask that OpenRegKey used last (for its callers' tests).
    uint32_t senasteÅtkomst() const { return m_åtkomst; }

private:
    uint32_t m_åtkomst = 0;
};
