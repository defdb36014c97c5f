#pragma once

#include <QString>
#include <QStringList>

// The language of the viewer's own texts (menus, messages, the command line,
// the catalogue's pages); never of the game's texts. English is the source
// language; the others come from the translation files built into the
// program, with Qt's own translations of its dialogs beside them.
namespace kv::i18n {

// A plural category of whole numbers as Unicode's plural rules name it
// (what a browser's Intl.PluralRules answers) and a number that has it.
struct PluralCategory {
    const char *name; // "one", "few", "many", "other"
    int sample;
};

struct UiLanguageInfo {
    QString code;       // "en", "de", "pl"
    QString nativeName; // as the language calls itself
    // The categories whole numbers fall in, each once.
    QList<PluralCategory> plurals;
};

// English first, then the translations.
const QList<UiLanguageInfo> &UiLanguages();
bool IsUiLanguage(const QString &code);
// The language's entry; English's for a code that is none.
const UiLanguageInfo &UiLanguage(const QString &code);

// The language of the system: on Linux LANGUAGE (a colon list, ignored under
// the C locale, as gettext does), then LC_ALL, LC_MESSAGES, LANG; on Windows
// the user's UI languages. The first one the viewer speaks, else English.
QString SystemUiLanguage();
// The language a stored or given choice means: a language's code, or
// anything else (empty, "system") for the system's.
QString ResolveUiLanguage(const QString &choice);

// Installs the translations of `code` (ours and Qt's) in place of the ones
// installed before, which sends QEvent::LanguageChange. Needs the
// application object. Returns the language now in use.
QString ApplyUiLanguage(const QString &code);
// Applies the language a choice means (ResolveUiLanguage) and the locale of
// numbers and dates that goes with it: the system's, unless the choice names
// a language other than the system locale's, whose own locale it then is.
// Widgets hear of a change of either (QEvent::LanguageChange).
QString ApplyUiChoice(const QString &choice);
// The language ApplyUiLanguage last installed ("en" before any).
QString CurrentUiLanguage();

// The form of a text with a count (%n) that the installed translations give
// for `n`, with "%n" still in it: for a page that fills in the number itself.
QString PluralForm(const char *context, const char *source, int n);

// The first language in `candidates` (locale names such as "pl_PL.UTF-8",
// "de-AT", "C") the viewer speaks; English when none.
QString FirstUiLanguage(const QStringList &candidates);

} // namespace kv::i18n
