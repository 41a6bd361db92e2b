#pragma once
// The access keys (Alt and a letter) that two or more shown controls of a
// form share: a label's key reaches its buddy, a button's key presses it.

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

// "key:control,control ..." for every shared key; "" when each control has a key of its own.
inline std::string DeladeSnabbtangenter(QWidget& form)
{
    QMap<QChar, QStringList> per;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) text = l->text();
        else if (auto* k = qobject_cast<QAbstractButton*>(w)) text = k->text();
        if (!w->isVisibleTo(&form)) continue;
        text.replace(QStringLiteral("&&"), QString());
        const qsizetype i = text.indexOf(u'&');
        if (i >= 0 && i + 1 < text.size()) per[text.at(i + 1).toLower()] << w->objectName();
    }
    QStringList delade;
    for (auto it = per.cbegin(); it != per.cend(); ++it)
        if (it.value().size() > 1) delade << QString(it.key()) + u':' + it.value().join(u',');
    return delade.join(u' ').toStdString();
}
