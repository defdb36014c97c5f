/*
 * Holds one fixed-size record as raw bytes, with named access to its signed 16-bit fields. The
 * field list is written once in KV_CREATION_S16_FIELDS and expanded inside the class. For each
 * field it generates an Offset constant, a getter and a setter, so adding a line to the list adds
 * all three. The byte reading and writing come from ItemRecord.h.
 */
#pragma once

#include "ItemRecord.h"

// One record of itemcreations.dat: 62 bytes. The first 40 bytes are not used
// by the viewer; the rest are signed 16-bit little-endian numbers.

#define KV_CREATION_S16_FIELDS(X) \
    X(Ingredient1, 40)            \
    X(Ingredient2, 42)            \
    X(Ingredient3, 44)            \
    X(Product, 46)                \
    X(ReqStrength, 48)            \
    X(ReqEndurance, 50)           \
    X(ReqWisdom, 52)              \
    X(ReqLuck, 54)                \
    X(ReqMagicPower, 56)          \
    X(ReqAgility, 58)             \
    X(ReqIntellect, 60)

class CreationRecord
{
public:
    static constexpr int Size = 62;

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }
    QByteArray toByteArray() const { return QByteArray(m_bytes.data(), Size); }
    void clear() { m_bytes.fill(0); }

// The setter casts to quint16 so the two's-complement bit pattern of a negative value is written
// unchanged.
#define KV_S16_ACCESSORS(name, offset)                                                     \
    static constexpr int name##Offset = offset;                                            \
    qint16 name() const { return kv::readS16(m_bytes.data(), offset); }                    \
    void set##name(qint16 value) { kv::writeU16(m_bytes.data(), offset, quint16(value)); }
    KV_CREATION_S16_FIELDS(KV_S16_ACCESSORS)
#undef KV_S16_ACCESSORS

private:
    std::array<char, Size> m_bytes{};
};

// Confirms the class has no padding or other members, so data() spans exactly one record of Size
// bytes.
static_assert(sizeof(CreationRecord) == CreationRecord::Size);
