/*
 * Builds the item list from an items file and keeps what depends on it: the recipes beside it, the
 * references between items and, read on demand, the whole record table. setItemsFileName,
 * openItemsFile and openVersion name the file and then call rebuild. rebuild runs build() under a
 * BusyGuard, finishes the references from the collector and drops the records, so records() reads
 * them afresh on first use. build() fills the model through BuildItemList and then loads the
 * recipes; every failure becomes a ListBuildResult outcome or a problem signal. m_reading keeps
 * records() from starting a read inside another read, and m_busy holds whenIdle work back until
 * the last guard ends.
 */
#include "ItemDatabase.h"

#include "card/ItemPicture.h"
#include "data/RecordFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <exception>
#include <utility>

namespace kv {

ItemDatabase::ItemDatabase(const GameTextCodec &codec, QObject *parent)
    : QObject(parent)
    , m_codec(codec)
    , m_model(std::make_unique<ItemListModel>(codec))
{
    setObjectName(QStringLiteral("ItemDatabase"));
    // Registering the type lets listBuilt carry a ListBuildResult through queued connections.
    qRegisterMetaType<kv::ListBuildResult>();
}

ItemDatabase::~ItemDatabase() = default;

void ItemDatabase::setItemsFileName(const QString &fileName, bool reportNotOpened)
{
    m_itemsFileName = fileName;
    m_reportNotOpened = reportNotOpened;
    // The exchange empties the label and tests its old value in one step. versionShown("") is
    // emitted only when a version was being shown, so naming any other file ends it.
    if (!std::exchange(m_versionLabel, QString()).isEmpty())
        emit versionShown(QString());
}

ListBuildResult ItemDatabase::openVersion(const QString &rebuiltItemsFile, const QString &gameItemsFile,
                                          const QString &label)
{
    setItemsFileName(rebuiltItemsFile, true);
    // The label is set after setItemsFileName, which has just cleared it. gameItemsFileName() then
    // points the pictures at the game's own file while the list is built from the rebuilt one.
    m_versionLabel = label;
    m_gameItemsFileName = gameItemsFile;
    const ListBuildResult result = rebuild();
    emit versionShown(label);
    return result;
}

ListBuildResult ItemDatabase::openItemsFile(const QString &fileName)
{
    setItemsFileName(fileName, true);
    const ListBuildResult result = rebuild();
    emit itemsFileOpened(fileName);
    return result;
}

void ItemDatabase::setCodec(const GameTextCodec &codec)
{
    m_codec = codec;
    // Only the model is told, and nothing is rebuilt; the texts are decoded again from the same
    // rows.
    m_model->setCodec(m_codec);
    emit codePageChanged(m_codec.codePage());
}

void ItemDatabase::setLanguage(NameLanguage language)
{
    // Setting the same language again emits nothing.
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

qint32 ItemDatabase::listedItem(int row) const
{
    // A row out of range gives -1 without asking the model.
    return row >= 0 && row < m_model->rowCount() ? m_model->itemIndexAt(row) : -1;
}

int ItemDatabase::rowOf(qint32 itemIndex) const
{
    if (itemIndex < 0)
        return -1;
    const int rows = m_model->rowCount();
    // This is a linear scan over the listed rows, and the first match wins. An item that is
    // filtered out gives -1.
    for (int row = 0; row < rows; ++row) {
        if (m_model->itemIndexAt(row) == itemIndex)
            return row;
    }
    return -1;
}

ListBuildResult ItemDatabase::rebuild(const ListFilter &filter, const SortSettings &sort)
{
    // The guard spans the whole rebuild, including the reference pass. Work queued by whenIdle
    // during the rebuild is posted only when this guard ends.
    const BusyGuard busy(*this);
    m_filter = filter;
    m_sort = sort;
    m_lastBuild = build();
    // The references come from what the collector gathered during the build and from the recipes
    // just loaded.
    m_references = m_collector.finish(m_recipes);
    // The table belongs to the previous build. Clearing both flags makes the next records() read
    // the new file, and it forgets a failure kept from before.
    m_records.clear();
    m_recordsRead = false;
    m_recordsFailed = false;
    emit listBuilt(m_lastBuild);
    return m_lastBuild;
}

ListBuildResult ItemDatabase::build()
{
    // Only a file just asked for is reported when it can't be opened; the
    // rebuilds after a filter or sort change stay silent.
    const bool reportNotOpened = std::exchange(m_reportNotOpened, false);
    ListBuildResult result;
    // The model and the recipes are emptied before any read, so a file that can't be opened leaves
    // them empty. listCleared lets the shown card clear with them.
    m_model->clear();
    m_recipes.clear();
    emit listCleared();
    // With no file named, the result keeps its default outcome, NoFile.
    if (m_itemsFileName.isEmpty())
        return result;

    ItemListBuild build;
    // The rollback restores m_reading on every return below. While it is set, records() answers
    // from the cached table instead of reading.
    const QScopedValueRollback reading(m_reading, true);
    try {
        ListBuildOptions options;
        if (m_progressFactory)
            options.progress = m_progressFactory(QCoreApplication::translate("ItemDatabase", "Reading the items file"));
        build = BuildItemList(m_itemsFileName, m_filter, m_sort, &m_collector, options);
    } catch (const std::exception &) {
        // An exception counts as a read failure and is reported like one below.
        build.status = ReadStatus::Failed;
    }
    // The rows are handed over before the outcome is checked, so a cancelled or failed build keeps
    // the rows it read.
    m_model->setRows(std::move(build.rows));
    if (build.cancelled) {
        result.outcome = ListBuildResult::Outcome::Cancelled;
        // A cancelled build returns before the recipes are loaded and reports nothing.
        return result;
    }
    if (build.status == ReadStatus::NotOpened) {
        result.outcome = ListBuildResult::Outcome::NotOpened;
        if (reportNotOpened)
            report(cantOpenMessage(m_itemsFileName, build.notOpenedReason));
        return result;
    }
    if (build.status == ReadStatus::Failed) {
        result.outcome = ListBuildResult::Outcome::Failed;
        report(failureMessage(m_itemsFileName));
        return result;
    }
    result.outcome = ListBuildResult::Outcome::Built;
    const qint64 size = QFileInfo(m_itemsFileName).size();
    // The leftover is the remainder after whole records: three whole records and 7 bytes more give
    // 7. When the size is zero, as QFileInfo reports for a missing file, the leftover is 0.
    result.leftoverBytes = size > 0 ? size % ItemRecord::Size : 0;
    // Most likely not an items file at all (the recipes file, say): said once
    // when the file is opened, not again on each filter change or reread.
    if (reportNotOpened && result.leftoverBytes > 0)
        report(notWholeItemRecordsMessage(m_itemsFileName, result.leftoverBytes));

    // The recipes file name is derived afresh on every build. Only a Failed load is reported; a
    // recipes file that can't be opened stays silent. An exception counts as Failed.
    m_creationsFileName = CreationsFileNameFor(m_itemsFileName);
    ReadStatus collected = ReadStatus::Ok;
    try {
        collected = m_recipes.load(m_creationsFileName);
    } catch (const std::exception &) {
        collected = ReadStatus::Failed;
    }
    if (collected == ReadStatus::Failed) {
        result.recipesFailed = true;
        report(failureMessage(m_creationsFileName));
    }
    return result;
}

const ItemTable &ItemDatabase::records()
{
    // Never from inside a read (a paint or a timer in the progress's events),
    // nor from a file the build could not open (it said so, or stays silent).
    const bool opened = m_lastBuild.outcome != ListBuildResult::Outcome::NoFile
        && m_lastBuild.outcome != ListBuildResult::Outcome::NotOpened;
    // Every one of these cases returns the cached table without reading, so the paints that call
    // this many times never start a second read.
    if (m_recordsRead || m_recordsFailed || m_reading || !opened || m_itemsFileName.isEmpty())
        return m_records;
    const QScopedValueRollback reading(m_reading, true);
    // The guard makes whenIdle work wait until the read ends.
    const BusyGuard busy(*this);
    ItemTable::LoadResult loaded;
    try {
        ItemTable::Progress progress;
        if (m_progressFactory)
            progress = m_progressFactory(QCoreApplication::translate("ItemDatabase", "Reading the items file"));
        loaded = m_records.load(m_itemsFileName, progress);
    } catch (const std::exception &) {
        loaded.status = ReadStatus::Failed;
    }
    if (loaded.cancelled) {
        // Asked again, read again.
        m_records.clear();
        return m_records;
    }
    // This flag is set on a failure too. Together with m_recordsFailed it keeps the table empty
    // and unread until retryRecords() or the next rebuild.
    m_recordsRead = true;
    if (loaded.status != ReadStatus::Ok) {
        m_records.clear();
        m_recordsFailed = true;
        // NotOpened is reported with the reason the load captured; any other status gets the
        // general failure message.
        report(loaded.status == ReadStatus::NotOpened ? cantOpenMessage(m_itemsFileName, loaded.notOpenedReason)
                                                      : failureMessage(m_itemsFileName));
    }
    return m_records;
}

QStringList ItemDatabase::gameFiles() const
{
    if (m_itemsFileName.isEmpty())
        return {};
    return {m_itemsFileName, CreationsFileNameFor(m_itemsFileName)};
}

QByteArray ItemDatabase::itemName(qint32 itemIndex)
{
    // The first call after a build may read the whole items file.
    const ItemTable &table = records();
    if (!table.contains(itemIndex))
        return {};
    const ItemRecord record = table.record(itemIndex);
    // An empty view gives an empty array.
    return (m_language == NameLanguage::Alternate ? record.NameAlternate() : record.Name()).toByteArray();
}

QString ItemDatabase::picturePathOf(qint32 itemIndex)
{
    const ItemTable &table = records();
    if (!table.contains(itemIndex))
        return {};
    // picturesFileName() is the game's own items file while a version is shown.
    return PicturePathFor(picturesFileName(), table.record(itemIndex).PictureId());
}

void ItemDatabase::retryRecords()
{
    // This only undoes a kept failure. A successful read stays until the next rebuild.
    if (m_recordsFailed) {
        m_recordsFailed = false;
        m_recordsRead = false;
    }
}

void ItemDatabase::whenIdle(QObject *context, std::function<void()> work)
{
    // With no guard alive, the work runs at once on the caller's stack.
    if (m_busy == 0) {
        work();
        return;
    }
    // The QPointer goes null when `context` is destroyed, and runIdleWork then drops the work.
    m_idleWork.emplace_back(context, std::move(work));
}

void ItemDatabase::runIdleWork()
{
    // From the event loop, once the handler that ran the work is over too;
    // asked again then, in case other work began meanwhile.
    auto queued = std::exchange(m_idleWork, {});
    for (auto &[context, work] : queued) {
        if (!context)
            continue;
        QObject *target = context.data();
        // The queued call runs in the target's event loop and goes through whenIdle again. Work
        // that finds the database busy again is queued once more. If the target is destroyed
        // first, Qt does not call the functor.
        QMetaObject::invokeMethod(
            target, [this, target, work = std::move(work)]() mutable { whenIdle(target, std::move(work)); },
            Qt::QueuedConnection);
    }
}

} // namespace kv
