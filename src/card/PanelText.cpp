/*
 * Builds a card panel as an ordered list of lines, each of which may name another item and record
 * where that item's name sits in its bytes, and turns the panel into CR LF text or back. Lines are
 * only ever appended; appendToLine and appendNameToLine extend the last line and start an empty
 * one first when there is none. render puts CR LF before every line, and renderBlock drops that
 * first one, so a block read by fromBlock renders back unchanged.
 */
#include "PanelText.h"

namespace kv {
namespace {

constexpr QByteArrayView LineBreak("\r\n");

} // namespace

void PanelText::addLine(QByteArrayView text)
{
    m_lines.push_back({text.toByteArray(), std::nullopt, 0, 0, 0});
}

void PanelText::addLine(QByteArrayView text, LinkRole role, qint32 target)
{
    m_lines.push_back({text.toByteArray(), role, target, 0, 0});
}

void PanelText::appendToLine(QByteArrayView piece)
{
    if (m_lines.empty())
        addLine({});
    m_lines.back().text += piece;
}

void PanelText::appendNameToLine(QByteArrayView name)
{
    if (m_lines.empty())
        addLine({});
    PanelLine &line = m_lines.back();
    // The name's offset is the line's length before the name is added: "Made from " is 10 bytes,
    // so a name appended after it gets nameFrom 10.
    line.nameFrom = line.text.size();
    line.nameSize = name.size();
    line.text += name;
}

void PanelText::addLines(const PanelText &block)
{
    m_lines.insert(m_lines.end(), block.m_lines.begin(), block.m_lines.end());
}

PanelText PanelText::fromBlock(QByteArrayView block)
{
    PanelText text;
    if (block.isEmpty())
        return text;
    qsizetype start = 0;
    // "a\r\nb" gives the lines "a" and "b"; a trailing CR LF leaves a last empty line, and the
    // final addLine always takes the rest.
    for (qsizetype at = block.indexOf(LineBreak); at >= 0; at = block.indexOf(LineBreak, start)) {
        text.addLine(block.sliced(start, at - start));
        start = at + LineBreak.size();
    }
    text.addLine(block.sliced(start));
    return text;
}

QByteArray PanelText::render() const
{
    qsizetype size = 0;
    for (const PanelLine &line : m_lines)
        size += LineBreak.size() + line.text.size();
    QByteArray text;
    text.reserve(size);
    for (const PanelLine &line : m_lines) {
        text += LineBreak;
        text += line.text;
    }
    return text;
}

QByteArray PanelText::renderBlock() const
{
    const QByteArray text = render();
    // Without lines the rendered text is empty, and slicing past its end is not allowed, so it is
    // returned as it is.
    return m_lines.empty() ? text : text.sliced(LineBreak.size());
}

} // namespace kv
