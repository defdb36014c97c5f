/*
 * Hashes game files and item rows with fixed seeds, so that values kept in the history store match
 * across machines and runs. GameContentHash and ContentHasher give the same 128 bits: both seed
 * XXH3-128 from the recipes file and then feed it the items bytes, either in one go or piece by
 * piece. A ContentHasher is constructed, given add calls in file order, then asked for result.
 * RowHash is a 64-bit per-item hash, and FirstSchemaContentHash repeats the older MurmurHash-based
 * scheme.
 */
#include "ContentHash.h"

#include <QtEndian>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace kv {

namespace {

// Words are read little-endian, so the value does not depend on the machine's byte order. The 1 to
// 7 bytes left over fall through the switch; a 13-byte input mixes one whole word, then tail cases
// 5 down to 1.
quint64 murmur64(QByteArrayView bytes, quint64 seed)
{
    constexpr quint64 m = 0xc6a4a7935bd1e995ULL;
    constexpr int r = 47;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t length = size_t(bytes.size());
    quint64 h = seed ^ (quint64(length) * m);
    const size_t whole = length / 8;
    for (size_t i = 0; i < whole; ++i) {
        quint64 k = qFromLittleEndian<quint64>(data + i * 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    const unsigned char *tail = data + whole * 8;
    switch (length & 7) {
    case 7: h ^= quint64(tail[6]) << 48; [[fallthrough]];
    case 6: h ^= quint64(tail[5]) << 40; [[fallthrough]];
    case 5: h ^= quint64(tail[4]) << 32; [[fallthrough]];
    case 4: h ^= quint64(tail[3]) << 24; [[fallthrough]];
    case 3: h ^= quint64(tail[2]) << 16; [[fallthrough]];
    case 2: h ^= quint64(tail[1]) << 8; [[fallthrough]];
    case 1:
        h ^= quint64(tail[0]);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

quint64 xxh64(QByteArrayView bytes, quint64 seed)
{
    return XXH3_64bits_withSeed(bytes.data(), size_t(bytes.size()), seed);
}

// The recipes file enters only as the seed of the items hash. A missing file takes a fixed seed
// rather than the hash of any bytes.
quint64 creationsSeed(QByteArrayView creations, bool hasCreations)
{
    return hasCreations ? xxh64(creations, 0x4b56u) : 0x6e6f6e65u;
}

// Low half first, both halves little-endian, giving the same 16 bytes on every machine.
QByteArray hashBytes(XXH128_hash_t hash)
{
    QByteArray bytes(16, Qt::Uninitialized);
    qToLittleEndian(quint64(hash.low64), bytes.data());
    qToLittleEndian(quint64(hash.high64), bytes.data() + 8);
    return bytes;
}

} // namespace

QByteArray GameContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations)
{
    return hashBytes(XXH3_128bits_withSeed(items.data(), size_t(items.size()), creationsSeed(creations, hasCreations)));
}

ContentHasher::ContentHasher(QByteArrayView creations, bool hasCreations)
    : m_state(XXH3_createState())
{
    Q_CHECK_PTR(m_state);
    XXH3_128bits_reset_withSeed(static_cast<XXH3_state_t *>(m_state), creationsSeed(creations, hasCreations));
}

ContentHasher::~ContentHasher()
{
    XXH3_freeState(static_cast<XXH3_state_t *>(m_state));
}

void ContentHasher::add(QByteArrayView items)
{
    XXH3_128bits_update(static_cast<XXH3_state_t *>(m_state), items.data(), size_t(items.size()));
}

QByteArray ContentHasher::result() const
{
    return hashBytes(XXH3_128bits_digest(static_cast<const XXH3_state_t *>(m_state)));
}

// The recipe is hashed into the seed, and a null recipe takes a fixed seed instead. A hash of 0 is
// moved to 1 to keep 0 free as the marker for an item that is not in the file.
quint64 RowHash(QByteArrayView record, QByteArrayView recipe)
{
    const quint64 seed = recipe.isNull() ? 0x6e6fu : xxh64(recipe, 0x7265u);
    const quint64 hash = xxh64(record, seed);
    return hash == 0 ? 1 : hash;
}

// Two 64-bit halves whose seeds differ by the half's number; half 0 fills bytes 0–7.
QByteArray FirstSchemaContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations)
{
    QByteArray hash(16, Qt::Uninitialized);
    for (int half = 0; half < 2; ++half) {
        const quint64 seed = hasCreations ? murmur64(creations, 0x4b56u + quint64(half)) : 0x6e6f6e65u + quint64(half);
        qToLittleEndian(murmur64(items, seed), hash.data() + half * 8);
    }
    return hash;
}

} // namespace kv
