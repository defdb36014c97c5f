#include "form/EditableComboBox.h"

#include <QLineEdit>

TEditableComboBox::TEditableComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Connected first, so the box's other listeners see the entry it follows.
    connect(this, &QComboBox::editTextChanged, this, &TEditableComboBox::followText);
}

void TEditableComboBox::followText(const QString &text)
{
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry == currentIndex())
        return;
    QLineEdit *edit = lineEdit();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker quiet(this);
    setCurrentIndex(entry);
    // No current entry empties the text field; the typed text stays.
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}
