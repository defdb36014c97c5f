/*
 * Builds the item viewer's window and keeps its controls in step with the item database and the
 * shown item. The constructors create the controls and connect the database and shown-item signals
 * to slots that render the card and list. Each handler reads the controls into a filter and sort,
 * then asks the database to rebuild. The database answers through signals. Preferences are loaded
 * with the control signals blocked, so the list is built once at the end. The primary and
 * alternate list boxes always carry the same selected row, so either one can stand for the
 * selection.
 */
#include "form/TFormMain.h"

#include "form/CardLinks.h"
#include "form/CardText.h"
#include "form/FormLayout.h"
#include "form/ListBoxes.h"
#include "platform/AppIcon.h"
#include "platform/FileDialog.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"
#include "platform/MessageBox.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "list/ItemListModel.h"
#include "settings/FilterRows.h"
#include "settings/Preferences.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

using namespace kv::form;

// The owned members are initialised in declaration order: the database comes before the shown
// item, which takes a reference to it. A null `settings` falls back to a QSettingsStore.
TFormMain::TFormMain(const QString &itemsFileArgument, std::unique_ptr<kv::SettingsStore> settings, QWidget *parent,
                     const kv::GameTextCodec &codec)
    : QWidget(parent)
    , m_ownSettings(settings ? std::move(settings) : std::make_unique<kv::QSettingsStore>())
    , m_ownDatabase(std::make_unique<kv::ItemDatabase>(codec))
    , m_ownShown(std::make_unique<kv::ShownItem>(*m_ownDatabase))
    , m_settings(m_ownSettings.get())
    , m_database(m_ownDatabase.get())
    , m_shown(m_ownShown.get())
{
    // The controls must exist before LoadPreferences, which reads the check boxes' current states
    // as its defaults.
    setUp();
    // On its own, the form tells of problems and shows long work itself.
    connect(m_database, &kv::ItemDatabase::problem, this, &TFormMain::showProblem);
    // Every build gets a fresh progress window parented to the form's window. The shared_ptr
    // captured by the returned callback keeps it alive for as long as the database holds that
    // callback. The string argument is ignored.
    m_database->setProgressFactory([this](const QString &) {
        auto progress = std::make_shared<TListBuildProgress>(window());
        return [progress](qint64 done, qint64 total) { return (*progress)(done, total); };
    });
    // Only a form of its own starts itself; a form in the frame waits for its owner to call
    // LoadPreferences.
    LoadPreferences(itemsFileArgument);
}

// The unique_ptrs stay empty, and nothing is connected for problems or progress; those stay with
// whoever owns the database.
TFormMain::TFormMain(kv::ItemDatabase &database, kv::ShownItem &shown, kv::SettingsStore &settings,
                     QWidget *parent)
    : QWidget(parent)
    , m_settings(&settings)
    , m_database(&database)
    , m_shown(&shown)
{
    setUp();
}

// The body runs before any member is destroyed. children() is read again on each pass, because
// deleting a child removes it from that list.
TFormMain::~TFormMain()
{
    // A form of its own holds its database as a member, which dies before
    // QWidget's destructor would delete the controls that show its rows.
    while (!children().isEmpty())
        delete children().constFirst();
}

