#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Hashes that stay the same on every machine and every run, so that they can
// be kept in the history store: Qt's qHash is seeded per process and changes
// with the processor.

namespace kv {

// 64 bits of the bytes, mixed eight at a time (MurmurHash64A's scheme).
quint64 StableHash64(QByteArrayView bytes, quint64 seed);

// 128 bits (two 64-bit hashes with different seeds) of the items file's bytes
// and the recipes file's; `hasCreations` tells a missing recipes file from an
// empty one.
QByteArray GameContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations);

} // namespace kv
