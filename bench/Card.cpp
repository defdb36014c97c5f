// The card of an item that names nine others, with its recipe and picture,
// against the reads of the records it needs.

#include "Benchmark.h"
#include "Measuring.h"

#include "form/CardText.h"
#include "form/TFormMain.h"
#include "card/ItemPicture.h"
#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <vector>

namespace kv::bench {
namespace {

// An item whose card names nine other items: the item it turns into, three
// ingredients of its recipe, the draft's item and four components. It has a
// recipe and a picture. Written over record `index` of a copy of the file.
constexpr qint16 CardPictureId = 4242;

bool writeCardFolder(const QString &folder, const QString &itemsSource, qint32 index)
{
    QFile source(itemsSource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray items = source.readAll();
    ItemRecord record;
    record.setName("Runed Greatsword");
    record.setNameAlternate("Runiczny miecz");
    record.setDescription("A blade forged for the bench.");
    record.setItemType(2);
    record.setAttack(40);
    record.setBonusStrength(5);
    record.setReqLevel(20);
    record.setPictureId(CardPictureId);
    record.setTransformsTo(101);
    record.setDraftOf(102);
    record.setDraftFlag(1);
    record.setSmithExperience(120);
    record.setComponent1(103);
    record.setComponent2(104);
    record.setComponent3(105);
    record.setComponent4(106);
    for (auto setCount : {&ItemRecord::setComponentCount1, &ItemRecord::setComponentCount2,
                          &ItemRecord::setComponentCount3, &ItemRecord::setComponentCount4})
        (record.*setCount)(2);
    items.replace(qsizetype(index) * ItemRecord::Size, ItemRecord::Size, record.toByteArray());

    // A few recipes for other items, then this item's.
    QByteArray creations;
    for (qint16 product : {qint16(7), qint16(0), qint16(300), qint16(index)}) {
        CreationRecord recipe;
        recipe.setProduct(product);
        recipe.setIngredient1(107);
        recipe.setIngredient2(108);
        recipe.setIngredient3(109);
        recipe.setReqStrength(30);
        creations.append(recipe.toByteArray());
    }

    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    painter.fillRect(20, 4, 24, 56, Qt::darkGray);
    painter.end();

    QFile itemsFile(folder + QStringLiteral("/items.dat"));
    QFile creationsFile(folder + QStringLiteral("/itemcreations.dat"));
    return itemsFile.open(QIODevice::WriteOnly) && itemsFile.write(items) == items.size()
        && creationsFile.open(QIODevice::WriteOnly) && creationsFile.write(creations) == creations.size()
        && picture.save(folder + QStringLiteral("/%1.bmp000.png").arg(CardPictureId));
}

// The floor for a card: the ten open-seek-read-close operations of 738 bytes
// it needs (its own record and nine names).
double timeCardReads(const QString &path, qint32 index)
{
    const qint32 records[] = {index, 101, 107, 108, 109, 102, 103, 104, 105, 106};
    char buffer[ItemRecord::Size];
    QElapsedTimer timer;
    timer.start();
    for (qint32 record : records) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(record) * ItemRecord::Size)
            || file.read(buffer, ItemRecord::Size) != ItemRecord::Size)
            qFatal("can't read record %d", record);
        file.close();
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

void benchCard(TFormMain &form, const QString &folder, qint32 index, int repetitions)
{
    const QString items = QDir::toNativeSeparators(folder + QStringLiteral("/items.dat"));
    form.setItemsFileName(items);
    form.ReloadItemList(); // collects the recipes
    QCoreApplication::processEvents();

    std::vector<double> shows;
    std::vector<double> reads;
    std::vector<double> pictures;
    const QString picturePath = kv::PicturePathFor(items, CardPictureId);
    for (int i = 0; i < 3 * repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        bool drawPicture = false;
        const int result = form.FillItemCard(index, drawPicture);
        shows.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (result != 0 || !drawPicture)
            qFatal("the card was not shown (%d)", result);

        timer.restart();
        const QPixmap pixmap = QPixmap::fromImage(kv::DrawItemPicture(picturePath, QSize(241, 242)));
        pictures.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (pixmap.isNull())
            qFatal("no picture");

        reads.push_back(timeCardReads(items, index));
    }
    // The card must really name the nine items and hold the recipe.
    const QString properties = control<TCardText>(form, "LabelItemProperties")->text();
    if (!properties.contains(QStringLiteral(" Ingredients: ")) || !properties.contains(QStringLiteral(" Transforms to")))
        qFatal("the card lacks its recipe or transformation");
    const double show = median(shows);
    const double read = median(reads);
    std::printf("card-show lookups=9 show_ms=%.3f reads_ms=%.3f ratio=%.2f picture_ms=%.3f\n", show, read,
                show / read, median(pictures));
    std::fflush(stdout);
    if (show / read > 5)
        std::fprintf(stderr, "target missed: card ratio %.2f > 5\n", show / read);
}

} // namespace

int itemCard(BenchContext &context)
{
    if (context.files.count(32768) && context.options.wanted("--card", QStringLiteral("1"))) {
        const QString folder = context.data.filePath(QStringLiteral("card"));
        const qint32 index = 20000;
        if (!QDir().mkpath(folder) || !writeCardFolder(folder, context.files[32768], index))
            qFatal("can't write the card folder");
        benchCard(context.form, folder, index, context.repetitions());
    }
    return 0;
}

} // namespace kv::bench
