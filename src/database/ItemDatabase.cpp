#include "ItemDatabase.h"

#include "data/RecordFile.h"

#include <QFileInfo>

#include <exception>
#include <utility>

namespace kv {

ItemDatabase::ItemDatabase(const GameTextCodec &codec, QObject *parent)
    : QObject(parent)
    , m_codec(codec)
    , m_model(std::make_unique<ItemListModel>(codec))
{
    setObjectName(QStringLiteral("ItemDatabase"));
    qRegisterMetaType<kv::ListBuildResult>();
}

ItemDatabase::~ItemDatabase() = default;

void ItemDatabase::setItemsFileName(const QString &fileName, bool reportNotOpened)
{
    m_itemsFileName = fileName;
    m_reportNotOpened = reportNotOpened;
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
    m_model->setCodec(m_codec);
    emit codePageChanged(m_codec.codePage());
}

void ItemDatabase::setLanguage(NameLanguage language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

qint32 ItemDatabase::listedItem(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_model->itemIndexAt(row) : -1;
}

int ItemDatabase::rowOf(qint32 itemIndex) const
{
    if (itemIndex < 0)
        return -1;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_model->itemIndexAt(row) == itemIndex)
            return row;
    }
    return -1;
}

ListBuildResult ItemDatabase::rebuild(const ListFilter &filter, const SortSettings &sort)
{
    const BusyGuard busy(*this);
    m_filter = filter;
    m_sort = sort;
    m_lastBuild = build();
    m_references = m_collector.finish(m_recipes);
    m_records.clear();
    m_recordsRead = false;
    emit listBuilt(m_lastBuild);
    return m_lastBuild;
}

ListBuildResult ItemDatabase::build()
{
    // Only a file just asked for is reported when it can't be opened; the
    // rebuilds after a filter or sort change stay silent.
    const bool reportNotOpened = std::exchange(m_reportNotOpened, false);
    ListBuildResult result;
    m_model->clear();
    m_recipes.clear();
    emit listCleared();
    if (m_itemsFileName.isEmpty())
        return result;

    ItemListBuild build;
    try {
        ListBuildOptions options;
        if (m_progressFactory)
            options.progress = m_progressFactory(QStringLiteral("Reading the items file"));
        build = BuildItemList(m_itemsFileName, m_filter, m_sort, &m_collector, options);
    } catch (const std::exception &) {
        build.status = ReadStatus::Failed;
    }
    m_model->setRows(std::move(build.rows));
    if (build.cancelled) {
        result.outcome = ListBuildResult::Outcome::Cancelled;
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
    result.leftoverBytes = size > 0 ? size % ItemRecord::Size : 0;
    // Most likely not an items file at all (the recipes file, say): said once
    // when the file is opened, not again on each filter change or reread.
    if (reportNotOpened && result.leftoverBytes > 0)
        report(notWholeItemRecordsMessage(m_itemsFileName, result.leftoverBytes));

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
    if (!m_recordsRead) {
        m_recordsRead = true;
        try {
            if (m_itemsFileName.isEmpty() || m_records.load(m_itemsFileName).status != ReadStatus::Ok)
                m_records.clear();
        } catch (const std::exception &) {
            m_records.clear();
        }
    }
    return m_records;
}

} // namespace kv
