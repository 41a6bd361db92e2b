/*
 * Reads and writes single values in a per-user INI file through QSettings. Both functions open the
 * store anew on each call and build the key with nyckelväg, so a value is found again under the
 * same application, section and key.
 */
#include "platform/Installningar.h"

#include <QSettings>
#include <QStringList>

namespace {

QString nyckelväg(const QString& sektion, const QString& nyckel)
{
    return sektion + QLatin1Char('/') + nyckel;
}

}  // namespace

QString HämtaInställning(const QString& app, const QString& sektion, const QString& nyckel, const QString& standard)
{
    const QSettings lager(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kobrax"), app);
    const QVariant v = lager.value(nyckelväg(sektion, nyckel));
    // Only a missing key gives `standard`; a stored empty text is returned as empty.
    if (!v.isValid()) return standard;
    // A value written by hand with a comma reads back as a list.
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void SparaInställning(const QString& app, const QString& sektion, const QString& nyckel, const QString& värde)
{
    QSettings lager(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kobrax"), app);
    lager.setValue(nyckelväg(sektion, nyckel), värde);
    lager.sync();
}
