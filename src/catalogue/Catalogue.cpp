/*
 * Exports the items file as a static HTML catalogue: a page for each selected item, each item
 * picture as PNG at one and two times its size, an index page whose rows a script draws, and two
 * data scripts that it reads. writeCatalogue runs a CatalogueWriter, which reads the items and
 * recipe files, decides which items get a page, hands the CatalogueFolder the planned file list,
 * and then writes pictures, pages, the index, the scripts, the assets and last the folder's
 * marker. Each file goes through write(), which writes under a temporary name and commits it. Each
 * finished step reports progress, which may cancel, and any failure is thrown as a Stop and
 * becomes the result's status and message.
 */
#include "Catalogue.h"

#include "CatalogueAssets.h"
#include "CatalogueFolder.h"
#include "HtmlText.h"
#include "card/CardTexts.h"
#include "card/CardWords.h"
#include "card/ItemPicture.h"
#include "data/ItemFields.h"
#include "data/ItemNames.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "diff/ItemDiff.h"
#include "find/FindText.h"
#include "history/ItemVersions.h"
#include "i18n/UiLanguage.h"
#include "links/ReferenceIndex.h"
#include "list/ItemOrder.h"
#include "query/ItemQuery.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <numeric>
#include <new>
#include <optional>

namespace kv {
namespace {

// One of the catalogue's own texts, translated and escaped for HTML.
QByteArray pageText(const char *source)
{
    return CatalogueText(source).toHtmlEscaped().toUtf8();
}

// The words of the pages, in the language of the translations installed
// when the export starts.
struct PageTexts {
    QByteArray language = i18n::CurrentUiLanguage().toLatin1(); // the pages' own lang
    QByteArray siteTitle = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Karvellan items"));
    QByteArray noName = pageText(CatalogueNoName);
    QByteArray navigation = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Catalogue"));
    QByteArray allItems = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "All items"));
    QByteArray previous = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Previous: %1")); // "%1": number and name
    QByteArray next = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Next: %1"));
    QByteArray name = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Name:"));
    QByteArray alternateName = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Alternate name:"));
    QByteArray bonuses = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Stat & skill bonuses"));
    QByteArray requirements = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Requirements"));
    QByteArray properties = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Properties"));
    QByteArray blacksmithing = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Blacksmithing"));
    QByteArray usedIn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Used in"));
    QByteArray unused = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Nothing uses this item."));
    QByteArray ingredientOf = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Ingredient of"));
    QByteArray componentOf = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Component of"));
    QByteArray draft = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Draft"));
    QByteArray transformedFrom = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Transformed from"));
    QByteArray find = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Find"));
    QByteArray numberColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "No."));
    QByteArray pictureColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Picture"));
    QByteArray nameColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Name"));
    QByteArray alternateColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Alternate name"));
    QByteArray typeColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Item type"));
    QByteArray priceColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Price"));
    QByteArray levelColumn = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "Required level"));
    QByteArray noPages = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "No item has a page."));
    // "%1": a link to the first item's page, with the text below.
    QByteArray withoutScripts = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "The list is drawn by a script. Without scripts, %1 and follow the links to the next."));
    QByteArray firstItem = pageText(QT_TRANSLATE_NOOP("kv::Catalogue", "start at the first item"));

    QByteArray usedInGroup(ReferenceKind kind) const
    {
        switch (kind) {
        case ReferenceKind::Ingredient:
            return ingredientOf;
        case ReferenceKind::Component:
            return componentOf;
        case ReferenceKind::Draft:
            return draft;
        case ReferenceKind::Transform:
            return transformedFrom;
        }
        // A kind outside the four listed gives an empty heading.
        return {};
    }
};

// Appends `text`, its "%1" replaced by what `fill` appends.
template<typename Fill>
void appendFilled(QByteArray &out, QByteArrayView text, const Fill &fill)
{
    // Only the first "%1" is replaced, and `fill` appends straight to `out`. For "Next: %1", `at`
    // is 6: "Next: " goes out, then what fill adds, then the rest from byte 8, which is empty
    // here.
    const qsizetype at = text.indexOf("%1");
    if (at < 0) {
        out += text;
        return;
    }
    out += text.first(at);
    fill();
    out += text.sliced(at + 2);
}
// The index and its data are written in parts of about this size.
constexpr qsizetype PartSize = 256 * 1024;

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// Picks the primary or the alternate name field of a raw record, by the record's fixed offsets and
// widths.
QByteArrayView nameOf(const char *record, NameLanguage language)
{
    return language == NameLanguage::Primary
               ? readText(record, ItemRecord::NameOffset, ItemRecord::NameWidth)
               : readText(record, ItemRecord::NameAlternateOffset, ItemRecord::NameAlternateWidth);
}

// "12.png", or "12@2x.png" at twice the size.
QByteArray pictureFileName(qint16 pictureId, int scale)
{
    // Any scale other than 1 gives the "@2x" name.
    return QByteArray::number(pictureId) + (scale == 1 ? QByteArrayLiteral(".png") : QByteArrayLiteral("@2x.png"));
}

// `written` is set only after both PNG files of the picture were written. `size` is the decoded
// image's size at scale 1, which the img size attributes and KV_PICTURES use.
struct Picture {
    bool written = false;
    QSize size;
};

// A failure that ends the export: the message is the result's.
struct Stop {
    CatalogueResult::Status status;
    QString message;
};

// Holds the state the export's steps share, so the order of calls matters. readGameFiles fills the
// table, recipes and references. selectItems then fills m_hasPage, m_items and m_pictures from
// them. run sets m_languages and m_target before anything is written, and pictures are written
// before the pages and scripts that read their `written` flag and size.
class CatalogueWriter
{
public:
    CatalogueWriter(const CatalogueRequest &request, const CatalogueProgress &progress, CatalogueResult &result)
        : m_request(request)
        , m_progress(progress)
        , m_result(result)
        , m_html(request.codePage == 0 ? GameTextCodec::system() : GameTextCodec(request.codePage))
        , m_folder(m_html.codec())
    {
    }

