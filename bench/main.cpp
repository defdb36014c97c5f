// kv-bench: how long the user waits for the item list to be rebuilt, against
// a plain read of the same items file.
//
// It writes its own items files (the same seed gives the same files), opens
// the real window on them and times TFormMain::ReloadItemList up to the point
// where both list boxes hold their rows, for every sort mode, both ASC states
// and two filter settings. The window runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
//
// It also times the export of every record (JSON and CSV, to a file) and the
// comparison of two versions of the file, against plain reads.
//
// For profiling one case: kv-bench --records N --mode M --asc 0|1
// --filters default|all --repetitions R --list 0|1 --card 0|1 --export 0|1
// --diff 0|1 --memory 0|1 --catalogue 0|1 (each option narrows the full run);
// --stages 1 adds a line per case with the core's share of the time; --used-in
// 0, --find 0 and --query 0 leave those lines out.
//
// The rebuilds run in the whole window, so they include gathering the
// references between items; the used-in line times that gathering on its
// own, fed the records from memory, as it runs inside the rebuild's read.
// The find lines time one keystroke in the window's find field; the query
// lines the core's evaluation of property queries over every record.

#include "CatalogueBench.h"
#include "PlanBench.h"
#include "ExportDurable.h"
#include "form/CardText.h"
#include "features/navigation/ItemNavigation.h"
#include "database/ItemDatabase.h"
#include "frame/MainFrame.h"
#include "form/TFormMain.h"
#include "card/ItemPicture.h"
#include "data/RecipeBook.h"
#include "data/CreationRecord.h"
#include "data/GameText.h"
#include "data/ItemRecord.h"
#include "diff/ItemDiff.h"
#include "export/ItemExport.h"
#include "find/FindText.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"
#include "links/ReferenceIndex.h"

#include "QueryBench.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

int Repetitions = 7;
constexpr int RecordsPerWrite = 4096;

// ---- the items files ----

// Names built from game-like words. The alternate names use Polish words in
// code page 1250, so bytes above 0x7f are common there.
class ItemMaker
{
public:
    explicit ItemMaker(quint32 seed) : m_random(seed) {}

