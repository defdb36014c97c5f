#pragma once

#include "data/RecordFile.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>

// A random-access device over some bytes whose reads fail with an I/O error
// from byte `failAt` on, the way a disk or a network share fails part-way. No
// read returns more than `chunk` bytes.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QByteArray bytes, qint64 failAt, qint64 chunk = std::numeric_limits<qint64>::max())
        : m_bytes(std::move(bytes))
        , m_failAt(failAt)
        , m_chunk(chunk)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 at = pos();
        if (at >= m_failAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::max<qint64>(0, std::min({maxSize, m_chunk, m_failAt - at, qint64(m_bytes.size()) - at}));
        std::memcpy(data, m_bytes.constData() + at, size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
    qint64 m_chunk;
};

// While alive, opening `path` gives a FailingDevice over that file's bytes
// failing from `failAt` on; every other path opens as usual.
class FailingFileOpener
{
public:
    FailingFileOpener(const QString &path, qint64 failAt)
        : m_scope([path, failAt](const QString &opened) -> std::unique_ptr<QIODevice> {
            QFile file(opened);
            if (!file.open(QIODevice::ReadOnly))
                return nullptr;
            if (opened != path)
                return std::make_unique<FailingDevice>(file.readAll(), std::numeric_limits<qint64>::max());
            return std::make_unique<FailingDevice>(file.readAll(), failAt);
        })
    {
    }

private:
    kv::ScopedFileOpener m_scope;
};