    void run();

private:
    void readGameFiles();
    void selectItems();
    void writePictures(const QString &staging);
    void writeItemPage(const QString &staging, size_t position);
    void writeIndexPage(const QString &path);
    void writeItemsScript(const QString &path);
    void writeRecordsScript(const QString &path);
    // A JSON string inside a script's single-quoted string (JSON.parse('…')).
    static void appendJsonInScript(QByteArray &script, QByteArrayView utf8);
    void write(const QString &path, QByteArrayView bytes, CatalogueWrite how = CatalogueWrite::Create,
               bool last = true);
    // Writes out what `bytes` holds once it is large, and empties it.
    void writePart(const QString &path, QByteArray &bytes, bool &started, bool last = false);
    void stepDone();

    QByteArray displayName(qint32 itemIndex) const;
    void appendName(QByteArray &out, qint32 itemIndex) const;
    // The same, marked with its language when the game's are known.
    void appendMarkedName(QByteArray &out, qint32 itemIndex) const;
    // ` lang="…"` for a text of `language`, when the game's languages are known.
    QByteArray languageAttribute(NameLanguage language) const;
    // The language of the name an item is shown by.
    std::optional<NameLanguage> shownNameLanguage(qint32 itemIndex) const;
    void appendPanel(QByteArray &out, const QByteArray &heading, const PanelText &panel) const;
    void appendLanguage(QByteArray &out, qint32 itemIndex, NameLanguage language) const;
    void appendPicture(QByteArray &out, qint32 itemIndex) const;
    void appendHistory(QByteArray &out, qint32 itemIndex);
    bool hasPage(qint32 itemIndex) const
    {
        // contains() is tested first, so a target read from a record that is negative or beyond
        // the table never indexes m_hasPage.
        return m_table.contains(itemIndex) && m_hasPage[size_t(itemIndex)];
    }

    const CatalogueRequest &m_request;
    const CatalogueProgress &m_progress;
    CatalogueResult &m_result;
    HtmlGameText m_html;
    GameTextFolder m_folder;
    const PageTexts m_texts;

    ItemTable m_table;
    RecipeBook m_recipes;
    ReferenceIndex m_references;
    // Exactly two entries are needed for any lang attribute to be written; languageAttribute and
    // KV_LANGUAGES check the size.
    QStringList m_languages; // primary, alternate; or none
    std::vector<bool> m_hasPage;
    // Filled by an ascending loop over the table. An item's position here gives its previous and
    // next links and its row in items.js and records.js.
    std::vector<qint32> m_items; // the items with a page, ascending
    // Keyed by picture id, so items that share a picture share one pair of files; the map walks
    // the ids in ascending order.
    std::map<qint16, Picture> m_pictures;
    // Steps finished and steps planned, passed to the progress callback.
    qint64 m_done = 0;
    qint64 m_total = 0;
    CatalogueFolder *m_target = nullptr; // while the files are written
};

void CatalogueWriter::run()
{
    const QString creationsFile = CreationsFileNameFor(m_request.itemsFile);
    // A non-empty refusal ends the export as Refused before any game file is read.
    if (const QString refusal = CatalogueFolderRefusal(m_request.outputFolder, {m_request.itemsFile, creationsFile});
        !refusal.isEmpty())
        throw Stop{CatalogueResult::Status::Refused, refusal};

    readGameFiles();
    selectItems();

    const auto assets = CatalogueAssets();
    // The request's languages are used when it gives any; otherwise CatalogueLanguagesIn decides
    // them for the output folder.
    m_languages = m_request.languages.isEmpty() ? CatalogueLanguagesIn(m_request.outputFolder) : m_request.languages;
    CatalogueFolder folder(m_request.outputFolder, m_request.itemsFile, m_languages);
    // Every file the export will create, relative to the folder's root, is passed to begin()
    // before anything is written.
    QStringList planned = {QStringLiteral("index.html"), QStringLiteral("assets/items.js"),
                           QStringLiteral("assets/records.js")};
    for (const CatalogueAsset &asset : assets)
        planned.append(QStringLiteral("assets/") + asset.name);
    for (const qint32 itemIndex : m_items)
        planned.append(QStringLiteral("items/%1.html").arg(itemIndex));
    for (const auto &[pictureId, picture] : m_pictures)
        planned.append(QStringLiteral("pictures/%1.png").arg(pictureId));
    if (!folder.begin(planned))
        throw Stop{folder.refused() ? CatalogueResult::Status::Refused : CatalogueResult::Status::Failed,
                   folder.errorMessage()};
    // write() needs the folder for temporary names and commits, so it is set before the first
    // write and cleared once the marker is done.
    m_target = &folder;
    const QString root = folder.path();
    // The three subfolders must exist before any page, picture or asset is written into them.
    for (const char *name : {"items", "pictures", "assets"}) {
        const QString path = root + QLatin1Char('/') + QLatin1String(name);
        if (!QDir().mkpath(path))
            throw Stop{CatalogueResult::Status::Failed,
                       QCoreApplication::translate("Catalogue", "Can't create folder \"%1\".").arg(QDir::toNativeSeparators(path))};
    }

    // The pages, the pictures, the index, the data, the assets, the marker.
    m_total = qint64(m_items.size()) + qint64(m_pictures.size()) + 3 + qint64(assets.size()) + 1;
    // Pictures go first: appendPicture and items.js use each picture's `written` flag and size.
    writePictures(root);
    for (size_t position = 0; position < m_items.size(); ++position)
        writeItemPage(root, position);
    writeIndexPage(root + QStringLiteral("/index.html"));
    stepDone();
    writeItemsScript(root + QStringLiteral("/assets/items.js"));
    stepDone();
    writeRecordsScript(root + QStringLiteral("/assets/records.js"));
    stepDone();
    for (const CatalogueAsset &asset : assets) {
        write(root + QStringLiteral("/assets/") + asset.name, asset.bytes);
        stepDone();
    }
    // Last: the marker of a whole catalogue.
    if (!folder.finish())
        throw Stop{CatalogueResult::Status::Failed, folder.errorMessage()};
    ++m_result.files;
    stepDone();
    m_target = nullptr;
    m_result.status = CatalogueResult::Status::Written;
}

