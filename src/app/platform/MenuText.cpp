/*
 * Builds the shown text one character at a time: each ampersand is doubled, and each control
 * character, line separator or paragraph separator becomes one blank.
 */
#include "platform/MenuText.h"

QString literalMenuText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            shown += QStringLiteral("&&");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            shown += u' ';
        else
            shown += c;
    }
    return shown;
}
