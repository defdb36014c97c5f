/*
 * Chooses the code page used to read the game's text and keeps the encoding menu in step with it.
 * The starting page comes from a page given for this run or else from the "Display"/"Code page"
 * setting, and falls back to 0, automatic, when it is not a supported page or the availability
 * test rejects it. Menu actions carry their page as data; triggering one records it and shows it.
 * The setting is written back only when the user picked a page during this run.
 */
#include "CodePageMenu.h"

#include "FrameMenus.h"
#include "RegistryIniFile.h"
#include "TFormMain.h"

#include "data/CodePages.h"

#include <QAction>

namespace {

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

// The availability test used when the caller passes none.
bool knownToConverters(int page)
{
    return kv::IsCodePageAvailable(page);
}

// A value edited by hand that names no offered page means automatic.
int storedValue(const kv::RegistryIniFile &settings)
{
    const int stored = settings.ReadInteger(section(), valueName(), 0);
    return kv::IsSupportedCodePage(stored) ? stored : 0;
}

} // namespace

int CodePageMenu::startingChoice(const kv::RegistryIniFile &settings, std::optional<int> codePageForRun,
                                 const std::function<bool(int)> &available)
{
    // A page given for this run wins over the stored one; the stored value is read either way.
    const int choice = codePageForRun.value_or(storedValue(settings));
    if (!kv::IsSupportedCodePage(choice))
        return 0;
    // Example: 1251 is supported but, if the test rejects it, the result is 0, automatic.
    return (available ? available(choice) : knownToConverters(choice)) ? choice : 0;
}

kv::GameTextCodec CodePageMenu::codecFor(int choice)
{
    // Choice 0 stands for the system's code page.
    return choice == 0 ? kv::GameTextCodec::system() : kv::GameTextCodec(choice);
}

CodePageMenu::CodePageMenu(FrameMenus *menus, TFormMain *form, const kv::RegistryIniFile &settings,
                           std::optional<int> codePageForRun, std::function<bool(int)> available, QObject *parent)
    : QObject(parent)
    , m_menus(menus)
    , m_form(form)
    , m_available(available ? std::move(available) : knownToConverters)
    , m_stored(storedValue(settings))
{
    for (QAction *action : std::as_const(m_menus->encodingActions)) {
        const int page = action->data().toInt();
        // Automatic, page 0, is always enabled; the others only when the test accepts their page.
        action->setEnabled(page == 0 || m_available(page));
        connect(action, &QAction::triggered, this, [this, page] { choose(page); });
    }
    show(startingChoice(settings, codePageForRun, m_available));
}

void CodePageMenu::choose(int choice)
{
    // The pick is kept as made, even when unavailable, so saving stores what the user chose while
    // the form falls back to automatic.
    m_stored = choice;
    m_chosen = true;
    show(m_available(choice) ? choice : 0);
}

void CodePageMenu::show(int choice)
{
    for (QAction *action : std::as_const(m_menus->encodingActions)) {
        if (action->data().toInt() == choice)
            action->setChecked(true);
    }
    const kv::GameTextCodec codec = codecFor(choice);
    // The same page again would only read the card once more.
    if (codec.codePage() == m_form->codec().codePage())
        return;
    m_form->setCodec(codec);
    emit codePageChanged(codec.codePage());
}

void CodePageMenu::save(kv::RegistryIniFile &settings) const
{
    // Without a pick in this run nothing is written, so neither a page given for the run nor the
    // stored value is overwritten.
    if (m_chosen)
        settings.WriteInteger(section(), valueName(), m_stored);
}
