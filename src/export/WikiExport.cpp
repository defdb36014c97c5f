/*
 * Turns item records into MediaWiki markup, either as one sortable table or as one infobox
 * template call per item. WikiText escapes decoded game text one line at a time: a line holding
 * markup is wrapped in nowiki tags, '&' becomes an entity, control characters become Control
 * Pictures, and line breaks become <br>. WikiWriter collects output in a buffer and writes it to
 * the device once the buffer reaches 64 KiB, and again in finish(). After the first failed write,
 * every later add returns false. The table writer emits its header in its constructor, one row per
 * add, and the closing "|}" in finish; the infobox writer reads the whole items table once so that
 * fields naming other items can show those items' names.
 */
#include "WikiExport.h"

#include "ItemExport.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/ItemTable.h"

#include <QIODevice>

#include <array>
#include <algorithm>
#include <optional>

namespace kv {
namespace {

// Matched against requested names without regard to case; it is also the header text the column
// shows.
const QString RecipeColumn = QStringLiteral("Recipe");

// Anywhere in a text, these make the wiki read markup: links, templates,
// table cells, bold and italics, tags, signatures, magic words, external
// links and bare addresses.
constexpr std::array<const char16_t *, 11> MarkupAnywhere = {u"[", u"]", u"{{", u"}}", u"|", u"''", u"<",
                                                             u"~~~", u"__", u"://", u"{|"};
// At the start of a line: lists, definitions, headings, table syntax, a rule.
constexpr std::array<char16_t, 7> MarkupAtStart = {u'*', u'#', u':', u';', u'=', u'!', u' '};

// Example: "Sword [x]" needs nowiki because of "[", " indented" needs it because of the leading
// space, and "plain" does not; an empty line never does.
bool needsNowiki(QStringView line)
{
    for (const char16_t *markup : MarkupAnywhere) {
        if (line.contains(QStringView(markup)))
            return true;
    }
    if (line.isEmpty())
        return false;
    if (line.startsWith(u"----"))
        return true;
    for (const char16_t c : MarkupAtStart) {
        if (line.front() == QChar(c))
            return true;
    }
    return false;
}

// One line of text: `&` as an entity, control characters as their pictures.
void appendLine(QByteArray &out, QStringView line)
{
    const bool nowiki = needsNowiki(line);
    if (nowiki)
        out += "<nowiki>";
    // Runs of plain characters go whole (a surrogate pair stays together).
    qsizetype start = 0;
    // Only '&', characters below 0x20 and 0x7f break a run; every other UTF-16 unit, surrogates
    // included, stays in the pending run.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t u = line[i].unicode();
        if (u != u'&' && u >= 0x20 && u != 0x7f)
            continue;
        out += line.mid(start, i - start).toUtf8();
        if (u == u'&') {
            out += "&amp;";
        } else {
            // These are Unicode Control Pictures: 0x00–0x1F map to U+2400 plus the code, so a tab
            // (0x09) becomes U+2409, and 0x7f becomes U+2421.
            const QChar picture(char16_t(u == 0x7f ? 0x2421 : 0x2400 + u));
            out += QStringView(&picture, 1).toUtf8();
        }
        // The special character has already been written, so the next run starts just after it.
        start = i + 1;
    }
    out += line.mid(start).toUtf8();
    if (nowiki)
        out += "</nowiki>";
}

// field is set only for Kind::Field; title is the header cell's text.
struct Column {
    enum class Kind { Number, Name, Alternate, Field, Recipe } kind;
    const ItemFieldInfo *field = nullptr;
    QString title;
};

// "Recipe" is checked before the record fields, so it wins over any field with the same name.
// Unknown names give nullopt: the table writer drops them silently, and UnknownWikiColumn reports
// them.
std::optional<Column> columnNamed(const QString &name)
{
    if (name.compare(RecipeColumn, Qt::CaseInsensitive) == 0)
        return Column{Column::Kind::Recipe, nullptr, RecipeColumn};
    for (const ItemFieldInfo &field : ItemFields()) {
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0)
            return Column{Column::Kind::Field, &field, QString::fromLatin1(field.name)};
    }
    return std::nullopt;
}