void CatalogueWriter::readGameFiles()
{
    const ItemTable::LoadResult loaded = m_table.load(m_request.itemsFile);
    // A file that can't be opened or read ends the export; bytes left over after the last whole
    // record only add a warning.
    if (loaded.status == ReadStatus::NotOpened)
        throw Stop{CatalogueResult::Status::Failed, cantOpenMessage(m_request.itemsFile)};
    if (loaded.status == ReadStatus::Failed)
        throw Stop{CatalogueResult::Status::Failed,
                   QCoreApplication::translate("Catalogue", "Can't read file \"%1\".").arg(m_request.itemsFile)};
    if (loaded.leftoverBytes > 0)
        m_result.warnings.append(leftoverBytesMessage(m_request.itemsFile, loaded.leftoverBytes));

    const QString creationsFile = CreationsFileNameFor(m_request.itemsFile);
    const ReadStatus recipesRead = m_recipes.load(creationsFile);
    // A missing recipe file is not a failure: it is recorded in noRecipesFile, and the items then
    // simply have no recipe.
    if (recipesRead == ReadStatus::Failed)
        throw Stop{CatalogueResult::Status::Failed, m_recipes.errorMessage()};
    m_result.noRecipesFile = recipesRead == ReadStatus::NotOpened;
    if (m_recipes.leftoverBytes() > 0)
        m_result.warnings.append(leftoverBytesMessage(creationsFile, m_recipes.leftoverBytes()));

    // "Used in" as Go ▸ Used in has it: the records, then the recipes.
    ReferenceCollector collector;
    collector.startRecords();
    ItemRecord record;
    for (qint32 itemIndex = 0; itemIndex < m_table.count(); ++itemIndex) {
        // Each record is copied into one reused ItemRecord, the type the collector reads.
        std::memcpy(record.data(), m_table.recordData(itemIndex), ItemRecord::Size);
        collector.recordRead(itemIndex, record);
    }
    // finish() adds the recipes' references after the records' references.
    m_references = collector.finish(m_recipes);
}

void CatalogueWriter::selectItems()
{
    // Every named item, and every item a line of a named item's card names.
    const qint32 count = m_table.count();
    // Starts with no page for any item; the loop below marks the named items and every item their
    // panels link.
    m_hasPage.assign(size_t(count), false);
    // Only the lines' targets matter here, so names are not looked up.
    const NameLookup noName = [](qint32) { return QByteArray(); };
    PanelText panel;
    ItemRecord record;
    for (qint32 itemIndex = 0; itemIndex < count; ++itemIndex) {
        std::memcpy(record.data(), m_table.recordData(itemIndex), ItemRecord::Size);
        // An unnamed item gets a page only if a named item's panel names it. A mark set by an
        // earlier item stays, because skipping here never clears it.
        if (record.isUnnamed())
            continue;
        m_hasPage[size_t(itemIndex)] = true;
        const auto markNamed = [&](const PanelText &lines) {
            for (const PanelLine &line : lines.lines()) {
                // Targets outside the table are not marked, which keeps the index of m_hasPage in
                // range.
                if (line.namesItem() && m_table.contains(line.target))
                    m_hasPage[size_t(line.target)] = true;
            }
        };
        ComposePropertiesPanel(
            record, noName,
            [&]() {
                PanelText recipe;
                if (const CreationRecord *found = m_recipes.find(itemIndex))
                    ComposeCreationText(*found, noName, recipe);
                return recipe;
            },
            panel);
        markNamed(panel);
        ComposeBlacksmithingPanel(record, noName, panel);
        markNamed(panel);
    }
    // A query keeps only the items it matches; links to the others are text.
    if (m_request.keep) {
        for (qint32 itemIndex = 0; itemIndex < count; ++itemIndex) {
            if (m_hasPage[size_t(itemIndex)]
                && !m_request.keep(itemIndex, m_table.recordData(itemIndex), m_recipes.find(itemIndex) != nullptr))
                m_hasPage[size_t(itemIndex)] = false;
        }
    }
    for (qint32 itemIndex = 0; itemIndex < count; ++itemIndex) {
        if (m_hasPage[size_t(itemIndex)]) {
            m_items.push_back(itemIndex);
            // try_emplace registers each picture id once, as not yet written.
            m_pictures.try_emplace(readS16(m_table.recordData(itemIndex), int(ItemField::PictureId)));
        }
    }
}

void CatalogueWriter::writePictures(const QString &staging)
{
    // Item pictures are small; a file far beyond any is left out rather
    // than read whole.
    constexpr qint64 LargestPictureFile = 32 * 1024 * 1024;
    for (auto &[pictureId, picture] : m_pictures) {
        // Only what the card would draw: a regular file (a link is followed)
        // that decodes within Qt's limits. It is written as the card draws
        // it, its background transparent, at its size and at twice it.
        const auto device = openGameFile(PicturePathFor(m_request.itemsFile, pictureId));
        // A picture file that can't be opened, that is too large or that doesn't decode is skipped
        // without an error. Its items then get no img, and -1 as their picture in items.js.
        if (device && device->size() <= LargestPictureFile) {
            QImageReader reader(device.get());
            const QImage image = reader.read();
            if (!image.isNull()) {
                // Both files are keyed from the same decoded image, the second at twice its width
                // and height.
                for (const int scale : {1, 2}) {
                    const QImage keyed = KeyedItemPicture(image, image.size() * scale);
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    // A failed conversion ends the whole export, unlike a source file that can't
                    // be read.
                    if (keyed.isNull() || !keyed.save(&buffer, "PNG"))
                        throw Stop{CatalogueResult::Status::Failed,
                                   QCoreApplication::translate("Catalogue", "Can't convert picture %1 to PNG.").arg(pictureId)};
                    write(QStringLiteral("%1/pictures/%2").arg(staging, QString::fromLatin1(pictureFileName(pictureId, scale))),
                          png);
                }
                picture.written = true;
                picture.size = image.size();
                ++m_result.pictures;
            }
        }
        stepDone();
    }
}

QByteArray CatalogueWriter::displayName(qint32 itemIndex) const
{
    QByteArray out;
    appendName(out, itemIndex);
    return out;
}

void CatalogueWriter::appendName(QByteArray &out, qint32 itemIndex) const
{
    // The primary name is used when present, then the alternate one, then the catalogue's "no
    // name" text. Game bytes are HTML-escaped through m_html's codec.
    const char *record = m_table.recordData(itemIndex);
    QByteArrayView name = nameOf(record, NameLanguage::Primary);
    if (name.isEmpty())
        name = nameOf(record, NameLanguage::Alternate);
    if (name.isEmpty())
        out += m_texts.noName;
    else
        m_html.append(out, name);
}