    ItemRecord make()
    {
        ItemRecord record;
        const qint16 type = itemType();
        if (!chance(2)) { // a few unnamed records, as in the game's own file
            record.setName(name(false));
            if (!chance(5))
                record.setNameAlternate(name(true));
        }
        record.setDescription(description());
        record.setDescriptionAlternate(description());
        record.setItemType(type);
        record.setPictureId(qint16(1 + m_random.bounded(3000)));
        record.setPrice(quint16(chance(30) ? m_random.bounded(65536) : m_random.bounded(2000)));
        record.setWeight(qint16(m_random.bounded(500)));
        record.setAttack(qint16(m_random.bounded(300)));
        record.setDefense(qint16(m_random.bounded(300)));
        record.setAttackLength(qint16(m_random.bounded(4)));
        record.setPriceInCredits(qint16(chance(10) ? m_random.bounded(500) : 0));
        record.setReqLevel(qint16(m_random.bounded(120)));
        record.setReqSpeciality(qint16(chance(5) ? 4 : 0));
        for (int offset = int(kv::ItemField::ReqStrength); offset <= int(kv::ItemField::ReqIntellect); offset += 2)
            kv::writeU16(record.data(), offset, quint16(chance(30) ? m_random.bounded(100) : 0));
        for (int offset = int(kv::ItemField::BonusStrength); offset <= int(kv::ItemField::BonusFishing); offset += 2)
            kv::writeU16(record.data(), offset, quint16(chance(15) ? int(m_random.bounded(26)) - 5 : 0));
        if (chance(30)) {
            record.setDraftOf(qint16(m_random.bounded(30000)));
            record.setDraftFlag(1);
            record.setSmithExperience(qint16(m_random.bounded(1000)));
            record.setComponent1(qint16(m_random.bounded(30000)));
            record.setComponentCount1(qint16(1 + m_random.bounded(5)));
        }
        return record;
    }

private:
    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }

    template<typename T, size_t N>
    const T &pick(const T (&list)[N])
    {
        return list[m_random.bounded(int(N))];
    }

    qint16 itemType()
    {
        // Every category, "other" the most common, and now and then a code
        // without a name.
        static const qint16 types[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 6, 7, 8, 99, 99, 99, 99, 99, 99};
        return chance(1) ? qint16(9 + m_random.bounded(3)) : pick(types);
    }

    QByteArray name(bool alternate)
    {
        static const char *adjectives[] = {"Iron", "Steel", "Golden", "Ancient", "Rusty", "Elven", "Dwarven",
                                           "Cursed", "Blessed", "Mighty", "Small", "Heavy", "Light", "Dark",
                                           "Shining", "Old", "Royal", "Silver", "Bone", "Crystal"};
        static const char *nouns[] = {"Sword", "Axe", "Spear", "Bow", "Dagger", "Shield", "Helm", "Boots",
                                      "Gloves", "Ring", "Bracelet", "Amulet", "Armor", "Legguards", "Potion",
                                      "Ore", "Fish", "Scroll", "Rune", "Draft", "Hammer", "Pickaxe", "Key"};
        static const char *suffixes[] = {" of the North", " of Fire", " of Wisdom", " of the Bear", " +1", " +2",
                                         " +3", " of Karvellan", " of Speed", " of the Deep"};
        static const char *adjectivesPl[] = {"\xaf" "elazny", "Stalowy", "Z\xb3oty", "Staro\xbfytny", "Elfi",
                                             "Krasnoludzki", "Przekl\xeaty", "B\xb3ogos\xb3" "awiony", "Ma\xb3y",
                                             "Ci\xea\xbfki", "Mroczny", "Stary", "Kr\xf3lewski", "Srebrny"};
        static const char *nounsPl[] = {"miecz", "top\xf3r", "w\xb3\xf3" "cznia", "\xb3uk", "sztylet", "tarcza",
                                        "he\xb3m", "buty", "r\xea" "kawice", "pier\x9c" "cie\xf1", "amulet",
                                        "zbroja", "mikstura", "ruda", "ryba", "zw\xf3j", "runa", "szkic", "m\xb3ot",
                                        "kilof", "klucz"};
        static const char *suffixesPl[] = {" P\xf3\xb3nocy", " Ognia", " M\xb9" "dro\x9c" "ci", " Nied\x9fwiedzia",
                                           " +1", " +2", " +3", " Karvellanu", " Szybko\x9c" "ci"};
        QByteArray text;
        if (chance(70))
            text += QByteArray(alternate ? pick(adjectivesPl) : pick(adjectives)) + ' ';
        text += alternate ? pick(nounsPl) : pick(nouns);
        if (chance(50))
            text += alternate ? pick(suffixesPl) : pick(suffixes);
        if (chance(20))
            text += " (" + QByteArray::number(m_random.bounded(100)) + ')';
        return text.left(40);
    }

    QByteArray description()
    {
        static const char *words[] = {"a", "the", "of", "old", "made", "by", "dwarves", "in", "mountains",
                                      "it", "gives", "strength", "to", "its", "owner", "used", "for", "mining"};
        QByteArray text;
        const int count = int(m_random.bounded(40));
        for (int i = 0; i < count && text.size() < 240; ++i)
            text += QByteArray(pick(words)) + ' ';
        return text.trimmed();
    }

    QRandomGenerator m_random;
};

