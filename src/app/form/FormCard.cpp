#include "form/TFormMain.h"

#include "form/CardHeader.h"
#include "form/CardText.h"
#include "form/FormLayout.h"

#include "card/ItemPicture.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include <exception>

// The card drawn from the shown item's card value.

using namespace kv::form;

int TFormMain::ShowItem(qint32 itemIndex)
{
    return m_shown->show(itemIndex);
}

int TFormMain::FillItemCard(qint32 itemIndex, bool &drawPicture)
{
    m_withoutPicture = true;
    const int result = m_shown->show(itemIndex);
    m_withoutPicture = false;
    drawPicture = m_shown->card().drawsPicture;
    return result;
}

void TFormMain::renderCard(const kv::ItemCard &card)
{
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
    const kv::GameTextCodec &codec = m_database->codec();
    if (card.holds(Part::Header)) {
        LabelItemNum->setText(codec.decode(card.number));
        fitItemNumber();
        LabelItemName->setText(codec.decode(card.name));
        LabelItemDescription->setText(codec.decode(card.description));
        LabelItemNameAlternate->setText(codec.decode(card.nameAlternate));
        LabelItemDescriptionAlternate->setText(codec.decode(card.descriptionAlternate));
    }
    if (card.holds(Part::Bonuses))
        setPanelText(LabelItemStatAndSkillBonuses, card.bonuses);
    if (card.holds(Part::Requirements))
        setPanelText(LabelItemRequirements, card.requirements);
    if (card.holds(Part::Properties)) {
        FPropertiesLines = card.properties;
        setPanelText(LabelItemProperties, card.properties.render());
    }
    if (card.holds(Part::Blacksmithing)) {
        FBlacksmithingLines = card.blacksmithing;
        setPanelText(LabelItemBlacksmithing, card.blacksmithing.render());
    }
    if (card.drawsPicture && !m_withoutPicture)
        DrawItemPicture(card.picturePath);
}

void TFormMain::clearCard()
{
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

void TFormMain::setPanelText(TCardText *panel, const QByteArray &text)
{
    panel->setText(m_database->codec().decode(text));
}

void TFormMain::DrawItemPicture(const QString &picturePath)
{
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
    if (shownItem() < 0)
        return {};
    // Drawn at the screen's device pixel ratio, picture included.
    return PanelItemInfo->grab().toImage();
}

void TFormMain::addCardActions(const QList<QAction *> &actions)
{
    PanelItemInfo->setContextMenuPolicy(Qt::ActionsContextMenu);
    PanelItemInfo->addActions(actions);
}
