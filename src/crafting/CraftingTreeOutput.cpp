/*
 * Turns a built crafting tree into two forms: indented, translated text for display, and a JSON
 * document whose keys and way names stay in English. Both forms start at node 0 and recurse. Each
 * node owns a run of ways in tree.ways (firstWay, wayCount), and each way owns a run of input
 * nodes in tree.nodes (firstInput, inputCount). CraftingTreeWords carries the item table, the
 * chosen name language and the codec, so item names are read as raw record bytes and decoded only
 * when shown. Where the text form prints words such as "unknown" or "(not in the file)", the JSON
 * writes null instead.
 */
#include "CraftingTreeOutput.h"

#include "data/GameText.h"
#include "data/ItemNames.h"
#include "data/ItemTable.h"

#include <QCoreApplication>
#include <nlohmann/json.hpp>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Goes through QByteArray because nlohmann::json stores std::string and expects UTF-8. Passing the
// size explicitly keeps any embedded zero bytes.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Returns the undecoded name field of the item's record: the alternate-language field for
// NameLanguage::Alternate and the primary field otherwise. Callers here check table.contains(item)
// before calling it.
QByteArray rawName(const ItemTable &table, qint32 item, NameLanguage language)
{
    const char *record = table.recordData(item);
    return language == NameLanguage::Alternate
        ? readText(record, ItemRecord::NameAlternateOffset, ItemRecord::NameAlternateWidth).toByteArray()
        : readText(record, ItemRecord::NameOffset, ItemRecord::NameWidth).toByteArray();
}

// The tree's words in the viewer's language (the JSON's names stay English).
QString translated(const char *source)
{
    // The context must equal the one given to every QT_TRANSLATE_NOOP below. Otherwise no
    // translation is found and the English source comes back unchanged.
    return QCoreApplication::translate("kv::CraftingWords", source);
}

// Gives the JSON's English mark names. CraftingMark::None, like any value outside the switch,
// yields nullptr, which callers write as JSON null.
const char *markName(CraftingMark mark)
{
    switch (mark) {
    case CraftingMark::None:
        break;
    case CraftingMark::Cycle:
        return "cycle";
    case CraftingMark::Deeper:
        return "deeper";
    case CraftingMark::Missing:
        return "missing";
    }
    return nullptr;
}

// Two spaces a level; a way's line sits between a node and its inputs.
void appendNode(const CraftingTree &tree, const CraftingTreeWords &words, qint32 index, int indent, QString &text)
{
    // Indices go straight into tree.nodes and tree.ways without a bounds check, so every firstWay
    // and firstInput range must lie inside those vectors. Example: the root is at indent 0, its
    // way lines at 2, that way's inputs at 4, and their ways at 6.
    const CraftingNode &node = tree.nodes[size_t(index)];
    // The root gets no role part: CraftingRoleText would give it an empty string, which would
    // leave a dangling comma.
    text += QString(indent, QLatin1Char(' ')) + words.nodeText(node) + QStringLiteral(" \u2014 ");
    if (!node.isRoot)
        text += CraftingRoleText(node) + QStringLiteral(", ");
    text += CraftingCountText(node) + QLatin1Char('\n');
    // Ways form the half-open range [firstWay, firstWay + wayCount). A leaf has wayCount 0 and
    // writes no way lines.
    for (qint32 w = node.firstWay; w < node.firstWay + node.wayCount; ++w) {
        const CraftingWay &way = tree.ways[size_t(w)];
        text += QString(indent + 2, QLatin1Char(' ')) + words.wayText(way) + QLatin1Char('\n');
        // Each input's whole subtree is written before the next way's line, so a way's lines stay
        // grouped under it.
        for (qint32 input = way.firstInput; input < way.firstInput + way.inputCount; ++input)
            appendNode(tree, words, input, indent + 4, text);
    }
}

Json countJson(const CraftingCount &count)
{
    // Only a count whose isNumber() is true becomes a number; every other count becomes null.
    // Callers add the MoreThan flag separately.
    return count.isNumber() ? Json(count.value) : Json(nullptr);
}