// Follows the same order as appendName, so a lang attribute always matches the name actually
// shown; an item with no name gets none.
std::optional<NameLanguage> CatalogueWriter::shownNameLanguage(qint32 itemIndex) const
{
    const char *record = m_table.recordData(itemIndex);
    if (!nameOf(record, NameLanguage::Primary).isEmpty())
        return NameLanguage::Primary;
    if (!nameOf(record, NameLanguage::Alternate).isEmpty())
        return NameLanguage::Alternate;
    return std::nullopt;
}

QByteArray CatalogueWriter::languageAttribute(NameLanguage language) const
{
    if (m_languages.size() != 2)
        return {};
    // With the languages "de" and "en", the alternate language gives ` lang="en"`.
    return " lang=\"" + m_languages[language == NameLanguage::Primary ? 0 : 1].toLatin1() + '"';
}

void CatalogueWriter::appendMarkedName(QByteArray &out, qint32 itemIndex) const
{
    const std::optional<NameLanguage> language = shownNameLanguage(itemIndex);
    const QByteArray attribute = language ? languageAttribute(*language) : QByteArray();
    if (attribute.isEmpty()) {
        appendName(out, itemIndex);
        return;
    }
    out += "<span" + attribute + '>';
    appendName(out, itemIndex);
    out += "</span>";
}

void CatalogueWriter::appendPanel(QByteArray &out, const QByteArray &heading, const PanelText &panel) const
{
    // A panel with nothing in it is left out.
    if (panel.isEmpty())
        return;
    out += "<section class=\"panel\">\n<h3>";
    out += heading;
    out += "</h3>\n<p class=\"lines\">";
    // The panels show the primary language's names.
    const QByteArray nameLanguage = languageAttribute(NameLanguage::Primary);
    bool first = true;
    for (const PanelLine &line : panel.lines()) {
        // The paragraph keeps its line breaks (white-space: pre-wrap).
        if (!first)
            out += '\n';
        first = false;
        // The viewer's words around the game's text.
        const ShownCardLine shown = ShowCardLine(line);
        // A line links only when it names an item that has its own page; otherwise the same text
        // is written without an anchor.
        const bool link = line.namesItem() && hasPage(line.target);
        // The link covers the text, not the indent before it.
        QByteArrayView text = shown.gameText;
        // Where the name of the item the line names is in that text: the
        // whole line's place of it, or all of it when the viewer's words
        // took the line's own.
        const bool wholeLine = text.size() == line.text.size();
        const qsizetype nameFrom = wholeLine ? line.nameFrom : 0;
        const qsizetype nameEnd = wholeLine ? line.nameFrom + line.nameSize : text.size();
        // The game's text from `from` on, the name marked with its language.
        const auto appendGameText = [&](qsizetype from) {
            // Marking begins no earlier than `from`, so an indent left outside the link is never
            // inside the span. With nameFrom 2, nameSize 10 and indent 2, bytes 2 to 12 are
            // marked.
            const qsizetype markFrom = std::max(nameFrom, from);
            if (nameLanguage.isEmpty() || !line.namesItem() || markFrom >= nameEnd) {
                m_html.append(out, text.sliced(from));
                return;
            }
            m_html.append(out, text.sliced(from, markFrom - from));
            out += "<span" + nameLanguage + '>';
            m_html.append(out, text.sliced(markFrom, nameEnd - markFrom));
            out += "</span>";
            m_html.append(out, text.sliced(nameEnd));
        };
        qsizetype indent = 0;
        // When no viewer's words come first, the game text's leading spaces go before the anchor.
        // They are appended raw, since spaces need no escaping.
        if (link && shown.before.isEmpty()) {
            while (indent < text.size() && text[indent] == ' ')
                ++indent;
            out.append(text.first(indent));
        }
        QString before = shown.before;
        if (link) {
            // The leading spaces of the viewer's words also stay outside the link: with "
            // Ingredient: ", two spaces are written before the anchor and "Ingredient: " inside
            // it.
            qsizetype words = 0;
            while (words < before.size() && before[words] == u' ')
                ++words;
            appendHtmlText(out, QStringView(before).first(words));
            before.remove(0, words);
            out += "<a href=\"";
            out += number(line.target);
            out += ".html\">";
        }
        appendHtmlText(out, before);
        // A link with nothing visible left would be an empty anchor, so it gets the "no name" text
        // instead.
        if (link && before.isEmpty() && shown.after.isEmpty() && indent == text.size())
            out += m_texts.noName; // a link must have a text to read
        else
            appendGameText(indent);
        appendHtmlText(out, shown.after);
        if (link)
            out += "</a>";
    }
    out += "</p>\n</section>\n";
}

void CatalogueWriter::appendLanguage(QByteArray &out, qint32 itemIndex, NameLanguage language) const
{
    const char *record = m_table.recordData(itemIndex);
    ItemRecord item;
    std::memcpy(item.data(), record, ItemRecord::Size);
    // Names on the panels come in the section's language; an index outside the table gives an
    // empty name.
    const NameLookup lookup = [&](qint32 index) {
        return m_table.contains(index) ? nameOf(m_table.recordData(index), language).toByteArray() : QByteArray();
    };

    const bool primary = language == NameLanguage::Primary;
    out += "<section class=\"language\">\n<h2><span class=\"label\">";
    out += primary ? m_texts.name : m_texts.alternateName;
    out += "</span> ";
    const QByteArrayView name = nameOf(record, language);
    if (name.isEmpty()) {
        out += m_texts.noName;
    } else if (const QByteArray attribute = languageAttribute(language); !attribute.isEmpty()) {
        out += "<span" + attribute + '>';
        m_html.append(out, name);
        out += "</span>";
    } else {
        m_html.append(out, name);
    }
    out += "</h2>\n";
    const QByteArrayView description = primary ? item.Description() : item.DescriptionAlternate();
    if (!description.isEmpty()) {
        out += "<p class=\"description\"" + languageAttribute(language) + '>';
        m_html.append(out, description);
        out += "</p>\n";
    }

    // The numbers and their labels are the program's: shown once, with the
    // primary language.
    if (!primary) {
        out += "</section>\n";
        return;
    }
    out += "<div class=\"panels\">\n";
    QByteArray text;
    ComposeBonusPanel(item, text);
    // mid(2) drops the two leading bytes, the CR LF that starts a rendered panel, so that
    // fromBlock gets a block. An empty text stays empty, gives no lines, and the panel is left
    // out.
    appendPanel(out, m_texts.bonuses, PanelText::fromBlock(text.mid(2)));
    ComposeRequirementPanel(item, text);
    appendPanel(out, m_texts.requirements, PanelText::fromBlock(text.mid(2)));
    PanelText panel;
    ComposePropertiesPanel(
        item, lookup,
        [&]() {
            PanelText recipe;
            if (const CreationRecord *found = m_recipes.find(itemIndex))
                ComposeCreationText(*found, lookup, recipe);
            return recipe;
        },
        panel);
    appendPanel(out, m_texts.properties, panel);
    ComposeBlacksmithingPanel(item, lookup, panel);
    appendPanel(out, m_texts.blacksmithing, panel);
    out += "</div>\n</section>\n";
}

