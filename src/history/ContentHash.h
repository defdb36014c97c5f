#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Hashes that stay the same on every machine and every run, so that they can
// be kept in the history store: Qt's qHash is seeded per process and changes
// with the processor.

namespace kv {

// 128 bits (XXH3) of the items file's bytes and the recipes file's;
// `hasCreations` tells a missing recipes file from an empty one.
QByteArray GameContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations);

// GameContentHash of an items file given piece by piece.
class ContentHasher
{
public:
    ContentHasher(QByteArrayView creations, bool hasCreations);
    ~ContentHasher();
    ContentHasher(const ContentHasher &) = delete;
    ContentHasher &operator=(const ContentHasher &) = delete;
    void add(QByteArrayView items);
    QByteArray result() const;

private:
    void *m_state;
};

// 64 bits (XXH3) of an item's row: its record and the recipe its card shows
// (none: null). Never 0, which marks an item that is not in the file.
quint64 RowHash(QByteArrayView record, QByteArrayView recipe);

// The content hash the store's first schema kept (MurmurHash64A's scheme,
// eight bytes at a time, twice): only for checking such a store's versions
// as they are carried over.
QByteArray FirstSchemaContentHash(QByteArrayView items, QByteArrayView creations, bool hasCreations);

} // namespace kv
