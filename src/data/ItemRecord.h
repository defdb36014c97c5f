#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <cstring>

// One record of the game's items file: 738 bytes, little-endian, no padding.
// Four single-byte text fields, then 16-bit numbers, all signed except Price.

// name, offset, width
#define KV_ITEM_TEXT_FIELDS(X)          \
    X(Name, 0, 40)                      \
    X(NameAlternate, 40, 40)            \
    X(Description, 80, 256)             \
    X(DescriptionAlternate, 336, 256)

// name, offset
#define KV_ITEM_S16_FIELDS(X)  \
    X(UseWithoutTarget, 592)   \
    X(TransformsTo, 594)       \
    X(AmmoType, 596)           \
    X(PictureId, 598)          \
    X(AttackLength, 602)       \
    X(ItemType, 604)           \
    X(Weight, 606)             \
    X(WeaponType, 608)         \
    X(TrainingWeapon, 610)     \
    X(ToolType, 612)           \
    X(UseWithTarget, 614)      \
    X(Nondropable, 616)        \
    X(LessManaCost, 618)       \
    X(HpWhenUse, 620)          \
    X(MpWhenUse, 622)          \
    X(Attack, 624)             \
    X(Defense, 626)            \
    X(Twohanded, 628)          \
    X(RuneStone, 630)          \
    X(ReqStrength, 632)        \
    X(ReqEndurance, 634)       \
    X(ReqWisdom, 636)          \
    X(ReqLuck, 638)            \
    X(ReqMagicPower, 640)      \
    X(ReqAgility, 642)         \
    X(ReqIntellect, 644)       \
    X(BonusStrength, 646)      \
    X(BonusEndurance, 648)     \
    X(BonusWisdom, 650)        \
    X(BonusLuck, 652)          \
    X(BonusMagicPower, 654)    \
    X(BonusAgility, 656)       \
    X(BonusIntellect, 658)     \
    X(BonusSword, 660)         \
    X(BonusSpear, 662)         \
    X(BonusAxe, 664)           \
    X(BonusBow, 666)           \
    X(BonusDagger, 668)        \
    X(BonusShield, 670)        \
    X(BonusSmithing, 672)      \
    X(BonusPicklocking, 674)   \
    X(BonusHealing, 676)       \
    X(BonusMining, 678)        \
    X(BonusMagicResist, 680)   \
    X(BonusMagic, 682)         \
    X(BonusRuneMagic, 684)     \
    X(BonusFishing, 686)       \
    X(Unknown01, 688)          \
    X(Unknown02, 690)          \
    X(Unknown03, 692)          \
    X(Unknown04, 694)          \
    X(DraftOf, 696)            \
    X(DraftFlag, 698)          \
    X(SmithExperience, 700)    \
    X(Component1, 702)         \
    X(Component2, 704)         \
    X(Component3, 706)         \
    X(Component4, 708)         \
    X(ComponentCount1, 710)    \
    X(ComponentCount2, 712)    \
    X(ComponentCount3, 714)    \
    X(ComponentCount4, 716)    \
    X(Unknown05, 718)          \
    X(SpecialEffect, 720)      \
    X(ReqLevel, 722)           \
    X(ReqSpeciality, 724)      \
    X(Unique, 726)             \
    X(PriceInCredits, 728)     \
    X(Unknown06, 730)          \
    X(Unknown07, 732)          \
    X(Unknown08, 734)          \
    X(Unknown09, 736)

namespace kv {

// Little-endian 16-bit access into a raw record.
inline quint16 readU16(const char *bytes, int offset)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes) + offset;
    return quint16(b[0] | (b[1] << 8));
}

inline qint16 readS16(const char *bytes, int offset)
{
    return qint16(readU16(bytes, offset));
}

inline void writeU16(char *bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xff);
    bytes[offset + 1] = char(value >> 8);
}

// A text field ends at its first zero byte, at the field's width at the latest.
inline QByteArrayView readText(const char *bytes, int offset, int width)
{
    const char *begin = bytes + offset;
    const void *zero = std::memchr(begin, 0, size_t(width));
    return QByteArrayView(begin, zero ? static_cast<const char *>(zero) - begin : width);
}

// Writes a text field zero-padded; a text as long as the field has no terminator.
inline void writeText(char *bytes, int offset, int width, QByteArrayView text)
{
    const auto n = std::min<qsizetype>(text.size(), width);
    std::memset(bytes + offset, 0, size_t(width));
    // An empty view may have no data at all, and memcpy must not see a null pointer.
    if (n > 0)
        std::memcpy(bytes + offset, text.data(), size_t(n));
}

// Offsets of the 16-bit fields, usable as sort keys and in tables.
enum class ItemField : int {
#define KV_FIELD_ENUM(name, offset) name = offset,
    KV_ITEM_S16_FIELDS(KV_FIELD_ENUM) Price = 600,
#undef KV_FIELD_ENUM
};

} // namespace kv

class ItemRecord
{
public:
    static constexpr int Size = 738;

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }
    QByteArray toByteArray() const { return QByteArray(m_bytes.data(), Size); }
    void clear() { m_bytes.fill(0); }

#define KV_TEXT_ACCESSORS(name, offset, width)                                             \
    static constexpr int name##Offset = offset;                                            \
    static constexpr int name##Width = width;                                              \
    QByteArrayView name() const { return kv::readText(m_bytes.data(), offset, width); }    \
    void set##name(QByteArrayView text) { kv::writeText(m_bytes.data(), offset, width, text); }
    KV_ITEM_TEXT_FIELDS(KV_TEXT_ACCESSORS)
#undef KV_TEXT_ACCESSORS

#define KV_S16_ACCESSORS(name, offset)                                                     \
    qint16 name() const { return kv::readS16(m_bytes.data(), offset); }                    \
    void set##name(qint16 value) { kv::writeU16(m_bytes.data(), offset, quint16(value)); }
    KV_ITEM_S16_FIELDS(KV_S16_ACCESSORS)
#undef KV_S16_ACCESSORS

    quint16 Price() const { return kv::readU16(m_bytes.data(), int(kv::ItemField::Price)); }
    void setPrice(quint16 value) { kv::writeU16(m_bytes.data(), int(kv::ItemField::Price), value); }

    // A 16-bit field by offset, taken signed (Price too: callers that want it
    // unsigned ask for Price()).
    qint16 field(kv::ItemField f) const { return kv::readS16(m_bytes.data(), int(f)); }
    void setField(kv::ItemField f, qint16 value) { kv::writeU16(m_bytes.data(), int(f), quint16(value)); }

    // Both names empty.
    bool isUnnamed() const { return m_bytes[NameOffset] == 0 && m_bytes[NameAlternateOffset] == 0; }
    // One of the eleven fields DraftOf .. ComponentCount4 is not zero.
    bool hasSmithingData() const { return hasSmithingData(m_bytes.data()); }
    // The same for a record's raw bytes, as a table of records holds them.
    static bool hasSmithingData(const char *bytes);

private:
    std::array<char, Size> m_bytes{};
};

static_assert(sizeof(ItemRecord) == ItemRecord::Size);
