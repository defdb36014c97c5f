#include "ContentHash.h"

#include <QtEndian>

#include <cstring>

namespace kv {

quint64 StableHash64(QByteArrayView bytes, quint64 seed)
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

QByteArray GameContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations)
{
    QByteArray hash(16, Qt::Uninitialized);
    for (int half = 0; half < 2; ++half) {
        const quint64 seed = hasCreations ? StableHash64(creations, 0x4b56u + quint64(half)) : 0x6e6f6e65u + quint64(half);
        qToLittleEndian(StableHash64(items, seed), hash.data() + half * 8);
    }
    return hash;
}

} // namespace kv
