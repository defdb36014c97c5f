/*
 * Turns text into UTF-8 for the catalogue's pages and scripts. appendText walks UTF-16 text,
 * copies each run of characters that need no change in one conversion, and hands every other
 * character to appendChar. appendChar escapes that character, keeps it, or shows it as a control
 * picture or the replacement character. HtmlGameText runs each of the 256 bytes of a single-byte
 * code page through that once, then escapes game text by table lookup; other code pages are
 * decoded and escaped whole. appendJsString works on UTF-8 bytes instead.
 */
#include "HtmlText.h"

#include <QString>

namespace kv {
namespace {

// Worked: 0x01 becomes U+2401, 0x7f U+2421 and 0x85 U+FFFD; '<' gives "&lt;" with markup and a
// bare '<' without.
void appendChar(QByteArray &out, char16_t c, bool markup)
{
    if (!markup && (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'')) {
        out += char(c);
        return;
    }
    switch (c) {
    case u'&':
        out += "&amp;";
        return;
    case u'<':
        out += "&lt;";
        return;
    case u'>':
        out += "&gt;";
        return;
    case u'"':
        out += "&quot;";
        return;
    case u'\'':
        out += "&#39;";
        return;
    case u'\t':
    case u'\n':
    case u'\r':
        out += char(c);
        return;
    default:
        break;
    }
    // C0 controls and DEL as their control pictures; the C1 controls (bytes a
    // code page leaves undefined decode to them) as the replacement character.
    if (c < 0x20)
        c = char16_t(0x2400 + c);
    else if (c == 0x7f)
        c = 0x2421;
    else if (c >= 0x80 && c <= 0x9f)
        c = 0xfffd;
    if (c < 0x80) {
        out += char(c);
        return;
    }
    const QChar qc(c);
    out += QStringView(&qc, 1).toUtf8();
}

void appendText(QByteArray &out, QStringView text, bool markup)
{
    qsizetype start = 0;
    // Runs of plain characters go in one piece.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Plain means printable ASCII other than the five markup characters, and from U+00A0 up
        // everything but the noncharacters U+FDD0 to U+FDEF, U+FFFE and U+FFFF; surrogates are
        // checked next.
        bool plain = c >= 0xa0 ? !(c >= 0xfdd0 && c <= 0xfdef) && c != 0xfffe && c != 0xffff
                               : c >= 0x20 && c < 0x7f && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
        if (plain && QChar::isSurrogate(c)) {
            // A pair stays; half of one (a file name may hold it) is no
            // character, which UTF-8 would write as '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            plain = false;
        }
        if (plain)
            continue;
        // So "a<b" goes out as "a", then "&lt;", then "b" after the loop.
        out += text.mid(start, i - start).toUtf8();
        if (c >= 0xd800)
            appendChar(out, 0xfffd, markup); // a noncharacter or half a surrogate pair
        else
            appendChar(out, c, markup);
        start = i + 1;
    }
    out += text.mid(start).toUtf8();
}

} // namespace

void appendHtmlText(QByteArray &out, QStringView text)
{
    appendText(out, text, true);
}

void appendShownText(QByteArray &out, QStringView text)
{
    appendText(out, text, false);
}

HtmlGameText::HtmlGameText(const GameTextCodec &codec)
    : m_codec(codec)
{
    if (!m_codec.isSingleByte())
        return;
    for (int byte = 0; byte < 256; ++byte) {
        m_start[size_t(byte)] = quint16(m_pool.size());
        const char c = char(byte);
        appendHtmlText(m_pool, m_codec.decode(QByteArrayView(&c, 1)));
    }
    m_start[256] = quint16(m_pool.size());
}

void HtmlGameText::append(QByteArray &out, QByteArrayView raw) const
{
    if (!m_codec.isSingleByte()) {
        appendHtmlText(out, m_codec.decode(raw));
        return;
    }
    const char *pool = m_pool.constData();
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        const quint16 begin = m_start[byte];
        const quint16 end = m_start[size_t(byte) + 1];
        // A byte that decoded to nothing has an empty range and appends nothing.
        if (end - begin == 1)
            out += pool[begin];
        else
            out.append(pool + begin, end - begin);
    }
}

void appendJsString(QByteArray &out, QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == 0x7f) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == 0xe2 && i + 2 < utf8.size() && uchar(utf8[i + 1]) == 0x80
                   && (uchar(utf8[i + 2]) == 0xa8 || uchar(utf8[i + 2]) == 0xa9)) {
            // E2 80 A8 and E2 80 A9 are U+2028 and U+2029 in UTF-8; the two bytes after the lead
            // byte are consumed here.
            out += uchar(utf8[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

} // namespace kv
