#pragma once

#include "data/RecipeBook.h"
#include "list/ItemList.h"

#include <vector>

namespace kv {

// How one item refers to another, in the order "Used in" lists the groups.
enum class ReferenceKind : quint8 {
    Ingredient, // the referring item is a recipe's product, the other its ingredient
    Component,  // a slot in use of the referring item names the other
    Draft,      // the referring item is a draft of the other
    Transform,  // the referring item transforms into the other
};

struct Referrer {
    ReferenceKind kind = ReferenceKind::Ingredient;
    qint32 item = 0;

    friend bool operator==(const Referrer &, const Referrer &) = default;
};

// Which items refer to which, for one complete read of the items file and the
// recipes collected after it. Only records of the file are referred to and
// refer: a negative reference, or one at or beyond the last record, is none.
class ReferenceIndex
{
public:
    // The records the items file held.
    qint32 recordCount() const { return m_recordCount; }
    bool isItem(qint32 itemIndex) const { return itemIndex >= 0 && itemIndex < m_recordCount; }

    // Every item that refers to `itemIndex`: grouped by kind in the order of
    // ReferenceKind, each group by ItemIndex ascending, an item once per group.
    std::vector<Referrer> usedIn(qint32 itemIndex) const;

private:
    friend class ReferenceCollector;
    qint32 m_recordCount = 0;
    // (referred item, kind, referring item) packed so that sorting the
    // numbers orders the references the way usedIn() lists them.
    std::vector<quint64> m_references;
};

// Gathers the references while a list build reads the items file, then adds
// the recipes and hands the index over.
class ReferenceCollector final : public RecordObserver
{
public:
    void startRecords() override;
    void recordRead(qint32 itemIndex, const ItemRecord &record) override;

    // The index of the records read since the last call (none when nothing
    // was read), with the ingredients of the recipes the card shows. The
    // collector is empty afterwards.
    ReferenceIndex finish(const RecipeBook &recipes);

private:
    qint32 m_recordCount = 0;
    std::vector<quint64> m_references;
};

} // namespace kv
