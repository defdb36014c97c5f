#pragma once

#include "compare/ItemComparison.h"

#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableWidget;

namespace kv {
class ItemDatabase;
class SettingsStore;
} // namespace kv

// Items side by side: one column per item in the order added (the first is
// the reference the others are measured against), one row per field any of
// them has. The items are read from the database's records; when the game's
// files change they are read afresh, and one that is gone keeps its column.
class ComparisonWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxItems = 8;

    ComparisonWindow(kv::ItemDatabase &database, kv::SettingsStore &settings, QWidget *parent = nullptr);

    // Appends a column (an item already compared stays where it is); past
    // MaxItems the oldest column goes, and the status line says so.
    void addItem(qint32 itemIndex);
    void removeColumn(int column);
    // Moves the column to the front: the others are measured against it.
    void setReference(int column);
    void setOnlyDifferences(bool only);
    bool onlyDifferences() const;

    const std::vector<qint32> &items() const { return m_items; }
    const kv::ComparisonTable &table() const { return m_table; }
    QString statusText() const;
    QTableWidget *grid() const { return m_grid; }

    // The column header's context menu: "Set as reference", "Remove".
    void fillHeaderMenu(QMenu *menu, int column);

    // The shown rows as tab-separated text and as text/csv.
    void copy();
    // Reads the compared items afresh from the database.
    void refresh();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fill();
    void showHeaderMenu(const QPoint &position);
    QWidget *columnTools(int column);
    void setStatus(const QString &text);

    kv::ItemDatabase &m_database;
    kv::SettingsStore &m_settings;
    std::vector<qint32> m_items;
    kv::ComparisonTable m_table;
    QCheckBox *m_onlyDifferences = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_copy = nullptr;
    bool m_stale = false;
};

// The item numbers a drop carries: the list's own format, or text whose lines
// start with a number ("57" or "57. Sword").
std::vector<qint32> droppedItems(const class QMimeData *mime);
