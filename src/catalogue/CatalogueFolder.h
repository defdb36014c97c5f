#pragma once

#include <QString>

// The folder a catalogue goes to. A catalogue is written into a new folder
// beside it and put in its place at the end, so a failure or a cancel leaves
// what was there as it was; only an empty folder or one holding a catalogue
// this viewer wrote (its marker file at the top) is ever replaced.

namespace kv {

// The marker at the top of every catalogue.
inline constexpr char CatalogueMarkerName[] = "kv-catalogue.json";

// Empty when the catalogue may be written to `folder`; otherwise the one-line
// reason. `gameFiles` are the files the catalogue is made from: a folder that
// holds one of them, at any depth, is never replaced.
QString CatalogueFolderRefusal(const QString &folder, const QStringList &gameFiles);

// Whether `folder` holds a marker this viewer wrote.
bool HoldsCatalogueMarker(const QString &folder);

// The marker's text: the generator and its version, the items file's name
// and the time it was written.
QByteArray CatalogueMarker(const QString &itemsFileName);

// A new, empty folder beside `folder` (created with its parents when they are
// missing) for the catalogue to be written into; removed again unless
// replace() succeeds.
class CatalogueStaging
{
public:
    explicit CatalogueStaging(QString folder);
    ~CatalogueStaging();
    CatalogueStaging(const CatalogueStaging &) = delete;
    CatalogueStaging &operator=(const CatalogueStaging &) = delete;

    // False with errorMessage() when the folder can't be made.
    bool create();
    const QString &path() const { return m_staging; }

    // Puts the staging folder in the place of the target folder and removes
    // what was there. False with errorMessage(): the target is as it was.
    bool replace();

    const QString &errorMessage() const { return m_error; }

private:
    QString m_folder;
    QString m_staging;
    QString m_error;
    bool m_done = false;
};

} // namespace kv
