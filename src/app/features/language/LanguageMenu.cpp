/*
 * Builds View ▸ Language as one exclusive group. It holds a System default entry with empty data
 * and one entry per UI language with its code as data; the entry matching the stored choice is
 * checked. Triggering an entry applies it at once through ApplyUiChoice, while save writes it only
 * if the user picked one during this run. The stored choice is normalised and applied once, when
 * the menu is built.
 */
#include "features/language/LanguageMenu.h"

#include "actions/ActionRegistry.h"
#include "platform/Handler.h"
#include "platform/LanguageChange.h"

#include "i18n/UiLanguage.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

namespace {

const QString Section = QStringLiteral("Display");
const QString ValueName = QStringLiteral("Language");

} // namespace

QString LanguageMenu::storedChoice(const kv::SettingsStore &settings)
{
    const std::optional<QVariant> stored = settings.value(Section, ValueName);
    if (!stored || !stored->canConvert<QString>())
        return {};
    // A value edited by hand that names no language means the system's.
    const QString code = stored->toString().trimmed().toLower();
    // " DE " becomes "de" and is kept if it is a UI language; an unknown code gives empty, the
    // system's language.
    return kv::i18n::IsUiLanguage(code) ? code : QString();
}

LanguageMenu::LanguageMenu(ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window)
    : QObject(window)
    , m_menu(new QMenu(window))
    , m_group(new QActionGroup(m_menu))
    , m_choice(storedChoice(settings))
{
    setObjectName(QStringLiteral("LanguageMenu"));
    m_menu->setObjectName(QStringLiteral("MenuLanguage"));
    m_group->setExclusive(true);
    QAction *system = m_menu->addAction(QString());
    system->setObjectName(QStringLiteral("ActionLanguageSystem"));
    // Empty data stands for the system's language, matching the empty code storedChoice returns.
    system->setData(QString());
    m_menu->addSeparator();
    // Each language by its own name, which needs no translation; the access
    // keys are the names' first letters, distinct from "System default"'s in
    // every language.
    for (const kv::i18n::UiLanguageInfo &language : kv::i18n::UiLanguages()) {
        QAction *action = m_menu->addAction(QLatin1Char('&') + language.nativeName);
        action->setObjectName(QStringLiteral("ActionLanguage_%1").arg(language.code));
        action->setData(language.code);
    }
    // All entries but the separator are treated alike, the system entry included.
    const QList<QAction *> entries = m_menu->actions();
    for (QAction *action : entries) {
        if (action->isSeparator())
            continue;
        action->setCheckable(true);
        m_group->addAction(action);
        // With an empty choice, only the system entry is checked.
        action->setChecked(action->data().toString() == m_choice);
        const QString choice = action->data().toString();
        // Each entry captures its own code; messages from a failure go to whichever window is
        // active.
        connect(action, &QAction::triggered, this,
                [this, choice] { runHandler(QApplication::activeWindow(), [&] { choose(choice); }); });
    }
    onLanguageChange(m_menu, [this, system] {
        m_menu->setTitle(tr("&Language"));
        system->setText(tr("&System default"));
    });
    actions.add(m_menu, {ActionRegistry::Menu::View, 5, 40});
    // Applied even when the choice is empty, which selects the system's language.
    kv::i18n::ApplyUiChoice(m_choice);
}

void LanguageMenu::choose(const QString &choice)
{
    m_choice = choice;
    m_chosen = true;
    kv::i18n::ApplyUiChoice(choice);
}

void LanguageMenu::save(kv::SettingsStore &settings) const
{
    // A choice made this run is written even if it equals the stored one.
    if (m_chosen)
        settings.setValue(Section, ValueName, m_choice);
}
