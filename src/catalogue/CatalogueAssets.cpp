/*
 * Builds the fixed pieces a catalogue ships beside its pages: the stylesheet and scripts read from
 * the program's resources, a script table of the characters whose case fold differs from their
 * lower case, and a script object holding the translated texts the index shows. Every translation
 * here is looked up in the "kv::Catalogue" context, so strings marked with QT_TRANSLATE_N_NOOP in
 * this file and its header are found by the same lookup. The fold table is computed once per
 * process and reused.
 */
#include "CatalogueAssets.h"

#include "find/FindText.h"
#include "i18n/UiLanguage.h"
#include "query/ItemQuery.h"

#include "HtmlText.h"

#include <QChar>
#include <QCoreApplication>
#include <QFile>

namespace kv {

// Assets come back in this fixed order, each read whole from the resource folder; a missing one
// ends the program through qFatal instead of returning fewer.
std::vector<CatalogueAsset> CatalogueAssets()
{
    std::vector<CatalogueAsset> assets;
    for (const char *name : {"catalogue.css", "find.js", "query-fields.js", "query.js", "index.js"}) {
        QFile file(QStringLiteral(":/kv/catalogue/") + QLatin1String(name));
        // Built in: a missing one is a broken build, not a user's trouble.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("catalogue asset %s is not built in", name);
        assets.push_back({QString::fromLatin1(name), file.readAll()});
    }
    return assets;
}

QByteArray CatalogueFoldExceptions()
{
    // The scan over every code point runs only on the first call; later calls return the same
    // bytes.
    static const QByteArray script = [] {
        QByteArray out = QByteArrayLiteral("var KV_FOLD_EXCEPTIONS = {");
        bool first = true;
        // Each entry maps a letter to its fold only where caseFolded (as the find field folds)
        // differs from QChar::toLower, so the script lower-cases everything else and looks up just
        // these.
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            // Case folds only letters; the page lower-cases the others alike.
            if (!QChar::isLetter(c))
                continue;
            const QString from = QString::fromUcs4(&c, 1);
            const char32_t lower = QChar::toLower(c);
            const QString to = caseFolded(from);
            if (to == QString::fromUcs4(&lower, 1))
                continue;
            // Commas go between entries only, so the object literal ends without a trailing comma.
            if (!first)
                out += ',';
            first = false;
            appendJsString(out, from.toUtf8());
            out += ':';
            appendJsString(out, to.toUtf8());
        }
        out += "};\n";
        return out;
    }();
    return script;
}

namespace {

const char CatalogueContext[] = "kv::Catalogue";
const char ItemsCount[] = QT_TRANSLATE_N_NOOP("kv::Catalogue", "%n item(s)");
const char ItemsFound[] = QT_TRANSLATE_N_NOOP("kv::Catalogue", "%1 of %n item(s)");

} // namespace

QString CatalogueText(const char *source)
{
    return QCoreApplication::translate(CatalogueContext, source);
}

QString CatalogueItemsText(qint64 count)
{
    // The count picks the translation's plural form, and %n in it is replaced by the count.
    return QCoreApplication::translate(CatalogueContext, ItemsCount, nullptr, int(count));
}

namespace {

// A count's forms as a script's object, by the plural categories of the
// language in use, "%n" as `number`: {"one":"%1 item","other":"%1 items"}.
void appendPluralForms(QByteArray &out, const char *source, QLatin1String number)
{
    out += '{';
    QString form;
    bool other = false;
    // Each category's sample count selects that category's translated form; "%n" becomes a
    // placeholder the script fills, so English would give {"one":"%1 item","other":"%1 items"}.
    for (const i18n::PluralCategory &category : i18n::UiLanguage(i18n::CurrentUiLanguage()).plurals) {
        form = i18n::PluralForm(CatalogueContext, source, category.sample).replace(QLatin1String("%n"), number);
        out += '"';
        out += category.name;
        out += "\":";
        appendJsString(out, form.toUtf8());
        out += ',';
        other = other || qstrcmp(category.name, "other") == 0;
    }
    // Fractions are never counted: the last form stands for what is left.
    if (!other) {
        out += "\"other\":";
        appendJsString(out, form.toUtf8());
    } else {
        // Drops the comma after the last entry.
        out.chop(1);
    }
    out += '}';
}

} // namespace

QByteArray CatalogueScriptTexts()
{
    // The query texts are built with literal "%1" and "%2" as arguments, so the script can
    // substitute the named field or term itself.
    const QString one = QStringLiteral("%1");
    const QString two = QStringLiteral("%2");
    const std::pair<const char *, QString> texts[] = {
        {"unknownField", QueryText::unknownField(one)},
        {"notATerm", QueryText::notATerm(one)},
        {"noHistoryStore", QueryText::noHistoryStore(one)},
        {"inTerm", QueryText::inTerm(one, two)},
        {"noName", CatalogueText(CatalogueNoName)},
        // Before the price and the level of a row on a narrow screen.
        {"priceLabel", QCoreApplication::translate("kv::Catalogue", "Price")},
        {"levelLabel", QCoreApplication::translate("kv::Catalogue", "Level")},
    };
    QByteArray out = QByteArrayLiteral("// The texts the index shows (%1, %2: what they name; a count's forms by\n"
                                       "// the plural category Intl.PluralRules gives for the page's language).\n"
                                       "var KV_TEXTS = {");
    for (const auto &[key, text] : texts) {
        out += '"';
        out += key;
        out += "\":";
        appendJsString(out, text.toUtf8());
        out += ',';
    }
    out += "\"items\":";
    appendPluralForms(out, ItemsCount, QLatin1String("%1"));
    // "3 of 120 items": the form is the total's.
    out += ",\"itemsFound\":";
    // The source reads "%1 of %n item(s)", so the total takes the "%2" placeholder and the found
    // count stays "%1".
    appendPluralForms(out, ItemsFound, QLatin1String("%2"));
    out += "};\n";
    return out;
}

} // namespace kv
