#pragma once

#include "CreationRecord.h"
#include "ItemRecord.h"

#include <QByteArrayView>

#include <span>

// The fields of the game's records by their accessor names, the way exports
// and comparisons name them.

namespace kv {

struct ItemFieldInfo {
    enum class Kind { Text, Signed, Unsigned };

    const char *name; // "Name", "UseWithoutTarget", "Price", ...
    Kind kind;
    int offset;
    int width; // of a text field

    QByteArrayView text(const ItemRecord &record) const { return readText(record.data(), offset, width); }
    // Price unsigned, every other number signed.
    qint32 number(const ItemRecord &record) const
    {
        return kind == Kind::Unsigned ? qint32(readU16(record.data(), offset)) : qint32(readS16(record.data(), offset));
    }
};

// Every field of an items record, in record order.
std::span<const ItemFieldInfo> ItemFields();

struct RecipeFieldInfo {
    const char *name; // "Ingredient1", ..., "ReqIntellect"
    int offset;

    qint16 number(const CreationRecord &record) const { return readS16(record.data(), offset); }
};

// The fields of a recipe the card shows: the three ingredients and the seven
// requirements, in record order (the product is the item itself).
std::span<const RecipeFieldInfo> RecipeFields();

} // namespace kv
