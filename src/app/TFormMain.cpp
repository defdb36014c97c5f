/*
 * Holds the item viewer's form. It builds its controls at fixed pixel places, restores the stored
 * preferences, and then rebuilds the item list from the items file whenever the file, filter or
 * sort changes. The check marks and sort boxes feed currentFilter and currentSort into
 * kv::BuildItemList. The resulting rows go into FListedItems, one model shown by two list boxes,
 * one per language column. Choosing a row calls ShowItem, which reads the record into FItemRecord,
 * decodes its texts with FCodec and draws its picture. Handlers run through guarded, so an
 * exception ends in a message box. Preferences are saved once, at close.
 */
#include "TFormMain.h"

#include "AppIcon.h"
#include "CardHeader.h"
#include "CardText.h"
#include "EditableComboBox.h"
#include "FileDialog.h"
#include "FilterRows.h"
#include "HandlerScope.h"
#include "ListBoxes.h"
#include "ListBuildProgress.h"
#include "MessageBox.h"
#include "Preferences.h"
#include "RegistryIniFile.h"

#include "card/CardTexts.h"
#include "card/CreationText.h"
#include "card/ItemPicture.h"
#include "data/GameText.h"
#include "list/ItemListModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <exception>
#include <functional>
#include <utility>

namespace {

// An entry's index is the sort mode: sortMode returns it and layOutSortControls treats 2, 3 and 4
// as the bonus, requirement and property sub-sorts, so the order must stay.
const QStringList SortModeEntries = {
    QStringLiteral("Unsorted"), QStringLiteral("Sort by name"), QStringLiteral("Sort by bonus"),
    QStringLiteral("Sort by requirement"), QStringLiteral("Sort by property")};

// A sub-sort entry's index is what currentSort passes on and what SavePreferences stores, so
// reordering entries changes the meaning of stored preferences.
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

// 374 is 200 + 172 + 2, just right of a sub-sort box, which starts at 200 and is 172 wide. When no
// sub-sort box shows, the check box moves to 200, into the box's place.
constexpr int AscendingBesideSubSort = 374;
constexpr int AscendingAlone = 200;
// Shared by both item lists and the filter list, so their rows line up in height.
constexpr int ListRowHeight = 13;
// The number's and the name's home places in the description box; both the labels' creation and
// every fitItemNumber call use them.
constexpr QRect ItemNumberPlace(8, 28, 41, 37);
constexpr QRect ItemNamePlace(48, 28, 201, 37);

// The game's own look: "MS Sans Serif" where the system has it, else a font
// as narrow as the ones Windows draws it with (Liberation Sans has Arial's
// widths), else the platform's sans-serif, at the same pixel size. The
// window's captions are measured for the narrow widths.
QFont windowFont(int pixelSize, bool bold = false)
{
    // The generic family with a sans-serif hint is the fallback when none of the three listed
    // families is installed; otherwise the first one installed wins, matched without regard to
    // case.
    QFont font;
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    const QStringList installed = QFontDatabase::families();
    for (const QString &family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Gives a widget its object name and its absolute geometry in the parent. It returns the same
// pointer with its own type, so callers keep the concrete class.
template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Plain text keeps game or caption text from being read as rich text. Wrapping is on unless a
// caller passes false, as the About captions do.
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
    // The text is inset by 2 pixels on each side, 15 from the top below the caption and 2 at the
    // bottom. For example, a 145 by 153 box gets a 141 by 136 text.
    auto *box = place(new QGroupBox(caption, parent), name, left, top, width, height);
    *text = makeCardText(box, textName, 2, 15, width - 4, height - 17);
    return box;
}

} // namespace

TFormMain::TFormMain(const QString &itemsFileArgument, std::unique_ptr<kv::SettingsStore> settings, QWidget *parent,
                     kv::RecordObserver *recordObserver, const kv::GameTextCodec &codec)
    : QWidget(parent)
    , FCodec(codec)
    , FSettings(settings ? std::move(settings) : std::make_unique<kv::QSettingsStore>())
    , FRecordObserver(recordObserver)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("KV Item Viewer"));
    setWindowIcon(kv::appIcon());
    // Hosted in the frame, the frame is the window.
    if (!parent)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The frame takes its own size from this one, adding only its top row.
    setFixedSize(792, 566);
    setFont(windowFont(11));

    // The model must exist before createControls, which binds both list boxes to it.
    FListedItems = new kv::ItemListModel(FCodec, this);
    createControls();
    setTabOrder();

    // Only a top-level form centres itself; hosted in the frame, the frame does the centring.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && isWindow())
        move(screen->availableGeometry().center() - rect().center());

    // Runs last because it sets every control and builds the list.
    LoadPreferences(itemsFileArgument);
}