void CatalogueWriter::appendPicture(QByteArray &out, qint32 itemIndex) const
{
    const qint16 pictureId = readS16(m_table.recordData(itemIndex), int(ItemField::PictureId));
    const auto found = m_pictures.find(pictureId);
    // No img is written for an item whose picture wasn't written.
    if (found == m_pictures.end() || !found->second.written)
        return;
    // Shown at twice its size, its pixels kept.
    out += "<img class=\"picture\" src=\"../pictures/";
    out += pictureFileName(pictureId, 2);
    out += '"';
    if (const std::optional<NameLanguage> language = shownNameLanguage(itemIndex))
        out += languageAttribute(*language); // of the text of alt
    out += " alt=\"";
    appendName(out, itemIndex);
    out += "\" width=\"";
    // The stored size is the scale-1 size, so a 32×32 picture is declared 64×64, the size of the
    // "@2x" file it loads. Widening to qint64 keeps the doubling from overflowing.
    out += number(qint64(found->second.size.width()) * 2);
    out += "\" height=\"";
    out += number(qint64(found->second.size.height()) * 2);
    out += "\">";
}

void CatalogueWriter::appendHistory(QByteArray &out, qint32 itemIndex)
{
    // History is shown only when a history is given and it holds at least two versions.
    if (!m_request.history || m_request.history->versionCount() < 2)
        return;
    const std::optional<ItemVersionHistory> history = m_request.history->itemHistory(itemIndex, m_html.codec());
    // An empty result from itemHistory means it couldn't be read, and that ends the export; an
    // item without entries just gets no section.
    if (!history)
        throw Stop{CatalogueResult::Status::Failed, m_request.history->errorMessage()};
    if (history->entries.empty())
        return;
    out += "<section class=\"history\">\n<h2>";
    appendHtmlText(out, QCoreApplication::translate("Catalogue", "History"));
    out += "</h2>\n";
    for (const ItemVersionEntry &entry : history->entries) {
        out += "<h3>";
        appendHtmlText(out, entry.version.label);
        out += "</h3>\n<p class=\"lines\">";
        if (entry.kind == ItemVersionEntry::Kind::Added)
            appendHtmlText(out, QCoreApplication::translate("Catalogue", "added"));
        else if (entry.kind == ItemVersionEntry::Kind::Removed)
            appendHtmlText(out, QCoreApplication::translate("Catalogue", "removed"));
        // Each field change becomes one line of the paragraph.
        for (size_t line = 0; line < entry.fields.size(); ++line) {
            // The paragraph keeps its line breaks (white-space: pre-wrap).
            if (line > 0)
                out += '\n';
            appendHtmlText(out, FieldChangeText(entry.fields[line]));
        }
        out += "</p>\n";
    }
    out += "</section>\n";
}

void CatalogueWriter::writeItemPage(const QString &staging, size_t position)
{
    const qint32 itemIndex = m_items[position];
    const QByteArray name = displayName(itemIndex);
    QByteArray page;
    page.reserve(12 * 1024);
    page += "<!DOCTYPE html>\n<html lang=\"" + m_texts.language + "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += number(itemIndex);
    page += ". ";
    page += name;
    page += " \xe2\x80\x94 ";
    page += m_texts.siteTitle;
    page += "</title>\n<link rel=\"stylesheet\" href=\"../assets/catalogue.css\">\n</head>\n<body>\n"
            "<nav aria-label=\"" + m_texts.navigation + "\">\n<a href=\"../index.html\">" + m_texts.allItems + "</a>\n";
    // The neighbours in m_items chain the pages in number order, skipping items without a page;
    // the index's no-script link depends on this chain.
    if (position > 0) {
        const qint32 previous = m_items[position - 1];
        page += "<a rel=\"prev\" href=\"" + number(previous) + ".html\">";
        appendFilled(page, m_texts.previous, [&] {
            page += number(previous) + ". ";
            appendMarkedName(page, previous);
        });
        page += "</a>\n";
    }
    if (position + 1 < m_items.size()) {
        const qint32 next = m_items[position + 1];
        page += "<a rel=\"next\" href=\"" + number(next) + ".html\">";
        appendFilled(page, m_texts.next, [&] {
            page += number(next) + ". ";
            appendMarkedName(page, next);
        });
        page += "</a>\n";
    }
    page += "</nav>\n<main>\n<h1>";
    page += number(itemIndex);
    page += ". ";
    appendMarkedName(page, itemIndex);
    page += "</h1>\n";
    appendPicture(page, itemIndex);
    page += "\n";
    appendLanguage(page, itemIndex, NameLanguage::Primary);
    appendLanguage(page, itemIndex, NameLanguage::Alternate);

    page += "<section class=\"used-in\">\n<h2>" + m_texts.usedIn + "</h2>\n";
    const std::vector<Referrer> referrers = m_references.usedIn(itemIndex);
    if (referrers.empty())
        page += "<p>" + m_texts.unused + "</p>\n";
    // A heading and list start whenever a referrer's kind differs from the one before, so a kind
    // that comes back after another kind gets a second heading.
    std::optional<ReferenceKind> group;
    for (const Referrer &referrer : referrers) {
        if (group != referrer.kind) {
            if (group)
                page += "</ul>\n";
            group = referrer.kind;
            page += "<h3>" + m_texts.usedInGroup(referrer.kind) + "</h3>\n<ul>\n";
        }
        page += "<li>";
        // Referrers without a page are listed as plain text.
        const bool link = hasPage(referrer.item);
        if (link)
            page += "<a href=\"" + number(referrer.item) + ".html\">";
        page += number(referrer.item);
        page += ". ";
        appendMarkedName(page, referrer.item);
        if (link)
            page += "</a>";
        page += "</li>\n";
    }
    if (group)
        page += "</ul>\n";
    page += "</section>\n";
    appendHistory(page, itemIndex);
    page += "</main>\n</body>\n</html>\n";

    // Pages are named by item number, as every link to them expects.
    write(QStringLiteral("%1/items/%2.html").arg(staging).arg(itemIndex), page);
    ++m_result.itemPages;
    stepDone();
}

