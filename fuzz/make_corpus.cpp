// kv-fuzz-corpus <directory>: writes the seed inputs of the fuzz targets, one
// folder per target, from the project's own fixture writers: the demo game
// folder, cut into pieces, and a few records with edge values.

#include "fixtures/DemoData.h"
#include "fixtures/RecordFiles.h"

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace kv;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Seeds are named by their content, so writing them again changes nothing.
bool writeSeed(const QString &directory, const QByteArray &bytes)
{
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    return fixtures::writeBytes(QDir(directory).filePath(name), bytes);
}

// The list target's first five bytes. `rows` holds the filter rows, the sort
// mode's place (bits 11 to 13) and the direction (bit 14).
QByteArray filterHeader(quint16 rows, quint8 bonus, quint8 requirement, quint8 chunk = 0)
{
    QByteArray header;
    header.append(char(rows & 0xff));
    header.append(char(rows >> 8));
    header.append(char(bonus));
    header.append(char(requirement));
    header.append(char(chunk));
    return header;
}

// Records whose numbers sit at the edges of their fields.
std::vector<ItemRecord> edgeRecords()
{
    std::vector<ItemRecord> records;
    for (const quint16 value : {quint16(0x8000), quint16(0xffff), quint16(0x7fff), quint16(1)}) {
        ItemRecord record = fixtures::makeItem("Edge", "Kante", qint16(value));
        for (int offset = ItemRecord::DescriptionAlternateOffset + ItemRecord::DescriptionAlternateWidth;
             offset < ItemRecord::Size; offset += 2)
            writeU16(record.data(), offset, value);
        records.push_back(record);
    }
    ItemRecord unterminated;
    std::memset(unterminated.data(), 'A', ItemRecord::DescriptionAlternateOffset + ItemRecord::DescriptionAlternateWidth);
    records.push_back(unterminated);
    ItemRecord markup = fixtures::makeItem("<b>bold</b>", "<img src=x>", 2);
    markup.setDescription("\x80\x9f\xe9\xff <i>");
    records.push_back(markup);
    return records;
}

QByteArray u16(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
    return bytes;
}

// The recipes of a file whose product is one of the first `items` items.
QByteArray recipesOfFirst(const QByteArray &recipes, qint32 items)
{
    QByteArray kept;
    for (qsizetype at = 0; at + CreationRecord::Size <= recipes.size(); at += CreationRecord::Size) {
        CreationRecord record;
        std::memcpy(record.data(), recipes.constData() + at, CreationRecord::Size);
        if (record.Product() >= 0 && record.Product() < items)
            kept += record.toByteArray();
    }
    return kept;
}

// An input of the diff target: flags, the parts' lengths, the parts, then the
// new items file or the patches of the old one.
QByteArray diffInput(quint8 flags, const QByteArray &oldItems, const QByteArray &oldRecipes,
                     const QByteArray &newRecipes, const QByteArray &rest)
{
    return QByteArray(1, char(flags)) + u16(quint16(oldItems.size())) + u16(quint16(oldRecipes.size()))
        + u16(quint16(newRecipes.size())) + oldItems + oldRecipes + newRecipes + rest;
}

