// The recipe collection and the recipe text over an arbitrary
// itemcreations.dat. Names come from the file's own bytes, so they are
// arbitrary too.

#include "FuzzSupport.h"

#include "card/CreationText.h"
#include "data/CreationProducts.h"

#include <cstring>
#include <set>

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

    CreationProducts products;
    products.entries.push_back({7, 3}); // left over from an earlier build
    const CollectResult collected = CollectCreationProducts(CreationsPath, products);
    check(collected.status == ReadStatus::Ok, "a file read to its end collects without failure");

    const qint64 records = file.size() / CreationRecord::Size;
    qint64 lastPosition = -1;
    qint64 kept = 0;
    for (qint64 position = 0; position < records; ++position) {
        CreationRecord record;
        std::memcpy(record.data(), file.constData() + position * CreationRecord::Size, CreationRecord::Size);
        kept += record.Product() >= 1;
    }
    check(qint64(products.entries.size()) == kept, "one entry per whole record with a product");
    for (const CreationProduct &entry : products.entries) {
        check(entry.product >= 1, "only products of 1 or more are listed");
        check(entry.recordPosition > lastPosition && entry.recordPosition < records, "entries in file order");
        lastPosition = entry.recordPosition;
    }

    std::set<qint32> shown;
    const NameLookup lookup = [&](qint32 index) {
        check(index >= 1 && index <= 32767, "only ingredients above 0 are named");
        const qsizetype from = file.isEmpty() ? 0 : index % file.size();
        return file.mid(from, index % 41);
    };
    for (const CreationProduct &entry : products.entries) {
        if (!shown.insert(entry.product).second || shown.size() > 64)
            continue;
        const CreationTextResult result = BuildCreationText(entry.product, products, CreationsPath, lookup);
        check(result.status == ReadStatus::Ok, "a listed recipe reads back");
        check(result.text.startsWith(" Ingredients: "), "a recipe starts with its ingredients");
        check(result.text.contains("\r\n Requirements: "), "a recipe names its requirements");
    }

    // Items without a recipe show none and never fail.
    for (const qint32 item : {0, -1, 32768, -32769}) {
        const CreationTextResult result = BuildCreationText(item, products, CreationsPath, lookup);
        check(result.text.isEmpty() && result.status == ReadStatus::Ok, "no recipe for an item without one");
    }

    // The file changed since the products were collected: half of it is gone.
    if (!products.entries.empty()) {
        const QByteArray shorter = file.left(file.size() / 2);
        const fuzz::BytesAsFile changed(CreationsPath, shorter);
        const CreationProduct &last = products.entries.back();
        const CreationTextResult result = BuildCreationText(last.product, products, CreationsPath, lookup);
        check(result.status != ReadStatus::Failed, "a recipe cut off is silent");
    }
    return 0;
}