// The controls are created before any connection or CardLinks, because the slots and watch() use
// the control pointers.
void TFormMain::setUp()
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("KV Item Viewer"));
    setWindowIcon(kv::appIcon());
    // Hosted in the frame, the frame is the window.
    if (!parentWidget())
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size is fixed before centring, since the centring below subtracts rect().center().
    setFixedSize(792, 566);
    setFont(windowFont(11));

    createControls();
    setTabOrder();

    // Only a top-level form is centred, and only when a primary screen exists.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && isWindow())
        move(screen->availableGeometry().center() - rect().center());

    connect(m_shown, &kv::ShownItem::cardChanged, this, &TFormMain::renderCard);
    connect(m_shown, &kv::ShownItem::itemShown, this, &TFormMain::itemShown);
    connect(m_database, &kv::ItemDatabase::listBuilt, this, &TFormMain::listRebuilt);
    connect(m_database, &kv::ItemDatabase::itemsFileOpened, this, &TFormMain::itemsFileOpened);

    // The codec and the item test are passed as callbacks, so links follow a later setCodec
    // instead of a copy taken here.
    m_cardLinks = new CardLinks([this]() -> const kv::GameTextCodec & { return m_database->codec(); },
                                [this](qint32 target) { return m_database->isItem(target); }, this);
    // The panel lines are read through the member references each time, so they match the last
    // rendered card.
    m_cardLinks->watch(LabelItemProperties, [this]() -> const kv::PanelText & { return FPropertiesLines; });
    m_cardLinks->watch(LabelItemBlacksmithing, [this]() -> const kv::PanelText & { return FBlacksmithingLines; });
    connect(m_cardLinks, &CardLinks::linkActivated, this, &TFormMain::linkActivated);
}
// ---- what the form shows of the database ----

QString TFormMain::itemsFileName() const
{
    return m_database->itemsFileName();
}

void TFormMain::setItemsFileName(const QString &fileName)
{
    m_database->setItemsFileName(fileName);
}

QString TFormMain::creationsFileName() const
{
    return m_database->creationsFileName();
}

const ItemRecord &TFormMain::itemRecord() const
{
    return m_shown->record();
}

const kv::RecipeBook &TFormMain::recipes() const
{
    return m_database->recipes();
}

qint32 TFormMain::listedItem(int row) const
{
    return m_database->listModel()->itemIndexAt(row);
}

int TFormMain::listedCount() const
{
    return m_database->listedCount();
}

kv::ItemListModel *TFormMain::listModel() const
{
    return m_database->listModel();
}

const kv::GameTextCodec &TFormMain::codec() const
{
    return m_database->codec();
}

void TFormMain::setCodec(const kv::GameTextCodec &codec)
{
    m_database->setCodec(codec);
}

qint32 TFormMain::shownItem() const
{
    return m_shown->item();
}

// For example, an item at row 5 sets row 5 in both boxes and clears FUnlistedSelection. An
// unlisted item 42 clears both selections and records 42, so a language switch can show it again.
int TFormMain::selectListedItem(qint32 itemIndex)
{
    const int found = m_database->rowOf(itemIndex);
    ListBoxItems->setSelectedRow(found);
    ListBoxItemsAlternate->setSelectedRow(found);
    FUnlistedSelection = found < 0 ? itemIndex : -1;
    return found;
}

// A handler catches at its own boundary: what escapes is shown the way the
// platform shows an error, and the program goes on.
template<typename Handler>
void TFormMain::guarded(Handler &&handler)
{
    runHandler(this, std::forward<Handler>(handler));
}

void TFormMain::showProblem(const QString &message)
{
    MessageBox::show(this, kv::errorCaption(), message);
}

// ---- handlers ----

void TFormMain::BitBtnOpenClick()
{
    guarded([this] {
        const QString chosen = FileDialog::getItemsFileName(this, m_database->gameItemsFileName());
        if (!chosen.isEmpty())
            OpenItemsFile(chosen);
    });
}

void TFormMain::OpenItemsFile(const QString &fileName)
{
    m_database->openItemsFile(fileName);
}

// The row is copied from whichever box sent the click to the other, which keeps the two in step
// for a language switch. setSelectedRow reports no click, so this does not recurse. With no row
// selected, the card is left as it is.
void TFormMain::ListBoxItemsClick()
{
    guarded([this] {
        if (sender() == ListBoxItemsAlternate)
            ListBoxItems->setSelectedRow(ListBoxItemsAlternate->selectedRow());
        else
            ListBoxItemsAlternate->setSelectedRow(ListBoxItems->selectedRow());
        const int row = ListBoxItems->selectedRow();
        if (row >= 0)
            ShowItem(listedItem(row));
    });
}

