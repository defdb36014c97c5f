// The recipe book and the recipe text over an arbitrary
// itemcreations.dat. Names come from the file's own bytes, so they are
// arbitrary too.

#include "FuzzSupport.h"

#include "card/CreationText.h"
#include "data/RecipeBook.h"

#include <cstring>
#include <set>
#include <vector>

using namespace kv;
using kv::fuzz::check;

namespace {

const QString CreationsPath = QStringLiteral("/fuzz/itemcreations.dat");

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const fuzz::BytesAsFile creations(CreationsPath, file);

    // The book starts with a recipe for product 7 added by hand, so the count check below only
    // holds if load drops what an earlier read left.
    RecipeBook recipes;
    CreationRecord leftOver;
    leftOver.setProduct(7);
    recipes.add(3, leftOver); // from an earlier read
    // Every byte of the input is served, so even an empty or cut-off file must load as Ok.
    check(recipes.load(CreationsPath) == ReadStatus::Ok, "a file read to its end loads without failure");

    // The first whole record of each product of 1 or more, in file order.
    const qint64 records = file.size() / CreationRecord::Size;
    std::set<qint32> products;
    std::vector<qint64> firsts;
    for (qint64 position = 0; position < records; ++position) {
        CreationRecord record;
        std::memcpy(record.data(), file.constData() + position * CreationRecord::Size, CreationRecord::Size);
        // insert's second is false for a product already seen, so only its first record counts:
        // products 5, 0, 5 at positions 0, 1, 2 give firsts {0}.
        if (record.Product() >= 1 && products.insert(record.Product()).second)
            firsts.push_back(position);
    }
    check(recipes.recipes().size() == firsts.size(), "one recipe per product");
    // A file of three whole records and five bytes more must report five leftover bytes.
    check(recipes.leftoverBytes() == file.size() % CreationRecord::Size, "the part-record is counted");
    for (size_t i = 0; i < firsts.size() && i < recipes.recipes().size(); ++i) {
        const RecipeBook::Recipe &recipe = recipes.recipes()[i];
        check(recipe.recordPosition == firsts[i], "the first record of the product, in file order");
        check(std::memcmp(recipe.record.data(), file.constData() + firsts[i] * CreationRecord::Size,
                          CreationRecord::Size) == 0,
              "the record as the file holds it");
        // find must hand back the book's own record, not an equal copy, so the pointers are
        // compared.
        check(recipes.find(recipe.record.Product()) == &recipe.record, "found by its product");
    }

    std::set<qint32> shown;
    const NameLookup lookup = [&](qint32 index) {
        check(index >= 1 && index <= 32767, "only ingredients above 0 are named");
        // Names are slices of the file itself, 0 to 40 bytes long; the empty file is kept from a
        // modulo by zero.
        const qsizetype from = file.isEmpty() ? 0 : index % file.size();
        return file.mid(from, index % 41);
    };
    for (const RecipeBook::Recipe &recipe : recipes.recipes()) {
        const qint32 product = recipe.record.Product();
        // At most 64 texts are built, which keeps a file of many recipes quick.
        if (!shown.insert(product).second || shown.size() > 64)
            continue;
        const CreationTextResult result = BuildCreationText(product, recipes, CreationsPath, lookup);
        check(result.status == ReadStatus::Ok, "a listed recipe reads back");
        check(result.text.startsWith(" Ingredients: "), "a recipe starts with its ingredients");
        check(result.text.contains("\r\n Requirements: "), "a recipe names its requirements");
    }

    // Items without a recipe show none and never fail.
    for (const qint32 item : {0, -1, 32768, -32769}) {
        const CreationTextResult result = BuildCreationText(item, recipes, CreationsPath, lookup);
        check(result.text.isEmpty() && result.status == ReadStatus::Ok, "no recipe for an item without one");
    }

    // The file changed since the book was read: half of it is gone.
    if (!recipes.isEmpty()) {
        const QByteArray shorter = file.left(file.size() / 2);
        // While changed lives, the path opens over the first half only, so the recorded positions
        // may lie past its end.
        const fuzz::BytesAsFile changed(CreationsPath, shorter);
        const qint32 last = recipes.recipes().back().record.Product();
        const CreationTextResult result = BuildCreationText(last, recipes, CreationsPath, lookup);
        check(result.status != ReadStatus::Failed, "a recipe cut off is silent");
    }
    return 0;
}
