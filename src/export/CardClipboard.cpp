/*
 * Turns an item card into text for the clipboard. CardContentOf decodes the card's names and
 * descriptions through the codec, with the chosen language first, and renders its four panels.
 * CardPlainText then lays that content out as blocks of lines. linesOf splits every text on CR LF,
 * CR or LF and drops its trailing empty lines, so the caller's lineEnd is the only line end in the
 * result.
 */
#include "CardClipboard.h"

#include "card/CardWords.h"
#include "data/GameText.h"

#include <QCoreApplication>

#include <QRegularExpression>
#include <QStringList>

namespace kv {
namespace {

QStringList linesOf(const QString &text)
{
    // The regex is built once; "\r\n" comes first in the alternation so that a CR LF pair splits
    // once, with no empty line between CR and LF.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // An empty text splits into one empty string, which is removed here, so "" gives no line at
    // all.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString PlatformLineEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString CardPlainText(const CardContent &card, const QString &lineEnd)
{
    QList<QStringList> blocks;
    // The heading always has at least this line: an item with no name still gives "12. ".
    QStringList heading = linesOf(QString::number(card.itemIndex) + QStringLiteral(". ") + card.name);
    heading += linesOf(card.otherName);
    blocks.append(heading);
    for (const QString *description : {&card.description, &card.otherDescription})
        blocks.append(linesOf(*description));

    const std::pair<const char *, const QString *> panels[] = {
        {QT_TRANSLATE_NOOP("kv::CardClipboard", "Stat & skill bonuses"), &card.bonuses},
        {QT_TRANSLATE_NOOP("kv::CardClipboard", "Requirements"), &card.requirements},
        {QT_TRANSLATE_NOOP("kv::CardClipboard", "Properties"), &card.properties},
        {QT_TRANSLATE_NOOP("kv::CardClipboard", "Blacksmithing"), &card.blacksmithing},
    };
    for (const auto &[title, text] : panels) {
        QStringList lines = linesOf(*text);
        // A panel's text begins with an empty line, which is dropped so that the title sits
        // directly above the panel's first real line.
        if (!lines.isEmpty() && lines.constFirst().isEmpty())
            lines.removeFirst();
        if (lines.isEmpty())
            continue;
        // QT_TRANSLATE_NOOP only marks the titles; they are translated here, in the same context,
        // each time the text is built.
        lines.prepend(QCoreApplication::translate("kv::CardClipboard", title));
        blocks.append(lines);
    }

    QString text;
    for (const QStringList &block : std::as_const(blocks)) {
        if (block.isEmpty())
            continue;
        // Each block already ends with lineEnd, so one more gives the empty line between blocks:
        // "12. Sword\n\nA blade.\n".
        if (!text.isEmpty())
            text += lineEnd;
        for (const QString &line : block)
            text += line + lineEnd;
    }
    return text;
}

CardContent CardContentOf(const ItemCard &card, const GameTextCodec &codec, NameLanguage language)
{
    const NameLanguage other = language == NameLanguage::Primary ? NameLanguage::Alternate : NameLanguage::Primary;
    CardContent content;
    content.itemIndex = card.itemIndex;
    content.name = codec.decode(card.nameIn(language));
    content.otherName = codec.decode(card.nameIn(other));
    content.description = codec.decode(card.descriptionIn(language));
    content.otherDescription = codec.decode(card.descriptionIn(other));
    // The card's lines as the window shows them, in the viewer's language.
    content.bonuses = ShowPanelBlock(card.bonuses, codec);
    content.requirements = ShowPanelBlock(card.requirements, codec);
    content.properties = ShowPanel(card.properties, codec);
    content.blacksmithing = ShowPanel(card.blacksmithing, codec);
    return content;
}

} // namespace kv
