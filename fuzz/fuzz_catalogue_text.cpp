// The catalogue's escaping of game text over any text: written into a page,
// no text can open a tag, an attribute, an entity or a script, and what a
// browser reads back is the text as the catalogue shows it.
//
// Byte 0: bits 0-1 the code page (three single-byte ones and Shift-JIS). The
// rest is raw game text, decoded with that page; read as UTF-16 (unpaired
// surrogates and all) it is a second text; as it is, it is a script's bytes.

#include "FuzzSupport.h"

#include "catalogue/HtmlText.h"
#include "data/GameText.h"

#include <nlohmann/json.hpp>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

using namespace kv;
using kv::fuzz::check;

namespace {

const HtmlGameText &htmlFor(std::uint8_t byte)
{
    static const HtmlGameText pages[] = {HtmlGameText(fuzz::codecFor(0)), HtmlGameText(fuzz::codecFor(1)),
                                         HtmlGameText(fuzz::codecFor(2)), HtmlGameText(fuzz::codecFor(3))};
    return pages[byte & 3];
}

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Characters HTML does not allow in a document, which the escaping promises
// never to write: controls but tab, LF and CR, and the noncharacters of the
// first plane.
bool disallowed(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7f && c <= 0x9f)
        || (c >= 0xfdd0 && c <= 0xfdef) || c == 0xfffe || c == 0xffff;
}

// What the catalogue shows for each character of `text`: the character, its
// control picture, or the replacement character.
void checkShown(const QString &text, const QByteArray &shownUtf8)
{
    const std::optional<QString> shown = fromUtf8(shownUtf8);
    check(shown.has_value(), "the shown text is UTF-8");
    const QList<uint> from = text.toUcs4();
    const QList<uint> to = shown->toUcs4();
    check(from.size() == to.size(), "one shown character per character");
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i) {
        const char32_t c = from[i];
        const char32_t s = to[i];
        check(!disallowed(s), "no character a page may not hold is shown");
        const bool picture = (c < 0x20 && s == 0x2400 + c) || (c == 0x7f && s == 0x2421);
        check(s == c || picture || s == 0xfffd, "a character is shown as itself, its control picture or U+FFFD");
        if (s == 0xfffd && c != 0xfffd)
            check(disallowed(c) || (c >= 0xd800 && c <= 0xdfff), "only what a page may not hold is replaced");
    }
}

// The entities the escaping writes, and nothing else an ampersand starts.
QByteArray unescaped(const QByteArray &html)
{
    static const std::pair<QByteArrayView, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    QByteArray text;
    for (qsizetype at = 0; at < html.size();) {
        if (html[at] != '&') {
            text += html[at++];
            continue;
        }
        const QByteArrayView rest = QByteArrayView(html).sliced(at);
        const auto entity = std::find_if(std::begin(entities), std::end(entities),
                                         [&](const auto &e) { return rest.startsWith(e.first); });
        check(entity != std::end(entities), "an ampersand starts one of the escaping's entities");
        text += entity->second;
        at += entity->first.size();
    }
    return text;
}

void checkHtml(const QString &text)
{
    QByteArray html;
    appendHtmlText(html, text);
    QByteArray shown;
    appendShownText(shown, text);
    check(fromUtf8(html).has_value(), "the page's text is UTF-8");
    check(std::none_of(html.begin(), html.end(), [](char c) { return c == '<' || c == '>' || c == '"' || c == '\''; }),
          "no tag or attribute can be opened or closed");
    check(unescaped(html) == shown, "a browser reads back the text as shown");
    checkShown(text, shown);
}

// A script's string literal: one JSON string, which a script reads back as
// the bytes it was made of, and which can't end the script element.
void checkScript(QByteArrayView bytes)
{
    QByteArray literal;
    appendJsString(literal, bytes);
    check(literal.size() >= 2 && literal.startsWith('"') && literal.endsWith('"'), "a literal in double quotes");
    // Inside, every quote and backslash is escaped: the literal ends at its last byte.
    for (qsizetype at = 1; at + 1 < literal.size(); ++at) {
        const auto c = uchar(literal[at]);
        check(c != '"', "no quote ends the literal early");
        check(c >= 0x20 && c != 0x7f, "no control character in a literal");
        check(c != '<', "nothing in a literal can end the script or open a comment");
        if (c == '\\')
            ++at;
        if (c == 0xe2 && at + 2 < literal.size() && uchar(literal[at + 1]) == 0x80)
            check(uchar(literal[at + 2]) != 0xa8 && uchar(literal[at + 2]) != 0xa9, "no raw line separator");
    }
    if (!fromUtf8(bytes))
        return; // a page's script is UTF-8; the browser would replace the rest
    const nlohmann::json parsed =
        nlohmann::json::parse(literal.constData(), literal.constData() + literal.size(), nullptr, false);
    check(parsed.is_string(), "the literal is one JSON string");
    check(parsed.get<std::string>() == std::string(bytes.data(), size_t(bytes.size())),
          "the script reads back the bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const HtmlGameText &page = htmlFor(data[0]);
    const QByteArrayView raw(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // Game text: the page's table gives what decoding and escaping give.
    const QString decoded = page.codec().decode(raw);
    QByteArray direct;
    appendHtmlText(direct, decoded);
    check(page.escaped(raw) == direct, "a page's table escapes as decoding does");
    checkHtml(decoded);

    // The same bytes as UTF-16, as other texts of the page may hold it.
    QString utf16(raw.size() / 2, Qt::Uninitialized);
    std::memcpy(utf16.data(), raw.data(), size_t(utf16.size()) * sizeof(QChar));
    checkHtml(utf16);

    // Shown text in a script, as the catalogue writes it; and any bytes.
    QByteArray shown;
    appendShownText(shown, decoded);
    checkScript(shown);
    checkScript(raw);
    return 0;
}