// Json is ordered_json, so keys come out in the order they are assigned here, not sorted.
Json nodeJson(const CraftingTree &tree, const CraftingTreeWords &words, qint32 index)
{
    const CraftingNode &node = tree.nodes[size_t(index)];
    Json json = Json::object();
    json["ItemIndex"] = node.item;
    // An item missing from the table gets a null Name rather than the text form's "(not in the
    // file)".
    json["Name"] = words.table.contains(node.item)
        ? Json(utf8(words.codec.decode(rawName(words.table, node.item, words.language))))
        : Json(nullptr);
    // Uses the untranslated CraftingWayName, so the JSON does not change with the viewer's
    // language.
    json["Role"] = node.isRoot ? Json(nullptr) : Json(utf8(CraftingWayName(node.role)));
    json["Count"] = countJson(node.count);
    // The key appears only when true. A reader must treat its absence as false.
    if (node.count.state == CraftingCount::State::MoreThan)
        json["MoreThan"] = true;
    if (node.isPlan)
        json["Plan"] = true;
    const char *mark = markName(node.mark);
    json["Mark"] = mark ? Json(mark) : Json(nullptr);
    Json ways = Json::array();
    for (qint32 w = node.firstWay; w < node.firstWay + node.wayCount; ++w) {
        const CraftingWay &way = tree.ways[size_t(w)];
        Json wayJson = Json::object();
        wayJson["Way"] = utf8(CraftingWayName(way.kind));
        // Every way object has a Draft key: the draft item's index for Draft ways, null for the
        // other kinds.
        wayJson["Draft"] = way.kind == CraftingWayKind::Draft ? Json(way.draft) : Json(nullptr);
        Json inputs = Json::array();
        for (qint32 input = way.firstInput; input < way.firstInput + way.inputCount; ++input)
            inputs.push_back(nodeJson(tree, words, input));
        wayJson["Inputs"] = std::move(inputs);
        ways.push_back(std::move(wayJson));
    }
    json["Ways"] = std::move(ways);
    return json;
}

} // namespace

// Passes both names to ShownItemName, the chosen language's first and then the other one. Example:
// with Primary chosen, item 12 gives "12. " followed by ShownItemName(primary name, alternate
// name).
QString CraftingTreeWords::itemText(qint32 item) const
{
    if (!table.contains(item))
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "#%1 (not in the file)")).arg(item);
    const NameLanguage other = language == NameLanguage::Primary ? NameLanguage::Alternate : NameLanguage::Primary;
    return QString::number(item) + QStringLiteral(". ")
        + ShownItemName(codec.decode(rawName(table, item, language)), codec.decode(rawName(table, item, other)));
}

QString CraftingTreeWords::nodeText(const CraftingNode &node) const
{
    QString text = itemText(node.item);
    // Only Cycle and Deeper add a suffix here. A plan suffix can follow a mark, giving "<n>.
    // <name> (deeper) (plan)".
    if (node.mark == CraftingMark::Cycle)
        text += translated(QT_TRANSLATE_NOOP("kv::CraftingWords", " (cycle)"));
    else if (node.mark == CraftingMark::Deeper)
        text += translated(QT_TRANSLATE_NOOP("kv::CraftingWords", " (deeper)"));
    if (node.isPlan)
        text += translated(QT_TRANSLATE_NOOP("kv::CraftingWords", " (plan)"));
    return text;
}

QString CraftingTreeWords::wayText(const CraftingWay &way) const
{
    // Only Draft ways name an item, e.g. way.draft 40 gives "Draft 40. <name>". Other kinds show
    // just the translated kind word.
    if (way.kind == CraftingWayKind::Draft)
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Draft %1")).arg(itemText(way.draft));
    return CraftingWayText(way.kind);
}

QString CraftingTreeWords::totalText(const CraftingTotal &total) const
{
    // Where the tree was cut, said before what the count lacks.
    QStringList notes;
    // The mark note goes into the list first. Example: a NotRecorded count with a Cycle mark gives
    // "? × <n>. <name> (cycle, quantity not recorded)". A MoreThan count with a Deeper mark gives
    // "more than N × <n>. <name> (deeper)".
    if (total.mark == CraftingMark::Cycle)
        notes.append(translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "cycle")));
    else if (total.mark == CraftingMark::Deeper)
        notes.append(translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "deeper")));
    QString count;
    switch (total.count.state) {
    case CraftingCount::State::Known:
        count = QString::number(total.count.value);
        break;
    case CraftingCount::State::MoreThan:
        count = CraftingCountText(total.count);
        break;
    case CraftingCount::State::NotRecorded:
        count = QStringLiteral("?");
        notes.append(CraftingCountText(total.count));
        break;
    case CraftingCount::State::Unknown:
        count = QStringLiteral("?");
        notes.append(translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "count unknown")));
        break;
    }
    // U+00D7 is the multiplication sign between the count and the item.
    QString text = count + QStringLiteral(" \u00d7 ") + itemText(total.item);
    if (!notes.isEmpty())
        text += QStringLiteral(" (") + notes.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// Fixed English names for the JSON. A value outside the enum gives an empty string.
