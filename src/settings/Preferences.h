#pragma once

#include "settings/FilterRows.h"
#include "settings/RegistryIniFile.h"

#include <QString>

#include <array>

// The window's preferences kept between runs, as plain values: read once when
// the window is built, written once when it closes.

namespace kv {

struct PreferencesState {
    QString fileName;                               // "Preferences", "Filename"
    std::array<bool, FilterRowCount> filterRows{};  // "Preferences", FilterRowCaptions[i]
    bool showUnnamed = false;                       // "Preferences", "Show unnamed items"
    bool alternateLanguage = false;                 // "Preferences", "Alternate language"
    // "Sorting": the selected entries of the four sort boxes, -1 for none.
    int sortType = 0;          // "Sort type"
    int sortByBonus = 0;       // "Sort by bonus type"
    int sortByRequirement = 0; // "Sort by requirement type"
    int sortByProperty = 0;    // "Sort by property"

    friend bool operator==(const PreferencesState &, const PreferencesState &) = default;
};

// Reads every preference, a missing or unreadable one giving its default: no
// file name, every filter row but "Show armors" checked, the two check boxes as
// they are now, sort entries 0. The sort entries come back as stored, in range
// or not; the window turns an index outside a box's entries into no selection.
PreferencesState LoadPreferences(const RegistryIniFile &ini, bool currentShowUnnamed,
                                 bool currentAlternateLanguage);

struct SaveOutcome {
    bool ok = true;
    // When not: what to tell the user, naming the settings file where known.
    QString message;

    explicit operator bool() const { return ok; }
};

// Writes every preference, changed or not, and flushes them.
SaveOutcome SavePreferences(RegistryIniFile &ini, const PreferencesState &state);

// Settings that can't be written (a read-only folder, a full disk, a file in
// the settings folder's place) are lost with the run; the user is told where.
QString SettingsNotSavedMessage(const QString &location);

} // namespace kv
