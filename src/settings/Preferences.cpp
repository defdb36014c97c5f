/*
 * Reads and writes the window's preferences through a RegistryIniFile: file name, filter rows and
 * check boxes under "Preferences", the four sort entries under "Sorting". Section and value names
 * are function-local statics, built on first use and shared by both directions, so a load always
 * reads the names a save wrote. LoadPreferences gives each missing value its default.
 * SavePreferences writes every value first and then flushes once, turning a failed flush into a
 * message for the user.
 */
#include "settings/Preferences.h"
#include <QCoreApplication>

namespace kv {

namespace {

const QString &preferencesSection()
{
    static const QString name = QStringLiteral("Preferences");
    return name;
}

const QString &sortingSection()
{
    static const QString name = QStringLiteral("Sorting");
    return name;
}

// The value names, made once in names(); renaming one orphans what earlier runs stored under the
// old name, which then reads as its default.
struct Names {
    QString fileName = QStringLiteral("Filename");
    QString showUnnamed = QStringLiteral("Show unnamed items");
    QString alternateLanguage = QStringLiteral("Alternate language");
    QString sortType = QStringLiteral("Sort type");
    QString sortByBonus = QStringLiteral("Sort by bonus type");
    QString sortByRequirement = QStringLiteral("Sort by requirement type");
    QString sortByProperty = QStringLiteral("Sort by property");
};

const Names &names()
{
    static const Names n;
    return n;
}

// Armors are hidden on a first run; every other row starts checked.
bool filterRowDefault(size_t row)
{
    return row != 0;
}

} // namespace

PreferencesState LoadPreferences(const RegistryIniFile &ini, bool currentShowUnnamed,
                                 bool currentAlternateLanguage)
{
    const Names &n = names();
    const QString &prefs = preferencesSection();
    const QString &sorting = sortingSection();

    PreferencesState state;
    state.fileName = ini.ReadString(prefs, n.fileName, QString());
    for (size_t row = 0; row < FilterRowCaptions.size(); ++row)
        state.filterRows[row] = ini.ReadBool(prefs, FilterRowCaptions[row].toString(), filterRowDefault(row));
    // The check boxes' current states are the defaults, so a missing value leaves a box as the
    // window already has it.
    state.showUnnamed = ini.ReadBool(prefs, n.showUnnamed, currentShowUnnamed);
    state.alternateLanguage = ini.ReadBool(prefs, n.alternateLanguage, currentAlternateLanguage);
    // Sort entries default to 0, the first entry of each box; stored values are returned
    // unchecked.
    state.sortType = ini.ReadInteger(sorting, n.sortType, 0);
    state.sortByBonus = ini.ReadInteger(sorting, n.sortByBonus, 0);
    state.sortByRequirement = ini.ReadInteger(sorting, n.sortByRequirement, 0);
    state.sortByProperty = ini.ReadInteger(sorting, n.sortByProperty, 0);
    return state;
}

SaveOutcome SavePreferences(RegistryIniFile &ini, const PreferencesState &state)
{
    const Names &n = names();
    const QString &prefs = preferencesSection();
    const QString &sorting = sortingSection();

    ini.WriteString(prefs, n.fileName, state.fileName);
    ini.WriteInteger(sorting, n.sortType, state.sortType);
    ini.WriteInteger(sorting, n.sortByBonus, state.sortByBonus);
    ini.WriteInteger(sorting, n.sortByRequirement, state.sortByRequirement);
    ini.WriteInteger(sorting, n.sortByProperty, state.sortByProperty);
    for (size_t row = 0; row < FilterRowCaptions.size(); ++row)
        ini.WriteBool(prefs, FilterRowCaptions[row].toString(), state.filterRows[row]);
    ini.WriteBool(prefs, n.showUnnamed, state.showUnnamed);
    ini.WriteBool(prefs, n.alternateLanguage, state.alternateLanguage);
    SaveOutcome outcome;
    // Only the flush reports failure; the writes before it are in the store either way, and ok
    // stays true unless UpdateFile returns false.
    if (!ini.UpdateFile()) {
        outcome.ok = false;
        outcome.message = SettingsNotSavedMessage(ini.location());
    }
    return outcome;
}

QString SettingsNotSavedMessage(const QString &location)
{
    // An empty location, as from a memory store, gives the message without a file name.
    return location.isEmpty() ? QCoreApplication::translate("Preferences", "Can't save the settings.")
                              : QCoreApplication::translate("Preferences", "Can't save the settings to file \"%1\".").arg(location);
}

} // namespace kv
