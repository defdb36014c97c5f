#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace kv {

// What a card line that names another item says that item is to the shown one.
enum class LinkRole { TransformsTo, Ingredient, DraftOf, Component };

// One line of a card panel, in raw game text.
struct PanelLine {
    QByteArray text;
    // Set on a line that names another item: the role, and the reference as
    // the record holds it (widened with its sign). Whether a record of that
    // number exists is for the caller, who knows the file.
    std::optional<LinkRole> role;
    qint32 target = 0;
    // Where that item's name is in the text (a game text among the labels).
    qsizetype nameFrom = 0;
    qsizetype nameSize = 0;

    bool namesItem() const { return role.has_value(); }
};

// A card panel as its lines. The panel shows every line after a CR LF, so a
// panel with lines starts with an empty line, and an empty line is the
// separator between two groups.
class PanelText
{
public:
    const std::vector<PanelLine> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }
    void clear() { m_lines.clear(); }

    // Starts a line; pieces may be appended to it with appendToLine().
    void addLine(QByteArrayView text);
    void addLine(QByteArrayView text, LinkRole role, qint32 target);
    void addSeparator() { addLine({}); }
    void appendToLine(QByteArrayView piece);
    // The name of the item the line names, its place in the line kept.
    void appendNameToLine(QByteArrayView name);
    void addLines(const PanelText &block);

    // A block of lines joined by CR LF, as a recipe text comes.
    static PanelText fromBlock(QByteArrayView block);

    // The panel's text: CR LF before every line.
    QByteArray render() const;
    // The lines as a block inside another text: CR LF between them only.
    QByteArray renderBlock() const;

private:
    std::vector<PanelLine> m_lines;
};

} // namespace kv
