#pragma once

#include "PanelText.h"
#include "data/RecipeBook.h"
#include "data/ItemNames.h"
#include "data/ItemRecord.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The item card as a value: what the card shows for one item, in raw game
// text (every view decodes it in the code page it shows). The window, the
// clipboard, the links and the menus read the same value.

namespace kv {

struct ItemCard {
    enum class Status {
        Empty,     // no item, or no items file: the card is cleared
        NotOpened, // the items file can't be opened: the card keeps what it showed
        Absent,    // no whole record there: the texts stay, the picture is drawn
                   // for the bytes that did arrive
        Failed,    // reading failed (reported)
        Shown,
    };
    // The parts in the order they are composed. A failure reported part-way
    // comes with the card as far as it got: every part up to `composed`.
    enum class Part { None, Header, Bonuses, Requirements, Properties, Blacksmithing };

    Status status = Status::Empty;
    Part composed = Part::None;
    qint32 itemIndex = -1;

    QByteArray number; // "57. "
    QByteArray name;
    QByteArray nameAlternate;
    QByteArray description;
    QByteArray descriptionAlternate;
    QByteArray bonuses;      // the panels' texts: CR LF before every line
    QByteArray requirements;
    PanelText properties;    // lines that name an item carry it
    PanelText blacksmithing;

    // Where the picture is drawn from, when it is drawn at all.
    bool drawsPicture = false;
    qint16 pictureId = 0;
    QString picturePath;

    bool isShown() const { return status == Status::Shown; }
    bool holds(Part part) const { return composed >= part; }
    // The name and description of one language, and of the other.
    QByteArray nameIn(NameLanguage language) const
    {
        return language == NameLanguage::Primary ? name : nameAlternate;
    }
    QByteArray descriptionIn(NameLanguage language) const
    {
        return language == NameLanguage::Primary ? description : descriptionAlternate;
    }
};

// Where a card's texts come from.
struct CardSource {
    QString itemsFileName;
    QString creationsFileName;
    QString picturesFileName; // the file beside the pictures; empty: the items file
    const RecipeBook *recipes = nullptr;
    NameLanguage language = NameLanguage::Primary; // of the names the panels show
};

// Told of each read failure as it happens, with the card as composed so far
// and the file that failed; the card goes on being composed afterwards.
using CardFailureHandler = std::function<void(const ItemCard &soFar, const QString &failedPath)>;

// Composes the card of `itemIndex` (-1: the empty card). `record` is the
// buffer the item is read into; the caller keeps it from one card to the
// next, since a record that isn't whole is drawn from what the buffer holds.
// Names are looked up in the file in card order: the transformation, the
// recipe's ingredients, the draft, the components.
ItemCard ComposeItemCard(qint32 itemIndex, const CardSource &source, ItemRecord &record,
                         const CardFailureHandler &failure);

} // namespace kv