void CatalogueWriter::writeIndexPage(const QString &path)
{
    // The rows are drawn by the script from assets/items.js as they come on
    // screen: a page of tens of thousands of rows takes seconds to lay out.
    // Without scripts the first item's page is a way in (each page links
    // the next).
    QByteArray page;
    // The page is a static shell: its rows come from items.js, drawn by index.js.
    page += "<!DOCTYPE html>\n<html lang=\"" + m_texts.language + "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += m_texts.siteTitle;
    // Deferred scripts run in the order they are listed, so the data in items.js exists before
    // index.js runs.
    page += "</title>\n<link rel=\"stylesheet\" href=\"assets/catalogue.css\">\n"
            "<script src=\"assets/find.js\" defer></script>\n"
            "<script src=\"assets/query-fields.js\" defer></script>\n"
            "<script src=\"assets/query.js\" defer></script>\n"
            "<script src=\"assets/items.js\" defer></script>\n"
            "<script src=\"assets/index.js\" defer></script>\n"
            "</head>\n<body>\n<main>\n<h1>";
    page += m_texts.siteTitle;
    page += "</h1>\n"
            "<form class=\"find\" action=\"index.html\" method=\"get\" role=\"search\">\n"
            "<label for=\"find\">" + m_texts.find + "</label>\n"
            "<input type=\"search\" id=\"find\" name=\"q\" autocomplete=\"off\" spellcheck=\"false\">\n"
            "<output id=\"count\" for=\"find\" aria-live=\"polite\">";
    // The count shows every item with a page until a script changes it.
    page += CatalogueItemsText(qint64(m_items.size())).toHtmlEscaped().toUtf8();
    page += "</output>\n<output id=\"query-error\" for=\"find\" aria-live=\"polite\"></output>\n</form>\n"
            "<table id=\"items\">\n"
            "<colgroup><col class=\"c-number\"><col class=\"c-picture\"><col class=\"c-name\">"
            "<col class=\"c-alternate\"><col class=\"c-type\"><col class=\"c-price\"><col class=\"c-level\"></colgroup>\n"
            "<thead>\n<tr>\n"
            "<th scope=\"col\" class=\"number\"><button type=\"button\" data-key=\"number\">" + m_texts.numberColumn + "</button></th>\n"
            "<th scope=\"col\" class=\"picture\">" + m_texts.pictureColumn + "</th>\n"
            "<th scope=\"col\" class=\"name\"><button type=\"button\" data-key=\"name\">" + m_texts.nameColumn + "</button></th>\n"
            "<th scope=\"col\" class=\"alternate\"><button type=\"button\" data-key=\"alternate\">" + m_texts.alternateColumn
          + "</button></th>\n"
            "<th scope=\"col\" class=\"type\"><button type=\"button\" data-key=\"type\">" + m_texts.typeColumn + "</button></th>\n"
            "<th scope=\"col\" class=\"number price\"><button type=\"button\" data-key=\"price\">" + m_texts.priceColumn
          + "</button></th>\n"
            "<th scope=\"col\" class=\"number level\"><button type=\"button\" data-key=\"level\">" + m_texts.levelColumn
          + "</button></th>\n"
            "</tr>\n</thead>\n<tbody>\n<tr class=\"no-script\"><td colspan=\"7\">";
    // The no-script row either says that no item has a page or links to the first item, whose page
    // chain reaches the rest.
    if (m_items.empty()) {
        page += m_texts.noPages;
    } else {
        appendFilled(page, m_texts.withoutScripts, [&] {
            page += "<a href=\"items/" + number(m_items.front()) + ".html\">" + m_texts.firstItem + "</a>";
        });
    }
    page += "</td></tr>\n</tbody>\n</table>\n</main>\n</body>\n</html>\n";
    write(path, page);
}

