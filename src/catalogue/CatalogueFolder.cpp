#include "CatalogueFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv {
namespace {

const QString Generator = QStringLiteral("KV Item Viewer");

QString refusal(const QString &folder, const QString &reason)
{
    return QStringLiteral("Can't write the catalogue to \"%1\": %2.").arg(QDir::toNativeSeparators(folder), reason);
}

bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString CatalogueFolderRefusal(const QString &folder, const QStringList &gameFiles)
{
    const QFileInfo info(folder);
    if (folder.isEmpty())
        return QStringLiteral("Can't write the catalogue: the folder name is empty.");
    if (info.exists() && !info.isDir())
        return refusal(folder, QStringLiteral("it is not a folder"));

    // The game's files are never written, nor removed with a folder replaced.
    // Compared as real paths, so a link to the game's folder is seen through.
    const QString real = info.exists() ? info.canonicalFilePath() : QString();
    for (const QString &gameFile : gameFiles) {
        const QFileInfo game(gameFile);
        if (!real.isEmpty() && game.exists() && isInside(game.canonicalFilePath(), real))
            return refusal(folder, QStringLiteral("it holds the game's file \"%1\"").arg(game.fileName()));
    }

    if (!info.exists())
        return {};
    if (!info.isWritable())
        return refusal(folder, QStringLiteral("the folder is not writable"));
    const QDir dir(folder);
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return {};
    if (!HoldsCatalogueMarker(folder))
        return refusal(folder, QStringLiteral("the folder is not empty and holds no catalogue written by this viewer"));
    return {};
}

bool HoldsCatalogueMarker(const QString &folder)
{
    QFile marker(QDir(folder).filePath(QString::fromLatin1(CatalogueMarkerName)));
    // A marker is a few hundred bytes; anything far larger isn't one.
    if (!QFileInfo(marker).isFile() || marker.size() > 65536 || !marker.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(marker.readAll());
    return document.isObject() && document.object().value(QStringLiteral("generator")).toString() == Generator;
}

QByteArray CatalogueMarker(const QString &itemsFileName)
{
    QJsonObject marker;
    marker.insert(QStringLiteral("generator"), Generator);
    marker.insert(QStringLiteral("version"), QStringLiteral(KV_VERSION));
    marker.insert(QStringLiteral("itemsFile"), QFileInfo(itemsFileName).fileName());
    marker.insert(QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    return QJsonDocument(marker).toJson();
}

CatalogueStaging::CatalogueStaging(QString folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
}

CatalogueStaging::~CatalogueStaging()
{
    if (!m_done && !m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

bool CatalogueStaging::create()
{
    const QFileInfo target(m_folder);
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent)) {
        m_error = QStringLiteral("Can't create folder \"%1\".").arg(QDir::toNativeSeparators(parent));
        return false;
    }
    // Hidden, and named after the target, so a left-over one (a crash) says
    // what it was. Made with mkdir, not as a private temporary folder: the
    // catalogue keeps the usual permissions for a folder to publish.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QStringLiteral("%1/.%2.new-%3-%4")
                                      .arg(parent, target.fileName())
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(attempt);
        if (QDir().mkdir(candidate)) {
            m_staging = candidate;
            return true;
        }
        if (!QFileInfo::exists(candidate))
            break;
    }
    m_error = QStringLiteral("Can't create a folder in \"%1\": %2.").arg(QDir::toNativeSeparators(parent), systemError());
    return false;
}

bool CatalogueStaging::replace()
{
    const QByteArray target = QFile::encodeName(m_folder);
    const QByteArray staging = QFile::encodeName(m_staging);
    QString old;
    if (QFileInfo::exists(m_folder)) {
        // Moved aside first, so the old catalogue can come back if the new
        // one can't take its place.
        old = m_staging + QStringLiteral(".old");
        if (std::rename(target.constData(), QFile::encodeName(old).constData()) != 0) {
            m_error = QStringLiteral("Can't replace folder \"%1\": %2.").arg(QDir::toNativeSeparators(m_folder), systemError());
            return false;
        }
    }
    if (std::rename(staging.constData(), target.constData()) != 0) {
        m_error = QStringLiteral("Can't replace folder \"%1\": %2.").arg(QDir::toNativeSeparators(m_folder), systemError());
        if (!old.isEmpty())
            std::rename(QFile::encodeName(old).constData(), target.constData());
        return false;
    }
    m_done = true;
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return true;
}

} // namespace kv
