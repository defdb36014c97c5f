#pragma once

#include "data/GameText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <array>

// Game text written into HTML as text, never as markup, in UTF-8.

namespace kv {

// Appends `text` to `out` as UTF-8, escaped for an element's content and for
// a quoted attribute (& < > " '). Control characters, which HTML does not
// allow in a document, are shown as the pictures Unicode has for them (U+2401
// for 0x01 ...); tab, line feed and carriage return stay. Noncharacters and
// halves of surrogate pairs are shown as the replacement character.
void appendHtmlText(QByteArray &out, QStringView text);

// The same characters as appendHtmlText shows (control pictures, the
// replacement character), but no markup escapes: for text a script puts in
// a page as text.
void appendShownText(QByteArray &out, QStringView text);

// The same for raw game text in one code page. Single-byte code pages go
// through a table made once per byte, which keeps a catalogue of many pages
// cheap to write.
class HtmlGameText
{
public:
    explicit HtmlGameText(const GameTextCodec &codec);

    const GameTextCodec &codec() const { return m_codec; }
    void append(QByteArray &out, QByteArrayView raw) const;
    QByteArray escaped(QByteArrayView raw) const
    {
        QByteArray out;
        append(out, raw);
        return out;
    }

private:
    GameTextCodec m_codec;
    // The escaped UTF-8 of byte b is m_pool[m_start[b], m_start[b + 1]).
    std::array<quint16, 257> m_start{};
    QByteArray m_pool;
};

// Appends UTF-8 text as a JavaScript string literal in double quotes. Besides
// the quote and the backslash, '<' (no "</script>" can end a script early),
// control characters and the two line separators that older engines refuse in
// literals are written as \u escapes.
void appendJsString(QByteArray &out, QByteArrayView utf8);

} // namespace kv