QByteArray patch(qsizetype offset, const QByteArray &bytes)
{
    return u16(quint16(offset)) + QByteArray(1, char(bytes.size())) + bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    // The demo pictures are drawn with QPainter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kv-fuzz-corpus <directory>\n");
        return 2;
    }
    const QDir out(QFile::decodeName(argv[1]));
    const QString card = out.filePath(QStringLiteral("item_card"));
    const QString list = out.filePath(QStringLiteral("item_list"));
    const QString creations = out.filePath(QStringLiteral("creations"));
    const QString picture = out.filePath(QStringLiteral("item_picture"));
    const QString query = out.filePath(QStringLiteral("query"));
    const QString diff = out.filePath(QStringLiteral("item_diff"));
    const QString exported = out.filePath(QStringLiteral("export"));
    const QString catalogueText = out.filePath(QStringLiteral("catalogue_text"));
    for (const QString &directory : {card, list, creations, picture, query, diff, exported, catalogueText}) {
        if (!QDir().mkpath(directory)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(directory));
            return 1;
        }
    }

    QTemporaryDir game;
    const fixtures::DemoSetSummary demo = fixtures::writeDemoSet(game.path());
    if (!game.isValid() || !demo.ok) {
        std::fprintf(stderr, "cannot write the demo game folder\n");
        return 1;
    }
    const QByteArray items = readAll(QDir(game.path()).filePath(QStringLiteral("items.dat")));
    const QByteArray recipes = readAll(QDir(game.path()).filePath(QStringLiteral("itemcreations.dat")));
    const qsizetype itemCount = items.size() / ItemRecord::Size;

    bool ok = true;
    // The card: every eighth demo record, then the edge records, each with a
    // few names and a recipe record behind it.
    const QByteArray names = QByteArray("\x05Sword\x0b<b>Anvil</b>\x03\xe9\xfc\xff\x00", 24);
    const QByteArray recipe = recipes.left(CreationRecord::Size) + QByteArray(1, '\x01');
    for (qsizetype i = 0; i < itemCount; i += 8)
        ok &= writeSeed(card, items.mid(i * ItemRecord::Size, ItemRecord::Size) + names + recipe);
    for (const ItemRecord &record : edgeRecords())
        ok &= writeSeed(card, record.toByteArray() + names + recipe);
    ok &= writeSeed(card, items.left(ItemRecord::Size - 1));

    // The list: pieces of the demo file under a few filters, the first in
    // every sort mode and direction, and the edge records.
    const QByteArray everything = filterHeader(0x83ff, 3, 7);
    for (quint16 mode = 0; mode < 7; ++mode) {
        for (const quint16 ascending : {0, 0x4000})
            ok &= writeSeed(list, filterHeader(quint16(0x83ff | mode << 11 | ascending), 3, 7) + items.left(12 * ItemRecord::Size));
    }
    ok &= writeSeed(list, filterHeader(0x0400, 13, 2, 255) + items.mid(40 * ItemRecord::Size, 9 * ItemRecord::Size));
    ok &= writeSeed(list, filterHeader(0x0155, 0, 8, 1) + items.mid(20 * ItemRecord::Size, 6 * ItemRecord::Size + 100));
    QByteArray edges;
    for (const ItemRecord &record : edgeRecords())
        edges += record.toByteArray();
    ok &= writeSeed(list, everything + edges);
    ok &= writeSeed(list, everything);

    // The recipes: the demo file whole, in parts, and cut inside a record.
    ok &= writeSeed(creations, recipes);
    ok &= writeSeed(creations, recipes.left(3 * CreationRecord::Size));
    ok &= writeSeed(creations, recipes.left(4 * CreationRecord::Size + 30));
    ok &= writeSeed(creations, QByteArray(CreationRecord::Size, '\xff'));

    // The pictures: a few demo pictures, one cut short, and no picture at all.
    const QStringList pngs = QDir(game.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < pngs.size() && i < 6; ++i) {
        const QByteArray png = readAll(QDir(game.path()).filePath(pngs[i]));
        ok &= writeSeed(picture, png);
        if (i == 0)
            ok &= writeSeed(picture, png.left(png.size() / 2));
    }
    ok &= writeSeed(picture, QByteArray("not a picture"));

    // The find field's language: a code page byte, a find text, a zero and a
    // few records, demo ones and edge ones.
    const QByteArray someItems = items.left(6 * ItemRecord::Size) + edges;
    const char *findTexts[] = {"sword", "price>=1000 reqlevel<30", "has:recipe is:draft IS:SMITHING",
                               "iron price>0 \"of fire\" description:\"old made\"", "007 itemindex!=-1",
                               "name:\303\251p\303\251e bonusfishing>=0", "pryce>3", "price>>3",
                               "price<9223372036854775808", "name:\"iron", "   "};
    for (quint8 codePage = 0; const char *findText : findTexts)
        ok &= writeSeed(query, QByteArray(1, char(codePage++)) + findText + QByteArray(1, '\0') + someItems);

    // The diff: a few demo records and their recipes against themselves
    // patched (a price, a name, a recipe's ingredient, a record cut off, one
    // added), against other demo records, without one side's recipes, and in
    // Shift-JIS with the edge records.
    const QByteArray fewItems = items.left(6 * ItemRecord::Size);
    const QByteArray fewRecipes = recipesOfFirst(recipes, 6);
    const QByteArray patches = patch(2 * ItemRecord::Size + int(ItemField::Price), u16(4321))
        + patch(4 * ItemRecord::Size + ItemRecord::NameOffset, QByteArray("Renamed\n\"Sword\"", 16))
        + patch(ItemRecord::Size + int(ItemField::TransformsTo), u16(3));
    ok &= writeSeed(diff, diffInput(0x30, fewItems, fewRecipes, {}, patches));
    ok &= writeSeed(diff, diffInput(0x10, fewItems, fewRecipes, fewRecipes.mid(CreationRecord::Size),
                                    patches + patch(5 * ItemRecord::Size, {})));
    ok &= writeSeed(diff, diffInput(0x31, fewItems, fewRecipes, {}, patch(6 * ItemRecord::Size + 10, "Added")));
    ok &= writeSeed(diff, diffInput(0x02, items.left(3 * ItemRecord::Size), recipesOfFirst(recipes, 3),
                                    recipesOfFirst(recipes, 5), items.mid(2 * ItemRecord::Size, 5 * ItemRecord::Size)));
    ok &= writeSeed(diff, diffInput(0x04, fewItems, {}, fewRecipes, items.left(4 * ItemRecord::Size + 17)));
    ok &= writeSeed(diff, diffInput(0x33, edges, {}, {}, patch(ItemRecord::NameOffset, "\x81\x40\x82")));

    // The export: demo records with their recipes in both formats and every
    // code page, without recipes, past one block of the writers, and the
    // edge records.
    for (quint8 page = 0; page < 4; ++page) {
        for (const quint8 format : {0, 4})
            ok &= writeSeed(exported, QByteArray(1, char(page | format)) + QByteArray(1, '\0') + u16(quint16(fewRecipes.size()))
                                          + fewRecipes + fewItems);
    }
    ok &= writeSeed(exported, QByteArray("\x08\x00", 2) + u16(0) + fewItems);
    ok &= writeSeed(exported, QByteArray("\x10\x0b", 2) + u16(quint16(fewRecipes.size())) + fewRecipes + fewItems);
    ok &= writeSeed(exported, QByteArray("\x17\x00", 2) + u16(0) + edges);
    ok &= writeSeed(exported, QByteArray("\x04\x00", 2) + u16(0) + edges + QByteArray("left over"));

    // The catalogue's escaping: names and descriptions of the demo game and
    // texts made to break out of an element, an attribute or a script.
    const char *texts[] = {"<script>alert(1)</script>", "\" onmouseover=\"x", "' onclick='y", "&amp; &lt;&#39;",
                           "</script><!--", "tab\tline\ncr\rdel\x7f\x01", "\x80\x81\x8d\x8f\x90\x9d\xa0\xff",
                           "\x81\x40\x82\xa0\xe0", "\xe2\x80\xa8\xe2\x80\xa9\xef\xb7\x90\xef\xbf\xbe",
                           "\\u003c/script\\"};
    for (quint8 page = 0; const char *text : texts)
        ok &= writeSeed(catalogueText, QByteArray(1, char(page++ % 4)) + text);
    for (qsizetype i = 0; i < 6; ++i) {
        ItemRecord record;
        std::memcpy(record.data(), items.constData() + i * ItemRecord::Size, ItemRecord::Size);
        ok &= writeSeed(catalogueText, QByteArray(1, char(i % 4)) + record.Name().toByteArray());
        ok &= writeSeed(catalogueText, QByteArray(1, char(i % 4)) + record.Description().toByteArray());
    }

    if (!ok) {
        std::fprintf(stderr, "cannot write the seeds\n");
        return 1;
    }
    return 0;
}
