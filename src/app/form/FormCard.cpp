/*
 * Fills the form's item card from the card value held by m_shown, and offers that card as an image
 * and through one context menu shared by all its parts. ShowItem and FillItemCard pass an index to
 * m_shown. FillItemCard raises m_withoutPicture only while show runs, so any renderCard reached
 * during that call leaves the picture out. renderCard skips a window that was explicitly hidden
 * and marks the card stale, and showEvent draws it once the window shows again. cardImage grabs
 * PanelItemInfo without selections or focus. addCardActions routes right-clicks on the card
 * through eventFilter to showCardMenu.
 */
#include "form/TFormMain.h"

#include "form/CardHeader.h"
#include "form/CardText.h"
#include "form/FormLayout.h"
#include "platform/Handler.h"

#include "card/CardWords.h"
#include "card/ItemPicture.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>

#include <exception>
#include <vector>

// The card drawn from the shown item's card value.

using namespace kv::form;

// Returns whatever m_shown's show returns for the index, with the picture left to the normal
// rendering.
int TFormMain::ShowItem(qint32 itemIndex)
{
    return m_shown->show(itemIndex);
}

int TFormMain::FillItemCard(qint32 itemIndex, bool &drawPicture)
{
    m_withoutPicture = true;
    // The flag is set before the call and lowered after it, so a render during show leaves the
    // picture undrawn; drawPicture then tells the caller whether the card wants one.
    const int result = m_shown->show(itemIndex);
    m_withoutPicture = false;
    drawPicture = m_shown->card().drawsPicture;
    return result;
}

void TFormMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A card that arrived while the window was put away was not drawn, so it is drawn now from
    // m_shown's current card.
    if (m_cardStale)
        renderCard(m_shown->card());
}

void TFormMain::renderCard(const kv::ItemCard &card)
{
    // Put away by the frame (not merely never shown yet): nobody sees it.
    const QWidget *frame = window();
    // The stale flag makes showEvent redraw from m_shown, so the card passed in here is dropped
    // rather than kept.
    if (frame->testAttribute(Qt::WA_WState_ExplicitShowHide) && frame->isHidden()) {
        m_cardStale = true;
        return;
    }
    m_cardStale = false;
    // An empty card clears the texts and hides the picture, but leaves the About panel and the
    // picture box as they are.
    if (card.status == kv::ItemCard::Status::Empty) {
        clearCard();
        return;
    }
    // From the first shown item on, the picture box takes the About panel's place.
    if (!PanelAbout->isHidden())
        PanelAbout->hide();
    if (GroupBoxPicture->isHidden())
        GroupBoxPicture->show();
    if (ImageItem->isHidden())
        ImageItem->show();

    using Part = kv::ItemCard::Part;
    // Every game field is turned into a QString through this codec before it reaches a label.
    const kv::GameTextCodec &codec = m_database->codec();
    // Each part is written only when the card holds it, so a card without a part leaves that
    // panel's earlier text in place.
    if (card.holds(Part::Header)) {
        LabelItemNum->setText(codec.decode(card.number));
        // Refitted right after the number's text changes and before the names are set, because
        // FitItemNumber is given the number label together with both name texts and their places.
        fitItemNumber();
        LabelItemName->setText(codec.decode(card.name));
        LabelItemDescription->setText(codec.decode(card.description));
        LabelItemNameAlternate->setText(codec.decode(card.nameAlternate));
        LabelItemDescriptionAlternate->setText(codec.decode(card.descriptionAlternate));
    }
    if (card.holds(Part::Bonuses))
        LabelItemStatAndSkillBonuses->setText(kv::ShowPanelBlock(card.bonuses, codec));
    if (card.holds(Part::Requirements))
        LabelItemRequirements->setText(kv::ShowPanelBlock(card.requirements, codec));
    if (card.holds(Part::Properties)) {
        // The raw lines are kept beside the shown text so other code can read them without parsing
        // the label.
        FPropertiesLines = card.properties;
        LabelItemProperties->setText(kv::ShowPanel(card.properties, codec));
    }
    if (card.holds(Part::Blacksmithing)) {
        FBlacksmithingLines = card.blacksmithing;
        LabelItemBlacksmithing->setText(kv::ShowPanel(card.blacksmithing, codec));
    }
    // The picture comes last, after every text, and is skipped while m_withoutPicture is raised.
    if (card.drawsPicture && !m_withoutPicture)
        DrawItemPicture(card.picturePath);
}

void TFormMain::clearCard()
{
    // The picture box stays visible and only the image inside it is hidden, so the About panel
    // does not come back.
    if (!ImageItem->isHidden())
        ImageItem->hide();
    LabelItemNum->clear();
    fitItemNumber();
    for (TCardText *text : {LabelItemName, LabelItemDescription, LabelItemNameAlternate, LabelItemDescriptionAlternate,
                            LabelItemStatAndSkillBonuses, LabelItemRequirements, LabelItemProperties,
                            LabelItemBlacksmithing})
        text->clear();
    FPropertiesLines.clear();
    FBlacksmithingLines.clear();
}

void TFormMain::fitItemNumber()
{
    kv::FitItemNumber(LabelItemNum, ItemNumberPlace, {LabelItemName, LabelItemNameAlternate}, ItemNamePlace);
}