void CatalogueWriter::writeItemsScript(const QString &path)
{
    // The index's rows, one a line in number order, as the page shows them
    // and as it searches and sorts them. A script, not JSON: browsers fetch
    // no JSON from file:// pages.
    const size_t count = m_items.size();

    // The item types by their text, in the viewer's language; a row holds
    // its type's place here.
    std::map<QByteArray, qint16> typeTexts;
    // Each row's type text is collected first; the map then sorts the texts, so a row's type place
    // also sorts by the type's UTF-8 bytes.
    std::vector<QByteArray> typeOfRow(count);
    for (size_t row = 0; row < count; ++row) {
        typeOfRow[row] = CardWord(ItemTypeText(readS16(m_table.recordData(m_items[row]), int(ItemField::ItemType)))).toUtf8();
        typeTexts.try_emplace(typeOfRow[row], 0);
    }
    qint16 place = 0;
    // With the types "Armor" and "Sword", the places are 0 and 1.
    for (auto &[text, at] : typeTexts)
        at = place++;

    // The name columns' orders, as the name sort orders names: the items
    // without one last, by their other name and then their number.
    std::vector<QByteArrayView> names(count);
    std::vector<QByteArrayView> alternates(count);
    for (size_t row = 0; row < count; ++row) {
        names[row] = nameOf(m_table.recordData(m_items[row]), NameLanguage::Primary);
        alternates[row] = nameOf(m_table.recordData(m_items[row]), NameLanguage::Alternate);
    }
    const std::vector<quint64> nameRanks = RankListNames(names);
    const std::vector<quint64> alternateRanks = RankListNames(alternates);
    // A rank of 0 means no name, and it is moved last. The stable sort orders rows by their own
    // rank and then by the other name's rank, and the result is inverted into each row's place.
    // Sorted rows [2, 0, 1] give the places [1, 2, 0].
    const auto orderOf = [count](const std::vector<quint64> &first, const std::vector<quint64> &second) {
        const auto lastIfNone = [](quint64 rank) { return rank == 0 ? std::numeric_limits<quint64>::max() : rank; };
        std::vector<qint32> rows(count);
        std::iota(rows.begin(), rows.end(), 0);
        // Rows are in number order, so a stable sort breaks ties by number.
        std::stable_sort(rows.begin(), rows.end(), [&](qint32 a, qint32 b) {
            const auto keyA = std::pair(lastIfNone(first[size_t(a)]), lastIfNone(second[size_t(a)]));
            const auto keyB = std::pair(lastIfNone(first[size_t(b)]), lastIfNone(second[size_t(b)]));
            return keyA < keyB;
        });
        std::vector<qint32> positions(count);
        for (size_t at = 0; at < count; ++at)
            positions[size_t(rows[at])] = qint32(at);
        return positions;
    };
    const std::vector<qint32> nameOrder = orderOf(nameRanks, alternateRanks);
    const std::vector<qint32> alternateOrder = orderOf(alternateRanks, nameRanks);

    // The rows are JSON in a string, one a line: browsers read JSON much
    // faster than the same data written as a script's literals.
    QByteArray script;
    bool started = false;
    script.reserve(PartSize + 4096);
    // Each row ends in a backslash and a newline, a line continuation inside the single-quoted
    // JavaScript string, so the JSON itself has no newlines.
    script += "\"use strict\";\n// [number, name, alternate name, both folded (0: the name in lower case), type, price,\n"
              "//  required level, picture (-1: none), place in the name order, place in the\n"
              "//  alternate name order]\n"
              "var KV_ITEMS = JSON.parse('[\\\n";
    QByteArray shown;
    const auto appendJson = [&](QByteArrayView utf8) { appendJsonInScript(script, utf8); };
    const auto appendShown = [&](QByteArrayView raw) {
        // resize(0) keeps the buffer's room between names. An empty raw name is written as an
        // empty JSON string.
        shown.resize(0);
        if (!raw.isEmpty())
            appendShownText(shown, m_html.codec().decode(raw));
        appendJson(shown);
    };
    // A folded name that is its name in lower case, as the page lowers it,
    // is 0: a name of printable ASCII. Most names are, and the data is read
    // faster for it.
    const auto appendFolded = [&](QByteArrayView raw) {
        const QByteArray folded = m_folder.fold(raw);
        // With "Iron Sword" folded to "iron sword", all bytes are printable ASCII and equal to the
        // lowered name, so 0 is written instead of the folded text.
        const bool lowered = std::all_of(raw.begin(), raw.end(), [](char c) { return c >= 0x20 && c < 0x7f; })
                             && folded == raw.toByteArray().toLower();
        if (lowered)
            script += '0';
        else
            appendJson(folded);
    };
    for (size_t row = 0; row < count; ++row) {
        const qint32 itemIndex = m_items[row];
        const char *record = m_table.recordData(itemIndex);
        script += '[';
        script += number(itemIndex);
        script += ',';
        appendShown(names[row]);
        script += ',';
        appendShown(alternates[row]);
        script += ',';
        appendFolded(names[row]);
        script += ',';
        appendFolded(alternates[row]);
        script += ',';
        // Every row's type was inserted above, so operator[] only finds it and adds nothing.
        script += number(typeTexts[typeOfRow[row]]);
        script += ',';
        // The price is read unsigned and the required level signed.
        script += number(readU16(record, int(ItemField::Price)));
        script += ',';
        script += number(readS16(record, int(ItemField::ReqLevel)));
        script += ',';
        const qint16 pictureId = readS16(record, int(ItemField::PictureId));
        const auto picture = m_pictures.find(pictureId);
        // -1 stands for a picture that was not written.
        script += picture != m_pictures.end() && picture->second.written ? number(pictureId) : QByteArrayLiteral("-1");
        script += ',';
        script += number(nameOrder[row]);
        script += ',';
        script += number(alternateOrder[row]);
        script += row + 1 < count ? "],\\\n" : "]\\\n";
        // Flushes once the buffer reaches 256 KiB: the first part creates the file, and later ones
        // append.
        writePart(path, script, started);
    }
    // Closes the string literal and the JSON.parse call that the header opened.
    script += "]');\n";
    script += "// The item types in their order.\nvar KV_TYPES = [";
    bool first = true;
    for (const auto &[text, at] : typeTexts) {
        if (!first)
            script += ',';
        first = false;
        appendJsString(script, text);
    }
    script += "];\n// Each picture's width and height.\nvar KV_PICTURES = {";
    first = true;
    for (const auto &[pictureId, picture] : m_pictures) {
        if (!picture.written)
            continue;
        if (!first)
            script += ',';
        first = false;
        script += '"' + number(pictureId) + "\":[" + number(picture.size.width()) + ',' + number(picture.size.height()) + ']';
    }
    script += "};\n";
    // The languages the names are in, when known.
    script += "var KV_LANGUAGES = ";
    if (m_languages.size() == 2)
        script += "[\"" + m_languages[0].toLatin1() + "\",\"" + m_languages[1].toLatin1() + "\"];\n";
    else
        script += "null;\n";
    script += CatalogueScriptTexts();
    script += CatalogueFoldExceptions();
    // The final part is always written with `last` set, which commits the file, even when
    // everything fit in one part.
    writePart(path, script, started, true);
}

void CatalogueWriter::appendJsonInScript(QByteArray &script, QByteArrayView utf8)
{
    // Its backslashes doubled and its apostrophes escaped for the script.
    QByteArray literal;
    appendJsString(literal, utf8);
    // Each backslash and apostrophe that appendJsString writes gets a backslash before it. The
    // single-quoted literal reads each pair back as one character, so JSON.parse sees the text as
    // appendJsString wrote it.
    for (const char c : literal) {
        if (c == '\\' || c == '\'')
            script += '\\';
        script += c;
    }
}

