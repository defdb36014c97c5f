/*
 * Works out the viewer's language from a stored choice or the environment and swaps the installed
 * translators to match. Three function-local statics hold the state: the code in use, the
 * translators owned here, and the application object they went into. languageOf cuts locale names
 * down to a bare code, which FirstUiLanguage matches against the fixed table. ApplyUiChoice sets
 * the default QLocale before calling ApplyUiLanguage, and PluralForm reads the installed
 * translators directly.
 */
#include "i18n/UiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kv::i18n {

namespace {

// Made on first use, so it works before any application object exists; "en" is what
// CurrentUiLanguage reports before any apply.
QString &current()
{
    static QString code = QStringLiteral("en");
    return code;
}

// Owns the translators: QCoreApplication only keeps pointers, so each must outlive its
// installation, and the old ones are removed before this vector is replaced.
std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// The application object the translators were installed in: the command
// line's goes before the window's comes.
QPointer<QCoreApplication> &installedIn()
{
    // QPointer turns null when that object is destroyed, so comparing it with instance() tells
    // whether the translators sit in the live application.
    static QPointer<QCoreApplication> app;
    return app;
}

// "pl_PL.UTF-8@euro" or "de-AT" gives "pl" or "de"; "C" and "POSIX" give "C".
QString languageOf(const QString &localeName)
{
    // Example: "pl_PL.UTF-8@euro" is cut at '.' to "pl_PL", then at '_' below to "pl"; "de-AT" is
    // cut at '-' to "de".
    QString name = localeName.trimmed();
    for (const QChar end : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    // Checked before lowering, so "C.UTF-8" gives "C" and not "c".
    if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QStringLiteral("C");
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[_-]")));
    return (cut >= 0 ? name.left(cut) : name).toLower();
}

// Qt's translations of its own dialogs: beside the program on Windows (where
// the package puts them), else where Qt was installed.
std::unique_ptr<QTranslator> qtTranslator(const QString &code)
{
    // The program's folder is tried before Qt's, with a fresh translator each time; nullptr when
    // neither folder loads the file.
    const QString file = QStringLiteral("qtbase_%1").arg(code);
    for (const QString &folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file, folder))
            return translator;
    }
    return nullptr;
}

} // namespace

const QList<UiLanguageInfo> &UiLanguages()
{
    static const QList<UiLanguageInfo> languages = {
        {QStringLiteral("en"), QStringLiteral("English"), {{"one", 1}, {"other", 2}}},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), {{"one", 1}, {"other", 2}}},
        {QStringLiteral("pl"), QStringLiteral("Polski"), {{"one", 1}, {"few", 2}, {"many", 5}}},
    };
    return languages;
}

bool IsUiLanguage(const QString &code)
{
    for (const UiLanguageInfo &language : UiLanguages()) {
        if (language.code == code)
            return true;
    }
    return false;
}

const UiLanguageInfo &UiLanguage(const QString &code)
{
    for (const UiLanguageInfo &language : UiLanguages()) {
        if (language.code == code)
            return language;
    }
    // An unknown code gets English's entry; the table is never empty, so front() is valid.
    return UiLanguages().front();
}

QString FirstUiLanguage(const QStringList &candidates)
{
    // A C locale ends the search with English even when later candidates are spoken: {"C", "de"}
    // gives "en".
    for (const QString &candidate : candidates) {
        const QString code = languageOf(candidate);
        if (code == QLatin1String("C"))
            return QStringLiteral("en");
        if (IsUiLanguage(code))
            return code;
    }
    return QStringLiteral("en");
}

QString SystemUiLanguage()
{
#ifdef Q_OS_WIN
    return FirstUiLanguage(QLocale::system().uiLanguages());
#else
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    QStringList candidates;
    // LANGUAGE is read only under a set, non-C locale. With LANG=de_DE.UTF-8 and LANGUAGE=pl:en,
    // the candidates are pl, en, de_DE.UTF-8, giving "pl".
    if (!locale.isEmpty() && languageOf(locale) != QLatin1String("C"))
        candidates = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // No variable set counts as the C locale, which gives English.
    candidates.append(locale.isEmpty() ? QStringLiteral("C") : locale);
    return FirstUiLanguage(candidates);
#endif
}

QString ResolveUiLanguage(const QString &choice)
{
    return IsUiLanguage(choice) ? choice : SystemUiLanguage();
}

QString ApplyUiLanguage(const QString &code)
{
    const QString wanted = IsUiLanguage(code) ? code : QStringLiteral("en");
    // Same language in the same application object: nothing to do. A new application object forces
    // a reinstall even of the same code.
    if (wanted == current() && installedIn() == QCoreApplication::instance())
        return current();
    std::vector<std::unique_ptr<QTranslator>> next;
    // English too: its file holds the plural forms of the counts.
    auto ours = std::make_unique<QTranslator>();
    // A file that fails to load is left out, so `next` may hold only Qt's translator or nothing.
    if (ours->load(QStringLiteral(":/i18n/kv-item-viewer_%1.qm").arg(wanted)))
        next.push_back(std::move(ours));
    if (wanted != QLatin1String("en")) {
        if (auto qt = qtTranslator(wanted))
            next.push_back(std::move(qt));
    }
    // Translators held for an earlier, now gone application object were never installed in this
    // one, so nothing is removed.
    if (installedIn() == QCoreApplication::instance()) {
        for (const auto &translator : installed())
            QCoreApplication::removeTranslator(translator.get());
    }
    installed() = std::move(next);
    installedIn() = QCoreApplication::instance();
    // Known before the texts are made again on the change the installation
    // sends.
    current() = wanted;
    for (const auto &translator : installed())
        QCoreApplication::installTranslator(translator.get());
    return wanted;
}

QString ApplyUiChoice(const QString &choice)
{
    const QLocale system = QLocale::system();
    const QLocale chosen(choice);
    // Example: a de_AT system with choice "de" keeps de_AT; choice "pl" uses QLocale("pl").
    const QLocale locale = IsUiLanguage(choice) && chosen.language() != system.language() ? chosen : system;
    // Compared with the default before it is replaced below.
    const bool localeChanged = locale != QLocale();
    // Set before the translations change: the texts remade on that change
    // take their numbers from it.
    QLocale::setDefault(locale);
    const QString before = current();
    const QString code = ApplyUiLanguage(ResolveUiLanguage(choice));
    // With the code unchanged, ApplyUiLanguage may return without installing, so no LanguageChange
    // would reach the widgets for the new locale; one is sent here.
    if (localeChanged && code == before && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    return code;
}

QString CurrentUiLanguage()
{
    return current();
}

QString PluralForm(const char *context, const char *source, int n)
{
    // QTranslator gives the form as written; QCoreApplication::translate
    // would put the number in.
    if (installedIn() == QCoreApplication::instance()) {
        for (const auto &translator : installed()) {
            const QString form = translator->translate(context, source, nullptr, n);
            if (!form.isEmpty())
                return form;
        }
    }
    // With no translation, the source text comes back with its "%n" intact.
    return QString::fromUtf8(source);
}

} // namespace kv::i18n