void TFormMain::DrawItemPicture(const QString &picturePath)
{
    // An empty path leaves whatever picture was drawn before.
    if (picturePath.isEmpty())
        return;
    try {
        // At the screen's own pixels, so a high-resolution screen shows the
        // picture without enlarging it once more.
        ImageItem->setPixmap(
            QPixmap::fromImage(kv::DrawItemPicture(picturePath, ImageItem->size(), ImageItem->devicePixelRatioF())));
    } catch (const std::exception &) {
        // A picture that can't be drawn leaves the area as it is.
    }
}

QImage TFormMain::cardImage()
{
    // No item shown gives a null QImage.
    if (shownItem() < 0)
        return {};
    // The card as it reads: a panel's selection and the focus are taken away
    // for the grab and put back after it, scrolled as they were.
    struct Kept {
        TCardText *text;
        QTextCursor cursor;
        int scroll;
    };
    std::vector<Kept> kept;
    const QList<TCardText *> texts = PanelItemInfo->findChildren<TCardText *>();
    for (TCardText *text : texts) {
        text->updateDocument();
        const QTextCursor cursor = text->textCursor();
        if (!cursor.hasSelection())
            continue;
        // The scroll value is taken before the selection is cleared, because setTextCursor can
        // scroll to the cursor; writing the value back at once undoes that scroll.
        kept.push_back({text, cursor, text->verticalScrollBar()->value()});
        QTextCursor plain = cursor;
        plain.clearSelection();
        text->setTextCursor(plain);
        text->verticalScrollBar()->setValue(kept.back().scroll);
    }
    QWidget *focus = QApplication::focusWidget();
    // Only focus inside the card is taken away; focus elsewhere is left alone, and the null
    // pointer keeps it from being restored.
    if (focus && PanelItemInfo->isAncestorOf(focus))
        focus->clearFocus();
    else
        focus = nullptr;

    // Drawn at the screen's device pixel ratio, picture included.
    const QImage image = PanelItemInfo->grab().toImage();

    // Focus comes back first, then each cursor with its selection and scroll position, so the
    // views end as they were before the grab.
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    for (const Kept &k : kept) {
        k.text->setTextCursor(k.cursor);
        k.text->verticalScrollBar()->setValue(k.scroll);
    }
    return image;
}

void TFormMain::addCardActions(const QList<QAction *> &actions)
{
    PanelItemInfo->setContextMenuPolicy(Qt::ActionsContextMenu);
    PanelItemInfo->addActions(actions);
    // The actions are remembered so that showCardMenu can put them into every menu it builds.
    m_cardActions.append(actions);
    // One menu wherever the card is right-clicked: its text views would
    // otherwise offer only their own Copy and Select All. The About panel
    // keeps its own.
    PanelItemInfo->installEventFilter(this);
    // Only the children that exist at this call get the filter; widgets added to the card later
    // keep their own menus.
    const QList<QWidget *> parts = PanelItemInfo->findChildren<QWidget *>();
    for (QWidget *part : parts) {
        if (part != PanelAbout && !PanelAbout->isAncestorOf(part))
            part->installEventFilter(this);
    }
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // Until actions have been added, right-clicks pass to the widgets' own menus.
    if (event->type() == QEvent::ContextMenu && !m_cardActions.isEmpty() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == PanelItemInfo || PanelItemInfo->isAncestorOf(widget)) {
            showCardMenu(widget, static_cast<QContextMenuEvent *>(event)->globalPos());
            // Returning true keeps the widget from also opening its own menu.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMain::showCardMenu(QWidget *under, const QPoint &globalPos)
{
    // The text view under the pointer, reached from its viewport or itself.
    TCardText *text = nullptr;
    // Walks up from the widget that got the event to the first TCardText, stopping at the card
    // panel, so a click on a plain label finds no text.
    for (QWidget *w = under; w && w != PanelItemInfo && !text; w = w->parentWidget())
        text = qobject_cast<TCardText *>(w);

    // A new menu is built for each right-click and deleted when it closes.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("CardMenu"));
    menu->setFont(font());
    menu->addActions(m_cardActions);
    if (text) {
        QAction *copyText = menu->addAction(tr("Copy &text"));
        copyText->setObjectName(QStringLiteral("ActionCopyText"));
        // Copy text is offered but disabled when the view has no selection.
        copyText->setEnabled(text->textCursor().hasSelection());
        // Held weakly because the view may be gone before the action fires; each handler checks it
        // first.
        const QPointer<TCardText> target(text);
        connect(copyText, &QAction::triggered, this, [this, target] {
            runHandler(this, [&] {
                if (target)
                    target->copy();
            });
        });
        menu->addSeparator();
        QAction *selectAll = menu->addAction(tr("Select &all"));
        selectAll->setObjectName(QStringLiteral("ActionSelectAll"));
        connect(selectAll, &QAction::triggered, this, [this, target] {
            runHandler(this, [&] {
                if (!target)
                    return;
                target->setFocus(Qt::OtherFocusReason);
                target->selectAll();
            });
        });
    }
    // popup returns at once, leaving the menu to run on its own.
    menu->popup(globalPos);
}