bool writeItems(const QString &path, int records, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ItemMaker maker(seed);
    QByteArray chunk;
    for (int i = 0; i < records; ++i) {
        chunk.append(maker.make().data(), ItemRecord::Size);
        if ((i + 1) % RecordsPerWrite == 0 || i + 1 == records) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return true;
}

// A recipe for about one item in 64, as the game has far fewer recipes than items.
bool writeCreations(const QString &path, int items, quint32 seed)
{
    QRandomGenerator random(seed);
    const int referable = std::min(items, 32768); // references are 16-bit
    QByteArray bytes;
    for (int i = 0; i < items / 64; ++i) {
        CreationRecord record;
        record.setIngredient1(qint16(random.bounded(referable)));
        record.setIngredient2(qint16(random.bounded(referable)));
        record.setProduct(qint16(1 + random.bounded(referable - 1)));
        bytes.append(record.data(), CreationRecord::Size);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// ---- measuring ----

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: the same file read start to end in whole records, nothing done
// with them.
double timePlainRead(const QString &path, int expectedRecords)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("can't open %s", qPrintable(path));
    char record[ItemRecord::Size];
    int records = 0;
    while (file.read(record, ItemRecord::Size) == ItemRecord::Size)
        ++records;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (records != expectedRecords)
        qFatal("read %d records of %d", records, expectedRecords);
    return ms;
}

// Where a rebuild's time goes, measured on the core alone (no window): the
// file pass with filter and order, the rows handed to a list model, and the
// model and the rows let go again.
void printStages(const QString &path, int records, const kv::ListFilter &filter, const kv::SortSettings &sort)
{
    std::vector<double> build, model, release;
    kv::ItemListModel list(kv::GameTextCodec::system());
    for (int i = 0; i < Repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        auto rows = std::make_unique<kv::ItemListBuild>(kv::BuildItemList(path, filter, sort));
        build.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        list.setRows(std::move(rows->rows));
        model.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        list.clear();
        rows.reset();
        release.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("stages records=%d mode=%d asc=%d filters=%s build_ms=%.2f model_ms=%.2f release_ms=%.2f\n", records,
                sort.mode, int(sort.ascending), filter.showUnnamed ? "all" : "default", median(build), median(model),
                median(release));
}

template<typename T>
T *control(TFormMain &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

struct Case {
    int mode;
    bool ascending;
    bool allShown;
};

class Bench
{
public:
    explicit Bench(TFormMain &form)
        : m_form(form)
        , m_list(control<QListView>(form, "ListBoxItems"))
        , m_listAlternate(control<QListView>(form, "ListBoxItemsAlternate"))
        , m_sort(control<QComboBox>(form, "ComboBoxItemSort"))
        , m_bonus(control<QComboBox>(form, "ComboBoxItemSubSortByBonus"))
        , m_requirement(control<QComboBox>(form, "ComboBoxItemSubSortByRequirement"))
        , m_property(control<QComboBox>(form, "ComboBoxItemSubSortByProperty"))
        , m_ascending(control<QCheckBox>(form, "CheckBoxAscendingOrder"))
        , m_unnamed(control<QCheckBox>(form, "CheckBoxFilterUnnamedItems"))
        , m_filter(control<QListView>(form, "CheckListBoxFilter"))
    {
        // One key per keyed mode: Strength, Level, Price.
        m_bonus->setCurrentIndex(0);
        m_requirement->setCurrentIndex(7);
        m_property->setCurrentIndex(4);
    }

    // Also print where the time goes (--stages 1).
    bool stages = false;

    // Sets the controls (which may rebuild on their own), then times explicit
    // rebuilds against plain reads, alternately.
    std::pair<double, double> run(const QString &path, int records, const Case &c)
    {
        m_form.setItemsFileName(path);
        const kv::ListFilter filter = setFilter(c.allShown);
        m_sort->setCurrentIndex(c.mode);
        m_ascending->setChecked(c.ascending);

        kv::SortSettings sort;
        sort.mode = c.mode;
        sort.bonusEntry = m_bonus->currentIndex();
        sort.requirementEntry = m_requirement->currentIndex();
        sort.propertyEntry = m_property->currentIndex();
        sort.ascending = c.ascending;

        m_form.ReloadItemList(); // warm-up
        QCoreApplication::processEvents();
        std::vector<double> rebuilds;
        std::vector<double> reads;
        for (int i = 0; i < Repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            m_form.ReloadItemList();
            QCoreApplication::processEvents();
            rebuilds.push_back(double(timer.nsecsElapsed()) / 1e6);
            reads.push_back(timePlainRead(path, records));
        }
        checkRows(path, filter, sort);
        if (stages)
            printStages(path, records, filter, sort);
        return {median(rebuilds), median(reads)};
    }

private:
    kv::ListFilter setFilter(bool allShown)
    {
        kv::ListFilter filter;
        QAbstractItemModel *model = m_filter->model();
        if (model->rowCount() != kv::FilterRowCount)
            qFatal("the filter box has %d rows", model->rowCount());
        for (int row = 0; row < kv::FilterRowCount; ++row) {
            // First run: every category but armors, and smithing items only.
            const bool checked = allShown ? row != kv::SmithingOnlyRow : row != 0;
            model->setData(model->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            filter.rows[size_t(row)] = checked;
        }
        m_unnamed->setChecked(allShown);
        filter.showUnnamed = allShown;
        return filter;
    }

    // The rows the window shows must be the ones the controls ask for, in
    // both boxes; otherwise the figures are for something else.
    void checkRows(const QString &path, const kv::ListFilter &filter, const kv::SortSettings &sort)
    {
        const kv::ItemListBuild expected = kv::BuildItemList(path, filter, sort);
        const kv::ItemListModel *model = m_form.listModel();
        if (m_list->model()->rowCount() != model->rowCount()
            || m_listAlternate->model()->rowCount() != model->rowCount())
            qFatal("the list boxes don't show the item list's rows");
        if (size_t(model->rowCount()) != expected.rows.size())
            qFatal("%d rows shown, %zu expected", model->rowCount(), expected.rows.size());
        for (size_t row = 0; row < expected.rows.size(); ++row) {
            if (model->itemIndexAt(int(row)) != expected.rows[row].itemIndex)
                qFatal("row %zu shows item %d, expected %d", row, model->itemIndexAt(int(row)),
                       expected.rows[row].itemIndex);
        }
    }

    TFormMain &m_form;
    QListView *m_list;
    QListView *m_listAlternate;
    QComboBox *m_sort;
    QComboBox *m_bonus;
    QComboBox *m_requirement;
    QComboBox *m_property;
    QCheckBox *m_ascending;
    QCheckBox *m_unnamed;
    QListView *m_filter;
};


// ---- the card ----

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

void benchCard(TFormMain &form, const QString &folder, qint32 index)
{
    const QString items = QDir::toNativeSeparators(folder + QStringLiteral("/items.dat"));
    form.setItemsFileName(items);
    form.ReloadItemList(); // collects the recipes
    QCoreApplication::processEvents();

    std::vector<double> shows;
    std::vector<double> reads;
    std::vector<double> pictures;
    const QString picturePath = kv::PicturePathFor(items, CardPictureId);
    for (int i = 0; i < 3 * Repetitions; ++i) {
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

// ---- export and comparison ----

// The export's two parts: writing the temporary file, and the commit that
// makes it durable (QSaveFile syncs it to disk) and renames it over the target.
void printExportStages(const kv::ExportRequest &request, int records, const QString &output)
{
    std::vector<double> writes;
    std::vector<double> commits;
    for (int i = 0; i < Repetitions; ++i) {
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("can't write %s", qPrintable(output));
        QElapsedTimer timer;
        timer.start();
        const kv::ExportOutcome outcome = kv::ExportItems(request, kv::GameTextCodec::system(), file, output);
        writes.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        if (!outcome.ok || !file.commit())
            qFatal("export failed: %s", qPrintable(outcome.errorMessage));
        commits.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("export-stages records=%d format=%s write_ms=%.2f commit_ms=%.2f\n", records,
                kv::ExportFormatInfoOf(request.format).name.data(), median(writes), median(commits));
}

// Returns whether the target was missed.
bool benchExport(const QString &items, int records, kv::ExportFormat format, const QString &folder, bool stages)
{
    const QString output = folder + QStringLiteral("/export.") + kv::ExportFormatInfoOf(format).suffix;
    const kv::ExportRequest request{QDir::toNativeSeparators(items), format, std::nullopt};
    std::vector<double> exports;
    std::vector<double> reads;
    for (int i = 0; i < Repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kv::ExportOutcome outcome = kv::ExportItemsToFile(request, kv::GameTextCodec::system(), output);
        exports.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!outcome.ok || outcome.itemCount != records)
            qFatal("export failed: %s", qPrintable(outcome.errorMessage));
        reads.push_back(timePlainRead(items, records));
    }
    const double exportMs = median(exports);
    const double read = median(reads);
    std::printf("export records=%d format=%s export_ms=%.2f read_ms=%.2f ratio=%.2f\n", records,
                kv::ExportFormatInfoOf(format).name.data(), exportMs, read, exportMs / read);
    std::fflush(stdout);
    if (stages)
        printExportStages(request, records, output);
    if (exportMs / read > 20) {
        std::fprintf(stderr, "target missed: export ratio %.2f > 20\n", exportMs / read);
        return true;
    }
    return false;
}

// A copy of the items file with `changed` records changed, spread over the
// file: the price of each, the name of every other one.
bool writeChangedCopy(const QString &items, const QString &folder, int changed)
{
    QFile source(items);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = source.readAll();
    const qsizetype records = bytes.size() / ItemRecord::Size;
    for (int k = 0; k < changed; ++k) {
        char *record = bytes.data() + (records * k / changed) * ItemRecord::Size;
        kv::writeU16(record, int(kv::ItemField::Price), quint16(kv::readU16(record, int(kv::ItemField::Price)) + 1));
        if (k % 2 == 0)
            kv::writeText(record, ItemRecord::NameOffset, ItemRecord::NameWidth, "Renamed item");
    }
    const QString creations = QFileInfo(items).absolutePath() + QStringLiteral("/itemcreations.dat");
    QFile target(folder + QStringLiteral("/items.dat"));
    QFile::remove(folder + QStringLiteral("/itemcreations.dat"));
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size()
        && QFile::copy(creations, folder + QStringLiteral("/itemcreations.dat"));
}

// Returns whether the target was missed.
bool benchDiff(const QString &items, int records, int changed, const QString &folder)
{
    if (!QDir().mkpath(folder) || !writeChangedCopy(items, folder, changed))
        qFatal("can't write the changed copy in %s", qPrintable(folder));
    const QString oldFile = QDir::toNativeSeparators(items);
    const QString newFile = QDir::toNativeSeparators(folder + QStringLiteral("/items.dat"));
    std::vector<double> diffs;
    std::vector<double> reads;
    for (int i = 0; i < Repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kv::DiffOutcome outcome = kv::CompareItemFiles(oldFile, newFile, kv::GameTextCodec::system());
        const QByteArray text = kv::DiffAsText(outcome.diff);
        diffs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!outcome.ok || outcome.diff.changed.size() != size_t(changed) || text.isEmpty())
            qFatal("the comparison found %zu changed items of %d", outcome.diff.changed.size(), changed);
        reads.push_back(timePlainRead(items, records));
    }
    const double diffMs = median(diffs);
    const double read = median(reads);
    const double ratio = diffMs / (2 * read);
    std::printf("diff records=%d changed=%d diff_ms=%.2f read_ms=%.2f ratio=%.2f\n", records, changed, diffMs, read,
                ratio);
    std::fflush(stdout);
    if (ratio > 3) {
        std::fprintf(stderr, "target missed: diff ratio %.2f > 3\n", ratio);
        return true;
    }
    return false;
}

// ---- finding ----

// The rows the find field left must be those whose decoded names, folded
// one by one the slow way, hold the query, or the item of that number.
void checkFound(const TFormMain &form, const QString &typed)
{
    const kv::ItemListModel &model = *form.listModel();
    const kv::FindQuery query = kv::FindQuery::parse(typed);
    const auto holds = [&](QByteArrayView name) {
        return !name.isEmpty() && kv::foldForFind(model.codec().decode(name)).contains(query.folded);
    };
    std::vector<qint32> expected;
    for (const kv::ListedRow &row : model.builtRows()) {
        if (holds(row.name()) || holds(row.nameAlternate()) || query.itemIndex == row.itemIndex)
            expected.push_back(row.itemIndex);
    }
    if (size_t(model.rowCount()) != expected.size())
        qFatal("\"%s\": %d rows shown, %zu expected", qPrintable(typed), model.rowCount(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        if (model.itemIndexAt(int(row)) != expected[row])
            qFatal("\"%s\": row %zu shows item %d, expected %d", qPrintable(typed), row,
                   model.itemIndexAt(int(row)), expected[row]);
    }
}

// One keystroke in the find field: the whole list (every record shown)
// narrowed over both languages, both list boxes updated and painted, the
// card's row selected again where it is listed. The names are folded at the
// first keystroke after a build; that keystroke is timed apart (first_ms),
// the others find them folded.
int benchFind(MainFrame &frame, const QString &path, int records)
{
    TFormMain &form = *frame.form();
    QLineEdit *field = frame.findField();
    auto *filter = control<QListView>(form, "CheckListBoxFilter");
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter->model()->setData(filter->model()->index(row, 0),
                                 row != kv::SmithingOnlyRow ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    const QSignalBlocker quiet(control<QCheckBox>(form, "CheckBoxFilterUnnamedItems"));
    control<QCheckBox>(form, "CheckBoxFilterUnnamedItems")->setChecked(true);
    const QSignalBlocker quietSort(control<QComboBox>(form, "ComboBoxItemSort"));
    control<QComboBox>(form, "ComboBoxItemSort")->setCurrentIndex(0); // file order
    field->clear();
    form.setItemsFileName(path);
    form.ReloadItemList();
    QCoreApplication::processEvents();
    if (form.listedCount() != records)
        qFatal("%d rows listed of %d", form.listedCount(), records);

    // One letter, a common word, a word with its accent left out ("Królewski"),
    // a word no name holds, and an item number.
    const QStringList queries = {QStringLiteral("e"), QStringLiteral("sword"), QStringLiteral("krolewski"),
                                 QStringLiteral("excalibur"), QStringLiteral("1234")};
    int missed = 0;
    for (const QString &query : queries) {
        std::vector<double> finds, firsts, reads;
        for (int i = 0; i < Repetitions; ++i) {
            // Folded names are dropped with every build.
            field->clear();
            form.ReloadItemList();
            const qint32 shown = form.listedItem(records / 2);
            form.selectListedItem(shown);
            form.ShowItem(shown);
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            field->setText(query);
            QCoreApplication::processEvents();
            firsts.push_back(double(timer.nsecsElapsed()) / 1e6);

            field->clear();
            QCoreApplication::processEvents();
            timer.restart();
            field->setText(query);
            QCoreApplication::processEvents();
            finds.push_back(double(timer.nsecsElapsed()) / 1e6);
            reads.push_back(timePlainRead(path, records));
        }
        checkFound(form, query);
        const int listed = form.listedCount();

        const double find = median(finds);
        const double read = median(reads);
        std::printf("find records=%d query=%s find_ms=%.2f read_ms=%.2f ratio=%.2f first_ms=%.2f rows=%d\n", records,
                    qPrintable(query), find, read, find / read, median(firsts), listed);
        std::fflush(stdout);
        if (find / read > 0.5) {
            std::fprintf(stderr, "target missed: find ratio %.2f > 0.5\n", find / read);
            ++missed;
        }
    }
    field->clear();
    return missed;
}

// ---- used in ----

// The references gathered from every record and the recipes turned into the
// index: the work a rebuild adds to its read of the file. The records are
// handed over as the rebuild hands them, a block of 64 at a time just copied
// in; the same copying without the index is timed too and taken off.
bool benchUsedIn(const MainFrame &frame, const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("can't open %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    kv::RecipeBook recipes;
    if (recipes.load(kv::CreationsFileNameFor(path)) != kv::ReadStatus::Ok)
        qFatal("can't read the recipes beside %s", qPrintable(path));

    constexpr qint64 BlockRecords = 64;
    std::vector<ItemRecord> block(BlockRecords);
    const qint64 total = bytes.size() / ItemRecord::Size;
    // Copies the file block by block, handing each record to `collector`
    // when there is one.
    const auto pass = [&](kv::ReferenceCollector *collector) {
        for (qint64 first = 0; first < total; first += BlockRecords) {
            const qint64 count = std::min(BlockRecords, total - first);
            std::memcpy(static_cast<void *>(block.data()), bytes.constData() + first * ItemRecord::Size,
                        size_t(count * ItemRecord::Size));
            if (!collector)
                continue;
            for (qint64 i = 0; i < count; ++i)
                collector->recordRead(qint32(first + i), block[size_t(i)]);
        }
    };

    // Each repetition times both passes one after the other; the median of
    // their differences stands up to a busy machine better than a difference
    // of two medians. The passes are short, so there are more of them.
    std::vector<double> extra;
    std::vector<double> reads;
    kv::ReferenceIndex index;
    for (int i = 0; i < 3 * Repetitions; ++i) {
        kv::ReferenceCollector collector;
        QElapsedTimer timer;
        timer.start();
        collector.startRecords();
        pass(&collector);
        index = collector.finish(recipes);
        const double withIndex = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        pass(nullptr);
        extra.push_back(withIndex - double(timer.nsecsElapsed()) / 1e6);
        reads.push_back(timePlainRead(path, records));
    }

    // The window's own index, built in its last rebuild of this file, must be
    // the same; otherwise the figures are for something else.
    const kv::ReferenceIndex &shown = frame.database().references();
    if (index.recordCount() != records || shown.recordCount() != records)
        qFatal("the index holds %d records, the window's %d, of %d", index.recordCount(), shown.recordCount(), records);
    size_t referrers = 0;
    for (qint32 item = 0; item < std::min(records, 32768); ++item) {
        const auto used = index.usedIn(item);
        if (used != shown.usedIn(item))
            qFatal("item %d: the window's index differs", item);
        referrers += used.size();
    }
    if (referrers == 0)
        qFatal("no item is used by another");

    const double built = std::max(0.0, median(extra));
    const double read = median(reads);
    std::printf("used-in records=%d index_ms=%.2f read_ms=%.2f ratio=%.2f\n", records, built, read, built / read);
    std::fflush(stdout);
    if (built / read > 1) {
        std::fprintf(stderr, "target missed: used-in ratio %.2f > 1\n", built / read);
        return false;
    }
    return true;
}

// Starts a new peak of the resident memory from what is resident now (Linux:
// /proc/self/clear_refs); false where that can't be done.
bool resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// A rebuild holds one list at a time: the peak after ten rebuilds with every
// row of the file shown, sorted by name, against the peak of the first build.
bool benchRebuildMemory(TFormMain &form, const QString &path, int records)
{
    // The controls first, on no file.
    form.setItemsFileName(QString());
    auto *filter = control<QListView>(form, "CheckListBoxFilter");
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter->model()->setData(filter->model()->index(row, 0),
                                 row != kv::SmithingOnlyRow ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    control<QCheckBox>(form, "CheckBoxFilterUnnamedItems")->setChecked(true);
    control<QComboBox>(form, "ComboBoxItemSort")->setCurrentIndex(1);
    QCoreApplication::processEvents();

    const bool reset = resetPeakRss();
    form.setItemsFileName(path);
    form.ReloadItemList();
    QCoreApplication::processEvents();
    const double start = peakRssMb();
    for (int i = 0; i < 10; ++i) {
        form.ReloadItemList();
        QCoreApplication::processEvents();
    }
    const double after = peakRssMb();
    if (form.listedCount() != records)
        qFatal("%d rows shown of %d", form.listedCount(), records);
    std::printf("rebuild-memory records=%d start_mb=%.1f after_mb=%.1f ratio=%.2f%s\n", records, start, after,
                after / start, reset ? "" : " (peak not reset: the process's whole peak)");
    std::fflush(stdout);
    if (after / start > 1.15) {
        std::fprintf(stderr, "target missed: rebuild memory ratio %.2f > 1.15\n", after / start);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The window loads and saves its settings; keep them away from the user's.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QTemporaryDir data;
    if (!data.isValid())
        return 1;

    // Options that narrow the run down to some cases.
    std::map<QString, QString> only;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        only[arguments[i]] = arguments[i + 1];
    auto wanted = [&](const char *option, const QString &value) {
        const auto it = only.find(QString::fromLatin1(option));
        return it == only.end() || it->second == value;
    };
    if (only.count(QStringLiteral("--repetitions")))
        Repetitions = std::max(1, only[QStringLiteral("--repetitions")].toInt());

    std::vector<int> sizes;
    for (int records : {32768, 131072}) {
        if (wanted("--records", QString::number(records)))
            sizes.push_back(records);
    }
    std::map<int, QString> files;
    for (int records : sizes) {
        const QString folder = data.filePath(QString::number(records));
        const QString items = folder + QStringLiteral("/items.dat");
        if (!QDir().mkpath(folder) || !writeItems(items, records, 20261217)
            || !writeCreations(folder + QStringLiteral("/itemcreations.dat"), records, 7))
            qFatal("can't write the items files in %s", qPrintable(data.path()));
        files[records] = items;
    }

    MainFrame frame;
    frame.show();
    QCoreApplication::processEvents();
    TFormMain &form = *frame.form();
    int missed = 0;
    // First, while the process holds nothing else: the memory of rebuilds.
    if (files.count(131072) && wanted("--memory", QStringLiteral("1"))
        && !benchRebuildMemory(form, files[131072], 131072))
        ++missed;

    Bench bench(form);
    bench.stages = only.count(QStringLiteral("--stages")) > 0;

    const int modes[] = {0, 1, 2, 3, 4, -1};
    std::map<std::tuple<int, bool, bool>, double> smaller; // rebuild ms at the smaller size
    for (int records : wanted("--list", QStringLiteral("1")) ? sizes : std::vector<int>()) {
        for (bool allShown : {false, true}) {
            for (int mode : modes) {
                for (bool ascending : {false, true}) {
                    if (!wanted("--mode", QString::number(mode)) || !wanted("--asc", QString::number(int(ascending)))
                        || !wanted("--filters", allShown ? QStringLiteral("all") : QStringLiteral("default")))
                        continue;
                    const auto [rebuild, read] = bench.run(files[records], records, {mode, ascending, allShown});
                    const double ratio = rebuild / read;
                    std::printf("list-rebuild records=%d mode=%d asc=%d filters=%s rebuild_ms=%.2f read_ms=%.2f "
                                "ratio=%.2f\n",
                                records, mode, int(ascending), allShown ? "all" : "default", rebuild, read, ratio);
                    std::fflush(stdout);
                    const auto key = std::make_tuple(mode, ascending, allShown);
                    if (records == 32768) {
                        smaller[key] = rebuild;
                        if (ratio > 3) {
                            std::fprintf(stderr, "target missed: ratio %.2f > 3\n", ratio);
                            ++missed;
                        }
                    } else if (smaller.count(key) && rebuild > 4.5 * smaller[key]) {
                        std::fprintf(stderr, "target missed: %.2fx the %d-record rebuild\n",
                                     rebuild / smaller[key], 32768);
                        ++missed;
                    }
                }
            }
        }
    }
    for (int records : sizes) {
        if (!wanted("--used-in", QStringLiteral("1")))
            break;
        form.setItemsFileName(files[records]);
        form.ReloadItemList();
        QCoreApplication::processEvents();
        if (!benchUsedIn(frame, files[records], records))
            ++missed;
    }
    if (files.count(32768) && wanted("--card", QStringLiteral("1"))) {
        const QString folder = data.filePath(QStringLiteral("card"));
        const qint32 index = 20000;
        if (!QDir().mkpath(folder) || !writeCardFolder(folder, files[32768], index))
            qFatal("can't write the card folder");
        benchCard(form, folder, index);
    }
    if (files.count(32768) && wanted("--export", QStringLiteral("1"))) {
        for (kv::ExportFormat format : {kv::ExportFormat::Json, kv::ExportFormat::Csv})
            missed += int(benchExport(files[32768], 32768, format, data.path(), bench.stages));
        missed += benchExportDurable(files[32768], 32768, data.path(), Repetitions);
    }
    if (files.count(32768) && wanted("--diff", QStringLiteral("1"))) {
        for (int changed : {10, 3000})
            missed += int(benchDiff(files[32768], 32768, changed, data.filePath(QStringLiteral("diff-%1").arg(changed))));
    }
    if (files.count(32768) && wanted("--plan", QStringLiteral("1")))
        missed += kvbench::RunPlanBenches(files[32768], 32768, data.filePath(QStringLiteral("plan")), Repetitions);
    if (wanted("--find", QStringLiteral("1"))) {
        for (int records : sizes)
            missed += benchFind(frame, files[records], records);
    }
    if (files.count(32768) && wanted("--catalogue", QStringLiteral("1")))
        missed += benchCatalogue(form, files[32768], 32768, data.filePath(QStringLiteral("catalogue")));
    if (wanted("--query", QStringLiteral("1"))) {
        for (int records : sizes)
            missed += benchQuery(files[records], records, Repetitions,
                                 [&] { return timePlainRead(files[records], records); });
    }
    std::printf("peak_rss_mb=%.1f\n", peakRssMb());
    std::fprintf(stderr, "%d target(s) missed\n", missed);
    return 0;
}