TFormMain::~TFormMain() = default;

void TFormMain::createControls()
{
    // Both list boxes share one place and CheckBoxLanguageClick shows one at a time. They view the
    // same model, so a row number means the same item in both, which the selection mirroring in
    // ListBoxItemsClick relies on.
    ListBoxItems = place(new TListBox(this), "ListBoxItems", 16, 16, 172, 498);
    ListBoxItemsAlternate = place(new TListBox(this), "ListBoxItemsAlternate", 16, 16, 172, 498);
    ListBoxItems->setModel(new kv::ItemListColumn(FListedItems, kv::ItemListModel::PrimaryColumn, ListBoxItems));
    ListBoxItemsAlternate->setModel(
        new kv::ItemListColumn(FListedItems, kv::ItemListModel::AlternateColumn, ListBoxItemsAlternate));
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
    // With no entry selected the box's text matches no entry, so sortMode gives -1 until
    // preferences select one.
    ComboBoxItemSort->setCurrentIndex(-1);
    ComboBoxItemSort->setAccessibleName(QStringLiteral("Sort"));

    // The three sub-sort boxes share one place; layOutSortControls shows at most one of them.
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

    // Starts beside the sub-sort boxes; layOutSortControls moves it to 200 when none of them
    // shows.
    CheckBoxAscendingOrder = place(new QCheckBox(QStringLiteral("ASC"), this), "CheckBoxAscendingOrder",
                                   AscendingBesideSubSort, 528, 43, 21);
    CheckBoxAscendingOrder->setToolTip(QStringLiteral("Ascending order"));

    BitBtnOpen = place(new QPushButton(this), "BitBtnOpen", 419, 512, 37, 37);
    BitBtnOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtnOpen->setIconSize(QSize(22, 22));
    BitBtnOpen->setToolTip(QStringLiteral("Open item file"));
    BitBtnOpen->setAccessibleName(QStringLiteral("Open item file"));

    // The captions' order is the row order that currentFilter, LoadPreferences and SavePreferences
    // index up to kv::FilterRowCount.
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

    // Holds the item card and the About panel. The About panel and the picture box share the area
    // at 0,246, and the first shown item hides the About panel.
    PanelItemInfo = place(new QWidget(this), "PanelItemInfo", 199, 0, 594, 505);
    createItemCard(PanelItemInfo);
    createAboutPanel(PanelItemInfo);

    connect(BitBtnOpen, &QPushButton::clicked, this, &TFormMain::BitBtnOpenClick);
    connect(ListBoxItems, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    connect(ListBoxItemsAlternate, &TListBox::Click, this, &TFormMain::ListBoxItemsClick);
    // toggled also fires on setChecked from code, which is why LoadPreferences blocks these
    // signals while it sets the boxes.
    connect(CheckBoxLanguage, &QCheckBox::toggled, this, &TFormMain::CheckBoxLanguageClick);
    connect(CheckListBoxFilter, &TListBox::Click, this, &TFormMain::CheckListBoxFilterClick);
    // A mark toggled with the space bar alone changes the filter as much as a
    // click does, so it rebuilds too.
    connect(CheckListBoxFilter, &TCheckListBox::MarkToggledFromKeyboard, this, &TFormMain::CheckListBoxFilterClick);
    connect(CheckBoxFilterUnnamedItems, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    connect(CheckBoxAscendingOrder, &QCheckBox::toggled, this, &TFormMain::CheckBoxFilterClick);
    // The sort box is editable, so typed text changes the mode too; sortMode then decides whether
    // that text names a mode.
    connect(ComboBoxItemSort, &QComboBox::editTextChanged, this, &TFormMain::ComboBoxItemSortChange);
    for (QComboBox *box : {ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement, ComboBoxItemSubSortByProperty})
        connect(box, &QComboBox::currentIndexChanged, this, &TFormMain::ComboBoxItemSortChange);
}

void TFormMain::createItemCard(QWidget *panel)
{
    // The bonus and property panels are tall columns, 329 high from y 16. The requirement and
    // blacksmithing panels sit below them from y 352.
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
    // The number is right-aligned so its digits end against the name, whose place starts at x 48.
    LabelItemNum = place(new TCardLabel(GroupBoxDescription), "LabelItemNum", ItemNumberPlace.left(),
                         ItemNumberPlace.top(), ItemNumberPlace.width(), ItemNumberPlace.height());
    LabelItemNum->setTextFormat(Qt::PlainText);
    LabelItemNum->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelItemNum->setFont(windowFont(13, true));
    LabelItemName = makeCardText(GroupBoxDescription, "LabelItemName", ItemNamePlace.left(), ItemNamePlace.top(),
                                 ItemNamePlace.width(), ItemNamePlace.height());
    // The two name labels share a place, as do the two description labels. CheckBoxLanguageClick
    // shows one label of each pair.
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
    // Kept hidden until FillItemCard shows it for the first item.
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
    // Set on the document's default text option, so every paragraph of the memo is centred.
    QTextOption centred = MemoAbout->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    MemoAbout->document()->setDefaultTextOption(centred);
}

void TFormMain::setTabOrder()
{
    // Twelve widgets are chained in pairs by eleven setTabOrder calls. Hidden ones stay in the
    // chain, and Qt skips them while they are hidden.
    const QList<QWidget *> order = {ListBoxItems, ListBoxItemsAlternate, ComboBoxItemSort,
                                    ComboBoxItemSubSortByBonus, ComboBoxItemSubSortByRequirement,
                                    ComboBoxItemSubSortByProperty, CheckBoxAscendingOrder, BitBtnOpen,
                                    CheckListBoxFilter, CheckBoxFilterUnnamedItems, CheckBoxLanguage, MemoAbout};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

qint32 TFormMain::listedItem(int row) const
{
    return FListedItems->itemIndexAt(row);
}

int TFormMain::listedCount() const
{
    return FListedItems->rowCount();
}

// Searches the listed rows one by one for the item and selects its row in both boxes, or clears
// both selections when it isn't listed. For example, with rows holding items 5, 9 and 12, asking
// for 9 returns 1. Asking for 7 returns -1 and remembers 7 in FUnlistedSelection. A negative index
// skips the search and returns -1. The card is not changed here.
int TFormMain::selectListedItem(qint32 itemIndex)
{
    int found = -1;
    for (int row = 0, rows = FListedItems->rowCount(); row < rows && itemIndex >= 0; ++row) {
        if (FListedItems->itemIndexAt(row) == itemIndex) {
            found = row;
            break;
        }
    }
    ListBoxItems->setSelectedRow(found);
    ListBoxItemsAlternate->setSelectedRow(found);
    // CheckBoxLanguageClick uses this to show an item again that was asked for but is filtered out
    // of the list.
    FUnlistedSelection = found < 0 ? itemIndex : -1;
    return found;
}

// A handler catches at its own boundary: what escapes is shown the way the
// platform shows an error, and the program goes on.
template<typename Handler>
void TFormMain::guarded(Handler &&handler)
{
    // Whatever the handler did before throwing stays done; only the exception's text reaches the
    // user, with the critical icon.
    try {
        handler();
    } catch (const std::exception &error) {
        MessageBox::show(this, QStringLiteral("KV Item Viewer"), QString::fromLocal8Bit(error.what()),
                         MessageBox::Icon::Critical);
    } catch (...) {
        MessageBox::show(this, QStringLiteral("KV Item Viewer"), QStringLiteral("Unexpected error."),
                         MessageBox::Icon::Critical);
    }
}

void TFormMain::showFailure(const QString &path)
{
    MessageBox::show(this, kv::errorCaption(), kv::failureMessage(path));
}

void TFormMain::showNotOpened(const QString &path, const QString &reason)
{
    MessageBox::show(this, kv::errorCaption(), kv::cantOpenMessage(path, reason));
}

// ---- handlers ----

void TFormMain::BitBtnOpenClick()
{
    guarded([this] {
        FileDialog::Options options;
        options.title = QStringLiteral("Open items file");
        options.filter = QStringLiteral("Items files (*.dat)");
        options.defaultSuffix = QStringLiteral("dat");
        options.initialFileName = QStringLiteral("items.dat");
        // The dialog opens in the folder of the current items file, when there is one.
        if (!FItemsFileName.isEmpty())
            options.initialDirectory = QFileInfo(FItemsFileName).absolutePath();
        const QString chosen = FileDialog::getOpenFileName(this, options);
        // A cancelled dialog leaves the current file and list as they are.
        if (chosen.isEmpty())
            return;
        OpenItemsFile(chosen);
    });
}

void TFormMain::OpenItemsFile(const QString &fileName)
{
    // The name is kept even when the file can't be opened, so later rebuilds retry it and
    // SavePreferences stores it.
    FItemsFileName = fileName;
    // Makes this rebuild, and only this one, report a file that can't be opened.
    FFileJustAskedFor = true;
    ReloadItemList();
    // Emitted after the rebuild whatever its outcome; the frame's recent files list listens to it.
    emit itemsFileOpened(fileName);
}

void TFormMain::setCodec(const kv::GameTextCodec &codec)
{
    FCodec = codec;
    FListedItems->setCodec(FCodec);
    // Only a shown card is refilled, now decoded in the new code page; FShownItem is -1 when none
    // is shown.
    if (FShownItem >= 0)
        ShowItem(FShownItem);
}

void TFormMain::ListBoxItemsClick()
{
    guarded([this] {
        // Copies the clicked box's row to the other box, so ListBoxItems holds the choice either
        // way.
        if (sender() == ListBoxItemsAlternate)
            ListBoxItems->setSelectedRow(ListBoxItemsAlternate->selectedRow());
        else
            ListBoxItemsAlternate->setSelectedRow(ListBoxItems->selectedRow());
        const int row = ListBoxItems->selectedRow();
        // A click that leaves no row selected keeps the card as it is.
        if (row >= 0)
            ShowItem(FListedItems->itemIndexAt(row));
    });
}

void TFormMain::CheckBoxLanguageClick()
{
    guarded([this] {
        const bool alternate = CheckBoxLanguage->isChecked();
        ListBoxItems->setVisible(!alternate);
        // Each second visibility is taken from the first's hidden state, so exactly one of each
        // pair shows.
        ListBoxItemsAlternate->setVisible(ListBoxItems->isHidden());
        LabelItemName->setVisible(!alternate);
        LabelItemDescription->setVisible(!alternate);
        LabelItemNameAlternate->setVisible(LabelItemName->isHidden());
        LabelItemDescriptionAlternate->setVisible(LabelItemDescription->isHidden());
        // The item of the selected row; an item shown by code without a row,
        // as it isn't listed, is shown again as well.
        const int row = ListBoxItems->selectedRow();
        // For example, item 7 chosen by selectListedItem while filtered out has no row. Then
        // FShownItem and FUnlistedSelection are both 7, so 7 is shown again in the other language.
        // With no item shown, ShowItem(-1) clears the card.
        const qint32 withoutRow = FShownItem >= 0 && FShownItem == FUnlistedSelection ? FShownItem : -1;
        ShowItem(row >= 0 ? FListedItems->itemIndexAt(row) : withoutRow);
    });
}

void TFormMain::CheckListBoxFilterClick()
{
    guarded([this] { ReloadItemList(); });
}

void TFormMain::CheckBoxFilterClick()
{
    guarded([this] { ReloadItemList(); });
}

void TFormMain::ComboBoxItemSortChange()
{
    guarded([this] {
        // The sort controls are laid out first, so the boxes shown match the mode the rebuild
        // uses.
        layOutSortControls(sortMode());
        ReloadItemList();
    });
}

void TFormMain::layOutSortControls(int mode)
{
    const auto showOnly = [&](QComboBox *box, bool visible) {
        // setVisible is only called when the state differs. For example, a hidden box (isHidden
        // true) that should show (visible true) gets the call. Mode 3 shows only the requirement
        // box and puts the check box at 374; modes -1, 0 and 1 hide all three boxes and put it at
        // 200.
        if (box->isHidden() == visible)
            box->setVisible(visible);
    };
    showOnly(ComboBoxItemSubSortByBonus, mode == 2);
    showOnly(ComboBoxItemSubSortByRequirement, mode == 3);
    showOnly(ComboBoxItemSubSortByProperty, mode == 4);
    const int left = (mode >= 2 && mode <= 4) ? AscendingBesideSubSort : AscendingAlone;
    if (CheckBoxAscendingOrder->x() != left)
        CheckBoxAscendingOrder->move(left, CheckBoxAscendingOrder->y());
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The event is accepted even when saving throws, so a failed save never keeps the window open.
    guarded([this] { FormClose(); });
    event->accept();
}

void TFormMain::FormClose()
{
    // Preferences are saved once, however many close events arrive.
    if (FClosed)
        return;
    FClosed = true;
    SavePreferences();
}

// ---- state of the controls ----

int TFormMain::sortMode() const
{
    // The entry whose text equals the box's text; text typed by hand that
    // matches no entry means no mode.
    return ComboBoxItemSort->findText(ComboBoxItemSort->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

kv::ListFilter TFormMain::currentFilter() const
{
    kv::ListFilter filter;
    // One flag per filter row, taken from its check mark.
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter.rows[size_t(row)] = CheckListBoxFilter->checked(row);
    filter.showUnnamed = CheckBoxFilterUnnamedItems->isChecked();
    return filter;
}

kv::SortSettings TFormMain::currentSort() const
{
    kv::SortSettings sort;
    sort.mode = sortMode();
    // All three sub-sort indexes are taken, whichever box shows; a box without a selection gives
    // -1.
    sort.bonusEntry = ComboBoxItemSubSortByBonus->currentIndex();
    sort.requirementEntry = ComboBoxItemSubSortByRequirement->currentIndex();
    sort.propertyEntry = ComboBoxItemSubSortByProperty->currentIndex();
    sort.ascending = CheckBoxAscendingOrder->isChecked();
    return sort;
}

kv::NameLanguage TFormMain::nameLanguage() const
{
    return CheckBoxLanguage->isChecked() ? kv::NameLanguage::Alternate : kv::NameLanguage::Primary;
}

// ---- the list ----

void TFormMain::ReloadItemList()
{
    const HandlerScope scope;
    // Whatever way the build ends, listeners hear of it once.
    BuildItemListAndProducts();
    emit listRebuilt();
}

void TFormMain::BuildItemListAndProducts()
{
    // Only a file just asked for is reported when it can't be opened; the
    // rebuilds after a filter or sort change stay silent.
    const bool reportNotOpened = std::exchange(FFileJustAskedFor, false);
    // The old list, recipes and card are cleared first. An empty file name therefore ends with an
    // empty list, no recipes and a cleared card.
    FListedItems->clear();
    FRecipes.clear();
    ShowItem(-1);
    if (FItemsFileName.isEmpty())
        return;

    kv::ItemListBuild build;
    try {
        // The dialog lives only for this build, parented to the top window, which is the frame
        // when hosted.
        TListBuildProgress progress(window());
        kv::ListBuildOptions options;
        // The options refer to this object rather than holding a copy: TListBuildProgress can't be
        // copied, and its cancelled state must be the one the build asks.
        options.progress = std::ref(progress);
        build = kv::BuildItemList(FItemsFileName, currentFilter(), currentSort(), FRecordObserver, options);
    } catch (const std::exception &) {
        // A thrown build keeps the rows of the default-constructed build and is treated as a
        // failed read.
        build.status = kv::ReadStatus::Failed;
    }
    // The rows are set before the status checks, so whatever was read shows even when the build
    // stops early or fails.
    FListedItems->setRows(std::move(build.rows));
    // Cancelled by the user: the rows read so far, silently, and no recipes,
    // as after a build that stopped early.
    if (build.cancelled)
        return;
    if (build.status == kv::ReadStatus::NotOpened) {
        if (reportNotOpened)
            showNotOpened(FItemsFileName, build.notOpenedReason);
        return;
    }
    if (build.status == kv::ReadStatus::Failed) {
        showFailure(FItemsFileName);
        return;
    }

    // Recipes are loaded only after a successful item list, from the creations file named after
    // the items file.
    FCreationsFileName = kv::CreationsFileNameFor(FItemsFileName);
    kv::ReadStatus collected = kv::ReadStatus::Ok;
    try {
        collected = FRecipes.load(FCreationsFileName);
    } catch (const std::exception &) {
        collected = kv::ReadStatus::Failed;
    }
    // Only a failed read of the creations file is reported; any other status stays silent.
    if (collected == kv::ReadStatus::Failed)
        showFailure(FCreationsFileName);
}

// ---- the card ----

void TFormMain::clearCard()
{
    // The picture is hidden rather than cleared, and shown again by the next filled card.
    if (!ImageItem->isHidden())
        ImageItem->hide();
    LabelItemNum->clear();
    // Refitted after clearing, so the number and name places go back to fit an empty number.
    fitItemNumber();
    for (TCardText *text : {LabelItemName, LabelItemDescription, LabelItemNameAlternate, LabelItemDescriptionAlternate,
                            LabelItemStatAndSkillBonuses, LabelItemRequirements, LabelItemProperties,
                            LabelItemBlacksmithing})
        text->clear();
    // The kept panel lines are cleared together with the panels.
    FPropertiesLines.clear();
    FBlacksmithingLines.clear();
}

void TFormMain::fitItemNumber()
{
    kv::FitItemNumber(LabelItemNum, ItemNumberPlace, {LabelItemName, LabelItemNameAlternate}, ItemNamePlace);
}

void TFormMain::setPanelText(TCardText *panel, const QByteArray &text)
{
    // Decoded with the current code page, so setCodec can refill the card from the same bytes.
    panel->setText(FCodec.decode(text));
}

void TFormMain::setPanelText(TCardText *panel, const kv::PanelText &lines)
{
    // Also keeps the lines per panel: the properties panel's go to FPropertiesLines, any other
    // panel's to FBlacksmithingLines. Only those two panels are passed here.
    setPanelText(panel, lines.render());
    (panel == LabelItemProperties ? FPropertiesLines : FBlacksmithingLines) = lines;
}

// On a failed read, the panel first shows the lines composed so far, so the card is partly filled
// behind the error box. The returned name is whatever the result holds.
QByteArray TFormMain::lookupItemName(qint32 itemIndex, TCardText *panel, const kv::PanelText &composedSoFar)
{
    kv::NameLookupResult result;
    try {
        result = kv::LookupItemName(FItemsFileName, itemIndex, nameLanguage());
    } catch (const std::exception &) {
        result.status = kv::ReadStatus::Failed;
    }
    if (result.status == kv::ReadStatus::Failed) {
        setPanelText(panel, composedSoFar);
        showFailure(FItemsFileName);
    }
    return result.name;
}

kv::PanelText TFormMain::BuildCreationText(qint32 itemIndex, const kv::PanelText &composedSoFar)
{
    // Names looked up while the recipe text is built report into the properties panel.
    const auto lookup = [&](qint32 index) { return lookupItemName(index, LabelItemProperties, composedSoFar); };
    kv::CreationTextResult result;
    try {
        result = kv::BuildCreationText(itemIndex, FRecipes, FCreationsFileName, lookup);
    } catch (const std::exception &) {
        result.status = kv::ReadStatus::Failed;
    }
    if (result.status == kv::ReadStatus::Failed) {
        // As with a failed name lookup, the properties panel shows what was composed before the
        // error box.
        setPanelText(LabelItemProperties, composedSoFar);
        showFailure(FCreationsFileName);
    }
    return result.lines;
}

int TFormMain::ShowItem(qint32 itemIndex)
{
    const HandlerScope scope;
    bool drawPicture = false;
    // Returns 0 for a cleared or filled card, -1 when the file can't be opened or the record isn't
    // there, and 1 when a failure was shown.
    const int result = FillItemCard(itemIndex, drawPicture);
    if (drawPicture)
        DrawItemPicture(FItemRecord.PictureId());
    // A card counts as shown when its record was read.
    FShownItem = (itemIndex >= 0 && !FItemsFileName.isEmpty() && result != -1) ? itemIndex : -1;
    emit itemShown(FShownItem);
    return result;
}

int TFormMain::FillItemCard(qint32 itemIndex, bool &drawPicture)
{
    drawPicture = false;
    // Only -1 clears the card; other negative indexes go on to the read.
    if (itemIndex == -1 || FItemsFileName.isEmpty()) {
        clearCard();
        return 0;
    }
    // From the first shown item on, the picture box takes the About panel's place.
    if (!PanelAbout->isHidden())
        PanelAbout->hide();
    if (GroupBoxPicture->isHidden())
        GroupBoxPicture->show();
    if (ImageItem->isHidden())
        ImageItem->show();

    int result = 0;
    try {
        // Reads ItemRecord::Size bytes of the record into FItemRecord's buffer; every later text
        // comes from that buffer.
        const kv::ReadStatus status =
            kv::readRecordFromFile(FItemsFileName, itemIndex, FItemRecord.data(), ItemRecord::Size);
        // Returns before drawPicture is set: the card keeps what it showed and no picture is
        // drawn.
        if (status == kv::ReadStatus::NotOpened)
            return -1;
        if (status == kv::ReadStatus::Failed) {
            showFailure(FItemsFileName);
            // A failed read shows its error and draws no picture.
            return 1;
        }
        if (status == kv::ReadStatus::Ok) {
            LabelItemNum->setText(FCodec.decode(kv::ItemNumberText(itemIndex)));
            fitItemNumber();
            LabelItemName->setText(FCodec.decode(FItemRecord.Name()));
            LabelItemDescription->setText(FCodec.decode(FItemRecord.Description()));
            LabelItemNameAlternate->setText(FCodec.decode(FItemRecord.NameAlternate()));
            LabelItemDescriptionAlternate->setText(FCodec.decode(FItemRecord.DescriptionAlternate()));

            QByteArray text;
            kv::ComposeBonusPanel(FItemRecord, text);
            setPanelText(LabelItemStatAndSkillBonuses, text);
            kv::ComposeRequirementPanel(FItemRecord, text);
            setPanelText(LabelItemRequirements, text);
            kv::PanelText lines;
            // The lookup and recipe callbacks capture lines by reference, so a failure partway
            // shows the lines composed up to that point.
            kv::ComposePropertiesPanel(
                FItemRecord, [&](qint32 index) { return lookupItemName(index, LabelItemProperties, lines); },
                [&] { return BuildCreationText(itemIndex, lines); }, lines);
            setPanelText(LabelItemProperties, lines);
            kv::ComposeBlacksmithingPanel(
                FItemRecord, [&](qint32 index) { return lookupItemName(index, LabelItemBlacksmithing, lines); },
                lines);
            setPanelText(LabelItemBlacksmithing, lines);
        } else {
            // The record isn't there: the labels keep their texts and the
            // picture is drawn for what the buffer holds.
            result = -1;
        }
    } catch (const std::exception &) {
        showFailure(FItemsFileName);
        return 1;
    }
    // Reached both after a filled card and after a record that isn't there.
    drawPicture = true;
    return result;
}

void TFormMain::DrawItemPicture(qint16 pictureId)
{
    try {
        const QString path = kv::PicturePathFor(FItemsFileName, pictureId);
        // At the screen's own pixels, so a high-resolution screen shows the
        // picture without enlarging it once more.
        ImageItem->setPixmap(
            QPixmap::fromImage(kv::DrawItemPicture(path, ImageItem->size(), ImageItem->devicePixelRatioF())));
    } catch (const std::exception &) {
        // A picture that can't be drawn leaves the area as it is.
    }
}

// ---- preferences ----

void TFormMain::LoadPreferences(const QString &itemsFileArgument)
{
    kv::RegistryIniFile ini(*FSettings);
    const kv::PreferencesState state =
        kv::LoadPreferences(ini, CheckBoxFilterUnnamedItems->isChecked(), CheckBoxLanguage->isChecked());
    // An items file given at start wins over the stored one.
    FItemsFileName = itemsFileArgument.isEmpty() ? state.fileName : itemsFileArgument;

    // Everything is set first and the list built once, at the end.
    const QSignalBlocker blockUnnamed(CheckBoxFilterUnnamedItems);
    const QSignalBlocker blockLanguage(CheckBoxLanguage);
    const QSignalBlocker blockSort(ComboBoxItemSort);
    const QSignalBlocker blockBonus(ComboBoxItemSubSortByBonus);
    const QSignalBlocker blockRequirement(ComboBoxItemSubSortByRequirement);
    const QSignalBlocker blockProperty(ComboBoxItemSubSortByProperty);
    for (int row = 0; row < kv::FilterRowCount; ++row)
        CheckListBoxFilter->setChecked(row, state.filterRows[size_t(row)]);
    CheckBoxFilterUnnamedItems->setChecked(state.showUnnamed);
    CheckBoxLanguage->setChecked(state.alternateLanguage);
    const auto select = [](QComboBox *box, int index) {
        // An index outside the entries leaves the box without a selection.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    select(ComboBoxItemSort, state.sortType);
    select(ComboBoxItemSubSortByBonus, state.sortByBonus);
    select(ComboBoxItemSubSortByRequirement, state.sortByRequirement);
    select(ComboBoxItemSubSortByProperty, state.sortByProperty);

    // Shows the list box and card labels of the restored language before the list is built.
    CheckBoxLanguageClick();
    // So a stored or given file that can't be opened is reported once at start.
    FFileJustAskedFor = true;
    // Lays out the sort controls and builds the list, once, with every restored setting in place.
    ComboBoxItemSortChange();
}

void TFormMain::SavePreferences()
{
    kv::PreferencesState state;
    state.fileName = FItemsFileName;
    state.sortType = sortMode();
    // A box without a selection is stored as -1, which LoadPreferences turns back into no
    // selection.
    state.sortByBonus = ComboBoxItemSubSortByBonus->currentIndex();
    state.sortByRequirement = ComboBoxItemSubSortByRequirement->currentIndex();
    state.sortByProperty = ComboBoxItemSubSortByProperty->currentIndex();
    for (int row = 0; row < kv::FilterRowCount; ++row)
        state.filterRows[size_t(row)] = CheckListBoxFilter->checked(row);
    state.showUnnamed = CheckBoxFilterUnnamedItems->isChecked();
    state.alternateLanguage = CheckBoxLanguage->isChecked();
    kv::RegistryIniFile ini(*FSettings);
    // Nothing is retried; the user is told and the settings are lost with the run.
    if (!kv::SavePreferences(ini, state))
        showSettingsNotSaved();
}

// Settings that can't be written (a read-only folder, a full disk, a file in
// the settings folder's place) are lost with the run; the user is told where.
void TFormMain::showSettingsNotSaved()
{
    const QString where = FSettings->location();
    // Without a known location the message names no file.
    MessageBox::show(this, kv::errorCaption(),
                     where.isEmpty() ? QStringLiteral("Can't save the settings.")
                                     : QStringLiteral("Can't save the settings to file \"%1\".").arg(where));
}
