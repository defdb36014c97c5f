/*
 * Asks for the game's primary and alternate language tags in a modal dialog, or lets the user
 * choose to mark none, and turns the outcome into the three-way answer of ask. The Ok button is
 * enabled only while both trimmed fields pass kv::IsLanguageTag. The Don't mark button also
 * accepts, but it sets m_none so that ask returns an empty list. When a test answer is set, ask
 * returns it without building a dialog.
 */
#include "features/catalogue/CatalogueLanguagesDialog.h"

#include "catalogue/CatalogueFolder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The outer optional says whether a test answer is set; the inner one is the answer itself, with
// nullopt standing for a cancel.
std::optional<std::optional<QStringList>> testAnswer;
} // namespace

void CatalogueLanguagesDialog::setAnswerForTesting(std::optional<std::optional<QStringList>> answer)
{
    testAnswer = std::move(answer);
}

std::optional<QStringList> CatalogueLanguagesDialog::ask(QWidget *parent)
{
    // Once set, the test answer is returned on every later call until it is reset to std::nullopt.
    if (testAnswer)
        return *testAnswer;
    CatalogueLanguagesDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // m_none was set by the clicked handler of the accepting button: true for Don't mark, false
    // for Ok.
    if (dialog.m_none)
        return QStringList();
    // Both tags are trimmed, primary first, so an Ok answer is a two-entry list.
    return QStringList{dialog.m_primary->text().trimmed(), dialog.m_alternate->text().trimmed()};
}

CatalogueLanguagesDialog::CatalogueLanguagesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CatalogueLanguagesDialog"));
    setWindowTitle(tr("Languages of the game"));
    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(tr("The catalogue can tell browsers and screen readers which language the game's "
                                "texts are in. Give the languages as language tags, such as de or pt-BR. "
                                "They are asked once for this game."),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto *form = new QFormLayout;
    m_primary = new QLineEdit(this);
    m_primary->setObjectName(QStringLiteral("PrimaryLanguage"));
    m_alternate = new QLineEdit(this);
    m_alternate->setObjectName(QStringLiteral("AlternateLanguage"));
    form->addRow(tr("&Primary language:"), m_primary);
    form->addRow(tr("&Alternate language:"), m_alternate);
    layout->addLayout(form);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // AcceptRole closes the dialog as accepted, like Ok. This button has no enabled rule, so it
    // works even while the fields hold invalid tags.
    QPushButton *none = m_buttons->addButton(tr("&Don't mark"), QDialogButtonBox::AcceptRole);
    connect(none, &QPushButton::clicked, this, [this] { m_none = true; });
    // Clears m_none so that an Ok answer returns the typed tags.
    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { m_none = false; });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // Wide enough for its title and a few lines of its text.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    connect(m_primary, &QLineEdit::textChanged, this, &CatalogueLanguagesDialog::updateOk);
    connect(m_alternate, &QLineEdit::textChanged, this, &CatalogueLanguagesDialog::updateOk);
    // Applies the rule once before any text changes, so Ok starts in step with the initial fields.
    updateOk();
}

void CatalogueLanguagesDialog::updateOk()
{
    // Both fields must be tags; the alternate one is checked the same way as the primary.
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(kv::IsLanguageTag(m_primary->text().trimmed()) && kv::IsLanguageTag(m_alternate->text().trimmed()));
}
