#include "CatalogueAssets.h"

#include "find/FindText.h"
#include "query/ItemQuery.h"

#include "HtmlText.h"

#include <QChar>
#include <QCoreApplication>
#include <QFile>

namespace kv {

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
    static const QByteArray script = [] {
        QByteArray out = QByteArrayLiteral("var KV_FOLD_EXCEPTIONS = {");
        bool first = true;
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

QString CatalogueItemsText(qint64 count)
{
    return count == 1 ? QCoreApplication::translate("kv::Catalogue", "1 item")
                      : QCoreApplication::translate("kv::Catalogue", "%1 items").arg(count);
}

QByteArray CatalogueScriptTexts()
{
    const QString one = QStringLiteral("%1");
    const QString two = QStringLiteral("%2");
    const std::pair<const char *, QString> texts[] = {
        {"oneItem", CatalogueItemsText(1)},
        {"items", QCoreApplication::translate("kv::Catalogue", "%1 items")},
        // "3 of 120 items"
        {"itemsFound", QCoreApplication::translate("kv::Catalogue", "%1 of %2")},
        {"unknownField", QueryText::unknownField(one)},
        {"notATerm", QueryText::notATerm(one)},
        {"noHistoryStore", QueryText::noHistoryStore(one)},
        {"inTerm", QueryText::inTerm(one, two)},
    };
    QByteArray out = QByteArrayLiteral("// The texts the index shows (%1, %2: what they name).\nvar KV_TEXTS = {");
    bool first = true;
    for (const auto &[key, text] : texts) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\":";
        appendJsString(out, text.toUtf8());
    }
    out += "};\n";
    return out;
}

} // namespace kv
