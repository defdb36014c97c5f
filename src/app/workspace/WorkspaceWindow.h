#pragma once

#include "views/ItemView.h"

#include <QMainWindow>

#include <QString>

#include <functional>
#include <vector>

class ActionRegistry;
class ItemTableModel;
class QCheckBox;
class QDockWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QTableView;
class WorkspaceCard;

namespace kv {
struct ItemCard;
class ItemDatabase;
class SettingsStore;
class ShownItem;
} // namespace kv

// The resizable layout: the list as a table in the middle, the filters, the
// card and what the item is used in as docks around it, the same menus and
// find field above and the find's counts in the status bar. It renders the
// same database and shown item as the classic form; what it adds (columns,
// docks, geometry) is kept in the settings group "Workspace".
class WorkspaceWindow : public QMainWindow, public ItemView
{
    Q_OBJECT

public:
    WorkspaceWindow(kv::ItemDatabase &database, kv::ShownItem &shown, kv::SettingsStore &settings,
                    ActionRegistry &actions, QWidget *parent = nullptr);
    ~WorkspaceWindow() override;

    QTableView *table() const { return m_table; }
    // What the table says while it has no rows, or empty.
    QString tableHint() const;
    ItemTableModel *tableModel() const { return m_model; }
    WorkspaceCard *card() const { return m_card; }
    QMenuBar *workspaceMenuBar() const { return m_menuBar; }
    QDockWidget *filtersDock() const { return m_filtersDock; }
    QDockWidget *cardDock() const { return m_cardDock; }

    // The find field (shared with the other layout) goes at the end of the
    // menu row, `status` in the status bar.
    void takeFindField(QLineEdit *field);
    void addStatusWidget(QWidget *status);
    // A feature's panel as a dock of its own (before loadSettings, which
    // puts the docks back where they were).
    QDockWidget *addPanel(const QString &title, const QString &objectName, QWidget *panel,
                          Qt::DockWidgetArea area);

    // The controls show what the database builds by, the table selects the
    // shown item: for when the workspace takes over from the other layout.
    void showDatabaseState();

    // The chosen columns, docks and geometry, read and written; anything
    // unreadable in the settings gives the defaults.
    void loadSettings();
    void saveSettings();
    // The size the window opens at where the screen has room for it.
    static constexpr QSize DefaultSize{1200, 800};

    // What the user does on the window frame's close button.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // ItemView
    QWidget *viewWidget() override { return this; }
    qint32 selectedItem() const override;
    int selectItem(qint32 itemIndex) override;
    void rowsNarrowed(qint32 shownItem) override;
    void setListPlaceholder(const QString &text) override;
    qint32 firstShownItem() const override;
    void focusList() override;
    void showFilter(const kv::ListFilter &filter) override;
    QVariant listPlace() const override;
    void restoreListPlace(const QVariant &place, int row) override;
    QImage cardImage() override;
    void addCardActions(const QList<QAction *> &actions) override;
    QStringList tableColumns() const override;

    // The selected rows with a header row of the visible columns, in table
    // order: tab-separated for pasting into a spreadsheet, and as CSV.
    QString selectedRowsText() const;
    QString selectedRowsCsv() const;
    int selectedRowCount() const;
    // Puts both on the clipboard.
    void copyRows();

    // Header clicks: ascending, descending, then the list's own order.
    void headerClicked(int column);
    void chooseColumns();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renderCard(const kv::ItemCard &card);
    void fitToScreen(bool restored);
    QList<QWidget *> panes() const;
    // Gives the focus to the next (1) or previous (-1) pane.
    void focusPane(int step);
    // The columns sized to their contents within the table's room, the
    // table scrolled to its left edge.
    void fitColumns();
    void keepTableRoom();
    void createFilters();
    void filterChanged();
    void languageChanged();
    void currentRowChanged();
    void listBuilt();
    void updateTitle();
    void selectRow(int row);
    std::vector<std::vector<QString>> selectedCells() const;

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    kv::SettingsStore &m_settings;
    QMenuBar *m_menuBar = nullptr;
    QHBoxLayout *m_menuRow = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_tableHint = nullptr;
    ItemTableModel *m_model = nullptr;
    QDockWidget *m_filtersDock = nullptr;
    QListWidget *m_filterRows = nullptr;
    QCheckBox *m_unnamed = nullptr;
    QCheckBox *m_language = nullptr;
    QDockWidget *m_cardDock = nullptr;
    WorkspaceCard *m_card = nullptr;
    std::function<void()> m_closeHandler;
    bool m_fitWhenShown = false;
    bool m_cardStale = false;
    bool m_shareRoomWhenShown = true;
    // The item to keep shown through a rebuild, which empties the card.
    qint32 m_keptItem = -1;
    // The items file the table listed last.
    QString m_listedFile;
    bool m_selectingByCode = false;
};
