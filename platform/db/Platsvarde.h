#pragma once
// A value's type and null flag read where the value holds them, without the
// library calls QVariant::typeId() and isNull() make on every use: the hot
// paths of the record layer ask them for every field of every record. They
// answer as those calls do.

#include <QVariant>

namespace db {

[[gnu::always_inline]] inline int typAv(const QVariant& v)
{
    const QtPrivate::QMetaTypeInterface* i = v.data_ptr().typeInterface();
    if (!i)
        return 0;
    if (const int id = i->typeId.loadRelaxed())
        return id;
    return v.typeId();
}

[[gnu::always_inline]] inline bool ärNull(const QVariant& v)
{
    const QVariant::Private& d = v.data_ptr();
    if (d.is_null)
        return true;
    const QtPrivate::QMetaTypeInterface* i = d.typeInterface();
    if (!i)
        return true;
    // A pointer is Null when it points nowhere: the library tells.
    return (QMetaType::TypeFlags(i->flags) & QMetaType::IsPointer) ? v.isNull() : false;
}

// The value of type T that v holds (typAv(v) is T's).
template <class T>
const T& som(const QVariant& v)
{
    return *static_cast<const T*>(v.constData());
}

// A text the server stores as it is: no NUL and no half of a surrogate pair
// (the same answer as !t.isValidUtf16() || t.contains(QChar(0)), in one pass).
inline bool lagrasSomDenÄr(const QString& t)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(t.utf16());
    for (qsizetype i = 0, n = t.size(); i < n; ++i) {
        if (c[i] == 0)
            return false;
        if (c[i] < 0xd800 || c[i] >= 0xe000)
            continue;
        if (c[i] >= 0xdc00 || i + 1 == n || c[i + 1] < 0xdc00 || c[i + 1] >= 0xe000)
            return false;
        ++i;
    }
    return true;
}

}  // namespace db
