/*
 * Shows one item's card in a widget. render decodes the card's texts with the database's codec and
 * language, then fills the number, name, description and four panels, and draws the picture at a
 * whole-number factor of its own size. The properties and blacksmithing panels are rich text in
 * which item lines become links. Their plain text is kept in m_plainTexts, so panelText and
 * "Select all" work on what is shown rather than on the markup. The last card is kept in
 * m_shownCard so that a palette or language change can render it again; a resize only redraws the
 * picture. addCardActions makes the card filter its own and its children's events, so every
 * context menu becomes the one menu built by showMenu.
 */
#include "workspace/WorkspaceCard.h"
#include "platform/LanguageChange.h"

#include "card/CardWords.h"
#include "card/ItemPicture.h"
#include "platform/Handler.h"
#include "database/ItemDatabase.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>

namespace {

// A panel's text: a CR LF before every line, so the first line is empty.
// A panel's text as a label shows it: without the empty first line.
QString panelLines(QString lines)
{
    // CR LF pairs become LF first, so the check below finds a leading break whichever kind the
    // text used; e.g. "\r\nA\r\nB" becomes "A\nB".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.startsWith(u'\n'))
        lines.remove(0, 1);
    return lines;
}

// Plain text, so a '<' in game text is never read as markup. The text is selectable so that the
// context menu's "Copy text" has something to copy.
QLabel *textLabel(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A panel whose lines may name other items: the game's text escaped, each
// line that names an item of this file a link to it.
QString panelLinks(const kv::GameTextCodec &codec, const kv::PanelText &panel,
                   const std::function<bool(qint32)> &isItem, const QColor &linkColour)
{
    // The colour is written out: a link takes the palette of the moment the
    // text is read, not the one it is drawn in.
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    // A <br> goes only between lines, so N lines give N-1 breaks and no empty first line, unlike
    // the block texts that panelLines has to trim.
    bool first = true;
    for (const kv::PanelLine &line : panel.lines()) {
        if (!first)
            html += QStringLiteral("<br>");
        first = false;
        // The line is escaped before it goes into the HTML, so characters such as '<' or '&' in
        // the game's text show as written.
        const QString text = kv::ShowLine(line, codec).toHtmlEscaped();
        // A line becomes a link only when it names an item and the database knows that target; any
        // other line stays escaped text. The "item:<index>" href is what the constructor's
        // linkActivated handler parses back.
        if (line.namesItem() && isItem(line.target))
            html += QStringLiteral("<a href=\"item:%1\" style=\"color:%2\">%3</a>")
                        .arg(line.target)
                        .arg(linkColour.name(), text);
        else
            html += text;
    }
    return html + QStringLiteral("</div>");
}

} // namespace

// Grid layout: row 0 holds the number and the name side by side, with the name taking the stretch;
// row 1 holds the description across both columns; row 2 holds the panels on the left and the
// picture on the right. Both columns stretch equally and row 2 takes any extra height.
WorkspaceCard::WorkspaceCard(kv::ItemDatabase &database, QWidget *parent)
    : QWidget(parent)
    , m_database(database)
{
    setObjectName(QStringLiteral("WorkspaceCard"));
    auto *layout = new QGridLayout(this);
    m_number = textLabel(this, "WorkspaceItemNumber");
    m_name = textLabel(this, "WorkspaceItemName");
    QFont big = m_name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_name->setFont(big);
    m_description = textLabel(this, "WorkspaceItemDescription");
    auto *header = new QHBoxLayout;
    header->addWidget(m_number);
    header->addWidget(m_name, 1);
    layout->addLayout(header, 0, 0, 1, 2);
    layout->addWidget(m_description, 1, 0, 1, 2);

    auto *left = new QVBoxLayout;
    // The panels start untitled. The language handler below titles them by their position in
    // m_panels, so the order of these calls must match its list of titles.
    m_bonuses = addPanel(QString(), "WorkspaceBonuses");
    m_requirements = addPanel(QString(), "WorkspaceRequirements");
    m_properties = addPanel(QString(), "WorkspaceProperties");
    m_blacksmithing = addPanel(QString(), "WorkspaceBlacksmithing");
    // Only these two panels carry links; bonuses and requirements stay plain text.
    for (QLabel *linked : {m_properties, m_blacksmithing}) {
        linked->setTextFormat(Qt::RichText);
        linked->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                        | Qt::LinksAccessibleByKeyboard);
        connect(linked, &QLabel::linkActivated, this, [this](const QString &link) {
            bool ok = false;
            // mid(5) skips the five characters of "item:", so "item:42" gives 42. The signal goes
            // out only when the prefix matches and the rest parses as a number.
            const qint32 target = link.mid(5).toInt(&ok);
            if (link.startsWith(QLatin1String("item:")) && ok)
                emit linkActivated(target);
        });
    }
    for (QGroupBox *panel : std::as_const(m_panels))
        left->addWidget(panel);
    left->addStretch(1);
    layout->addLayout(left, 2, 0);

