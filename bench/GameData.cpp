/*
 * Generates a repeatable synthetic game folder for the benchmarks. writeGameFolder writes an items
 * file of fixed-size ItemRecords built by ItemMaker, then a recipes file of CreationRecords, each
 * from its own fixed seed, so the same record count always gives identical bytes. ItemMaker keeps
 * one QRandomGenerator that every helper draws from in call order, so reordering or adding a draw
 * anywhere changes every later record. Items are buffered and written in chunks, while recipes are
 * built whole in memory and written once.
 */
#include "GameData.h"

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace kv::bench {
namespace {

// Records buffered per write call, so each write is 4096 × ItemRecord::Size bytes and memory stays
// bounded however many records are asked for.
constexpr int RecordsPerWrite = 4096;

// Names built from game-like words. The alternate names use Polish words in
// code page 1250, so bytes above 0x7f are common there.
class ItemMaker
{
public:
    explicit ItemMaker(quint32 seed) : m_random(seed) {}

    // Fills one record field by field; each setter below draws from the shared generator, so the
    // order of these lines is part of the output for a given seed.
    ItemRecord make()
    {
        ItemRecord record;
        const qint16 type = itemType();
        // chance(2) leaves 2 % of records without either name; of the named ones, 95 % also get an
        // alternate name.
        if (!chance(2)) { // a few unnamed records, as in the game's own file
            record.setName(name(false));
            if (!chance(5))
                record.setNameAlternate(name(true));
        }
        record.setDescription(description());
        record.setDescriptionAlternate(description());
        record.setItemType(type);
        record.setPictureId(qint16(1 + m_random.bounded(3000)));
        // 30 % of prices span the field's whole unsigned range 0..65535; the rest stay below 2000.
        record.setPrice(quint16(chance(30) ? m_random.bounded(65536) : m_random.bounded(2000)));
        record.setWeight(qint16(m_random.bounded(500)));
        record.setAttack(qint16(m_random.bounded(300)));
        record.setDefense(qint16(m_random.bounded(300)));
        record.setAttackLength(qint16(m_random.bounded(4)));
        // Only about 10 % of items get a credit price; the rest keep 0.
        record.setPriceInCredits(qint16(chance(10) ? m_random.bounded(500) : 0));
        record.setReqLevel(qint16(m_random.bounded(120)));
        record.setReqSpeciality(qint16(chance(5) ? 4 : 0));
        // Steps two bytes at a time from ReqStrength through ReqIntellect inclusive, treating that
        // span as consecutive 16-bit fields written straight into the record bytes.
        for (int offset = int(kv::ItemField::ReqStrength); offset <= int(kv::ItemField::ReqIntellect); offset += 2)
            kv::writeU16(record.data(), offset, quint16(chance(30) ? m_random.bounded(100) : 0));
        // bounded(26) gives 0..25, so bonuses run from -5 to 20; a negative one is stored as its
        // 16-bit two's complement, for example -3 becomes 65533.
        for (int offset = int(kv::ItemField::BonusStrength); offset <= int(kv::ItemField::BonusFishing); offset += 2)
            kv::writeU16(record.data(), offset, quint16(chance(15) ? int(m_random.bounded(26)) - 5 : 0));
        // About 30 % of items become drafts with one component of 1 to 5 pieces.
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
    // bounded(100) yields 0..99, so chance(30) is true for 30 of the 100 values; chance(0) is
    // never true and chance(100) always is.
    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }

    // N is deduced from the array type, so adding entries to a list needs no separate count.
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
        // 1 % of draws give a code from 9 to 11 that the table lacks; otherwise repeats weight the
        // table, so 99 comes up 6 times in 18 and 2 comes up 3 times in 18.
        return chance(1) ? qint16(9 + m_random.bounded(3)) : pick(types);
    }

    // Builds a name from an optional adjective (70 %), a noun, an optional suffix (50 %) and an
    // optional " (0..99)" number (20 %); `alternate` switches every pick to the second set of
    // lists.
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
        // Keeps at most the first 40 bytes, so a long combination is cut mid-word.
        return text.left(40);
    }

    // Joins 0 to 39 random words but stops once the text reaches 240 bytes, so it can overshoot by
    // one word; a count of 0 gives an empty description.
    QByteArray description()
    {
        static const char *words[] = {"a", "the", "of", "old", "made", "by", "dwarves", "in", "mountains",
                                      "it", "gives", "strength", "to", "its", "owner", "used", "for", "mining"};
        QByteArray text;
        const int count = int(m_random.bounded(40));
        for (int i = 0; i < count && text.size() < 240; ++i)
            text += QByteArray(pick(words)) + ' ';
        // Drops the trailing space left after the last word.
        return text.trimmed();
    }

    QRandomGenerator m_random;
};

// Returns false if the file won't open or any write comes up short; zero records leaves an empty
// file and returns true.
bool writeItems(const QString &path, int records, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ItemMaker maker(seed);
    QByteArray chunk;
    for (int i = 0; i < records; ++i) {
        chunk.append(maker.make().data(), ItemRecord::Size);
        // Flushes on each full chunk and on the last record, so 10000 records are written at 4096,
        // 8192 and 10000.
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
    // Indices must fit a qint16, so they are drawn from 0..32767 even when there are more items.
    const int referable = std::min(items, 32768); // references are 16-bit
    QByteArray bytes;
    // One recipe per 64 items, rounded down: 32768 items give 512 recipes, and fewer than 64 give
    // none.
    for (int i = 0; i < items / 64; ++i) {
        CreationRecord record;
        record.setIngredient1(qint16(random.bounded(referable)));
        record.setIngredient2(qint16(random.bounded(referable)));
        // The product is drawn from 1..referable-1, so it is never item 0.
        record.setProduct(qint16(1 + random.bounded(referable - 1)));
        bytes.append(record.data(), CreationRecord::Size);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

bool writeGameFolder(const QString &folder, int records)
{
    // The recipes file is only written once the items file has been written in full.
    return writeItems(folder + QStringLiteral("/items.dat"), records, 20261217)
        && writeCreations(folder + QStringLiteral("/itemcreations.dat"), records, 7);
}

} // namespace kv::bench
