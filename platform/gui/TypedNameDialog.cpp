/*
 * A QFileDialog whose name box is read as one literal name when it holds a double quote. showEvent
 * hooks the name box once the widgets exist, so the Open or Save button stays enabled for such
 * names. accept then resolves the name itself and records it in typed_. chosenFile returns typed_
 * in preference to the dialog's own selection.
 */
#include "TypedNameDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
QLineEdit *NameBox(const QFileDialog &dialog)
{
    // Found by object name among the widget-based dialog's children; null when there is no such
    // child, which accept reads as an empty name.
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}
} // namespace

QString TTypedNameDialog::chosenFile() const
{
    // With no typed name confirmed, this is the first selected file, or an empty string when none
    // is selected.
    return typed_.isEmpty() ? selectedFiles().value(0) : typed_;
}

void TTypedNameDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    QLineEdit *box = NameBox(*this);
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // watching_ keeps the hook to a single connection however often the dialog is shown again.
    if (watching_ || !box || !buttons)
        return;
    watching_ = true;
    // Runs after the dialog's own look at the text, which was connected first.
    connect(box, &QLineEdit::textChanged, this, [this, buttons](const QString &text) {
        QPushButton *take = buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        if (take && text.contains(QLatin1Char('"')))
            take->setEnabled(true);
    });
}

void TTypedNameDialog::accept()
{
    QLineEdit *box = NameBox(*this);
    const QString name = box ? box->text() : QString();
    if (!name.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    // QDir::absoluteFilePath keeps an absolute name as it is and joins a relative one to the
    // current folder: a"b.txt typed in /tmp gives /tmp/a"b.txt.
    const QFileInfo file(directory().absoluteFilePath(name));
    if (file.isDir()) {
        setDirectory(file.absoluteFilePath());
        box->clear();
        return;
    }
    // The questions, in the dialog's own words for any other name.
    if (acceptMode() == AcceptOpen && !file.exists()) {
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                 .arg(file.fileName()));
        return;
    }
    if (acceptMode() == AcceptSave && file.exists() && !testOption(DontConfirmOverwrite)
        && QMessageBox::warning(this, windowTitle(),
                                QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;
    typed_ = file.absoluteFilePath();
    // QDialog::accept, not QFileDialog's, so the dialog's own reading of the name is skipped and
    // typed_ stands as the result.
    QDialog::accept();
}
