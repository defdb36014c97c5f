#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// The shown item's history in the history store: one entry per version in
// which it was added, changed or removed, newest first, each changed field
// beneath as the patch notes write it. Choosing a version shows the item's
// card as it was then, as text. Filled while it is shown.
class VersionHistoryPanel : public QWidget
{
    Q_OBJECT

public:
    VersionHistoryPanel(kv::ItemDatabase &database, kv::ShownItem &shown, const QString &storePath,
                        QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }
    QLabel *statusLabel() const { return m_status; }
    QPlainTextEdit *cardText() const { return m_card; }
    // Fills it anew for the shown item (a version was recorded, say).
    void refill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showVersion(QTreeWidgetItem *entry);

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    QString m_storePath;
    QLabel *m_status;
    QTreeWidget *m_tree;
    QPlainTextEdit *m_card;
    qint64 m_game = 0;
};
