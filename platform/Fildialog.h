#pragma once
// The open and save file dialogs of the forms: Qt's own (non-native) file
// dialog, or the test seam's answer (platform/Testsom.h) when it is set. The
// filter is written as the forms write it, "Description|*.a;*.b|All|*.*".
// A cancel gives nullopt, which the caller treats as the dialog's cancel error.

#include "platform/Testsom.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

std::optional<QString> VisaFilDialog(QWidget* ägare, const seam::FilDialog& dialog);

// "Text files|*.txt;*.dat|All|*.*" -> {"Text files (*.txt *.dat)", "All (*.*)"}.
QStringList FilterFrånMönster(const QString& filter);
