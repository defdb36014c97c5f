#include "FindText.h"

#include <QChar>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <limits>

namespace kv {
namespace {

bool isCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

// Full case folding: "ß" becomes "ss" and "ﬁ" "fi", which QString's simple
// folding leaves as they are. Context-free (no Turkic rules), so a text folds
// as the concatenation of its characters' folds.
QString caseFolded(const QString &text)
{
    static_assert(sizeof(UChar) == sizeof(QChar));
    if (text.isEmpty())
        return text;
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    // The longest fold of one UTF-16 unit is three units.
    QString folded(text.size() * 3, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar *>(folded.data()), int32_t(folded.size()), source,
                                         int32_t(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    folded.truncate(length);
    return folded;
}

namespace {

// Everything foldForFind does but trimming.
QString foldKeepingEnds(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 1;
        char32_t c = decomposed[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() && decomposed[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]);
            length = 2;
        }
        if (!isCombiningMark(c))
            kept.append(QStringView(decomposed).mid(i, length));
        i += length;
    }
    return caseFolded(kept);
}

} // namespace

QString foldForFind(QStringView text)
{
    return foldKeepingEnds(text).trimmed();
}

FindQuery FindQuery::parse(QStringView typed)
{
    FindQuery query;
    query.folded = foldForFind(typed);
    qint64 number = 0;
    bool digitsOnly = !query.folded.isEmpty();
    for (const QChar c : std::as_const(query.folded)) {
        if (!c.isDigit()) {
            digitsOnly = false;
            break;
        }
        // Leading zeros are fine; a number beyond any item's stays beyond.
        number = std::min<qint64>(number * 10 + c.digitValue(), qint64(std::numeric_limits<qint32>::max()) + 1);
    }
    if (digitsOnly && number <= std::numeric_limits<qint32>::max())
        query.itemIndex = qint32(number);
    return query;
}

GameTextFolder::GameTextFolder(const GameTextCodec &codec)
    : m_codec(codec)
    , m_byTable(codec.isSingleByte())
{
    if (!m_byTable)
        return;
    // Folding works character by character (the marks go whatever their
    // order, case folding knows no context), so a byte's fold is the same
    // wherever the byte stands.
    for (int byte = 0; byte < 256; ++byte) {
        m_start[size_t(byte)] = quint16(m_pool.size());
        const char c = char(byte);
        const QByteArray folded = foldKeepingEnds(m_codec.decode(QByteArrayView(&c, 1))).toUtf8();
        m_pool.append(folded);
        m_longestFold = std::max(m_longestFold, size_t(folded.size()));
    }
    m_start[256] = quint16(m_pool.size());
}

char *GameTextFolder::foldInto(QByteArrayView bytes, char *out) const
{
    const char *pool = m_pool.constData();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const quint16 begin = m_start[byte];
        const quint16 end = m_start[size_t(byte) + 1];
        // Most bytes fold to one byte (ASCII letters, and accented ones whose
        // marks go).
        if (end - begin == 1) {
            *out++ = pool[begin];
        } else {
            for (quint16 i = begin; i < end; ++i)
                *out++ = pool[i];
        }
    }
    return out;
}

QByteArray GameTextFolder::fold(QByteArrayView bytes) const
{
    if (!m_byTable)
        return foldKeepingEnds(m_codec.decode(bytes)).toUtf8();
    QByteArray folded(qsizetype(roomFor(bytes.size())), Qt::Uninitialized);
    folded.truncate(foldInto(bytes, folded.data()) - folded.constData());
    return folded;
}

} // namespace kv