void CatalogueWriter::writeRecordsScript(const QString &path)
{
    // What a search that names fields asks of the items with a page, by their
    // row in items.js: only the fields not 0 (texts: not empty), as pairs of
    // row and value. The page loads it at the first such search.
    const size_t count = m_items.size();
    QByteArray script;
    bool started = false;
    script.reserve(PartSize + 4096);
    script += "\"use strict\";\n// Each field by name: [row, value, row, value, ...] for the rows where it is not\n"
              "// 0 (texts: folded for finding, not empty); the names are in items.js. Then the\n"
              "// rows with a recipe and those with smithing data.\n"
              "var KV_RECORDS = JSON.parse('{\\\n\"numbers\":{";
    // The fields `wanted` picks, each [row, value, ...] for the rows where
    // `has` finds a value, which `append` writes.
    const auto appendFields = [&](const auto &wanted, const auto &has, const auto &append) {
        bool firstField = true;
        for (const ItemFieldInfo &field : ItemFields()) {
            if (!wanted(field))
                continue;
            // Each field's key starts on a new line of the script through a backslash line
            // continuation.
            script += firstField ? "\\\n\"" : ",\\\n\"";
            firstField = false;
            script += field.name;
            script += "\":[";
            bool first = true;
            for (size_t row = 0; row < count; ++row) {
                const char *record = m_table.recordData(m_items[row]);
                if (!has(field, record))
                    continue;
                if (!first)
                    script += ',';
                first = false;
                script += number(qint64(row));
                script += ',';
                append(field, record);
                // Flushes after each pair, so even one large field is written in parts.
                writePart(path, script, started);
            }
            script += ']';
        }
    };
    const auto numberOf = [](const ItemFieldInfo &field, const char *record) {
        // Fields of the Unsigned kind are read as unsigned 16-bit values, all others as signed
        // ones.
        return field.kind == ItemFieldInfo::Kind::Unsigned ? qint64(readU16(record, field.offset))
                                                           : qint64(readS16(record, field.offset));
    };
    const auto textOf = [](const ItemFieldInfo &field, const char *record) {
        return readText(record, field.offset, field.width);
    };
    appendFields([](const ItemFieldInfo &field) { return field.kind != ItemFieldInfo::Kind::Text; },
                 [&](const ItemFieldInfo &field, const char *record) { return numberOf(field, record) != 0; },
                 [&](const ItemFieldInfo &field, const char *record) { script += number(numberOf(field, record)); });
    script += "},\\\n\"texts\":{";
    // The names are folded in items.js already.
    appendFields(
        [](const ItemFieldInfo &field) {
            // The name fields are left out: items.js already holds them folded.
            return field.kind == ItemFieldInfo::Kind::Text && field.offset != ItemRecord::NameOffset
                   && field.offset != ItemRecord::NameAlternateOffset;
        },
        [&](const ItemFieldInfo &field, const char *record) { return !textOf(field, record).isEmpty(); },
        [&](const ItemFieldInfo &field, const char *record) {
            appendJsonInScript(script, m_folder.fold(textOf(field, record)));
        });
    // Lists the rows whose item passes `has`, written into the array the caller has opened.
    const auto appendRows = [&](const auto &has) {
        bool first = true;
        for (size_t row = 0; row < count; ++row) {
            if (!has(m_items[row]))
                continue;
            if (!first)
                script += ',';
            first = false;
            script += number(qint64(row));
            writePart(path, script, started);
        }
    };
    script += "},\\\n\"recipe\":[";
    appendRows([&](qint32 itemIndex) { return m_recipes.find(itemIndex) != nullptr; });
    script += "],\\\n\"smithing\":[";
    appendRows([&](qint32 itemIndex) { return ItemRecord::hasSmithingData(m_table.recordData(itemIndex)); });
    script += "]}');\n";
    writePart(path, script, started, true);
}

void CatalogueWriter::write(const QString &path, QByteArrayView bytes, CatalogueWrite how, bool last)
{
    // Written under a temporary name, in place once whole.
    const QString temporary = m_target->temporaryPathFor(path);
    const QString error = m_request.writeFile(temporary, bytes, how);
    // Told by the name the file is known by.
    if (!error.isEmpty())
        throw Stop{CatalogueResult::Status::Failed,
                   QString(error).replace(QDir::toNativeSeparators(temporary), QDir::toNativeSeparators(path))};
    // Only the last write of a file commits it, so a file written in parts is committed once,
    // after its final part.
    if (last && !m_target->commit(path))
        throw Stop{CatalogueResult::Status::Failed, m_target->errorMessage()};
    // A file is counted once, at the write that creates it; its bytes are counted for every part.
    if (how == CatalogueWrite::Create)
        ++m_result.files;
    m_result.bytes += bytes.size();
}

void CatalogueWriter::writePart(const QString &path, QByteArray &bytes, bool &started, bool last)
{
    // Below 256 KiB and not the last part, the bytes wait for more.
    if (!last && bytes.size() < PartSize)
        return;
    write(path, bytes, started ? CatalogueWrite::Append : CatalogueWrite::Create, last);
    started = true;
    bytes.resize(0); // keeps the room for the next part
}

void CatalogueWriter::stepDone()
{
    ++m_done;
    // A progress callback that returns false ends the export as Cancelled.
    if (m_progress && !m_progress(m_done, m_total))
        throw Stop{CatalogueResult::Status::Cancelled, QString()};
}

} // namespace

QString WriteCatalogueFile(const QString &path, QByteArrayView bytes, CatalogueWrite how)
{
    QFile file(path);
    // A create truncates an existing file, and an append adds to its end.
    const QIODevice::OpenMode mode = how == CatalogueWrite::Append ? QIODevice::Append : QIODevice::Truncate;
    // Success needs a complete write, a flush, and no error after closing. It returns an empty
    // string; anything else returns a message with the file's native path.
    if (file.open(QIODevice::WriteOnly | mode | QIODevice::Unbuffered)
        && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return {};
    }
    return QCoreApplication::translate("Catalogue", "Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), file.errorString());
}

CatalogueResult writeCatalogue(const CatalogueRequest &request, const CatalogueProgress &progress)
{
    CatalogueResult result;
    // Counts the writer added before a failure stay in the result. The status is Written only if
    // run reached its end.
    try {
        CatalogueWriter(request, progress, result).run();
    } catch (const Stop &stop) {
        result.status = stop.status;
        result.errorMessage = stop.message;
    } catch (const std::bad_alloc &) {
        result.status = CatalogueResult::Status::Failed;
        result.errorMessage = QCoreApplication::translate("Catalogue", "Can't write the catalogue: out of memory.");
    } catch (const std::exception &error) {
        result.status = CatalogueResult::Status::Failed;
        result.errorMessage = QCoreApplication::translate("Catalogue", "Can't write the catalogue: %1.").arg(QString::fromLocal8Bit(error.what()));
    }
    return result;
}

} // namespace kv
