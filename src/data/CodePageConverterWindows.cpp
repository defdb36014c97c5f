/*
 * Implements the code-page conversions with the Win32 MultiByteToWideChar and WideCharToMultiByte
 * calls. Each conversion calls twice: first with no buffer to learn the length, then to fill a
 * buffer of exactly that length. wchar_t is 16-bit UTF-16 on Windows, which lets QString's storage
 * be passed directly.
 */
#include "CodePageConverter.h"
#include "CodePages.h"

#include <qt_windows.h>

#include <limits>

namespace kv {

bool IsCodePageAvailable(int codePage)
{
    // Zero and negative numbers are refused before the cast. 0 is the special CP_ACP value, and a
    // negative number would wrap to a large UINT.
    return codePage > 0 && IsValidCodePage(UINT(codePage));
}

QString DecodeWholeCharacters(int codePage, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    Q_ASSERT(bytes.size() <= std::numeric_limits<int>::max());
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(UINT(codePage), 0, bytes.data(), size, nullptr, 0);
    // A length of 0 means the conversion failed; it is reported as empty text.
    if (length <= 0)
        return {};
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(UINT(codePage), 0, bytes.data(), size, reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

std::optional<QByteArray> EncodeCodePage(int codePage, QStringView text)
{
    if (!IsCodePageAvailable(codePage))
        return std::nullopt;
    // Empty text returns empty bytes, not nullopt, because a zero-length WideCharToMultiByte call
    // returns 0, which would read as failure.
    if (text.isEmpty())
        return QByteArray();
    Q_ASSERT(text.size() <= std::numeric_limits<int>::max());
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = int(text.size());
    // No best fit ("é" is not "e"): a character outside the page is an error.
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr,
                                           &usedDefault);
    // usedDefault is set when some character had no mapping and the default character was
    // substituted.
    if (length <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace kv
