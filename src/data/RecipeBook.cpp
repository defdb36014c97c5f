/*
 * Loads itemcreations.dat into a book that keeps the first recipe for each product. load reads
 * records in order and passes each one, with its position, to add. add keeps a record only when
 * its Product is positive and not yet claimed. Lookups go from the product number through a
 * 32,768-entry slot table to an index in the recipe vector.
 */
#include "RecipeBook.h"

#include "FolderOfFile.h"

#include <QDir>

#include <limits>

namespace kv {

QString CreationsFileNameFor(const QString &itemsFileName)
{
    // The folder keeps its own separator; a bare name gets the system's.
    const qsizetype last = lastDirectorySeparator(itemsFileName);
    if (last < 0)
        return itemsFileName + QDir::separator() + QStringLiteral("itemcreations.dat");
    // For "data/items.dat" the last separator is at 4, so "data/" is kept and "itemcreations.dat"
    // is appended.
    return itemsFileName.left(last + 1) + QStringLiteral("itemcreations.dat");
}

ReadStatus RecipeBook::load(const QString &creationsFileName)
{
    clear();
    RecordReader reader(creationsFileName, CreationRecord::Size);
    if (reader.open() != ReadStatus::Ok)
        return ReadStatus::NotOpened;
    CreationRecord record;
    for (qint64 position = 0;; ++position) {
        const ReadStatus status = reader.next(record.data());
        if (status == ReadStatus::Failed) {
            m_error = reader.errorMessage();
            return ReadStatus::Failed;
        }
        // Absent marks the end of the file, including after a trailing part-record, whose size the
        // reader keeps as leftover.
        if (status != ReadStatus::Ok)
            break;
        add(position, record);
    }
    m_leftover = reader.leftoverBytes();
    return ReadStatus::Ok;
}

bool RecipeBook::add(qint64 recordPosition, const CreationRecord &record)
{
    const qint16 product = record.Product();
    if (product < 1)
        return false;
    // The slot table is built on the first positive product: one entry for each value from 0 to
    // 32,767, all -1.
    if (m_slotOfProduct.empty())
        m_slotOfProduct.assign(size_t(std::numeric_limits<qint16>::max()) + 1, -1);
    qint32 &slot = m_slotOfProduct[size_t(product)];
    if (slot >= 0)
        return false;
    slot = qint32(m_recipes.size());
    m_recipes.push_back({recordPosition, record});
    return true;
}

void RecipeBook::clear()
{
    m_recipes.clear();
    m_slotOfProduct.clear();
    m_leftover = 0;
    m_error.clear();
}

const RecipeBook::Recipe *RecipeBook::recipeOf(qint32 itemIndex) const
{
    // An empty slot table, or an index above 32,767, finds nothing.
    if (itemIndex < 1 || size_t(itemIndex) >= m_slotOfProduct.size())
        return nullptr;
    const qint32 slot = m_slotOfProduct[size_t(itemIndex)];
    return slot < 0 ? nullptr : &m_recipes[size_t(slot)];
}

const CreationRecord *RecipeBook::find(qint32 itemIndex) const
{
    const Recipe *recipe = recipeOf(itemIndex);
    return recipe ? &recipe->record : nullptr;
}

qint64 RecipeBook::recordPosition(qint32 itemIndex) const
{
    const Recipe *recipe = recipeOf(itemIndex);
    return recipe ? recipe->recordPosition : -1;
}

} // namespace kv
