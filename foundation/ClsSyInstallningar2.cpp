/*
 * Opens the settings table once and reads fields from the row the recordset stands on, which no
 * method here moves. The typed reads differ in the conversion they hand to Läs, which turns a
 * failure into the default they pass with it.
 */
#include "foundation/ClsSyInstallningar2.h"

#include "foundation/Varden.h"

ClsSyInställningar_2::ClsSyInställningar_2()
{
    m_rs = ÖppnaRs(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
}

ClsSyInställningar_2::~ClsSyInställningar_2()
{
    StängPost(m_rs);
}

namespace {
// An unknown field name gives standard just as an empty table does, so the caller cannot tell a
// failed read from a stored zero.
template <class T, class F>
T Läs(const Postmängd& rs, const QString& fält, T standard, F omvandla)
{
    try {
        if (!rs || rs->eof())
            return standard;
        return omvandla(rs->value(fält));
    } catch (...) {
        return standard;
    }
}
}  // namespace

int32_t ClsSyInställningar_2::LngVal(const QString& fält)
{
    return Läs<int32_t>(m_rs, fält, 0, VärdeTillLong);
}

double ClsSyInställningar_2::DblVal(const QString& fält)
{
    return Läs<double>(m_rs, fält, 0, VärdeTillDouble);
}

double ClsSyInställningar_2::SinVal(const QString& fält)
{
    // The value passes through single precision before it is widened: 0.1 comes out as about
    // 0.10000000149.
    return Läs<double>(m_rs, fält, 0, [](const QVariant& v) { return double(VärdeTillSingle(v)); });
}

QString ClsSyInställningar_2::TxtVal(const QString& fält)
{
    return Läs<QString>(m_rs, fält, QString(), VärdeTillStr);
}

bool ClsSyInställningar_2::BoolVal(const QString& fält)
{
    return Läs<bool>(m_rs, fält, false, [](const QVariant& v) {
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                return false;
        }
        // A number is true when it is not zero, so -1 counts as well as 1.
        return VärdeTillDouble(v) != 0;
    });
}
