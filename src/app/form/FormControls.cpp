#include "form/TFormMain.h"

#include "form/CardHeader.h"
#include "form/CardText.h"
#include "form/EditableComboBox.h"
#include "form/FormLayout.h"
#include "form/ListBoxes.h"

#include "database/ItemDatabase.h"
#include "list/ItemListModel.h"
#include "settings/FilterRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

// The form's controls at their places.

using namespace kv::form;

namespace {

const QStringList SortModeEntries = {
    QStringLiteral("Unsorted"), QStringLiteral("Sort by name"), QStringLiteral("Sort by bonus"),
    QStringLiteral("Sort by requirement"), QStringLiteral("Sort by property")};

const QStringList BonusEntries = {
    QStringLiteral("Strength"), QStringLiteral("Endurance"), QStringLiteral("Wisdom"),
    QStringLiteral("Luck"), QStringLiteral("Magic power"), QStringLiteral("Agility"),
    QStringLiteral("Intellect"), QStringLiteral("Sword"), QStringLiteral("Spear"),
    QStringLiteral("Axe"), QStringLiteral("Bow"), QStringLiteral("Dagger"),
    QStringLiteral("Shield"), QStringLiteral("Smithing"), QStringLiteral("Picklocking"),
    QStringLiteral("Healing"), QStringLiteral("Mining"), QStringLiteral("Magic resist"),
    QStringLiteral("Magic"), QStringLiteral("Rune magic"), QStringLiteral("Fishing")};

const QStringList RequirementEntries = {
    QStringLiteral("Strength"), QStringLiteral("Endurance"), QStringLiteral("Wisdom"),
    QStringLiteral("Luck"), QStringLiteral("Magic power"), QStringLiteral("Agility"),
    QStringLiteral("Intellect"), QStringLiteral("Level"), QStringLiteral("Speciality")};

const QStringList PropertyEntries = {
    QStringLiteral("Attack"), QStringLiteral("Defense"), QStringLiteral("Attack length"),
    QStringLiteral("Weight"), QStringLiteral("Price"), QStringLiteral("Price in credits"),
    QStringLiteral("Picture ID"), QStringLiteral("Blacksmithing experience")};

template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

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
    auto *box = place(new QGroupBox(caption, parent), name, left, top, width, height);
    *text = makeCardText(box, textName, 2, 15, width - 4, height - 17);
    return box;
}

} // namespace

