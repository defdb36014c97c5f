/*
 * Composes one item's card by reading the item's record from the items file and filling the header
 * and then the panels in card order, reporting each read failure to the caller's handler as it
 * happens. A short-lived composer ties together the card source, the caller's record buffer and
 * the handler. Name look-ups and the recipe reach back into it through lambdas, so each failure is
 * reported with the card as composed at that moment. An exception during reading becomes a failed
 * status instead of leaving the function.
 */
#include "ItemCard.h"

#include "CardTexts.h"
#include "CreationText.h"
#include "ItemPicture.h"

#include <exception>

namespace kv {

namespace {

class CardComposer
{
public:
    CardComposer(const CardSource &source, ItemRecord &record, const CardFailureHandler &failure)
        : m_source(source)
        , m_record(record)
        , m_failure(failure)
    {
    }

    ItemCard compose(qint32 itemIndex)
    {
        m_card.itemIndex = itemIndex;
        // An index of -1 or an empty items file name returns the default Empty card, with no
        // picture and no file touched.
        if (itemIndex == -1 || m_source.itemsFileName.isEmpty())
            return m_card;
        try {
            composeRecord(itemIndex);
        } catch (const std::exception &) {
            m_card.status = ItemCard::Status::Failed;
            m_card.drawsPicture = false;
            fail(m_source.itemsFileName);
        }
        return m_card;
    }

private:
    void composeRecord(qint32 itemIndex)
    {
        const auto device = openGameFile(m_source.itemsFileName);
        // NotOpened leaves drawsPicture false and reports nothing.
        if (!device) {
            m_card.status = ItemCard::Status::NotOpened;
            return;
        }
        const ReadStatus status = readRecordAt(*device, itemIndex, m_record.data(), ItemRecord::Size);
        if (status == ReadStatus::Failed) {
            m_card.status = ItemCard::Status::Failed;
            fail(m_source.itemsFileName);
            return;
        }
        if (status == ReadStatus::Ok) {
            m_card.status = ItemCard::Status::Shown;
            m_card.number = ItemNumberText(itemIndex);
            m_card.name = m_record.Name().toByteArray();
            m_card.description = m_record.Description().toByteArray();
            m_card.nameAlternate = m_record.NameAlternate().toByteArray();
            m_card.descriptionAlternate = m_record.DescriptionAlternate().toByteArray();
            // composed moves forward as each part is done, so a failure reported later carries how
            // far the card got.
            m_card.composed = ItemCard::Part::Header;
            ComposeBonusPanel(m_record, m_card.bonuses);
            m_card.composed = ItemCard::Part::Bonuses;
            ComposeRequirementPanel(m_record, m_card.requirements);
            m_card.composed = ItemCard::Part::Requirements;
            // Raised before the panel is composed, because its look-ups can report a failure
            // part-way and the handler may then show the panel's lines so far; Blacksmithing is
            // set early for the same reason.
            m_card.composed = ItemCard::Part::Properties;
            ComposePropertiesPanel(
                m_record, [this](qint32 index) { return lookupName(index); },
                [this, itemIndex] { return creationLines(itemIndex); }, m_card.properties);
            m_card.composed = ItemCard::Part::Blacksmithing;
            ComposeBlacksmithingPanel(m_record, [this](qint32 index) { return lookupName(index); },
                                      m_card.blacksmithing);
        } else {
            // The texts stay as they were; the picture is the one the bytes
            // that did arrive name.
            m_card.status = ItemCard::Status::Absent;
        }
        // Reached for Shown and Absent alike; for Absent, the PictureId comes from whatever the
        // buffer holds after the short read.
        m_card.drawsPicture = true;
        m_card.pictureId = m_record.PictureId();
        try {
            m_card.picturePath = PicturePathFor(
                m_source.picturesFileName.isEmpty() ? m_source.itemsFileName : m_source.picturesFileName,
                m_card.pictureId);
        } catch (const std::exception &) {
            // A picture that can't be found is not drawn; the card stands.
            m_card.picturePath.clear();
        }
    }

    QByteArray lookupName(qint32 itemIndex)
    {
        NameLookupResult result;
        try {
            result = LookupItemName(m_source.itemsFileName, itemIndex, m_source.language);
        } catch (const std::exception &) {
            result.status = ReadStatus::Failed;
        }
        // The name is returned after a failure as well, so the panel goes on being composed.
        if (result.status == ReadStatus::Failed)
            fail(m_source.itemsFileName);
        return result.name;
    }

    PanelText creationLines(qint32 itemIndex)
    {
        // Without a recipe book, no recipe is shown and the creations file is never read.
        if (!m_source.recipes)
            return {};
        CreationTextResult result;
        try {
            result = BuildCreationText(itemIndex, *m_source.recipes, m_source.creationsFileName,
                                       [this](qint32 index) { return lookupName(index); });
        } catch (const std::exception &) {
            result.status = ReadStatus::Failed;
        }
        // Reported against the creations file; name look-ups inside the recipe report the items
        // file through lookupName.
        if (result.status == ReadStatus::Failed)
            fail(m_source.creationsFileName);
        return result.lines;
    }

    void fail(const QString &path)
    {
        // With no handler set, the failure is not passed on.
        if (m_failure)
            m_failure(m_card, path);
    }

    // References only: the composer lives for one ComposeItemCard call and must not outlive the
    // caller's source, buffer and handler.
    const CardSource &m_source;
    ItemRecord &m_record;
    const CardFailureHandler &m_failure;
    ItemCard m_card;
};

} // namespace

ItemCard ComposeItemCard(qint32 itemIndex, const CardSource &source, ItemRecord &record,
                         const CardFailureHandler &failure)
{
    return CardComposer(source, record, failure).compose(itemIndex);
}

} // namespace kv
