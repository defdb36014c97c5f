/*
 * Builds the field lists that exports and comparisons walk: every field of an items record, taken
 * from the record's X-macro tables plus Price, and the recipe fields of a creation record. Each
 * list is a function-local static filled by a lambda on the first call, and every later call gets
 * a span over that same vector.
 */
#include "ItemFields.h"

#include <algorithm>
#include <vector>

namespace kv {

std::span<const ItemFieldInfo> ItemFields()
{
    static const std::vector<ItemFieldInfo> fields = [] {
        using Kind = ItemFieldInfo::Kind;
        std::vector<ItemFieldInfo> list = {
#define KV_TEXT_FIELD(name, offset, width) {#name, Kind::Text, offset, width},
            KV_ITEM_TEXT_FIELDS(KV_TEXT_FIELD)
#undef KV_TEXT_FIELD
#define KV_S16_FIELD(name, offset) {#name, Kind::Signed, offset, 2},
            KV_ITEM_S16_FIELDS(KV_S16_FIELD)
#undef KV_S16_FIELD
            {"Price", Kind::Unsigned, int(ItemField::Price), 2},
        };
        // Price sits between PictureId and AttackLength in the record.
        std::sort(list.begin(), list.end(),
                  [](const ItemFieldInfo &a, const ItemFieldInfo &b) { return a.offset < b.offset; });
        return list;
    }();
    return fields;
}

std::span<const RecipeFieldInfo> RecipeFields()
{
    static const std::vector<RecipeFieldInfo> fields = [] {
        std::vector<RecipeFieldInfo> list = {
#define KV_RECIPE_FIELD(name, offset) {#name, offset},
            KV_CREATION_S16_FIELDS(KV_RECIPE_FIELD)
#undef KV_RECIPE_FIELD
        };
        // Product is removed because the recipe is shown under the item it makes.
        std::erase_if(list, [](const RecipeFieldInfo &field) { return field.offset == CreationRecord::ProductOffset; });
        return list;
    }();
    return fields;
}

} // namespace kv
