#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// The game stores its texts in the single-byte Windows code page of the
// player's system. The viewer decodes them for display only; sorting and
// filtering work on the raw bytes.

namespace kv {

class GameTextCodec
{
public:
    // The code page the game would use here: on Windows the system ANSI code
    // page, elsewhere the one Windows uses for the locale's language.
    static const GameTextCodec &system();

    // A codec for a given Windows code page (1250, 1251, 1252 ...). A page
    // the platform's converters lack gives Windows-1252.
    explicit GameTextCodec(int codePage);

    int codePage() const { return m_codePage; }
    // One byte, one character: true for all but the East Asian code pages.
    bool isSingleByte() const { return m_singleByte; }
    QString decode(QByteArrayView bytes) const;

    // The ANSI code page Windows uses for a locale name: Qt's form ("pl_PL",
    // "sr_Latn_RS") or the POSIX form with code set and modifier
    // ("sr_RS.UTF-8@latin"). The script decides where Windows decides by it.
    static int codePageForLocale(const QString &localeName);

private:
    int m_codePage;
    // Single-byte code pages are decoded through a table built once from the
    // platform's decoder; multi-byte ones (932, 936, 949, 950) go through the
    // decoder every time.
    bool m_singleByte = true;
    std::array<char16_t, 256> m_table{};
};

} // namespace kv
