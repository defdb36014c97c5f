#pragma once

#include "ExportFormats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

// Items as MediaWiki markup, for editors of a game wiki: a sortable table of
// the listed items, or one template call (an infobox) per item.

namespace kv {

class ItemTable;

// Game text as wiki text that shows exactly those characters: `&` as an
// entity (the wiki decodes entities even in <nowiki>), line breaks as <br>,
// and a text holding anything the wiki would read as markup wrapped in
// <nowiki>…</nowiki>. Control characters show as their Unicode pictures.
QByteArray WikiText(QStringView text);

// The table's columns after "#", "Name" and "Alternate name": record fields
// by export name or "Recipe", any case. Empty when every name is known,
// otherwise the first unknown one.
QString UnknownWikiColumn(const QStringList &columns);

std::unique_ptr<ItemWriter> MakeWikiTableWriter(const GameTextCodec &codec, const ExportDestination &destination);
std::unique_ptr<ItemWriter> MakeWikiInfoboxWriter(const GameTextCodec &codec, const ExportDestination &destination);

// An item's name for the wiki (UTF-8): its name, else its alternate name,
// else empty; items the table doesn't hold have none.
std::function<QByteArray(qint32 itemIndex)> WikiNameLookup(const ItemTable &table, const GameTextCodec &codec);

// The template call of one item: {{Template|number=…|name=…|…}} with every
// field that has a value, by export name in lower case, the items a field
// names by their names (`itemName`), the recipe as ingredient1=…,
// ingredient1_count=… and its requirements. No line break at the end.
QByteArray WikiInfobox(const QString &templateName, qint32 itemIndex, const ItemRecord &record,
                       const CreationRecord *recipe, const GameTextCodec &codec,
                       const std::function<QByteArray(qint32 itemIndex)> &itemName);

} // namespace kv