// Writes to the device in large pieces.
class WikiWriter : public ItemWriter
{
public:
    WikiWriter(const GameTextCodec &codec, QIODevice &out)
        : m_codec(codec)
        , m_out(out)
    {
    }

    // Returns false if this write or any earlier write failed.
    bool finish() override
    {
        m_buffer += ending();
        return flush();
    }
    QString errorString() const final { return m_out.errorString(); }

protected:
    virtual QByteArray ending() const = 0;

    // Below 64 KiB (1 << 16) this returns true without writing anything.
    bool flushWhenFull() { return m_buffer.size() < (1 << 16) || flush(); }
    // Once a write comes up short, m_failed stays set: later buffers are dropped unwritten and
    // every flush returns false. The buffer is cleared in both cases.
    bool flush()
    {
        if (!m_failed && !m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.resize(0);
        return !m_failed;
    }
    // Raw record bytes are decoded with the game's code page and then escaped for the wiki.
    void appendText(QByteArrayView raw) { m_buffer += WikiText(m_codec.decode(raw)); }

    // The codec is held by value, so the writer does not depend on the caller's codec object.
    GameTextCodec m_codec;
    QByteArray m_buffer;
    bool m_failed = false;

private:
    QIODevice &m_out;
};

class WikiTableWriter final : public WikiWriter
{
public:
    // The number, the name and the alternate name always come first, followed by the requested
    // columns in the given order.
    WikiTableWriter(const GameTextCodec &codec, QIODevice &out, const QStringList &extra)
        : WikiWriter(codec, out)
    {
        m_columns = {{Column::Kind::Number, nullptr, QStringLiteral("#")},
                     {Column::Kind::Name, nullptr, QStringLiteral("Name")},
                     {Column::Kind::Alternate, nullptr, QStringLiteral("Alternate name")}};
        for (const QString &name : extra) {
            if (const std::optional<Column> column = columnNamed(name))
                m_columns.push_back(*column);
        }
        // The header sits on one line: the first cell starts with "! " and the rest are joined
        // with " !! ".
        m_buffer += "{| class=\"wikitable sortable\"\n";
        bool first = true;
        for (const Column &column : m_columns) {
            m_buffer += first ? "! " : " !! ";
            first = false;
            // Numbers sort as numbers when the wiki is told so.
            if (column.kind == Column::Kind::Number
                || (column.kind == Column::Kind::Field && column.field->kind != ItemFieldInfo::Kind::Text))
                m_buffer += "data-sort-type=\"number\" | ";
            m_buffer += column.title.toUtf8();
        }
        m_buffer += '\n';
    }

    // Each row starts with "|-" and puts its cells on one line, joined with " || ".
    bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) override
    {
        if (m_failed)
            return false;
        m_buffer += "|-\n";
        bool first = true;
        for (const Column &column : m_columns) {
            m_buffer += first ? "| " : " || ";
            first = false;
            switch (column.kind) {
            case Column::Kind::Number:
                m_buffer += QByteArray::number(itemIndex);
                break;
            case Column::Kind::Name:
            case Column::Kind::Alternate: {
                // The Name column reads the record's Name; the Alternate column reads
                // NameAlternate.
                const QByteArrayView name = column.kind == Column::Kind::Name ? record.Name() : record.NameAlternate();
                // Items without a name sort after every name.
                if (name.isEmpty())
                    m_buffer += "data-sort-value=\"\xef\xbf\xbf\" | ";
                appendText(name);
                break;
            }
            case Column::Kind::Recipe:
                // The shown text is a word; the key says which items have one.
                m_buffer += recipe ? "data-sort-value=\"1\" | yes" : "data-sort-value=\"0\" | ";
                break;
            case Column::Kind::Field:
                // Text fields are decoded and escaped; numeric fields are written in decimal.
                if (column.field->kind == ItemFieldInfo::Kind::Text)
                    appendText(column.field->text(record));
                else
                    m_buffer += QByteArray::number(column.field->number(record));
                break;
            }
        }
        m_buffer += '\n';
        return flushWhenFull();
    }

private:
    // Closes the table that the constructor opened.
    QByteArray ending() const override { return QByteArrayLiteral("|}\n"); }

