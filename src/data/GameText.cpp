/*
 * GameTextCodec decodes game text in one code page, falling back to 1252 when the system cannot
 * convert the requested page. For single-byte pages it precomputes a 256-entry table at
 * construction, so decoding is a lookup per byte. Multi-byte pages go through DecodeCodePage on
 * every call. codePageForLocale maps a locale name to a page. system() builds one shared codec on
 * first use, as a function-local static.
 */
#include "GameText.h"

#include "CodePages.h"

#include <QLocale>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace kv {
namespace {

bool isMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

} // namespace

GameTextCodec::GameTextCodec(int codePage)
    : m_codePage(codePage)
{
    // The fallback happens before the table is built, so the table always describes a page that
    // can be converted.
    if (!IsCodePageAvailable(codePage))
        m_codePage = 1252;
    m_singleByte = !isMultiByte(m_codePage);
    if (!m_singleByte)
        return;
    // Each byte is decoded alone. A result of exactly one UTF-16 unit goes into the table, and any
    // other result falls back to the byte's own value.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        const QString s = DecodeCodePage(m_codePage, QByteArrayView(&c, 1));
        // Bytes the code page leaves unassigned decode as themselves.
        m_table[size_t(byte)] = s.size() == 1 ? s.at(0).unicode() : char16_t(byte);
    }
}

QString GameTextCodec::decode(QByteArrayView bytes) const
{
    if (!m_singleByte)
        return DecodeCodePage(m_codePage, bytes);
    // Each byte maps to one UTF-16 unit, so the text has exactly as many characters as there are
    // bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = m_table[static_cast<unsigned char>(bytes[i])];
    return text;
}

int GameTextCodec::codePageForLocale(const QString &localeName)
{
    // POSIX names carry the script as a modifier ("sr_RS@latin"), which
    // QLocale does not read; the code set (".UTF-8") says nothing here.
    QString name = localeName;
    QString modifier;
    // Example: "sr_RS.UTF-8@latin" gives modifier "latin" and then name "sr_RS", so Serbian with
    // Latin script maps to 1250. "sr_RS@cyrillic" maps to 1251.
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at + 1).toLower();
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    const QLocale locale(name);
    QLocale::Script script = locale.script();
    if (modifier == u"latin")
        script = QLocale::LatinScript;
    else if (modifier == u"cyrillic")
        script = QLocale::CyrillicScript;
    const bool cyrillic = script == QLocale::CyrillicScript;

    switch (locale.language()) {
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Turkmen:
        return 1250;
    case QLocale::Serbian:
    case QLocale::Bosnian:
        return cyrillic ? 1251 : 1250;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Tatar:
    case QLocale::Bashkir:
    case QLocale::Tajik:
    case QLocale::Mongolian:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
        return 1254;
    case QLocale::Azerbaijani:
    case QLocale::Uzbek:
        return cyrillic ? 1251 : 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
    case QLocale::Uyghur:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    case QLocale::Japanese:
        return 932;
    case QLocale::Chinese:
        // Only the Traditional Chinese script gives 950; simplified or unset scripts give 936.
        return script == QLocale::TraditionalChineseScript ? 950 : 936;
    case QLocale::Korean:
        return 949;
    // Any language not listed, including an unparsable name, gets 1252.
    default:
        return 1252;
    }
}

const GameTextCodec &GameTextCodec::system()
{
#ifdef Q_OS_WIN
    // GetACP returns the system's ANSI code page.
    static const GameTextCodec codec{int(GetACP())};
#else
    // The locale of the character set, as Windows takes its ANSI code page
    // from the system locale; QLocale::system() drops a POSIX modifier.
    static const GameTextCodec codec([] {
        // Checked in POSIX precedence order, LC_ALL before LC_CTYPE before LANG; the first
        // non-empty one decides.
        for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const QString name = qEnvironmentVariable(variable);
            if (!name.isEmpty())
                return codePageForLocale(name);
        }
        return codePageForLocale(QLocale::system().name());
    }());
#endif
    return codec;
}

} // namespace kv
