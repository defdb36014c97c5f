/*
 * Implements the code-page conversions with Qt's QStringDecoder and QStringEncoder, naming each
 * page by its number. Each call builds a fresh converter, so no state carries from one call to the
 * next.
 */
#include "CodePageConverter.h"
#include "CodePages.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kv {
namespace {

// The name Qt's converters (ICU) know the page by.
QByteArray encodingName(int codePage)
{
    // Example: 1251 gives "windows-1251".
    return "windows-" + QByteArray::number(codePage);
}

} // namespace

bool IsCodePageAvailable(int codePage)
{
    return QStringDecoder(encodingName(codePage).constData()).isValid();
}

QString DecodeWholeCharacters(int codePage, QByteArrayView bytes)
{
    QStringDecoder decoder(encodingName(codePage).constData());
    return decoder(bytes);
}

std::optional<QByteArray> EncodeCodePage(int codePage, QStringView text)
{
    QStringEncoder encoder(encodingName(codePage).constData());
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder(text);
    // hasError catches a character the page cannot represent, so such text gives nullopt rather
    // than lossy bytes.
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace kv