// If item 42 was shown by code without a row, it is shown again. If the shown item had a row that
// was lost, ShowItem(-1) clears the card.
void TFormMain::CheckBoxLanguageClick()
{
    guarded([this] {
        showLanguage(CheckBoxLanguage->isChecked());
        m_database->setLanguage(nameLanguage());
        // The item of the selected row; an item shown by code without a row,
        // as it isn't listed, is shown again as well.
        const int row = ListBoxItems->selectedRow();
        const qint32 shown = shownItem();
        const qint32 withoutRow = shown >= 0 && shown == FUnlistedSelection ? shown : -1;
        ShowItem(row >= 0 ? listedItem(row) : withoutRow);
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
        layOutSortControls(sortMode());
        ReloadItemList();
    });
}

// Modes 2, 3 and 4 each show one sub-sort box, and any other mode hides all three. The ascending
// box sits beside the sub-sort box only while one is shown.
void TFormMain::layOutSortControls(int mode)
{
    const auto showOnly = [&](QComboBox *box, bool visible) {
        // The box's hidden state equals `visible` only when it must change, so an unchanged box is
        // not touched.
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

// The close is accepted even when saving fails, because guarded catches at its boundary.
void TFormMain::closeEvent(QCloseEvent *event)
{
    guarded([this] { FormClose(); });
    event->accept();
}

void TFormMain::FormClose()
{
    // Guards against saving twice, for example when a second close event arrives.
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
    // Row i of the filter check list maps to filter.rows[i].
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter.rows[size_t(row)] = CheckListBoxFilter->checked(row);
    filter.showUnnamed = CheckBoxFilterUnnamedItems->isChecked();
    return filter;
}

kv::SortSettings TFormMain::currentSort() const
{
    kv::SortSettings sort;
    sort.mode = sortMode();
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
    // The build uses what the controls show now, not what the database last built by. The rows
    // come back through listRebuilt.
    m_database->rebuild(currentFilter(), currentSort());
}

void TFormMain::showLanguage(bool alternate)
{
    ListBoxItems->setVisible(!alternate);
    // Exactly one box of each pair is visible, following the state of its primary partner.
    ListBoxItemsAlternate->setVisible(ListBoxItems->isHidden());
    LabelItemName->setVisible(!alternate);
    LabelItemDescription->setVisible(!alternate);
    LabelItemNameAlternate->setVisible(LabelItemName->isHidden());
    LabelItemDescriptionAlternate->setVisible(LabelItemDescription->isHidden());
}

// This works in the opposite direction to ReloadItemList: the controls are set from the database.
// The check list's setChecked reports nothing, and the blockers stop the check boxes' toggles from
// starting a build or a language switch.
void TFormMain::showDatabaseState()
{
    const kv::ListFilter &filter = m_database->filter();
    const bool alternate = m_database->language() == kv::NameLanguage::Alternate;
    for (int row = 0; row < kv::FilterRowCount; ++row)
        CheckListBoxFilter->setChecked(row, filter.rows[size_t(row)]);
    const QSignalBlocker blockUnnamed(CheckBoxFilterUnnamedItems);
    const QSignalBlocker blockLanguage(CheckBoxLanguage);
    CheckBoxFilterUnnamedItems->setChecked(filter.showUnnamed);
    CheckBoxLanguage->setChecked(alternate);
    showLanguage(alternate);
    rowsNarrowed(m_shown->item());
}

// The check list reports nothing when set from code, so only the unnamed box needs blocking before
// the single build.
void TFormMain::showFilter(const kv::ListFilter &filter)
{
    for (int row = 0; row < kv::FilterRowCount; ++row)
        CheckListBoxFilter->setChecked(row, filter.rows[size_t(row)]);
    {
        // One build for the whole change, not one for the box as well.
        const QSignalBlocker blocker(CheckBoxFilterUnnamedItems);
        CheckBoxFilterUnnamedItems->setChecked(filter.showUnnamed);
    }
    ReloadItemList();
}

qint32 TFormMain::selectedItem() const
{
    // The primary box stands for both, since they always carry the same row.
    const int row = ListBoxItems->selectedRow();
    return row >= 0 ? listedItem(row) : -1;
}

void TFormMain::rowsNarrowed(qint32 shownItem)
{
    // The views lay the rows out first: done with a row selected, Qt looks
    // each row up among the model's persistent indexes, which costs more than
    // the rest of the keystroke together.
    // The hidden one waits until it is shown.
    if (shownItem < 0)
        return;
    ListBoxItems->layOutIfShown();
    ListBoxItemsAlternate->layOutIfShown();
    // A shown item of -1 returns early and leaves the current selection untouched.
    selectListedItem(shownItem);
}

void TFormMain::setListPlaceholder(const QString &text)
{
    ListBoxItems->setPlaceholderText(text);
    ListBoxItemsAlternate->setPlaceholderText(text);
}

qint32 TFormMain::firstShownItem() const
{
    // An empty list gives -1.
    return m_database->listedCount() > 0 ? listedItem(0) : -1;
}

void TFormMain::focusList()
{
    (ListBoxItems->isHidden() ? ListBoxItemsAlternate : ListBoxItems)->setFocus(Qt::OtherFocusReason);
}
QVariant TFormMain::listPlace() const
{
    // The order is primary first, then alternate; restoreListPlace relies on it.
    return QVariantList{ListBoxItems->place(), ListBoxItemsAlternate->place()};
}

void TFormMain::restoreListPlace(const QVariant &place, int row)
{
    const QVariantList places = place.toList();
    // Anything but a pair, such as an empty QVariant, is ignored.
    if (places.size() != 2)
        return;
    ListBoxItems->restorePlace(places[0].toList(), row);
    ListBoxItemsAlternate->restorePlace(places[1].toList(), row);
}

// ---- preferences ----

void TFormMain::LoadPreferences(const QString &itemsFileArgument)
{
    // The current check box states serve as defaults for missing settings. A non-empty file
    // argument wins over the remembered file.
    kv::RegistryIniFile ini(*m_settings);
    const kv::PreferencesState state =
        kv::LoadPreferences(ini, CheckBoxFilterUnnamedItems->isChecked(), CheckBoxLanguage->isChecked());
    m_database->setItemsFileName(itemsFileArgument.isEmpty() ? state.fileName : itemsFileArgument);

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

    // The handlers are called directly because their signals are blocked. The language is applied,
    // then the file name is set again with reporting on, then the sort controls are laid out and
    // the list is built once.
    CheckBoxLanguageClick();
    // The file named at start is reported when it can't be opened.
    m_database->setItemsFileName(m_database->itemsFileName(), true);
    ComboBoxItemSortChange();
}

void TFormMain::SavePreferences()
{
    kv::PreferencesState state;
    // A sortMode of -1, from typed text that matches no entry, is saved as it is.
    state.fileName = m_database->gameItemsFileName(); // never a version's rebuilt copy
    state.sortType = sortMode();
    state.sortByBonus = ComboBoxItemSubSortByBonus->currentIndex();
    state.sortByRequirement = ComboBoxItemSubSortByRequirement->currentIndex();
    state.sortByProperty = ComboBoxItemSubSortByProperty->currentIndex();
    for (int row = 0; row < kv::FilterRowCount; ++row)
        state.filterRows[size_t(row)] = CheckListBoxFilter->checked(row);
    state.showUnnamed = CheckBoxFilterUnnamedItems->isChecked();
    state.alternateLanguage = CheckBoxLanguage->isChecked();
    kv::RegistryIniFile ini(*m_settings);
    const kv::SaveOutcome saved = kv::SavePreferences(ini, state);
    // A failed save is shown but does not stop the close.
    if (!saved.ok)
        MessageBox::show(this, kv::errorCaption(), saved.message);
}
