#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QDialogButtonBox;
class QLineEdit;

// Asks for the game's two languages, primary and alternate, as language
// tags, for the catalogue to mark the game's texts with; or for none.
class CatalogueLanguagesDialog : public QDialog
{
    Q_OBJECT

public:
    // The answer: the two tags; an empty list for none (the texts are not
    // marked); std::nullopt when the user cancelled.
    static std::optional<QStringList> ask(QWidget *parent);
    // Tests answer in advance instead of the user.
    static void setAnswerForTesting(std::optional<std::optional<QStringList>> answer);

private:
    explicit CatalogueLanguagesDialog(QWidget *parent);
    void updateOk();

    QLineEdit *m_primary = nullptr;
    QLineEdit *m_alternate = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    bool m_none = false;
};
