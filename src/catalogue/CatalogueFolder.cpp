/*
 * Manages a catalogue's output folder so an export replaces or removes only files that an earlier
 * export of this viewer listed in its marker, and so an interrupted export still leaves a marker
 * naming every file it may have left. CatalogueFolderRefusal vets a folder before any writing;
 * CatalogueFolder then runs begin, one commit per file already written to its temporary path, and
 * finish, while its destructor rewrites the marker as incomplete when begin succeeded but finish
 * did not. The marker is a JSON object holding the generator, version, items file name, write
 * time, completeness, languages and a list of files with sizes. Every file, the marker too, is
 * first written to a hidden temporary beside its target and renamed over it; m_pending names the
 * one temporary not yet renamed.
 */
#include "CatalogueFolder.h"

#include "data/OutputFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace kv {
namespace {

const QString Generator = QStringLiteral("KV Item Viewer");
// Beside the file it becomes, so the rename stays on one file system.
const QString TemporarySuffix = QStringLiteral(".kv-new");

QString refusal(const QString &folder, const QString &reason)
{
    return QCoreApplication::translate("CatalogueFolder", "Can't write the catalogue to \"%1\": %2.").arg(QDir::toNativeSeparators(folder), reason);
}

bool isInside(const QString &path, const QString &folder)
{
    // The appended slash keeps "/a/bc" from counting as inside "/a/b"; the folder itself is not
    // inside itself.
    return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Renames over an existing file in one step.
bool renameOver(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // MOVEFILE_REPLACE_EXISTING lets the move replace an existing target, as std::rename does on
    // POSIX.
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING)
        != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

QJsonObject readMarker(const QString &folder)
{
    QFile marker(QDir(folder).filePath(QString::fromLatin1(CatalogueMarkerName)));
    // A marker is small next to the pages it lists; anything far larger isn't one.
    if (!QFileInfo(marker).isFile() || marker.size() > 64 * 1024 * 1024 || !marker.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(marker.readAll());
    // Anything unreadable, not a JSON object, or naming another generator counts as no marker: the
    // empty object.
    if (!document.isObject() || document.object().value(QStringLiteral("generator")).toString() != Generator)
        return {};
    return document.object();
}

} // namespace

QString CatalogueFolderRefusal(const QString &folder, const QStringList &gameFiles)
{
    const QFileInfo info(folder);
    if (folder.isEmpty())
        return QCoreApplication::translate("CatalogueFolder", "Can't write the catalogue: the folder name is empty.");
    if (info.exists() && !info.isDir())
        return refusal(folder, QCoreApplication::translate("CatalogueFolder", "it is not a folder"));

    // The game's files are never written, nor removed. Compared as real
    // paths, so a link to the game's folder is seen through.
    const QString real = info.exists() ? info.canonicalFilePath() : QString();
    for (const QString &gameFile : gameFiles) {
        const QFileInfo game(gameFile);
        // real is empty while the folder does not exist yet, so a folder still to be created can
        // hold no game file; for an existing folder that is a link to the game's folder, the game
        // file's canonical path falls inside it and the folder is refused.
        if (!real.isEmpty() && game.exists() && isInside(game.canonicalFilePath(), real))
            return refusal(folder, QCoreApplication::translate("CatalogueFolder", "it holds the game's file \"%1\"").arg(game.fileName()));
    }

    // A missing folder is accepted; begin creates it.
    if (!info.exists())
        return {};
    if (!info.isWritable())
        return refusal(folder, QCoreApplication::translate("CatalogueFolder", "the folder is not writable"));
    const QDir dir(folder);
    // Empty means empty counting hidden and system entries too.
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return {};
    if (!HoldsCatalogueMarker(folder))
        return refusal(folder, QCoreApplication::translate("CatalogueFolder", "the folder is not empty and holds no catalogue written by this viewer"));
    // Another game's files kept in the catalogue's folder.
    QDirIterator it(real, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Searches the whole tree, subfolders included, and names the first match relative to the
        // folder.
        if (IsGameFileName(it.fileName()))
            return refusal(folder, QCoreApplication::translate("CatalogueFolder", "it holds the game's file \"%1\"")
                                       .arg(QDir::toNativeSeparators(QDir(real).relativeFilePath(it.filePath()))));
    }
    return {};
}

bool HoldsCatalogueMarker(const QString &folder)
{
    return !readMarker(folder).isEmpty();
}

bool IsLanguageTag(QStringView tag)
{
    // Checks the shape only: a first subtag of 2 to 8 letters, then hyphen-joined subtags of 1 to
    // 8 letters or digits, so "en-US" and "zh-Hant-TW" pass and "en_US" does not.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$"));
    return form.match(tag.toString()).hasMatch();
}

QStringList CatalogueLanguagesIn(const QString &folder)
{
    QStringList languages;
    for (const QJsonValue &value : readMarker(folder).value(QStringLiteral("languages")).toArray())
        languages.append(value.toString());
    // Exactly two tags, all well formed; any other count or one bad tag yields the empty list.
    const bool wellFormed = languages.size() == 2
                            && std::all_of(languages.begin(), languages.end(), [](const QString &tag) { return IsLanguageTag(tag); });
    return wellFormed ? languages : QStringList();
}

QByteArray CatalogueMarker(const QString &itemsFileName, const QString &written, bool complete,
                           const CatalogueFileList &files, const QStringList &languages)
{
    QJsonObject marker;
    marker.insert(QStringLiteral("generator"), Generator);
    marker.insert(QStringLiteral("version"), QStringLiteral(KV_VERSION));
    marker.insert(QStringLiteral("itemsFile"), QFileInfo(itemsFileName).fileName());
    // An empty written stamps the current UTC time, ISO form with milliseconds.
    marker.insert(QStringLiteral("written"),
                  written.isEmpty() ? QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) : written);
    marker.insert(QStringLiteral("complete"), complete);
    if (!languages.isEmpty())
        marker.insert(QStringLiteral("languages"), QJsonArray::fromStringList(languages));
    QJsonArray list;
    for (const auto &[path, entry] : files) {
        QJsonObject file;
        file.insert(QStringLiteral("path"), path);
        // An unknown size, stored as -1, is written as JSON null; CatalogueFilesIn reads any
        // non-number back as -1.
        file.insert(QStringLiteral("size"), entry.size < 0 ? QJsonValue() : QJsonValue(entry.size));
        file.insert(QStringLiteral("written"), entry.written);
        list.append(file);
    }
    marker.insert(QStringLiteral("files"), list);
    return QJsonDocument(marker).toJson();
}

CatalogueFileList CatalogueFilesIn(const QString &folder)
{
    CatalogueFileList files;
    const QJsonObject marker = readMarker(folder);
    if (marker.isEmpty())
        return files;
    const QJsonValue listed = marker.value(QStringLiteral("files"));
    if (listed.isArray()) {
        for (const QJsonValue &value : listed.toArray()) {
            const QJsonObject file = value.toObject();
            // Cleaning first makes "items/../x" into "x", so the checks below see the path as it
            // resolves.
            const QString path = QDir::cleanPath(file.value(QStringLiteral("path")).toString());
            // Only paths inside the folder: a marker is read, not trusted.
            if (path.isEmpty() || QDir::isAbsolutePath(path) || path == QLatin1String("..")
                || path.startsWith(QLatin1String("../")) || path == QLatin1String(CatalogueMarkerName))
                continue;
            const QJsonValue size = file.value(QStringLiteral("size"));
            // Sizes come back through a JSON double; a later entry for the same path replaces an
            // earlier one.
            files[path] = {size.isDouble() ? qint64(size.toDouble()) : -1,
                           file.value(QStringLiteral("written")).toString()};
        }
        return files;
    }
    // Written before markers listed their files: the folder was the catalogue's alone.
    const QString written = marker.value(QStringLiteral("written")).toString();
    const QDir dir(folder);
    // Rebuilt from index.html and the files directly in items, pictures and assets (no
    // subfolders), all stamped with the marker's own time.
    if (QFileInfo(dir.filePath(QStringLiteral("index.html"))).isFile())
        files[QStringLiteral("index.html")] = {QFileInfo(dir.filePath(QStringLiteral("index.html"))).size(), written};
    for (const char *kind : {"items", "pictures", "assets"}) {
        QDirIterator it(dir.filePath(QString::fromLatin1(kind)), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            files[dir.relativeFilePath(it.filePath())] = {it.fileInfo().size(), written};
        }
    }
    return files;
}

// The folder is made absolute and cleaned so relativePath gives the same keys the marker stores;
// m_written is taken once, so every entry and marker of this export shares one time.
CatalogueFolder::CatalogueFolder(QString folder, QString itemsFileName, QStringList languages)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    , m_itemsFileName(std::move(itemsFileName))
    , m_languages(std::move(languages))
    , m_written(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
{
}

CatalogueFolder::~CatalogueFolder()
{
    // Nothing to record when begin never succeeded, or when finish already wrote the complete
    // marker.
    if (!m_begun || m_done)
        return;
    if (!m_pending.isEmpty())
        QFile::remove(m_pending);
    // What is the catalogue's now: the old files not replaced, and the new.
    CatalogueFileList files = m_old;
    for (const auto &[path, entry] : m_new)
        files[path] = entry;
    // The marker left behind is incomplete and lists old and new files alike, so the next export
    // may still replace or remove them.
    writeMarker(false, files);
}

bool CatalogueFolder::begin(const QStringList &planned)
{
    // mkpath creates missing parents too and succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder)) {
        m_error = QCoreApplication::translate("CatalogueFolder", "Can't create folder \"%1\".").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    // The previous export's files; empty when the folder has no marker.
    m_old = CatalogueFilesIn(m_folder);
    CatalogueFileList &started = m_started;
    started = m_old;
    const QDir dir(m_folder);
    for (const QString &path : planned) {
        const QFileInfo info(dir.filePath(path));
        // A planned path already taken by something the old marker does not list, or by a
        // non-regular file, is refused; isSymLink catches a dangling link, which exists() reports
        // as absent.
        if ((info.exists() || info.isSymLink()) && (!m_old.count(path) || !info.isFile())) {
            m_refused = true;
            m_error = refusal(m_folder, QCoreApplication::translate("CatalogueFolder", "\"%1\" is in the catalogue's place and was not written by it")
                                            .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        // New paths enter with size -1, as their size is not known until they are committed.
        if (!started.count(path))
            started[path] = {-1, m_written};
    }
    // Before any file: the marker names every file this export may leave.
    if (!writeMarker(false, started))
        return false;
    // Set only once the marker is on disk, so the destructor rewrites markers only for exports
    // that began.
    m_begun = true;
    return true;
}

QString CatalogueFolder::temporaryPathFor(const QString &path)
{
    const QFileInfo info(path);
    // "items/a.html" gives "items/.a.html.kv-new"; m_pending is set here, so every temporary
    // handed out is tracked until its rename.
    m_pending = info.absolutePath() + QStringLiteral("/.") + info.fileName() + TemporarySuffix;
    return m_pending;
}

bool CatalogueFolder::commit(const QString &path)
{
    const QString temporary = temporaryPathFor(path);
    // The caller must already have written the file to temporaryPathFor(path); its size is read
    // before the rename moves it.
    const qint64 size = QFileInfo(temporary).size();
    const QString relative = relativePath(path);
    if (!m_started.count(relative)) {
        // A file begin() was not told of: checked and named in the marker
        // the same way before it takes its place.
        const QFileInfo info(path);
        if ((info.exists() || info.isSymLink()) && (!m_old.count(relative) || !info.isFile())) {
            m_error = refusal(m_folder, QCoreApplication::translate("CatalogueFolder", "\"%1\" is in the catalogue's place and was not written by it")
                                            .arg(QDir::toNativeSeparators(relative)));
            return false;
        }
        // The marker is rewritten before the rename, so the file is listed before it can appear.
        m_started[relative] = {-1, m_written};
        if (!writeMarker(false, m_started)) {
            QFile::remove(temporary);
            return false;
        }
        // writeMarker used and cleared m_pending for its own temporary, so this points it back at
        // the file's temporary.
        m_pending = temporary;
    }
    // On failure m_pending still names the temporary, so the destructor removes it.
    if (!renameOver(temporary, path)) {
        m_error = QCoreApplication::translate("CatalogueFolder", "Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), systemError());
        return false;
    }
    m_pending.clear();
    // The real size is recorded, which the next export's finish compares before removing the file.
    m_new[relative] = {size, m_written};
    return true;
}

bool CatalogueFolder::finish()
{
    // The old export's files this one has not: removed unless someone has
    // changed them since (their size isn't the one listed).
    const QDir dir(m_folder);
    for (const auto &[path, entry] : m_old) {
        if (m_new.count(path))
            continue;
        const QFileInfo info(dir.filePath(path));
        // A listed file that is gone, now a link or not a regular file is skipped; one whose size
        // changed, say listed at 1200 bytes and now 1350, is kept, and the final marker no longer
        // lists it.
        if (info.isFile() && !info.isSymLink() && (entry.size < 0 || info.size() == entry.size)
            && !QFile::remove(info.filePath())) {
            m_error = QCoreApplication::translate("CatalogueFolder", "Can't remove file \"%1\".").arg(QDir::toNativeSeparators(info.filePath()));
            return false;
        }
    }
    // The complete marker lists only this export's files.
    if (!writeMarker(true, m_new))
        return false;
    // Stops the destructor from rewriting the marker.
    m_done = true;
    return true;
}

QString CatalogueFolder::relativePath(const QString &path) const
{
    return QDir(m_folder).relativeFilePath(path);
}

bool CatalogueFolder::writeMarker(bool complete, const CatalogueFileList &files)
{
    const QString path = m_folder + QLatin1Char('/') + QLatin1String(CatalogueMarkerName);
    const QString temporary = temporaryPathFor(path);
    QFile file(temporary);
    const QByteArray marker = CatalogueMarker(m_itemsFileName, m_written, complete, files, m_languages);
    // A failed open, short write or flush leaves the previous marker untouched and removes the
    // temporary.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(marker) != marker.size() || !file.flush()) {
        m_error = QCoreApplication::translate("CatalogueFolder", "Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        file.close();
        QFile::remove(temporary);
        m_pending.clear();
        return false;
    }
    file.close();
    if (!renameOver(temporary, path)) {
        m_error = QCoreApplication::translate("CatalogueFolder", "Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), systemError());
        QFile::remove(temporary);
        m_pending.clear();
        return false;
    }
    m_pending.clear();
    return true;
}

} // namespace kv
