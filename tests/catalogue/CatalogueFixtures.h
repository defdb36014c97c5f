#pragma once

// Game folders for the catalogue's tests.

#include "data/ItemFields.h"
#include "fixtures/RecordFiles.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <vector>

namespace kv::fixtures {

// The table of searches shared by the find field's test and the browser's.
struct FindCase {
    QString query;
    std::vector<qint32> items;
    QString error; // said beside the search
};
struct FindTable {
    int codePage = 0;
    std::vector<std::pair<qint32, std::pair<QByteArray, QByteArray>>> items; // raw names
    std::map<qint32, QJsonObject> fields; // more fields of an item, by export name
    std::vector<qint32> recipes;          // the items with a recipe
    std::vector<FindCase> cases;
};

inline FindTable readFindTable(const QString &path)
{
    QFile file(path);
    FindTable table;
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    table.codePage = root.value(QStringLiteral("codePage")).toInt();
    for (const QJsonValue &item : root.value(QStringLiteral("items")).toArray()) {
        const QJsonArray row = item.toArray();
        table.items.push_back({row.at(0).toInt(), {row.at(1).toString().toLatin1(), row.at(2).toString().toLatin1()}});
        if (row.size() > 3)
            table.fields[row.at(0).toInt()] = row.at(3).toObject();
    }
    for (const QJsonValue &item : root.value(QStringLiteral("recipes")).toArray())
        table.recipes.push_back(item.toInt());
    for (const QJsonValue &value : root.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject object = value.toObject();
        FindCase findCase{object.value(QStringLiteral("query")).toString(), {},
                          object.value(QStringLiteral("error")).toString()};
        for (const QJsonValue &item : object.value(QStringLiteral("items")).toArray())
            findCase.items.push_back(item.toInt());
        table.cases.push_back(findCase);
    }
    return table;
}

inline bool writeFindGame(const QString &folder, const FindTable &table)
{
    std::vector<ItemRecord> records;
    for (const auto &[index, names] : table.items) {
        records.resize(size_t(index) + 1);
        records[size_t(index)] = makeItem(names.first, names.second);
        records[size_t(index)].setPrice(quint16(1000 - index * 70));
    }
    for (const auto &[index, fields] : table.fields) {
        for (const ItemFieldInfo &field : ItemFields()) {
            const QJsonValue value = fields.value(QLatin1String(field.name));
            if (value.isString())
                writeText(records[size_t(index)].data(), field.offset, field.width, value.toString().toLatin1());
            else if (value.isDouble())
                writeU16(records[size_t(index)].data(), field.offset, quint16(value.toInt()));
        }
    }
    std::vector<CreationRecord> recipes;
    for (const qint32 product : table.recipes) {
        CreationRecord recipe;
        recipe.setProduct(qint16(product));
        recipe.setIngredient1(1);
        recipes.push_back(recipe);
    }
    return writeItemsFile(folder + QStringLiteral("/items.dat"), records)
           && writeCreationsFile(folder + QStringLiteral("/itemcreations.dat"), recipes);
}

inline QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture as the game's are: a magenta background around a figure, here
// a dark green rectangle leaving a border of `border` pixels.
inline QByteArray framedPngBytes(QSize size, int border)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    for (int y = border; y < size.height() - border; ++y) {
        for (int x = border; x < size.width() - border; ++x)
            image.setPixel(x, y, QColor(Qt::darkGreen).rgb());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A game whose items name each other, with a hostile name and pictures of
// every kind. Items 0 and 6 are unnamed and named by no card: they get no page.
//   1 Iron ore          picture 10, a good one (magenta around green)
//   2 Iron sword        component 1 (3 of it), recipe of 1 and 5; picture 11, corrupt
//   3 <script>…         transforms to 4; picture 12, no file
//   4, 5                unnamed, named by 3 and by 2's recipe
//   7 Épée              picture 13, a header claiming a huge picture
//   8 Broken link       transforms to 9999 (no such item); picture 14, a link out of the folder
//   9 every byte        picture 15, a link to nothing
//  10 Bronze ring       picture 16, a folder
struct SiteGame {
    QString itemsFile;
    QByteArray linkedPicture; // the bytes picture 14's link leads to
    QByteArray goodPicture;   // picture 10
};

inline QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

inline bool writeSiteGame(const QString &root, SiteGame &game)
{
    const QString folder = root + QStringLiteral("/game");
    if (!QDir().mkpath(folder) || !QDir().mkpath(root + QStringLiteral("/outside")))
        return false;
    std::vector<ItemRecord> records(11);
    records[1] = makeItem("Iron ore", "Eisenerz", 99);
    records[1].setPictureId(10);
    records[2] = makeItem("Iron sword", "Eisenschwert", 2);
    records[2].setComponent1(1);
    records[2].setComponentCount1(3);
    records[2].setPictureId(11);
    records[2].setPrice(250);
    records[3] = makeItem("<script>alert(1)</script>", "\"quoted\" & 'single' </script>", 8);
    records[3].setTransformsTo(4);
    records[3].setPictureId(12);
    records[3].setDescription("<b>not bold</b>\r\nsecond line");
    records[7] = makeItem("\xc9p\xe9\x65", {}, 2);
    records[7].setPictureId(13);
    records[8] = makeItem("Broken link", {}, 99);
    records[8].setTransformsTo(9999);
    records[8].setPictureId(14);
    records[9] = makeItem(everyByte().left(40), everyByte().mid(40, 40), 99);
    records[9].setDescription(everyByte());
    records[9].setPictureId(15);
    records[10] = makeItem("Bronze ring", {}, 4);
    records[10].setPictureId(16);

    CreationRecord recipe;
    recipe.setProduct(2);
    recipe.setIngredient1(1);
    recipe.setIngredient2(5);

    game.itemsFile = folder + QStringLiteral("/items.dat");
    game.goodPicture = framedPngBytes({8, 6}, 1);
    game.linkedPicture = pngBytes({4, 4}, Qt::red);
    // A PNG whose header claims 60000 × 60000 pixels, its checksum mended.
    QByteArray huge = pngBytes({2, 2}, Qt::blue);
    const auto putU32 = [&huge](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            huge[at + i] = char(value >> (24 - 8 * i));
    };
    putU32(16, 60000);
    putU32(20, 60000);
    quint32 crc = 0xffffffff;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(huge[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    putU32(29, ~crc);

    const QString picture = folder + QStringLiteral("/%1.bmp000.png");
#ifdef Q_OS_WIN
    // QFile::link makes .lnk shortcuts here, which no program follows as
    // links: picture 14 is the file itself, picture 15 none at all.
    const auto link = [](const QString &target, const QString &name) {
        return !QFile::exists(target) || QFile::copy(target, name);
    };
#else
    const auto link = [](const QString &target, const QString &name) { return QFile::link(target, name); };
#endif
    return writeItemsFile(game.itemsFile, records)
           && writeCreationsFile(folder + QStringLiteral("/itemcreations.dat"), {recipe})
           && writeBytes(picture.arg(10), game.goodPicture)
           && writeBytes(picture.arg(11), QByteArray("\x89PNG\r\n\x1a\nnot really a picture"))
           && writeBytes(picture.arg(13), huge)
           && writeBytes(root + QStringLiteral("/outside/real.png"), game.linkedPicture)
           && link(root + QStringLiteral("/outside/real.png"), picture.arg(14))
           && link(root + QStringLiteral("/outside/gone.png"), picture.arg(15))
           && QDir().mkpath(picture.arg(16));
}

// A game at the size limit of item numbers: `count` items with names of a
// few words, prices and levels, types, and 64 pictures shared among them
// (magenta around a figure). Numbers reach five digits.
inline bool writeLargeGame(const QString &folder, int count)
{
    static const char *const words[] = {"Iron", "Bronze", "Silver", "Ancient", "Sword", "Shield", "Ring", "Potion",
                                        "of", "the", "Dragon", "Wolf", "Moon", "Storm", "Helm", "Boots"};
    std::vector<ItemRecord> records(static_cast<size_t>(count));
    quint32 seed = 12345;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        for (int w = 0, n = 2 + int(next(3)); w < n; ++w)
            name += QByteArray(w ? " " : "") + words[next(16)];
        // Some items have one name only, a few none.
        const bool noName = i % 97 == 5;
        const bool noAlternate = i % 13 == 0;
        records[size_t(i)] = makeItem(noName ? QByteArray() : name + ' ' + QByteArray::number(i),
                                      noAlternate ? QByteArray() : "Alt " + name, qint16(next(12)));
        records[size_t(i)].setPrice(quint16(next(60000)));
        records[size_t(i)].setReqLevel(qint16(next(100)));
        records[size_t(i)].setPictureId(qint16(100 + next(64)));
    }
    if (!writeItemsFile(folder + QStringLiteral("/items.dat"), records)
        || !writeCreationsFile(folder + QStringLiteral("/itemcreations.dat"), {}))
        return false;
    for (int picture = 100; picture < 164; ++picture) {
        if (!writeBytes(QStringLiteral("%1/%2.bmp000.png").arg(folder).arg(picture), framedPngBytes({32, 32}, 6)))
            return false;
    }
    return true;
}

} // namespace kv::fixtures
