#pragma once
// Texts in the failure messages of the discount tests.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* ut)
{
    *ut << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* ut)
{
    *ut << "{\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}
