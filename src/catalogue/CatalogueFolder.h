#pragma once

#include <QString>
#include <QStringList>

#include <map>

// The folder a catalogue goes to, shared with whatever else its owner keeps
// there (a .git folder, notes, a web server's settings). The catalogue's
// marker lists the files it wrote, with their sizes; an export replaces or
// removes only those, and leaves every other file as it was. Each file is
// written under a temporary name beside its place and renamed into it, so a
// failure or a cancel leaves every file either as it was or as the new export
// has it, and the marker lists what is the catalogue's then.

namespace kv {

// The marker at the top of every catalogue.
inline constexpr char CatalogueMarkerName[] = "kv-catalogue.json";

// Empty when the catalogue may be written to `folder`; otherwise the one-line
// reason. `gameFiles` are the files the catalogue is made from: a folder that
// holds one of them, or any file named like a game file, at any depth, is
// never written to.
QString CatalogueFolderRefusal(const QString &folder, const QStringList &gameFiles);

// Whether `folder` holds a marker this viewer wrote.
bool HoldsCatalogueMarker(const QString &folder);

// A file of the catalogue as its marker lists it.
struct CatalogueFileEntry {
    qint64 size = -1; // -1: not known (an export that stopped before writing it)
    QString written;  // the time of the export that wrote it, which names that export
};
using CatalogueFileList = std::map<QString, CatalogueFileEntry>; // by path relative to the folder, with '/'

// The marker's text: the generator and its version, the items file's name,
// the time of this export, whether it is whole, and its files.
// `languages`: the game's two languages (BCP 47), when the export was told them.
QByteArray CatalogueMarker(const QString &itemsFileName, const QString &written = {}, bool complete = true,
                           const CatalogueFileList &files = {}, const QStringList &languages = {});

// The game's two languages the marker in `folder` remembers; none when it
// has none (or not two well-formed tags).
QStringList CatalogueLanguagesIn(const QString &folder);

// Whether `tag` is a well-formed language tag (BCP 47) of the usual kind:
// a language of 2 to 8 letters, then subtags of 1 to 8 letters or digits
// ("de", "pt-BR", "sr-Latn").
bool IsLanguageTag(QStringView tag);

// The files the marker in `folder` lists as the catalogue's. A marker of
// an earlier version, which listed none, owned the whole folder: the
// catalogue's own kinds of file found there are taken as its files.
CatalogueFileList CatalogueFilesIn(const QString &folder);

// One export into the folder.
class CatalogueFolder
{
public:
    CatalogueFolder(QString folder, QString itemsFileName, QStringList languages = {});
    // Unless finish() succeeded: the file being written is removed and the
    // marker lists what is the catalogue's now.
    ~CatalogueFolder();
    CatalogueFolder(const CatalogueFolder &) = delete;
    CatalogueFolder &operator=(const CatalogueFolder &) = delete;

    // Makes the folder and says in the marker that this export has started
    // and will write `planned` (paths relative to the folder). False with
    // errorMessage() when it can't, or when a file of another maker stands
    // where the catalogue puts one (refused()); nothing is touched then.
    bool begin(const QStringList &planned);
    const QString &path() const { return m_folder; }

    // Where the file at `path` (absolute, in the folder) is written before
    // it takes its place.
    QString temporaryPathFor(const QString &path);
    // The file at `path` is whole: it takes its place. False with
    // errorMessage().
    bool commit(const QString &path);

    // Removes the files of the old export that this one did not write, and
    // writes the marker of this whole export. False with errorMessage().
    bool finish();

    const QString &errorMessage() const { return m_error; }
    bool refused() const { return m_refused; }

private:
    QString relativePath(const QString &path) const;
    bool writeMarker(bool complete, const CatalogueFileList &files);

    QString m_folder;
    QString m_itemsFileName;
    QStringList m_languages;
    QString m_written;
    CatalogueFileList m_old;
    CatalogueFileList m_new;
    CatalogueFileList m_started; // what the marker lists while this export runs
    QString m_pending; // the temporary file being written
    QString m_error;
    bool m_refused = false;
    bool m_begun = false;
    bool m_done = false;
};

} // namespace kv
