// kv-fuzz-corpus <directory>: writes the seed inputs of the fuzz targets, one
// folder per target, from the project's own fixture writers: the demo game
// folder, cut into pieces, and a few records with edge values.

#include "fixtures/DemoData.h"
#include "fixtures/RecordFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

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
    for (const QString &directory : {card, list, creations, picture, query}) {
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

    // The list: pieces of the demo file under a few filters, and the edge records.
    const QByteArray everything = filterHeader(0x83ff, 3, 7);
    ok &= writeSeed(list, everything + items.left(12 * ItemRecord::Size));
    ok &= writeSeed(list, filterHeader(0x0400, 13, 2, 200) + items.mid(40 * ItemRecord::Size, 9 * ItemRecord::Size));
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

    if (!ok) {
        std::fprintf(stderr, "cannot write the seeds\n");
        return 1;
    }
    return 0;
}