void TFormMain::createControls()
{
    ListBoxItems = place(new TListBox(this), "ListBoxItems", 16, 16, 172, 498);
    ListBoxItemsAlternate = place(new TListBox(this), "ListBoxItemsAlternate", 16, 16, 172, 498);
    kv::ItemListModel *rows = m_database->listModel();
    ListBoxItems->setModel(new kv::ItemListColumn(rows, kv::ItemListModel::PrimaryColumn, ListBoxItems));
    ListBoxItemsAlternate->setModel(
        new kv::ItemListColumn(rows, kv::ItemListModel::AlternateColumn, ListBoxItemsAlternate));
    for (TListBox *box : {ListBoxItems, ListBoxItemsAlternate}) {
        box->setRowHeight(ListRowHeight);
        box->setToolTipsWhenCut(true);
    }
    ListBoxItems->setProperty("Tag", 0);
    ListBoxItemsAlternate->setProperty("Tag", 1);
    ListBoxItems->setAccessibleName(QStringLiteral("Items"));
    ListBoxItemsAlternate->setAccessibleName(QStringLiteral("Items (alternate language)"));

    ComboBoxItemSort = place(new TEditableComboBox(this), "ComboBoxItemSort", 16, 528, 172, 21);
    ComboBoxItemSort->addItems(SortModeEntries);
    ComboBoxItemSort->setCurrentIndex(-1);
    ComboBoxItemSort->setAccessibleName(QStringLiteral("Sort"));

    ComboBoxItemSubSortByBonus = place(new QComboBox(this), "ComboBoxItemSubSortByBonus", 200, 528, 172, 21);
    ComboBoxItemSubSortByBonus->addItems(BonusEntries);
    ComboBoxItemSubSortByRequirement =
        place(new QComboBox(this), "ComboBoxItemSubSortByRequirement", 200, 528, 172, 21);
    ComboBoxItemSubSortByRequirement->addItems(RequirementEntries);
    ComboBoxItemSubSortByProperty = place(new QComboBox(this), "ComboBoxItemSubSortByProperty", 200, 528, 172, 21);
    ComboBoxItemSubSortByProperty->addItems(PropertyEntries);
    ComboBoxItemSubSortByBonus->setAccessibleName(QStringLiteral("Sort by bonus type"));
    ComboBoxItemSubSortByRequirement->setAccessibleName(QStringLiteral("Sort by requirement type"));
    ComboBoxItemSubSortByProperty->setAccessibleName(QStringLiteral("Sort by property"));
    for (QComboBox *box : {ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement, ComboBoxItemSubSortByProperty})
        box->setCurrentIndex(-1);

    CheckBoxAscendingOrder = place(new QCheckBox(QStringLiteral("ASC"), this), "CheckBoxAscendingOrder",
                                   AscendingBesideSubSort, 528, 43, 21);
    CheckBoxAscendingOrder->setToolTip(QStringLiteral("Ascending order"));

    BitBtnOpen = place(new QPushButton(this), "BitBtnOpen", 419, 512, 37, 37);
    BitBtnOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtnOpen->setIconSize(QSize(22, 22));
    BitBtnOpen->setToolTip(QStringLiteral("Open item file"));
    BitBtnOpen->setAccessibleName(QStringLiteral("Open item file"));

    QStringList filterRows;
    for (QStringView caption : kv::FilterRowCaptions)
        filterRows.append(caption.toString());
    CheckListBoxFilter = place(new TCheckListBox(filterRows, this), "CheckListBoxFilter", 473, 512, 145, 37);
    CheckListBoxFilter->setRowHeight(ListRowHeight);
    CheckListBoxFilter->setAccessibleName(QStringLiteral("Filter"));

    CheckBoxFilterUnnamedItems = place(new QCheckBox(QStringLiteral("Show unnamed items"), this),
                                       "CheckBoxFilterUnnamedItems", 632, 512, 145, 17);
    CheckBoxLanguage =
        place(new QCheckBox(QStringLiteral("Alternate language"), this), "CheckBoxLanguage", 632, 532, 145, 17);

    PanelItemInfo = place(new QWidget(this), "PanelItemInfo", 199, 0, 594, 505);
    createItemCard(PanelItemInfo);
    createAboutPanel(PanelItemInfo);

    connect(BitBtnOpen, &QPushButton::clicked, this, &TFormMain::BitBtnOpenClick);
    connect(ListBoxItems, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    connect(ListBoxItemsAlternate, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    connect(CheckBoxLanguage, &QCheckBox::toggled, this, &TFormMain::CheckBoxLanguageClick);
    connect(CheckListBoxFilter, &TListBox::Click, this, &TFormMain::CheckListBoxFilterClick);
    // A mark toggled with the space bar alone changes the filter as much as a
    // click does, so it rebuilds too.
    connect(CheckListBoxFilter, &TCheckListBox::MarkToggledFromKeyboard, this, &TFormMain::CheckListBoxFilterClick);
    connect(CheckBoxFilterUnnamedItems, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    connect(CheckBoxAscendingOrder, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    connect(ComboBoxItemSort, &QComboBox::editTextChanged, this, &TFormMain::ComboBoxItemSortChange);
    for (QComboBox *box : {ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement, ComboBoxItemSubSortByProperty})
        connect(box, &QComboBox::currentIndexChanged, this, &TFormMain::ComboBoxItemSortChange);
}

void TFormMain::createItemCard(QWidget *panel)
{
    GroupBoxRequirements = makePanel(panel, "GroupBoxRequirements", QStringLiteral(" Requirements "), 272, 352, 145,
                                     153, "LabelItemRequirements", &LabelItemRequirements);
    // "&&" shows as one plain ampersand, as in the game's own caption.
    GroupBoxStatAndSkillBonuses =
        makePanel(panel, "GroupBoxStatAndSkillBonuses", QStringLiteral(" Stat && skill bonuses "), 272, 16, 145, 329,
                  "LabelItemStatAndSkillBonuses", &LabelItemStatAndSkillBonuses);
    GroupBoxProperties = makePanel(panel, "GroupBoxProperties", QStringLiteral(" Properties "), 432, 16, 145, 329,
                                   "LabelItemProperties", &LabelItemProperties);

    GroupBoxDescription =
        place(new QGroupBox(QStringLiteral(" Description "), panel), "GroupBoxDescription", 0, 16, 257, 217);
    LabelItemNum = place(new TCardLabel(GroupBoxDescription), "LabelItemNum", ItemNumberPlace.left(),
                         ItemNumberPlace.top(), ItemNumberPlace.width(), ItemNumberPlace.height());
    LabelItemNum->setTextFormat(Qt::PlainText);
    LabelItemNum->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelItemNum->setFont(windowFont(13, true));
    LabelItemName = makeCardText(GroupBoxDescription, "LabelItemName", ItemNamePlace.left(), ItemNamePlace.top(),
                                 ItemNamePlace.width(), ItemNamePlace.height());
    LabelItemNameAlternate = makeCardText(GroupBoxDescription, "LabelItemNameAlternate", ItemNamePlace.left(),
                                          ItemNamePlace.top(), ItemNamePlace.width(), ItemNamePlace.height());
    for (TCardText *name : {LabelItemName, LabelItemNameAlternate})
        name->setFont(windowFont(13, true));
    LabelItemDescription = makeCardText(GroupBoxDescription, "LabelItemDescription", 8, 80, 241, 129);
    LabelItemDescriptionAlternate =
        makeCardText(GroupBoxDescription, "LabelItemDescriptionAlternate", 8, 80, 241, 129);

    GroupBoxBlacksmithing = makePanel(panel, "GroupBoxBlacksmithing", QStringLiteral(" Blacksmithing "), 432, 352,
                                      145, 153, "LabelItemBlacksmithing", &LabelItemBlacksmithing);

    GroupBoxPicture = place(new QGroupBox(QStringLiteral(" Picture "), panel), "GroupBoxPicture", 0, 246, 257, 259);
    ImageItem = place(new QLabel(GroupBoxPicture), "ImageItem", 8, 15, 241, 242);
    ImageItem->setAccessibleName(QStringLiteral("Item picture"));
    GroupBoxPicture->hide();
}

void TFormMain::createAboutPanel(QWidget *panel)
{
    PanelAbout = place(new QWidget(panel), "PanelAbout", 0, 246, 258, 259);
    LabelAbout1 = makeLabel(PanelAbout, "LabelAbout1", 0, 8, 257, 21, false);
    LabelAbout1->setText(QStringLiteral("KV Item Viewer"));
    LabelAbout1->setFont(windowFont(13, true));
    LabelAbout2 = makeLabel(PanelAbout, "LabelAbout2", 0, 32, 257, 17, false);
    LabelAbout2->setText(QStringLiteral("Written by the KV Item Viewer developers"));
    LabelAbout2->setToolTip(QStringLiteral("Comments are welcome through the project's issue tracker"));
    LabelAbout3 = makeLabel(PanelAbout, "LabelAbout3", 0, 48, 257, 17, false);
    LabelAbout3->setText(QStringLiteral("Developed in 2026"));
    for (QLabel *label : {LabelAbout1, LabelAbout2, LabelAbout3})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    MemoAbout = place(new QPlainTextEdit(PanelAbout), "MemoAbout", 0, 72, 257, 186);
    MemoAbout->setReadOnly(true);
    MemoAbout->setPlainText(QStringLiteral(
        "\n\nA viewer for the item database of the online role-playing game Karvellan: every item "
        "in two languages, filtered and sorted, with its bonuses, requirements, properties, recipe, "
        "smithing data and picture. It only reads the game's files.\n\n"
        "Thanks to the players and wiki editors who explained the game's item data.\n\n"
        "Comments and suggestions are welcome through the project's issue tracker."));
    QTextOption centred = MemoAbout->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    MemoAbout->document()->setDefaultTextOption(centred);
}

void TFormMain::setTabOrder()
{
    const QList<QWidget *> order = {ListBoxItems, ListBoxItemsAlternate, ComboBoxItemSort,
                                    ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement,
                                    ComboBoxItemSubSortByProperty, CheckBoxAscendingOrder, BitBtnOpen,
                                    CheckListBoxFilter, CheckBoxFilterUnnamedItems, CheckBoxLanguage, MemoAbout};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
