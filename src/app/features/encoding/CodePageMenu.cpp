/*
 * Builds the View menu's radio list of code pages, sets the chosen page as the item database's
 * text codec, and saves a choice the user makes. The constructor creates one checkable action per
 * entry (0 for automatic, then each supported page), disables the pages the availability check
 * rejects, and applies startingChoice. choose records a user's pick; show checks the matching
 * entry and changes the codec only when the page differs, emitting codePageChanged. save writes
 * only when the user chose in this run.
 */
#include "features/encoding/CodePageMenu.h"

#include "actions/ActionRegistry.h"
#include "platform/Handler.h"
#include "platform/LanguageChange.h"

#include "data/CodePages.h"
#include "database/ItemDatabase.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

namespace {

// The names are built on first use and shared by every read and write of the setting.
const QString &section()
{
    static const QString name = QStringLiteral("Display");
    return name;
}

const QString &valueName()
{
    static const QString name = QStringLiteral("Code page");
    return name;
}

} // namespace

namespace {

bool knownToConverters(int page)
{
    return kv::IsCodePageAvailable(page);
}

// A value edited by hand that names no offered page means automatic.
int storedValue(const kv::RegistryIniFile &settings)
{
    // A missing value reads as 0 (automatic); a stored page that is not supported, such as 12345,
    // also becomes 0.
    const int stored = settings.ReadInteger(section(), valueName(), 0);
    return kv::IsSupportedCodePage(stored) ? stored : 0;
}

} // namespace

int CodePageMenu::startingChoice(const kv::RegistryIniFile &settings, std::optional<int> codePageForRun,
                                 const std::function<bool(int)> &available)
{
    // A page given for the run wins over the stored one.
    const int choice = codePageForRun.value_or(storedValue(settings));
    if (!kv::IsSupportedCodePage(choice))
        return 0;
    // Without an availability check, the platform's converters are asked.
    return (available ? available(choice) : knownToConverters(choice)) ? choice : 0;
}

kv::GameTextCodec CodePageMenu::codecFor(int choice)
{
    // Choice 0 means the system codec; any other value is used as a code page number.
    return choice == 0 ? kv::GameTextCodec::system() : kv::GameTextCodec(choice);
}

CodePageMenu::CodePageMenu(kv::ItemDatabase &database, ActionRegistry &actions, const kv::RegistryIniFile &settings,
                           std::optional<int> codePageForRun, std::function<bool(int)> available, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_menu(new QMenu(window))
    , m_available(available ? std::move(available) : knownToConverters)
    , m_stored(storedValue(settings))
{
    setObjectName(QStringLiteral("CodePageMenu"));
    m_menu->setObjectName(QStringLiteral("MenuTextEncoding"));
    auto *group = new QActionGroup(m_menu);
    group->setExclusive(true);
    // The order of the entries matters: the language handler below relies on index 0 being
    // automatic, followed by SupportedCodePages in the same order.
    const auto addEntry = [&](int codePage, const QString &text) {
        QAction *action = m_menu->addAction(text);
        action->setObjectName(QStringLiteral("ActionCodePage%1").arg(codePage));
        action->setCheckable(true);
        action->setData(codePage);
        group->addAction(action);
        m_entries.append(action);
    };
    addEntry(0, QString());
    for (const kv::SupportedCodePage &page : kv::SupportedCodePages())
        addEntry(page.codePage, QString());
    onLanguageChange(m_menu, [this] {
        m_menu->setTitle(tr("Text &encoding"));
        // The automatic entry names the page the system codec resolves to.
        m_entries.at(0)->setText(tr("Automatic (Windows-%1)").arg(kv::GameTextCodec::system().codePage()));
        qsizetype entry = 1;
        for (const kv::SupportedCodePage &page : kv::SupportedCodePages())
            m_entries.at(entry++)->setText(kv::CodePageDisplayName(page));
    });
    actions.add(m_menu, {ActionRegistry::Menu::View, 1, 10});

    for (QAction *action : std::as_const(m_entries)) {
        const int page = action->data().toInt();
        // Automatic is always enabled; other pages only when a converter knows them.
        action->setEnabled(page == 0 || m_available(page));
        connect(action, &QAction::triggered, this,
                [this, page] { runHandler(QApplication::activeWindow(), [&] { choose(page); }); });
    }
    // Applied after all entries exist, so the matching entry can be checked.
    show(startingChoice(settings, codePageForRun, m_available));
}

void CodePageMenu::choose(int choice)
{
    // m_stored keeps the user's pick even when it is unavailable, so save writes that pick while
    // the display falls back to automatic.
    m_stored = choice;
    m_chosen = true;
    show(m_available(choice) ? choice : 0);
}

void CodePageMenu::show(int choice)
{
    // The group is exclusive, so checking one entry unchecks the others.
    for (QAction *action : std::as_const(m_entries)) {
        if (action->data().toInt() == choice)
            action->setChecked(true);
    }
    const kv::GameTextCodec codec = codecFor(choice);
    // The same page again would only read the card once more.
    if (codec.codePage() == m_database.codec().codePage())
        return;
    m_database.setCodec(codec);
    emit codePageChanged(codec.codePage());
}

void CodePageMenu::save(kv::RegistryIniFile &settings) const
{
    // Nothing is written unless the user chose, so a page given for one run, or a stored value
    // reset to 0, leaves the settings as they were.
    if (m_chosen)
        settings.WriteInteger(section(), valueName(), m_stored);
}
