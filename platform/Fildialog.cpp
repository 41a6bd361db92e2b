#include "platform/Fildialog.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList FilterFrånMönster(const QString& filter)
{
    QStringList ut;
    const QStringList delar = filter.split(u'|');
    for (int i = 0; i + 1 < delar.size(); i += 2) {
        QString mönster = delar.at(i + 1);
        mönster.replace(u';', u' ');
        QString text = delar.at(i);
        // A description that already shows its patterns keeps them.
        if (!text.contains(u'(')) text += QStringLiteral(" (") + mönster + u')';
        else text = text.left(text.indexOf(u'(')).trimmed() + QStringLiteral(" (") + mönster + u')';
        ut << text;
    }
    return ut;
}

std::optional<QString> VisaFilDialog(QWidget* ägare, const seam::FilDialog& dialog)
{
    if (seam::filDialogSvar) return seam::filDialogSvar(dialog);
    QFileDialog d(ägare, dialog.rubrik, dialog.katalog);
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(dialog.spara ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(dialog.spara ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A save dialog does not ask about a file that exists: the caller does,
    // through the message boxes the tests can answer (a file may also be
    // added to rather than replaced).
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filter = FilterFrånMönster(dialog.filter);
    if (!filter.isEmpty()) {
        d.setNameFilters(filter);
        if (dialog.filterIndex >= 1 && dialog.filterIndex <= filter.size())
            d.selectNameFilter(filter.at(dialog.filterIndex - 1));
    }
    if (!dialog.filnamn.isEmpty()) {
        const QFileInfo fil(dialog.filnamn);
        if (dialog.katalog.isEmpty() && fil.isAbsolute()) d.setDirectory(fil.absolutePath());
        d.selectFile(fil.fileName());
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().first();
}
