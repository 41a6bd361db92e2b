#pragma once
// The per-user settings store of the business system: values by application,
// section and key, kept in "<application>.ini" under the organisation folder
// "Kobrax" of the user's configuration folder (~/.config/Kobrax/Kobrax.ini for
// the application "Kobrax"), one INI section per section name.

#include <QString>

// The stored value, or `standard` when the store holds none.
QString HämtaInställning(const QString& app, const QString& sektion, const QString& nyckel,
                         const QString& standard = QString());

// Stores the value (written to the file before returning).
void SparaInställning(const QString& app, const QString& sektion, const QString& nyckel, const QString& värde);
