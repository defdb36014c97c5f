#pragma once

#include "data/GameText.h"
#include "data/RecordFile.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

// What the fuzz targets share: the game files they read are served from the
// fuzzer's bytes, never from the disk.

namespace kv::fuzz {

// A random-access read-only device over some bytes that hands out at most
// `chunk` bytes per read, the way a slow disk or a network share may. It may
// claim to be larger than it is: a file cut short by another program after it
// was opened, or a huge file preallocated and never filled.
class ChunkedDevice : public QIODevice
{
public:
    ChunkedDevice(const QByteArray &bytes, qint64 chunk, qint64 claimedSize = 0)
        : m_bytes(bytes)
        , m_chunk(std::max<qint64>(chunk, 1))
        , m_claimedSize(std::max<qint64>(claimedSize, bytes.size()))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_claimedSize; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 n = std::max<qint64>(0, std::min({maxSize, m_chunk, qint64(m_bytes.size()) - at}));
        if (n > 0)
            std::memcpy(data, m_bytes.constData() + at, size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &m_bytes;
    qint64 m_chunk;
    qint64 m_claimedSize;
};

// While alive, `path` opens as a read-only device over `bytes`; every other
// path can't be opened. `bytes` must outlive this object. With `chunk`, each
// read hands out at most that many bytes and the device claims `claimedSize`.
class BytesAsFile
{
public:
    BytesAsFile(const QString &path, const QByteArray &bytes, qint64 chunk = 0, qint64 claimedSize = 0)
        : m_scope([path, &bytes, chunk, claimedSize](const QString &opened) -> std::unique_ptr<QIODevice> {
            if (opened != path)
                return nullptr;
            if (chunk > 0)
                return std::make_unique<ChunkedDevice>(bytes, chunk, claimedSize);
            return openBytes(bytes);
        })
    {
    }

    // A read-only device over `bytes`, whole.
    static std::unique_ptr<QIODevice> openBytes(const QByteArray &bytes)
    {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        if (!buffer->open(QIODevice::ReadOnly))
            return nullptr;
        return buffer;
    }

private:
    ScopedFileOpener m_scope;
};

// The same for several files at once (a game folder and its recipes, two
// versions of a game): each path opens over its own bytes, read whole. A file
// left out of `files` is one that isn't there.
class BytesAsFiles
{
public:
    struct File {
        QString path;
        const QByteArray *bytes;
    };

    explicit BytesAsFiles(std::vector<File> files)
        : m_scope([files = std::move(files)](const QString &opened) -> std::unique_ptr<QIODevice> {
            for (const File &file : files) {
                if (file.path == opened)
                    return BytesAsFile::openBytes(*file.bytes);
            }
            return nullptr;
        })
    {
    }

private:
    ScopedFileOpener m_scope;
};

// Hands out the fuzzer's bytes piece by piece; past the end it gives zeros.
class ByteStream
{
public:
    ByteStream(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Two bytes, little-endian.
    std::uint16_t u16()
    {
        const std::uint8_t low = byte();
        return std::uint16_t(low | (byte() << 8));
    }
    std::size_t remaining() const { return m_size - m_pos; }

    // Up to `max` bytes, fewer when the input runs out.
    QByteArray bytes(std::size_t max)
    {
        const std::size_t n = std::min(max, remaining());
        QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return out;
    }

    // A name of 0 to 63 arbitrary bytes, zero bytes included.
    QByteArray name() { return bytes(byte() & 0x3f); }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The code page bits 0 and 1 of `byte` pick: three single-byte pages
// (1252, 1250, 1251) and Shift-JIS (932), the one multi-byte page.
const GameTextCodec &codecFor(std::uint8_t byte);

// A broken promise of a target stops the run the way a sanitizer does, so the
// fuzzer keeps the input.
[[noreturn]] void fail(const char *what);
inline void check(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

} // namespace kv::fuzz