    std::vector<Column> m_columns;
};

class WikiInfoboxWriter final : public WikiWriter
{
public:
    WikiInfoboxWriter(const GameTextCodec &codec, QIODevice &out, const QString &templateName, const QString &itemsFile)
        : WikiWriter(codec, out)
        , m_template(templateName)
    {
        // The items a field names are written by name: the whole table is
        // read once. A file that can't be read gives numbers only.
        m_table.load(itemsFile);
        // The lookup captures m_table by reference, so it must not be used after this writer is
        // gone.
        m_names = WikiNameLookup(m_table, m_codec);
    }

    bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) override
    {
        if (m_failed)
            return false;
        // The page the call belongs on, as a comment a bot can split on.
        m_buffer += "<!-- ";
        // Built from raw bytes rather than WikiText, because it is the page's title inside an HTML
        // comment, not shown text.
        const QByteArray page = pageName(itemIndex, record.Name(), record.NameAlternate());
        m_buffer += page;
        m_buffer += " -->\n";
        m_buffer += WikiInfobox(m_template, itemIndex, record, recipe, m_codec, m_names);
        m_buffer += '\n';
        return flushWhenFull();
    }

private:
    // Infobox calls stand alone and need no closing markup.
    QByteArray ending() const override { return {}; }

    QByteArray displayName(QByteArrayView name, QByteArrayView alternate) const
    {
        // Falls back to the alternate name when the name is empty.
        return m_codec.decode(name.isEmpty() ? alternate : name).toUtf8();
    }

    // The item's name made safe inside a comment ("--" can't be in one).
    QByteArray pageName(qint32 itemIndex, QByteArrayView name, QByteArrayView alternate) const
    {
        QByteArray page = displayName(name, alternate);
        // When both names are empty, item 42 becomes "Item 42".
        if (page.isEmpty())
            page = "Item " + QByteArray::number(itemIndex);
        // Bytes of multi-byte UTF-8 sequences are 0x80 or above, so only ASCII control bytes
        // become spaces.
        for (char &c : page) {
            if (uchar(c) < 0x20 || c == 0x7f)
                c = ' ';
        }
        // Repeated until none remain, because one pass over "a---b" leaves "a--b"; the second pass
        // gives "a-b".
        while (page.contains("--"))
            page.replace("--", "-");
        page.replace('>', ' ');
        return page;
    }

    QString m_template;
    ItemTable m_table;
    std::function<QByteArray(qint32)> m_names;
};

// These fields hold another item's number. Names must match exactly, with case.
bool isReference(const ItemFieldInfo &field)
{
    static const char *const names[] = {"TransformsTo", "DraftOf", "Component1", "Component2", "Component3",
                                        "Component4"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *name) { return qstrcmp(name, field.name) == 0; });
}

} // namespace

// Example: "a\r\nb\rc" becomes "a<br>b<br>c", because CRLF counts as one break. Empty text gives
// empty output.
QByteArray WikiText(QStringView text)
{
    QByteArray out;
    // Each line on its own: a line break ends a table row or a template
    // value's line, so it goes as <br> between them.
    qsizetype start = 0;
    // The loop runs to i == size so that the last line is written even when no break follows it.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\n' && text[i] != u'\r')
            continue;
        appendLine(out, text.mid(start, i - start));
        if (end)
            break;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += "<br>";
        start = i + 1;
    }
    return out;
}

// Reads the name straight from the record's bytes and falls back to the alternate name; an index
// missing from the table gives an empty result. The table is captured by reference and must
// outlive the returned function, while the codec is copied.
std::function<QByteArray(qint32 itemIndex)> WikiNameLookup(const ItemTable &table, const GameTextCodec &codec)
{
    return [&table, codec](qint32 itemIndex) {
        if (!table.contains(itemIndex))
            return QByteArray();
        const char *record = table.recordData(itemIndex);
        QByteArrayView name = readText(record, ItemRecord::NameOffset, ItemRecord::NameWidth);
        if (name.isEmpty())
            name = readText(record, ItemRecord::NameAlternateOffset, ItemRecord::NameAlternateWidth);
        return codec.decode(name).toUtf8();
    };
}

