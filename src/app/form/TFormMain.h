#pragma once

#include "card/ItemCard.h"
#include "data/GameText.h"
#include "data/ItemRecord.h"
#include "views/ItemView.h"
#include "list/ItemList.h"
#include "settings/RegistryIniFile.h"

#include <QWidget>

#include <memory>

class CardLinks;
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
class ItemDatabase;
class ItemListModel;
class ShownItem;
struct ListBuildResult;
} // namespace kv

// The item viewer's form: its controls at their places, and handlers that
// ask the item database to rebuild or the shown item to show, then render
// what they answer. The state lives in the database and the shown item.
class TFormMain : public QWidget, public ItemView
{
    Q_OBJECT

public:
    // A form of its own: its own database, shown item and settings (the
    // user's own by default), started at once. `itemsFileArgument`, when
    // given, replaces the remembered items file for this run.
    explicit TFormMain(const QString &itemsFileArgument = {}, std::unique_ptr<kv::SettingsStore> settings = nullptr,
                       QWidget *parent = nullptr, const kv::GameTextCodec &codec = kv::GameTextCodec::system());
    // A view of a database shared with the frame: made and wired first, then
    // started with LoadPreferences().
    TFormMain(kv::ItemDatabase &database, kv::ShownItem &shown, kv::SettingsStore &settings, QWidget *parent);
    ~TFormMain() override;

    // Reads the settings and builds the first list.
    void LoadPreferences(const QString &itemsFileArgument);
    // The controls show what the database builds by (filters, unnamed
    // items, language) and the shown item's row is selected, without a
    // build: for when the form takes over from another view.
    void showDatabaseState();

    void ReloadItemList();
    // Opens `fileName` as the items file, as the open dialog does.
    void OpenItemsFile(const QString &fileName);
    // 0: shown or cleared; -1: the file can't be opened or the record isn't
    // there; 1: reading failed (after its message).
    int ShowItem(qint32 itemIndex);
    // Everything ShowItem does but drawing the picture; `drawPicture` says
    // whether ShowItem goes on to draw it.
    int FillItemCard(qint32 itemIndex, bool &drawPicture);

    kv::ItemDatabase &database() const { return *m_database; }
    kv::ShownItem &shown() const { return *m_shown; }
    QString itemsFileName() const;
    void setItemsFileName(const QString &fileName);
    QString creationsFileName() const;
    const ItemRecord &itemRecord() const;
    const kv::RecipeBook &recipes() const;
    qint32 listedItem(int row) const;
    int listedCount() const;
    kv::ItemListModel *listModel() const;
    const kv::GameTextCodec &codec() const;
    // Shows the list and the card in `codec`'s code page; the rows, their
    // order and the selection stay.
    void setCodec(const kv::GameTextCodec &codec);

    // The item whose card is shown, or -1 when the card is empty.
    qint32 shownItem() const;
    // Selects the row of `itemIndex` in both list boxes, as code does (no
    // click); the row, or -1 (and no selection) when the item isn't listed.
    int selectListedItem(qint32 itemIndex);
    // The lines of the properties and blacksmithing panels as they show now;
    // the lines that name an item carry it.
    const kv::PanelText &propertiesLines() const { return FPropertiesLines; }
    const kv::PanelText &blacksmithingLines() const { return FBlacksmithingLines; }

    // ItemView
    QWidget *viewWidget() override { return this; }
    qint32 selectedItem() const override;
    int selectItem(qint32 itemIndex) override { return selectListedItem(itemIndex); }
    void rowsNarrowed(qint32 shownItem) override;
    void setListPlaceholder(const QString &text) override;
    qint32 firstShownItem() const override;
    void focusList() override;
    void showFilter(const kv::ListFilter &filter) override;
    QVariant listPlace() const override;
    void restoreListPlace(const QVariant &place, int row) override;
    QImage cardImage() override;
    void addCardActions(const QList<QAction *> &actions) override;

signals:
    // After every list build, when the rows are in place.
    void listRebuilt();
    // After every ShowItem: the item now shown, or -1 for an empty card.
    void itemShown(qint32 itemIndex);
    // After a file was opened as the items file and its list built.
    void itemsFileOpened(const QString &fileName);
    // A card line that names an item was clicked.
    void linkActivated(qint32 itemIndex);

public slots:
    void BitBtnOpenClick();
    void ListBoxItemsClick();
    void CheckBoxLanguageClick();
    void CheckListBoxFilterClick();
    void CheckBoxFilterClick();
    void ComboBoxItemSortChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUp();
    void createControls();
    void createItemCard(QWidget *panel);
    void createAboutPanel(QWidget *panel);
    void setTabOrder();
    void retranslate();
    void FormClose();
    void SavePreferences();
    void showProblem(const QString &message);
    void layOutSortControls(int mode);
    void showLanguage(bool alternate);

    kv::ListFilter currentFilter() const;
    kv::SortSettings currentSort() const;
    int sortMode() const;
    kv::NameLanguage nameLanguage() const;

    void renderCard(const kv::ItemCard &card);
    void clearCard();
    void fitItemNumber();
    void DrawItemPicture(const QString &picturePath);
    // The card's context menu, with the text entries when `under` is (in) a
    // text view.
    void showCardMenu(QWidget *under, const QPoint &globalPos);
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
    // A form of its own owns these; a form in the frame shares the frame's.
    std::unique_ptr<kv::SettingsStore> m_ownSettings;
    std::unique_ptr<kv::ItemDatabase> m_ownDatabase;
    std::unique_ptr<kv::ShownItem> m_ownShown;
    kv::SettingsStore *m_settings;
    kv::ItemDatabase *m_database;
    kv::ShownItem *m_shown;
    CardLinks *m_cardLinks = nullptr;
    QList<QAction *> m_cardActions;
    kv::PanelText FPropertiesLines;
    kv::PanelText FBlacksmithingLines;
    // The item last selected by code that had no row to select, or -1.
    qint32 FUnlistedSelection = -1;
    // Whether a card is being drawn without its picture (FillItemCard).
    bool m_withoutPicture = false;
    bool FClosed = false;
    // A card came while the window was put away (the workspace shown): it is
    // drawn when the form shows again.
    bool m_cardStale = false;
};
