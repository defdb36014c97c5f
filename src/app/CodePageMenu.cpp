#include "CodePageMenu.h"

#include "FrameMenus.h"
#include "RegistryIniFile.h"
#include "TFormMain.h"

#include "data/CodePages.h"
#include "data/GameText.h"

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

CodePageMenu::CodePageMenu(FrameMenus *menus, TFormMain *form, const kv::RegistryIniFile &settings,
                           std::optional<int> codePageForRun, std::function<bool(int)> available, QObject *parent)
    : QObject(parent)
    , m_menus(menus)
    , m_form(form)
    , m_available(available ? std::move(available) : [](int page) { return kv::GameTextCodec::isAvailable(page); })
{
    m_stored = settings.ReadInteger(section(), valueName(), 0);
    // A value edited by hand that names no offered page means automatic.
    if (!kv::isSupportedCodePage(m_stored))
        m_stored = 0;
    for (QAction *action : std::as_const(m_menus->encodingActions)) {
        const int page = action->data().toInt();
        action->setEnabled(page == 0 || m_available(page));
        connect(action, &QAction::triggered, this, [this, page] { choose(page); });
    }
    int shown = codePageForRun.value_or(m_stored);
    if (!kv::isSupportedCodePage(shown))
        shown = 0;
    show(shown);
}

void CodePageMenu::choose(int choice)
{
    m_stored = choice;
    m_chosen = true;
    show(choice);
}

void CodePageMenu::show(int choice)
{
    if (choice != 0 && !m_available(choice))
        choice = 0;
    for (QAction *action : std::as_const(m_menus->encodingActions)) {
        if (action->data().toInt() == choice)
            action->setChecked(true);
    }
    const kv::GameTextCodec codec = choice == 0 ? kv::GameTextCodec::system() : kv::GameTextCodec(choice);
    // The same page again would only read the card once more.
    if (codec.codePage() == m_form->codec().codePage())
        return;
    m_form->setCodec(codec);
    emit codePageChanged(codec.codePage());
}

void CodePageMenu::save(kv::RegistryIniFile &settings) const
{
    if (m_chosen)
        settings.WriteInteger(section(), valueName(), m_stored);
}
