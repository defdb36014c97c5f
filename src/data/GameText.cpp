#include "GameText.h"

#include <QLocale>
#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace kv {
namespace {

QByteArray encodingName(int codePage)
{
    return "windows-" + QByteArray::number(codePage);
}

bool isMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

} // namespace

GameTextCodec::GameTextCodec(int codePage)
    : m_codePage(codePage)
{
    QStringDecoder probe(encodingName(codePage).constData());
    if (!probe.isValid()) {
        m_codePage = 1252;
        probe = QStringDecoder(encodingName(m_codePage).constData());
    }
    m_singleByte = !isMultiByte(m_codePage);
    if (!m_singleByte)
        return;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder(encodingName(m_codePage).constData());
        const char c = char(byte);
        const QString s = decoder(QByteArrayView(&c, 1));
        // Bytes the code page leaves unassigned decode as themselves.
        m_table[size_t(byte)] = s.size() == 1 ? s.at(0).unicode() : char16_t(byte);
    }
}

QString GameTextCodec::decode(QByteArrayView bytes) const
{
    if (!m_singleByte) {
        QStringDecoder decoder(encodingName(m_codePage).constData());
        return decoder(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = m_table[static_cast<unsigned char>(bytes[i])];
    return text;
}

int GameTextCodec::codePageForLocale(const QString &localeName)
{
    const QLocale locale(localeName);
    switch (locale.language()) {
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return 1250;
    case QLocale::Serbian:
        return locale.script() == QLocale::LatinScript ? 1250 : 1251;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Tatar:
    case QLocale::Mongolian:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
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
        return locale.script() == QLocale::TraditionalChineseScript ? 950 : 936;
    case QLocale::Korean:
        return 949;
    default:
        return 1252;
    }
}

const GameTextCodec &GameTextCodec::system()
{
#ifdef Q_OS_WIN
    static const GameTextCodec codec(int(GetACP()));
#else
    static const GameTextCodec codec(codePageForLocale(QLocale::system().name()));
#endif
    return codec;
}

} // namespace kv
