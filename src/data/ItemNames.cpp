/*
 * Reads one item's name from the items file and formats names for text output. The lookup reads
 * into a local record and copies the chosen name out. The escaping walks the text one UTF-16 unit
 * at a time, so characters above 0x7f pass through unchanged.
 */
#include "ItemNames.h"

#include "ItemRecord.h"

namespace kv {

NameLookupResult LookupItemName(const QString &itemsFileName, qint32 itemIndex, NameLanguage language)
{
    ItemRecord lookupRecord;
    NameLookupResult result;
    result.status = readRecordFromFile(itemsFileName, itemIndex, lookupRecord.data(), ItemRecord::Size);
    if (result.status != ReadStatus::Ok)
        return result;
    const QByteArrayView name = language == NameLanguage::Alternate ? lookupRecord.NameAlternate()
                                                                    : lookupRecord.Name();
    // toByteArray copies the bytes, because the view points into lookupRecord, which ends with
    // this function.
    result.name = name.toByteArray();
    return result;
}

QString EscapedText(const QString &text, bool quotes)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            shown += quotes ? QStringLiteral("\\\"") : QStringLiteral("\"");
            break;
        case u'\\':
            shown += QLatin1String("\\\\");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        default:
            // Other C0 controls and DEL become \x with two lowercase hex digits: a 0x1b character
            // gives \x1b.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    }
    return shown;
}

QString ShownItemName(const QString &name, const QString &otherName)
{
    // An empty name in the shown language falls back to the other language's, and the brackets
    // tell the reader which one is showing.
    if (!name.isEmpty())
        return EscapedText(name);
    if (!otherName.isEmpty())
        return QLatin1Char('[') + EscapedText(otherName) + QLatin1Char(']');
    return QStringLiteral("-");
}

} // namespace kv
