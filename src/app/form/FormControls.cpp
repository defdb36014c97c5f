/*
 * Builds TFormMain's widgets at fixed pixel places, fills the sort boxes from translatable entry
 * tables, wires the controls to the form's handlers, and sets every visible text again when the
 * language changes. createControls makes the two item lists over two columns of the database's
 * list model, the sort boxes, the check boxes and the filter list, then the card through
 * createItemCard and the About panel through createAboutPanel. After that it registers retranslate
 * and makes the connections. retranslate touches every widget made here, so it can only run once
 * they exist, and it redraws a shown card so the panels' wording follows the language. setTabOrder
 * chains the controls in one fixed order.
 */
#include "form/TFormMain.h"

#include "form/CardHeader.h"
#include "form/CardText.h"
#include "form/EditableComboBox.h"
#include "form/FormLayout.h"
#include "form/ListBoxes.h"
#include "platform/LanguageChange.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "list/ItemListModel.h"
#include "settings/FilterRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

// The form's controls at their places.

using namespace kv::form;

namespace {

// The position of each entry is its index in the box; setEntries replaces texts by index, so the
// order here has to stay the same in every language.
constexpr const char *SortModeEntries[] = {
    QT_TRANSLATE_NOOP("TFormMain", "Unsorted"), QT_TRANSLATE_NOOP("TFormMain", "Sort by name"), QT_TRANSLATE_NOOP("TFormMain", "Sort by bonus"),
    QT_TRANSLATE_NOOP("TFormMain", "Sort by requirement"), QT_TRANSLATE_NOOP("TFormMain", "Sort by property")};

// QT_TRANSLATE_NOOP only marks each English text for translation under the TFormMain context; tr
// translates it when a box is filled.
constexpr const char *BonusEntries[] = {
    QT_TRANSLATE_NOOP("TFormMain", "Strength"), QT_TRANSLATE_NOOP("TFormMain", "Endurance"), QT_TRANSLATE_NOOP("TFormMain", "Wisdom"),
    QT_TRANSLATE_NOOP("TFormMain", "Luck"), QT_TRANSLATE_NOOP("TFormMain", "Magic power"), QT_TRANSLATE_NOOP("TFormMain", "Agility"),
    QT_TRANSLATE_NOOP("TFormMain", "Intellect"), QT_TRANSLATE_NOOP("TFormMain", "Sword"), QT_TRANSLATE_NOOP("TFormMain", "Spear"),
    QT_TRANSLATE_NOOP("TFormMain", "Axe"), QT_TRANSLATE_NOOP("TFormMain", "Bow"), QT_TRANSLATE_NOOP("TFormMain", "Dagger"),
    QT_TRANSLATE_NOOP("TFormMain", "Shield"), QT_TRANSLATE_NOOP("TFormMain", "Smithing"), QT_TRANSLATE_NOOP("TFormMain", "Picklocking"),
    QT_TRANSLATE_NOOP("TFormMain", "Healing"), QT_TRANSLATE_NOOP("TFormMain", "Mining"), QT_TRANSLATE_NOOP("TFormMain", "Magic resist"),
    QT_TRANSLATE_NOOP("TFormMain", "Magic"), QT_TRANSLATE_NOOP("TFormMain", "Rune magic"), QT_TRANSLATE_NOOP("TFormMain", "Fishing")};

constexpr const char *RequirementEntries[] = {
    QT_TRANSLATE_NOOP("TFormMain", "Strength"), QT_TRANSLATE_NOOP("TFormMain", "Endurance"), QT_TRANSLATE_NOOP("TFormMain", "Wisdom"),
    QT_TRANSLATE_NOOP("TFormMain", "Luck"), QT_TRANSLATE_NOOP("TFormMain", "Magic power"), QT_TRANSLATE_NOOP("TFormMain", "Agility"),
    QT_TRANSLATE_NOOP("TFormMain", "Intellect"), QT_TRANSLATE_NOOP("TFormMain", "Level"), QT_TRANSLATE_NOOP("TFormMain", "Speciality")};

constexpr const char *PropertyEntries[] = {
    QT_TRANSLATE_NOOP("TFormMain", "Attack"), QT_TRANSLATE_NOOP("TFormMain", "Defense"), QT_TRANSLATE_NOOP("TFormMain", "Attack length"),
    QT_TRANSLATE_NOOP("TFormMain", "Weight"), QT_TRANSLATE_NOOP("TFormMain", "Price"), QT_TRANSLATE_NOOP("TFormMain", "Price in credits"),
    QT_TRANSLATE_NOOP("TFormMain", "Picture ID"), QT_TRANSLATE_NOOP("TFormMain", "Blacksmithing experience")};


// A box's entries in the language now in use, keeping the current entry and
// telling nobody: the entries are the same choices.
template<size_t N>
void setEntries(QComboBox *box, const char *const (&entries)[N])
{
    // Blocked so that refilling or renaming entries fires no index or text signal and starts no
    // re-sort.
    const QSignalBlocker quiet(box);
    // A box with no entries yet is filled; that is the first call from createControls.
    if (box->count() == 0) {
        for (const char *entry : entries)
            box->addItem(TFormMain::tr(entry));
        return;
    }
    // On later calls the texts are replaced in place and no entry is added or removed, so the
    // current index keeps pointing at the same choice.
    const int current = box->currentIndex();
    const QString typed = box->currentText();
    for (size_t i = 0; i < N; ++i)
        box->setItemText(int(i), TFormMain::tr(entries[i]));
    // Text typed into an editable box that matches no entry is put back as it was: a sort box
    // reading "xyz" with index -1 still reads "xyz" after a language change.
    if (box->isEditable() && current < 0)
        box->setEditText(typed);
}

// Sets the object name and geometry and returns the same pointer with its own type, so callers
// keep the derived class without a cast.
template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Plain text, so markup in a string is shown as characters; labels wrap unless told not to.
QLabel *makeLabel(QWidget *parent, const char *name, int left, int top, int width, int height, bool wrap = true)
{
    auto *label = place(new QLabel(parent), name, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

TCardText *makeCardText(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return place(new TCardText(parent), name, left, top, width, height);
}

// A group box holding one panel text that fills it.
QGroupBox *makePanel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                     int height, const char *textName, TCardText **text)
{
    // The text sits 2 pixels in from each side and 15 from the top, below the caption: a 145 by
    // 153 box gets a 141 by 136 text at (2, 15).
    auto *box = place(new QGroupBox(caption, parent), name, left, top, width, height);
    *text = makeCardText(box, textName, 2, 15, width - 4, height - 17);
    return box;
}

} // namespace

void TFormMain::createControls()
{
    // Both lists take the same rectangle, one for each language column of the same row model.
    ListBoxItems = place(new TListBox(this), "ListBoxItems", 16, 16, 172, 498);
    ListBoxItemsAlternate = place(new TListBox(this), "ListBoxItemsAlternate", 16, 16, 172, 498);
    // Each list reads its own column of the shared rows through an ItemListColumn owned by that
    // list.
    kv::ItemListModel *rows = m_database->listModel();
    ListBoxItems->setModel(new kv::ItemListColumn(rows, kv::ItemListModel::PrimaryColumn, ListBoxItems));
    ListBoxItemsAlternate->setModel(
        new kv::ItemListColumn(rows, kv::ItemListModel::AlternateColumn, ListBoxItemsAlternate));
    for (TListBox *box : {ListBoxItems, ListBoxItemsAlternate}) {
        // The height goes to a delegate, so every row is ListRowHeight pixels high whatever its
        // font asks for.
        box->setRowHeight(ListRowHeight);
        // A row's tooltip appears only when its text is cut short.
        box->setToolTipsWhenCut(true);
    }
    // The Tag property tells the two lists apart: 0 for the primary list, 1 for the alternate one.
    ListBoxItems->setProperty("Tag", 0);
    ListBoxItemsAlternate->setProperty("Tag", 1);

    ComboBoxItemSort = place(new TEditableComboBox(this), "ComboBoxItemSort", 16, 528, 172, 21);
    setEntries(ComboBoxItemSort, SortModeEntries);
    // -1 leaves the sort box with no entry current and its text empty.
    ComboBoxItemSort->setCurrentIndex(-1);

    // The three sub-sort boxes share one place at (200, 528).
    ComboBoxItemSubSortByBonus = place(new QComboBox(this), "ComboBoxItemSubSortByBonus", 200, 528, 172, 21);
    setEntries(ComboBoxItemSubSortByBonus, BonusEntries);
    ComboBoxItemSubSortByRequirement =
        place(new QComboBox(this), "ComboBoxItemSubSortByRequirement", 200, 528, 172, 21);
    setEntries(ComboBoxItemSubSortByRequirement, RequirementEntries);
    ComboBoxItemSubSortByProperty = place(new QComboBox(this), "ComboBoxItemSubSortByProperty", 200, 528, 172, 21);
    setEntries(ComboBoxItemSubSortByProperty, PropertyEntries);
    for (QComboBox *box : {ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement, ComboBoxItemSubSortByProperty})
        box->setCurrentIndex(-1);

    // AscendingBesideSubSort is 374, the sub-sort boxes' left edge of 200 plus their 172 width
    // plus 2; AscendingAlone is the same 200 as that left edge.
    CheckBoxAscendingOrder = place(new QCheckBox(this), "CheckBoxAscendingOrder",
                                   AscendingBesideSubSort, 528, 43, 21);

    BitBtnOpen = place(new QPushButton(this), "BitBtnOpen", 419, 512, 37, 37);
    BitBtnOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtnOpen->setIconSize(QSize(22, 22));

    // One row per filter caption, titled through FilterRowTitle in the language now in use.
    QStringList filterRows;
    for (size_t row = 0; row < kv::FilterRowCaptions.size(); ++row)
        filterRows.append(kv::FilterRowTitle(row));
    CheckListBoxFilter = place(new TCheckListBox(filterRows, this), "CheckListBoxFilter", 473, 512, 145, 37);
    CheckListBoxFilter->setRowHeight(ListRowHeight);

    CheckBoxFilterUnnamedItems = place(new QCheckBox(this),
                                       "CheckBoxFilterUnnamedItems", 632, 512, 145, 17);
    CheckBoxLanguage =
        place(new QCheckBox(this), "CheckBoxLanguage", 632, 532, 145, 17);

    // The card and the About panel are both children of this panel, so cardImage and the card menu
    // work on it alone.
    PanelItemInfo = place(new QWidget(this), "PanelItemInfo", 199, 0, 594, 505);
    createItemCard(PanelItemInfo);
    createAboutPanel(PanelItemInfo);

    // Every later language change goes through retranslate.
    onLanguageChange(this, [this] { retranslate(); });

    connect(BitBtnOpen, &QPushButton::clicked, this, &TFormMain::BitBtnOpenClick);
    connect(ListBoxItems, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    connect(ListBoxItemsAlternate, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    // toggled fires for programmatic changes as well as clicks.
    connect(CheckBoxLanguage, &QCheckBox::toggled, this, &TFormMain::CheckBoxLanguageClick);
    connect(CheckListBoxFilter, &TListBox::Click, this, &TFormMain::CheckListBoxFilterClick);
    // A mark toggled with the space bar alone changes the filter as much as a
    // click does, so it rebuilds too.
    connect(CheckListBoxFilter, &TCheckListBox::MarkToggledFromKeyboard, this, &TFormMain::CheckListBoxFilterClick);
    // Showing unnamed items and the sort direction both go through the filter handler.
    connect(CheckBoxFilterUnnamedItems, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    connect(CheckBoxAscendingOrder, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    // The sort box is followed by its edit text rather than its index; TEditableComboBox connected
    // its own handler first, so the current entry already matches the text when
    // ComboBoxItemSortChange runs.
    connect(ComboBoxItemSort, &QComboBox::editTextChanged, this, &TFormMain::ComboBoxItemSortChange);
    // Refilling these boxes in setEntries is signal-blocked, so a language change does not reach
    // this handler.
    for (QComboBox *box : {ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement, ComboBoxItemSubSortByProperty})
        connect(box, &QComboBox::currentIndexChanged, this, &TFormMain::ComboBoxItemSortChange);
}

void TFormMain::createItemCard(QWidget *panel)
{
    // Captions start empty; retranslate gives every group box its title.
    GroupBoxRequirements = makePanel(panel, "GroupBoxRequirements", QString(), 272, 352, 145,
                                     153, "LabelItemRequirements", &LabelItemRequirements);
    // "&&" shows as one plain ampersand, as in the game's own caption.
    GroupBoxStatAndSkillBonuses =
        makePanel(panel, "GroupBoxStatAndSkillBonuses", QString(), 272, 16, 145, 329,
                  "LabelItemStatAndSkillBonuses", &LabelItemStatAndSkillBonuses);
    GroupBoxProperties = makePanel(panel, "GroupBoxProperties", QString(), 432, 16, 145, 329,
                                   "LabelItemProperties", &LabelItemProperties);

    GroupBoxDescription =
        place(new QGroupBox(panel), "GroupBoxDescription", 0, 16, 257, 217);
    // The number is right-aligned in ItemNumberPlace, so it ends next to the name text that starts
    // in ItemNamePlace.
    LabelItemNum = place(new TCardLabel(GroupBoxDescription), "LabelItemNum", ItemNumberPlace.left(),
                         ItemNumberPlace.top(), ItemNumberPlace.width(), ItemNumberPlace.height());
    LabelItemNum->setTextFormat(Qt::PlainText);
    LabelItemNum->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelItemNum->setFont(windowFont(13, true));
    // The primary and alternate names share one place, and so do the two descriptions below them.
    LabelItemName = makeCardText(GroupBoxDescription, "LabelItemName", ItemNamePlace.left(), ItemNamePlace.top(),
                                 ItemNamePlace.width(), ItemNamePlace.height());
    LabelItemNameAlternate = makeCardText(GroupBoxDescription, "LabelItemNameAlternate", ItemNamePlace.left(),
                                          ItemNamePlace.top(), ItemNamePlace.width(), ItemNamePlace.height());
    for (TCardText *name : {LabelItemName, LabelItemNameAlternate})
        name->setFont(windowFont(13, true));
    LabelItemDescription = makeCardText(GroupBoxDescription, "LabelItemDescription", 8, 80, 241, 129);
    LabelItemDescriptionAlternate =
        makeCardText(GroupBoxDescription, "LabelItemDescriptionAlternate", 8, 80, 241, 129);

    GroupBoxBlacksmithing = makePanel(panel, "GroupBoxBlacksmithing", QString(), 432, 352,
                                      145, 153, "LabelItemBlacksmithing", &LabelItemBlacksmithing);

    // The picture box is hidden at the start; renderCard shows it and hides the About panel once
    // an item is shown.
    GroupBoxPicture = place(new QGroupBox(panel), "GroupBoxPicture", 0, 246, 257, 259);
    ImageItem = place(new QLabel(GroupBoxPicture), "ImageItem", 8, 15, 241, 242);
    GroupBoxPicture->hide();
}

void TFormMain::createAboutPanel(QWidget *panel)
{
    // It takes the picture box's place, which is why the two are never shown together.
    PanelAbout = place(new QWidget(panel), "PanelAbout", 0, 246, 258, 259);
    LabelAbout1 = makeLabel(PanelAbout, "LabelAbout1", 0, 8, 257, 21, false);
    // The program title is set once and is not translated.
    LabelAbout1->setText(QStringLiteral("KV Item Viewer"));
    LabelAbout1->setFont(windowFont(13, true));
    LabelAbout2 = makeLabel(PanelAbout, "LabelAbout2", 0, 32, 257, 17, false);
    LabelAbout3 = makeLabel(PanelAbout, "LabelAbout3", 0, 48, 257, 17, false);
    for (QLabel *label : {LabelAbout1, LabelAbout2, LabelAbout3})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    MemoAbout = place(new QPlainTextEdit(PanelAbout), "MemoAbout", 0, 72, 257, 186);
    MemoAbout->setReadOnly(true);
    // The memo's paragraphs are centred through its document's default text option.
    QTextOption centred = MemoAbout->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    MemoAbout->document()->setDefaultTextOption(centred);
}

// Every caption, hint and accessible name of the form in the language now in
// use; the English ones are the item viewer's own, byte for byte.
void TFormMain::retranslate()
{
    // Accessible names are set here so that they follow the language as well.
    ListBoxItems->setAccessibleName(tr("Items"));
    ListBoxItemsAlternate->setAccessibleName(tr("Items (alternate language)"));
    setEntries(ComboBoxItemSort, SortModeEntries);
    ComboBoxItemSort->setAccessibleName(tr("Sort"));
    setEntries(ComboBoxItemSubSortByBonus, BonusEntries);
    setEntries(ComboBoxItemSubSortByRequirement, RequirementEntries);
    setEntries(ComboBoxItemSubSortByProperty, PropertyEntries);
    ComboBoxItemSubSortByBonus->setAccessibleName(tr("Sort by bonus type"));
    ComboBoxItemSubSortByRequirement->setAccessibleName(tr("Sort by requirement type"));
    ComboBoxItemSubSortByProperty->setAccessibleName(tr("Sort by property"));
    CheckBoxAscendingOrder->setText(tr("ASC"));
    CheckBoxAscendingOrder->setToolTip(tr("Ascending order"));
    BitBtnOpen->setToolTip(tr("Open item file"));
    BitBtnOpen->setAccessibleName(tr("Open item file"));
    // Each filter row's caption is replaced by its index, so the marks on the rows stay.
    for (int row = 0; row < CheckListBoxFilter->count(); ++row)
        CheckListBoxFilter->setRowText(row, kv::FilterRowTitle(size_t(row)));
    CheckListBoxFilter->setAccessibleName(tr("Filter"));
    CheckBoxFilterUnnamedItems->setText(tr("Show unnamed items"));
    CheckBoxLanguage->setText(tr("Alternate language"));
    // The spaces around each title keep it clear of the frame line.
    GroupBoxRequirements->setTitle(tr(" Requirements "));
    // "&&" shows as one plain ampersand, as in the game's own caption.
    GroupBoxStatAndSkillBonuses->setTitle(tr(" Stat && skill bonuses "));
    GroupBoxProperties->setTitle(tr(" Properties "));
    GroupBoxDescription->setTitle(tr(" Description "));
    GroupBoxBlacksmithing->setTitle(tr(" Blacksmithing "));
    GroupBoxPicture->setTitle(tr(" Picture "));
    ImageItem->setAccessibleName(tr("Item picture"));
    LabelAbout2->setText(tr("Written by the KV Item Viewer developers"));
    LabelAbout2->setToolTip(tr("Comments are welcome through the project's issue tracker"));
    LabelAbout3->setText(tr("Developed in 2026"));
    MemoAbout->setPlainText(tr("\n\nA viewer for the item database of the online role-playing game Karvellan: every item "
                               "in two languages, filtered and sorted, with its bonuses, requirements, properties, "
                               "recipe, smithing data and picture. It only reads the game's files.\n\n"
                               "Thanks to the players and wiki editors who explained the game's item data.\n\n"
                               "Comments and suggestions are welcome through the project's issue tracker."));
    // The card's panels: the viewer's words around the game's.
    if (m_shown->card().isShown())
        renderCard(m_shown->card());
}

// Each widget's tab successor is set to the next one in this list; the card's texts are not in the
// chain.
void TFormMain::setTabOrder()
{
    const QList<QWidget *> order = {ListBoxItems, ListBoxItemsAlternate, ComboBoxItemSort,
                                    ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement,
                                    ComboBoxItemSubSortByProperty, CheckBoxAscendingOrder, BitBtnOpen,
                                    CheckListBoxFilter, CheckBoxFilterUnnamedItems, CheckBoxLanguage, MemoAbout};
    // Starts at 1 so each step links one widget to the one before it.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