QString CraftingWayName(CraftingWayKind kind)
{
    switch (kind) {
    case CraftingWayKind::Components:
        return QStringLiteral("Components");
    case CraftingWayKind::Draft:
        return QStringLiteral("Draft");
    case CraftingWayKind::Recipe:
        return QStringLiteral("Recipe");
    }
    return {};
}

// The translated counterpart of CraftingWayName, used in the text form.
QString CraftingWayText(CraftingWayKind kind)
{
    switch (kind) {
    case CraftingWayKind::Components:
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Components"));
    case CraftingWayKind::Draft:
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Draft"));
    case CraftingWayKind::Recipe:
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Recipe"));
    }
    return {};
}

QString CraftingRoleText(const CraftingNode &node)
{
    return node.isRoot ? QString() : CraftingWayText(node.role);
}

QString CraftingCountText(const CraftingCount &count)
{
    // Unknown falls out of the switch to the translated "unknown", as does any state outside the
    // enum.
    switch (count.state) {
    case CraftingCount::State::Known:
        return QString::number(count.value);
    case CraftingCount::State::MoreThan:
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "more than %1")).arg(count.value);
    case CraftingCount::State::NotRecorded:
        return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "quantity not recorded"));
    case CraftingCount::State::Unknown:
        break;
    }
    return translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "unknown"));
}

QString CraftingCountText(const CraftingNode &node)
{
    QString text = CraftingCountText(node.count);
    // hasRecordCount guards recordCount, so a node that carries no record count never shows the
    // note.
    if (node.count.state == CraftingCount::State::Unknown && node.hasRecordCount && node.recordCount <= 0)
        text += translated(QT_TRANSLATE_NOOP("kv::CraftingWords", " (the file says %1)")).arg(node.recordCount);
    return text;
}

QString CraftingTreeAsText(const CraftingTree &tree, const CraftingTreeWords &words)
{
    QString text;
    // An empty tree yields an empty string, with no Totals or Plans heading.
    if (tree.isEmpty())
        return text;
    appendNode(tree, words, 0, 0, text);
    // The note names CraftingTree::MaxNodes as the limit.
    if (tree.cut)
        text += translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "(the tree is cut at %1 items; \"deeper\" marks where)")).arg(CraftingTree::MaxNodes)
                + QLatin1Char('\n');
    // A blank line separates the tree from the totals. The Totals heading appears for every
    // non-empty tree, even when tree.totals is empty.
    text += QLatin1Char('\n') + translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Totals for %1")).arg(tree.quantity) + QLatin1Char('\n');
    for (const CraftingTotal &total : tree.totals)
        text += QStringLiteral("  ") + words.totalText(total) + QLatin1Char('\n');
    // The Plans section, with its heading, is written only when there is at least one plan.
    if (!tree.plans.empty()) {
        text += QLatin1Char('\n') + translated(QT_TRANSLATE_NOOP("kv::CraftingWords", "Plans")) + QLatin1Char('\n');
        for (const qint32 plan : tree.plans)
            text += QStringLiteral("  ") + words.itemText(plan) + QLatin1Char('\n');
    }
    return text;
}

QByteArray CraftingTreeAsJson(const CraftingTree &tree, const CraftingTreeWords &words)
{
    Json document = Json::object();
    document["Item"] = tree.item;
    document["Quantity"] = tree.quantity;
    // An empty tree still produces Item, Quantity, Totals and Plans, with Tree set to null.
    document["Tree"] = tree.isEmpty() ? Json(nullptr) : nodeJson(tree, words, 0);
    Json totals = Json::array();
    for (const CraftingTotal &total : tree.totals) {
        Json entry = Json::object();
        entry["ItemIndex"] = total.item;
        entry["Count"] = countJson(total.count);
        if (total.count.state == CraftingCount::State::MoreThan)
            entry["MoreThan"] = true;
        const char *mark = markName(total.mark);
        entry["Mark"] = mark ? Json(mark) : Json(nullptr);
        totals.push_back(std::move(entry));
    }
    document["Totals"] = std::move(totals);
    document["Plans"] = tree.plans;
    // Indents by two spaces and keeps non-ASCII text as UTF-8 (ensure_ascii false). The replace
    // handler substitutes U+FFFD for invalid UTF-8 instead of throwing. A trailing LF ends the
    // file.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace kv
