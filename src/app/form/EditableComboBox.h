#pragma once

#include <QComboBox>

// A drop-down box with an editable text field. An entry whose text equals the
// typed text exactly (case included) becomes the box's current entry, so the
// arrow keys step on from it; text that equals no entry leaves no entry
// current and stays as typed.
class TEditableComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TEditableComboBox(QWidget *parent = nullptr);

private:
    void followText(const QString &text);
};
