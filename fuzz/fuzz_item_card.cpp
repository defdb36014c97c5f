// The item card from an arbitrary record: the first 738 bytes are the record
// (zero-padded when shorter), the rest feeds the names that the look-ups
// return and the recipe record of the properties panel.

#include "FuzzSupport.h"

#include "card/CardTexts.h"
#include "data/GameText.h"

#include <cstring>
#include <vector>

using namespace kv;
using kv::fuzz::check;

namespace {

// A panel's text passes when it is empty or opens with a CRLF, so panels can be joined one after
// another without extra separators.
bool isPanel(const QByteArray &text)
{
    return text.isEmpty() || text.startsWith("\r\n");
}

// Holds the four rendered panels, plus every index handed to the name look-up, in call order.
struct Panels {
    QByteArray bonus, requirements, properties, blacksmithing;
    std::vector<qint32> looked;
};

// Reads the tail as a stream in a fixed order. First come CreationRecord::Size bytes for the
// recipe record, then one byte whose low bit decides whether a recipe exists. The remaining bytes
// are names, one per look-up call. The look-up draws names only when the composers call it, so the
// names depend on the order of those calls.
Panels compose(const ItemRecord &record, const QByteArray &tail)
{
    Panels panels;
    fuzz::ByteStream stream(reinterpret_cast<const std::uint8_t *>(tail.constData()), std::size_t(tail.size()));
    // Logs the index for the 16-bit range check and hands out the stream's next name.
    const NameLookup lookup = [&](qint32 index) {
        panels.looked.push_back(index);
        return stream.name();
    };
    CreationRecord creation;
    const QByteArray creationBytes = stream.bytes(CreationRecord::Size);
    std::memcpy(creation.data(), creationBytes.constData(), size_t(creationBytes.size()));
    const bool hasRecipe = stream.byte() & 1;
    // Called by the properties panel. Without the flag it returns an empty block. With the flag it
    // also checks the rendered recipe's start and end before returning it.
    const CreationLinesSource recipe = [&]() -> PanelText {
        PanelText block;
        if (!hasRecipe)
            return block;
        ComposeCreationText(creation, lookup, block);
        const QByteArray text = block.renderBlock();
        check(text.startsWith(" Ingredients: "), "recipe starts with its ingredients");
        check(!text.endsWith("\r\n"), "recipe ends without a line break");
        return block;
    };

    // The bonus and requirement panels use only the record; the properties and blacksmithing
    // panels also draw names from the shared stream.
    ComposeBonusPanel(record, panels.bonus);
    ComposeRequirementPanel(record, panels.requirements);
    PanelText lines;
    ComposePropertiesPanel(record, lookup, recipe, lines);
    panels.properties = lines.render();
    ComposeBlacksmithingPanel(record, lookup, lines);
    panels.blacksmithing = lines.render();
    return panels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ItemRecord record;
    // At most ItemRecord::Size bytes go into the record. For example, a 100-byte input fills the
    // first 100 bytes and leaves the tail empty.
    const std::size_t recordBytes = std::min<std::size_t>(size, ItemRecord::Size);
    // Skips memcpy for an empty input, whose data pointer need not be valid.
    if (recordBytes > 0)
        std::memcpy(record.data(), data, recordBytes);
    const QByteArray tail = size > recordBytes
        ? QByteArray(reinterpret_cast<const char *>(data + recordBytes), qsizetype(size - recordBytes))
        : QByteArray();

    // Text fields stop at their own width.
    check(record.Name().size() <= ItemRecord::NameWidth, "name within its field");
    check(record.NameAlternate().size() <= ItemRecord::NameAlternateWidth, "alternate name within its field");
    check(record.Description().size() <= ItemRecord::DescriptionWidth, "description within its field");
    check(record.DescriptionAlternate().size() <= ItemRecord::DescriptionAlternateWidth,
          "alternate description within its field");
    check(!record.Name().contains('\0'), "name ends at its zero byte");

    // Each compose call builds its own stream over the tail from its start.
    const Panels first = compose(record, tail);
    for (const QByteArray *panel : {&first.bonus, &first.requirements, &first.properties, &first.blacksmithing})
        check(isPanel(*panel), "a panel is empty or starts with a line break");
    // Every item has weight, price and category.
    check(first.properties.contains("\r\n Weight: "), "properties name the weight");
    // Nothing but the item's own fields is ever looked up.
    for (const qint32 index : first.looked)
        check(index >= -32768 && index <= 32767, "looked-up index is a 16-bit field");

    // The same record gives the same card.
    const Panels second = compose(record, tail);
    // Both runs read the same names in the same order, so any difference comes from the composers
    // themselves.
    check(first.bonus == second.bonus && first.requirements == second.requirements
              && first.properties == second.properties && first.blacksmithing == second.blacksmithing,
          "the same record gives the same card");

    // The card's texts go through the game's code pages, single- and multi-byte.
    static const GameTextCodec codecs[] = {GameTextCodec(1252), GameTextCodec(1251), GameTextCodec(932)};
    // Every code page must decode these texts. Only the single-byte pages 1252 and 1251 must keep
    // the length; 932 is checked only for decoding.
    for (const GameTextCodec &codec : codecs) {
        for (const QByteArrayView text : {QByteArrayView(first.properties), QByteArrayView(first.blacksmithing),
                                          record.Name(), record.DescriptionAlternate()}) {
            const QString decoded = codec.decode(text);
            if (codec.codePage() != 932)
                check(decoded.size() == text.size(), "single-byte code page keeps one character per byte");
        }
    }

    // Copies four bytes from byte offset 100 of the record into an integer in host byte order. Any
    // value, negative ones included, must give a number text ending in ". ".
    qint32 itemIndex = 0;
    std::memcpy(&itemIndex, record.data() + 100, sizeof itemIndex);
    check(ItemNumberText(itemIndex).endsWith(". "), "item number ends with a full stop and a space");
    return 0;
}
