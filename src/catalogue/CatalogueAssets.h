#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <vector>

namespace kv {

// The stylesheet and the scripts of a catalogue, kept as files in the source
// tree and built into the program.
struct CatalogueAsset {
    QString name; // in the catalogue's assets folder
    QByteArray bytes;
};
std::vector<CatalogueAsset> CatalogueAssets();

// JavaScript defining KV_FOLD_EXCEPTIONS: the characters whose case fold (as
// the find field folds) is not their lower case, each with its fold. With it
// the index's script folds a search exactly as the find field does.
QByteArray CatalogueFoldExceptions();

// An item's name where it has none.
inline constexpr char CatalogueNoName[] = QT_TRANSLATE_NOOP("kv::Catalogue", "(no name)");

// The catalogue's own texts in the language of the translations installed.
QString CatalogueText(const char *source);
// "1 item", "<n> items" in the language's plural forms.
QString CatalogueItemsText(qint64 count);
// JavaScript defining KV_TEXTS, the texts the index's scripts show: the
// counts in every plural form of the language, the query language's errors
// and the labels the index's rows show, with "%1" and "%2" standing for what
// they name.
QByteArray CatalogueScriptTexts();

} // namespace kv
