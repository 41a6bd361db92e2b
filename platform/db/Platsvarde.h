#pragma once
// A value's type and null flag read where the value holds them, without the
// library calls QVariant::typeId() and isNull() make on every use: the hot
// paths of the record layer ask them for every field of every record. They
// answer as those calls do. Two values compared as stored, read so.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstring>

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

// The same stored value: the same type and the same value, numbers bit for
// bit (0 and -0 differ), texts character for character. Null is never the
// same as anything: a field set to Null is always written.
inline bool sammaVärde(const QVariant& a, const QVariant& b)
{
    if (ärNull(a) || ärNull(b))
        return false;
    const int typ = typAv(a);
    if (typ != typAv(b))
        return false;
    switch (typ) {
    case QMetaType::QString:
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(a.constData()) == *static_cast<const bool*>(b.constData());
    case QMetaType::Double:
        return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    case QMetaType::Float:
        return std::memcmp(a.constData(), b.constData(), sizeof(float)) == 0;
    case QMetaType::QDateTime: {
        const QDateTime& x = *static_cast<const QDateTime*>(a.constData());
        const QDateTime& y = *static_cast<const QDateTime*>(b.constData());
        return x == y && x.timeSpec() == y.timeSpec();
    }
    default:
        return false;
    }
}

}  // namespace db
