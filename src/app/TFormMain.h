#pragma once

#include "card/PanelText.h"
#include "data/RecipeBook.h"
#include "data/GameText.h"
#include "data/ItemNames.h"
#include "data/ItemRecord.h"
#include "list/ItemList.h"
#include "RegistryIniFile.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCardLabel;
class TCardText;
class TCheckListBox;
class TListBox;

namespace kv {
class ItemListModel;
} // namespace kv

// The viewer's one window: it owns the state and the controls, wires the
// events and hands the work to the core (list build, card texts, picture).
class TFormMain : public QWidget
{
    Q_OBJECT

public:
    // `itemsFileArgument`, when given, replaces the remembered items file for
    // this run. `settings` defaults to the user's own settings. `recordObserver`
    // sees every record each list build reads, from the first build on. The
    // game's texts are decoded with `codec` until setCodec() changes it.
    explicit TFormMain(const QString &itemsFileArgument = {}, std::unique_ptr<kv::SettingsStore> settings = nullptr,
                       QWidget *parent = nullptr, kv::RecordObserver *recordObserver = nullptr,
                       const kv::GameTextCodec &codec = kv::GameTextCodec::system());
    ~TFormMain() override;

    void ReloadItemList();
    // Opens `fileName` as the items file, as the open dialog does.
    void OpenItemsFile(const QString &fileName);
    // 0: shown or cleared; -1: the file can't be opened or the record isn't
    // there; 1: reading failed (after its message).
    int ShowItem(qint32 itemIndex);
    // Everything ShowItem does but drawing the picture; `drawPicture` says
    // whether ShowItem goes on to draw it.
    int FillItemCard(qint32 itemIndex, bool &drawPicture);

    QString itemsFileName() const { return FItemsFileName; }
    void setItemsFileName(const QString &fileName) { FItemsFileName = fileName; }
    QString creationsFileName() const { return FCreationsFileName; }
    const ItemRecord &itemRecord() const { return FItemRecord; }
    const kv::RecipeBook &recipes() const { return FRecipes; }
    qint32 listedItem(int row) const;
    int listedCount() const;
    kv::ItemListModel *listModel() const { return FListedItems; }
    const kv::GameTextCodec &codec() const { return FCodec; }
    // Shows the list and the card in `codec`'s code page; the rows, their
    // order and the selection stay.
    void setCodec(const kv::GameTextCodec &codec);

    // The item whose card is shown, or -1 when the card is empty.
    qint32 shownItem() const { return FShownItem; }
    // Selects the row of `itemIndex` in both list boxes, as code does (no
    // click); the row, or -1 (and no selection) when the item isn't listed.
    int selectListedItem(qint32 itemIndex);
    // The lines of the properties and blacksmithing panels as they show now;
    // the lines that name an item carry it.
    const kv::PanelText &propertiesLines() const { return FPropertiesLines; }
    const kv::PanelText &blacksmithingLines() const { return FBlacksmithingLines; }

signals:
    // After every list build, when the rows are in place.
    void listRebuilt();
    // After every ShowItem: the item now shown, or -1 for an empty card.
    void itemShown(qint32 itemIndex);
    // After a file was opened as the items file and its list built.
    void itemsFileOpened(const QString &fileName);

public slots:
    void BitBtnOpenClick();
    void ListBoxItemsClick();
    void CheckBoxLanguageClick();
    void CheckListBoxFilterClick();
    void CheckBoxFilterClick();
    void ComboBoxItemSortChange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createItemCard(QWidget *panel);
    void createAboutPanel(QWidget *panel);
    void setTabOrder();
    void FormClose();
    void LoadPreferences(const QString &itemsFileArgument);
    void SavePreferences();
    void showSettingsNotSaved();
    void layOutSortControls(int mode);
    void BuildItemListAndProducts();

    kv::ListFilter currentFilter() const;
    kv::SortSettings currentSort() const;
    int sortMode() const;
    kv::NameLanguage nameLanguage() const;

    void clearCard();
    void fitItemNumber();
    void DrawItemPicture(qint16 pictureId);
    // A name for a panel being filled; on a read failure the panel first shows
    // the lines composed so far, then the message.
    QByteArray lookupItemName(qint32 itemIndex, TCardText *panel, const kv::PanelText &composedSoFar);
    kv::PanelText BuildCreationText(qint32 itemIndex, const kv::PanelText &composedSoFar);
    void setPanelText(TCardText *panel, const QByteArray &text);
    void setPanelText(TCardText *panel, const kv::PanelText &lines);
    void showFailure(const QString &path);
    // "Can't open file "<path>": <reason>."
    void showNotOpened(const QString &path, const QString &reason);
    template<typename Handler>
    void guarded(Handler &&handler);

public:
    // Controls, named as in the window's description.
    TListBox *ListBoxItems = nullptr;
    TListBox *ListBoxItemsAlternate = nullptr;
    QComboBox *ComboBoxItemSort = nullptr;
    QComboBox *ComboBoxItemSubSortByBonus = nullptr;
    QComboBox *ComboBoxItemSubSortByRequirement = nullptr;
    QComboBox *ComboBoxItemSubSortByProperty = nullptr;
    QCheckBox *CheckBoxAscendingOrder = nullptr;
    QPushButton *BitBtnOpen = nullptr;
    TCheckListBox *CheckListBoxFilter = nullptr;
    QCheckBox *CheckBoxFilterUnnamedItems = nullptr;
    QCheckBox *CheckBoxLanguage = nullptr;
    QWidget *PanelItemInfo = nullptr;
    QGroupBox *GroupBoxRequirements = nullptr;
    QGroupBox *GroupBoxStatAndSkillBonuses = nullptr;
    QGroupBox *GroupBoxProperties = nullptr;
    QGroupBox *GroupBoxDescription = nullptr;
    QGroupBox *GroupBoxBlacksmithing = nullptr;
    QWidget *PanelAbout = nullptr;
    QGroupBox *GroupBoxPicture = nullptr;
    TCardText *LabelItemRequirements = nullptr;
    TCardText *LabelItemStatAndSkillBonuses = nullptr;
    TCardText *LabelItemProperties = nullptr;
    TCardText *LabelItemBlacksmithing = nullptr;
    TCardLabel *LabelItemNum = nullptr;
    TCardText *LabelItemName = nullptr;
    TCardText *LabelItemNameAlternate = nullptr;
    TCardText *LabelItemDescription = nullptr;
    TCardText *LabelItemDescriptionAlternate = nullptr;
    QLabel *ImageItem = nullptr;
    QLabel *LabelAbout1 = nullptr;
    QLabel *LabelAbout2 = nullptr;
    QLabel *LabelAbout3 = nullptr;
    QPlainTextEdit *MemoAbout = nullptr;

private:
    kv::GameTextCodec FCodec;
    std::unique_ptr<kv::SettingsStore> FSettings;
    kv::ItemListModel *FListedItems = nullptr;
    ItemRecord FItemRecord;
    kv::RecipeBook FRecipes;
    QString FItemsFileName;
    QString FCreationsFileName;
    qint32 FShownItem = -1;
    // The item last selected by code that had no row to select, or -1.
    qint32 FUnlistedSelection = -1;
    kv::PanelText FPropertiesLines;
    kv::PanelText FBlacksmithingLines;
    kv::RecordObserver *FRecordObserver = nullptr;
    // The items file was just named (at start or in the open dialog).
    bool FFileJustAskedFor = false;
    bool FClosed = false;
};