    auto *pictureBox = new QGroupBox(this);
    // Titles are given by index and stop at the shorter of the two lists, so a panel without an
    // entry in the list keeps an empty title.
    onLanguageChange(this, [this, pictureBox] {
        // The panels in the order they were added.
        const QStringList titles = {tr("Stat and skill bonuses"), tr("Requirements"), tr("Properties"),
                                    tr("Blacksmithing")};
        for (qsizetype i = 0; i < titles.size() && i < m_panels.size(); ++i)
            m_panels[i]->setTitle(titles[i]);
        pictureBox->setTitle(tr("Picture"));
    });
    // The panels: the viewer's words around the game's.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] { render(m_shownCard); });
    m_picture = new QLabel(pictureBox);
    m_picture->setObjectName(QStringLiteral("WorkspacePicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    // The minimum is the picture's native size, so drawPicture never has to scale below a factor
    // of 1 when the label gets that room.
    m_picture->setMinimumSize(PictureSize);
    // The picture follows the room it is given, never the other way round.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->addWidget(m_picture);
    layout->addWidget(pictureBox, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
}

// Each group box holds one label. Appending the box to m_panels fixes its place in the left column
// and in the title list.
QLabel *WorkspaceCard::addPanel(const QString &title, const char *objectName)
{
    auto *box = new QGroupBox(title, this);
    QLabel *label = textLabel(box, objectName);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(label);
    m_panels.append(box);
    return label;
}

// Looks the panel up by its current, translated title. An unknown title gives an empty string.
QString WorkspaceCard::panelText(const QString &title) const
{
    for (QGroupBox *panel : m_panels) {
        if (panel->title() == title) {
            const QLabel *label = panel->findChild<QLabel *>();
            // For the linked panels this returns the stored plain text instead of the HTML in the
            // label; for the others it returns the label's own text.
            return m_plainTexts.value(label, label->text());
        }
    }
    return {};
}

void WorkspaceCard::render(const kv::ItemCard &card)
{
    // A card that couldn't be read keeps what it showed.
    if (card.status == kv::ItemCard::Status::NotOpened)
        return;
    // Palette and language changes call render(m_shownCard) with the member itself; the address
    // check skips copying it onto itself.
    if (&card != &m_shownCard)
        m_shownCard = card;
    const kv::GameTextCodec &codec = m_database.codec();
    const kv::NameLanguage language = m_database.language();
    m_number->setText(codec.decode(card.number).trimmed());
    m_name->setText(codec.decode(card.nameIn(language)));
    m_description->setText(codec.decode(card.descriptionIn(language)));
    m_bonuses->setText(panelLines(kv::ShowPanelBlock(card.bonuses, codec)));
    m_requirements->setText(panelLines(kv::ShowPanelBlock(card.requirements, codec)));
    const auto isItem = [this](qint32 target) { return m_database.isItem(target); };
    // The link colour is taken from the palette at this moment, which is why changeEvent renders
    // again when the palette changes.
    const QColor link = palette().color(QPalette::Link);
    m_properties->setText(panelLinks(codec, card.properties, isItem, link));
    // What panelText and "Select all" use for this label: the panel shown through ShowPanel as
    // plain lines, without the links.
    m_plainTexts.insert(m_properties, panelLines(kv::ShowPanel(card.properties, codec)));
    m_blacksmithing->setText(panelLinks(codec, card.blacksmithing, isItem, link));
    m_plainTexts.insert(m_blacksmithing, panelLines(kv::ShowPanel(card.blacksmithing, codec)));
    // A card that draws no picture clears the path. Any exception while drawing leaves a null
    // image, which drawPicture shows as an empty label.
    m_picturePath = card.drawsPicture ? card.picturePath : QString();
    m_image = QImage();
    if (!m_picturePath.isEmpty()) {
        try {
            m_image = kv::DrawItemPicture(m_picturePath, PictureSize, 1.0);
        } catch (const std::exception &) {
            m_image = QImage();
        }
    }
    drawPicture();
}

void WorkspaceCard::addCardActions(const QList<QAction *> &actions)
{
    m_cardActions += actions;
    // Only widgets that exist at this call get the filter. The constructor has already built all
    // of the card's widgets by the time this can be called.
    installEventFilter(this);
    const QList<QWidget *> parts = findChildren<QWidget *>();
    for (QWidget *part : parts)
        part->installEventFilter(this);
}

bool WorkspaceCard::eventFilter(QObject *watched, QEvent *event)
{
    // Any context menu on a watched widget is replaced by the card's single menu; returning true
    // stops the widget's own menu.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType()) {
        showMenu(static_cast<QWidget *>(watched), static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// One menu for the whole card, not a label's own.
void WorkspaceCard::showMenu(QWidget *under, const QPoint &globalPos)
{
    // popup does not block, and WA_DeleteOnClose makes the menu delete itself once it closes.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("WorkspaceCardMenu"));
    menu->addActions(m_cardActions);
    // QPointer, because the action lambdas run later and must see null if the label has been
    // destroyed by then.
    const QPointer<QLabel> text = qobject_cast<QLabel *>(under);
    // The picture label and empty labels get only the card's own actions.
    if (text && !text->text().isEmpty() && text != m_picture) {
        QAction *copyText = menu->addAction(tr("Copy &text"));
        copyText->setObjectName(QStringLiteral("ActionCopyText"));
        copyText->setEnabled(text->hasSelectedText());
        connect(copyText, &QAction::triggered, this, [this, text] {
            runHandler(window(), [&] {
                if (text)
                    QGuiApplication::clipboard()->setText(text->selectedText());
            });
        });
        menu->addSeparator();
        QAction *selectAll = menu->addAction(tr("Select &all"));
        selectAll->setObjectName(QStringLiteral("ActionSelectAll"));
        connect(selectAll, &QAction::triggered, this, [this, text] {
            runHandler(window(), [&] {
                if (text)
                    text->setSelection(0, int(m_plainTexts.value(text, text->text()).size()));
            });
        });
    }
    menu->popup(globalPos);
}

void WorkspaceCard::drawPicture()
{
    if (m_image.isNull()) {
        m_picture->clear();
        m_scale = 1;
        return;
    }
    const QSize room = m_picture->contentsRect().size();
    // The largest whole factor that fits both ways, at least 1. E.g. room 600×500 gives
    // min(600/241, 500/242) = min(2, 2) = 2, so the picture is drawn at 482×484; room smaller than
    // the picture gives 0, which is raised to 1.
    m_scale = std::max(1, std::min(room.width() / PictureSize.width(), room.height() / PictureSize.height()));
    // Whole-number factors and no smoothing: every pixel of the picture
    // stays a sharp square.
    const QImage scaled = m_image.scaled(PictureSize * m_scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_picture->setPixmap(QPixmap::fromImage(scaled));
}

void WorkspaceCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Both the window's own and the application's palette changes render again, so the links take
    // the new link colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        render(m_shownCard);
}

void WorkspaceCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the picture is redrawn from m_image; the texts are not decoded again.
    drawPicture();
}