// Returns the first name that columnNamed rejects, or an empty string when all are known.
QString UnknownWikiColumn(const QStringList &columns)
{
    for (const QString &name : columns) {
        if (!columnNamed(name))
            return name;
    }
    return {};
}

// Produces one template call on a single line, such as "{{Item|number=5|name=…|…}}". Field keys
// are lowercased field names. The two name fields are written first under fixed keys and skipped
// in the loop. Empty texts and zero numbers are left out.
QByteArray WikiInfobox(const QString &templateName, qint32 itemIndex, const ItemRecord &record,
                       const CreationRecord *recipe, const GameTextCodec &codec,
                       const std::function<QByteArray(qint32 itemIndex)> &itemName)
{
    QByteArray out = "{{" + WikiText(templateName);
    const auto put = [&out](QByteArrayView key, const QByteArray &value) {
        out += '|';
        out += key;
        out += '=';
        out += value;
    };
    const auto named = [&](qint32 target) {
        // A positive target with a known name shows that name, escaped again from UTF-8. Otherwise
        // the number is shown: for example, Component1 = 12 with no name gives "12".
        const QByteArray name = target > 0 ? itemName(target) : QByteArray();
        return name.isEmpty() ? QByteArray::number(target) : WikiText(QString::fromUtf8(name));
    };
    put("number", QByteArray::number(itemIndex));
    put("name", WikiText(codec.decode(record.Name())));
    put("alternate_name", WikiText(codec.decode(record.NameAlternate())));
    for (const ItemFieldInfo &field : ItemFields()) {
        const QByteArray key = QByteArray(field.name).toLower();
        if (key == "name" || key == "namealternate")
            continue;
        if (field.kind == ItemFieldInfo::Kind::Text) {
            const QByteArrayView text = field.text(record);
            if (!text.isEmpty())
                put(key, WikiText(codec.decode(text)));
        } else if (const qint32 value = field.number(record); value != 0) {
            put(key, isReference(field) ? named(value) : QByteArray::number(value));
        }
    }
    if (recipe) {
        // Each ingredient once, with how many of it the recipe takes.
        std::vector<std::pair<qint16, int>> ingredients;
        for (const qint16 ingredient : {recipe->Ingredient1(), recipe->Ingredient2(), recipe->Ingredient3()}) {
            if (ingredient <= 0)
                continue;
            const auto found = std::find_if(ingredients.begin(), ingredients.end(),
                                            [&](const auto &entry) { return entry.first == ingredient; });
            if (found != ingredients.end())
                ++found->second;
            else
                ingredients.emplace_back(ingredient, 1);
        }
        for (size_t i = 0; i < ingredients.size(); ++i) {
            const QByteArray key = "ingredient" + QByteArray::number(qsizetype(i + 1));
            put(key, named(ingredients[i].first));
            put(key + "_count", QByteArray::number(ingredients[i].second));
        }
        // Only nonzero recipe fields whose lowercased name starts with "req" are written, as
        // "recipe_" plus that key.
        for (const RecipeFieldInfo &field : RecipeFields()) {
            const QByteArray key = QByteArray(field.name).toLower();
            if (!key.startsWith("req"))
                continue;
            if (const qint16 value = field.number(*recipe); value != 0)
                put("recipe_" + key, QByteArray::number(value));
        }
    }
    out += "}}";
    return out;
}

std::unique_ptr<ItemWriter> MakeWikiTableWriter(const GameTextCodec &codec, const ExportDestination &destination)
{
    // Without a request, the table has only its three fixed columns.
    return std::make_unique<WikiTableWriter>(codec, *destination.file,
                                             destination.request ? destination.request->columns : QStringList());
}

std::unique_ptr<ItemWriter> MakeWikiInfoboxWriter(const GameTextCodec &codec, const ExportDestination &destination)
{
    // Without a request, the writer uses the default template and an empty items path.
    return std::make_unique<WikiInfoboxWriter>(
        codec, *destination.file, destination.request ? destination.request->wikiTemplate : DefaultWikiTemplate(),
        destination.request ? destination.request->itemsFile : QString());
}

} // namespace kv
