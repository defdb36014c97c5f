#pragma once

#include "data/RecipeBook.h"
#include "data/GameText.h"
#include "data/ItemNames.h"
#include "data/ItemTable.h"
#include "links/ReferenceIndex.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

// How a list build ended.
struct ListBuildResult {
    enum class Outcome {
        NoFile,    // no items file named: an empty list
        Built,     // read to the end
        NotOpened, // the items file can't be opened: an empty list
        Failed,    // reading failed part-way (reported): the rows read before stay
        Cancelled, // stopped by the user: the rows read so far stay, no recipes
    };
    Outcome outcome = Outcome::NoFile;
    // The recipes file failed part-way (reported); the list stands.
    bool recipesFailed = false;
    // Bytes after the items file's last whole record.
    qint64 leftoverBytes = 0;

    bool failed() const { return outcome == Outcome::Failed || recipesFailed; }
};

// Long work reports how far it got and learns whether to go on; the window
// makes one per piece of work (a progress dialog after half a second).
using WorkProgressFactory = std::function<ListBuildProgress(const QString &what)>;

// The game's data as every view and feature sees it: the items file and the
// recipes beside it, the code page their texts are shown in, the list built
// from them (rows, filters, order), the recipes the cards show, who refers to
// whom, and the records themselves. Views render what it answers and ask it
// to rebuild; it tells what changed through signals. It holds no widget.
class ItemDatabase : public QObject
{
    Q_OBJECT

public:
    explicit ItemDatabase(const GameTextCodec &codec = GameTextCodec::system(), QObject *parent = nullptr);
    ~ItemDatabase() override;

    // ---- the files ----
    QString itemsFileName() const { return m_itemsFileName; }
    QString creationsFileName() const { return m_creationsFileName; }
    // The files the list is built from, to follow as they change: the items
    // file and the recipes file beside it (none without an items file).
    QStringList gameFiles() const;
    // Names the items file without building; `reportNotOpened`: the next
    // build says so when it can't be opened (a file the user just asked for).
    void setItemsFileName(const QString &fileName, bool reportNotOpened = false);
    // Opens `fileName` as the open dialog does: named, built, announced.
    ListBuildResult openItemsFile(const QString &fileName);

    // ---- a recorded version of the game, shown read-only ----
    // Opens the files a version was rebuilt into; the pictures are the game's
    // own, beside `gameItemsFile`, as it is now. Not announced as a file
    // opened: it is no file of the user's. Any other file opened ends it.
    ListBuildResult openVersion(const QString &rebuiltItemsFile, const QString &gameItemsFile, const QString &label);
    // Empty: the list is built from the game's files themselves.
    const QString &versionLabel() const { return m_versionLabel; }
    // The items file of the game whose version is shown, or the items file.
    QString gameItemsFileName() const { return m_versionLabel.isEmpty() ? m_itemsFileName : m_gameItemsFileName; }
    // The file whose folder holds the pictures.
    QString picturesFileName() const { return gameItemsFileName(); }

    // ---- the code page ----
    const GameTextCodec &codec() const { return m_codec; }
    // Every text is shown in `codec`'s page from now on; rows, order and
    // selection stay.
    void setCodec(const GameTextCodec &codec);

    // ---- the language the names are looked up in (the language box) ----
    NameLanguage language() const { return m_language; }
    void setLanguage(NameLanguage language);

    // ---- the list ----
    const ListFilter &filter() const { return m_filter; }
    const SortSettings &sort() const { return m_sort; }
    // Builds the list anew with these filters and this order.
    ListBuildResult rebuild(const ListFilter &filter, const SortSettings &sort);
    // Builds it anew as it was built last.
    ListBuildResult rebuild() { return rebuild(m_filter, m_sort); }
    const ListBuildResult &lastBuild() const { return m_lastBuild; }
    // True while a build or a card is under way: work that must not run
    // inside it (following the files) waits.
    bool isBusy() const { return m_busy > 0; }
    // Runs `work` now, or when busy (a timer or a queued request that fired
    // inside a build's progress, a card being shown) from the event loop once
    // the work under way has ended; dropped if `context` is gone by then.
    void whenIdle(QObject *context, std::function<void()> work);

    ItemListModel *listModel() const { return m_model.get(); }
    int listedCount() const { return m_model->rowCount(); }
    // The item of a listed row (as shown, after the find field), or -1.
    qint32 listedItem(int row) const;
    // The row of `itemIndex` among those listed now, or -1.
    int rowOf(qint32 itemIndex) const;

    // ---- the recipes and the references ----
    const RecipeBook &recipes() const { return m_recipes; }
    const ReferenceIndex &references() const { return m_references; }
    bool isItem(qint32 itemIndex) const { return m_references.isItem(itemIndex); }

    // ---- the records, for views that look at many items at once ----
    // Read on first use after each build, as long work (its progress shown,
    // Cancel stops it); empty when cancelled or when the file can't be read.
    // A failure is reported once and kept (the views ask for records on every
    // paint) until retryRecords(): a user's new request reads again.
    const ItemTable &records();
    bool recordsFailed() const { return m_recordsFailed; }
    // The records as read so far, never reading: for a paint.
    const ItemTable &loadedRecords() const { return m_records; }
    // An item's name in the language of the names, raw, from the records
    // (read once per build, not once per name); empty when it has none or
    // isn't there.
    QByteArray itemName(qint32 itemIndex);
    // The path of an item's picture as the card draws it; empty when the
    // item isn't there.
    QString picturePathOf(qint32 itemIndex);
    void retryRecords();

    // ---- how long work shows and how failures are told ----
    void setProgressFactory(WorkProgressFactory factory) { m_progressFactory = std::move(factory); }
    // Marks work under way for isBusy(), for as long as the guard lives.
    class BusyGuard
    {
    public:
        explicit BusyGuard(ItemDatabase &database)
            : m_database(database)
        {
            ++m_database.m_busy;
        }
        ~BusyGuard()
        {
            if (--m_database.m_busy == 0)
                m_database.runIdleWork();
        }
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        ItemDatabase &m_database;
    };
    // Tells the one who shows problems (the window) of one, at once.
    void report(const QString &message) { emit problem(message); }

signals:
    // The list was emptied for a build (the card goes with it).
    void listCleared();
    // After every build, however it ended.
    void listBuilt(const kv::ListBuildResult &result);
    // A file was opened as the items file and its list built.
    void itemsFileOpened(const QString &fileName);
    // A recorded version was opened, or the game's own files again (empty label).
    void versionShown(const QString &label);
    void codePageChanged(int codePage);
    void languageChanged(kv::NameLanguage language);
    // Something the user must be told of, such as a file that can't be read.
    void problem(const QString &message);

private:
    ListBuildResult build();
    void runIdleWork();

    GameTextCodec m_codec;
    NameLanguage m_language = NameLanguage::Primary;
    QString m_itemsFileName;
    QString m_creationsFileName;
    QString m_versionLabel;
    QString m_gameItemsFileName;
    bool m_reportNotOpened = false;
    ListFilter m_filter;
    SortSettings m_sort;
    std::unique_ptr<ItemListModel> m_model;
    RecipeBook m_recipes;
    ReferenceCollector m_collector;
    ReferenceIndex m_references;
    ListBuildResult m_lastBuild;
    ItemTable m_records;
    bool m_recordsRead = false;
    bool m_recordsFailed = false;
    // A file is being read (a build or the records).
    bool m_reading = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_idleWork;
    WorkProgressFactory m_progressFactory;
    int m_busy = 0;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::ListBuildResult)
