#pragma once

#include <QObject>
#include <QString>

class ActionRegistry;
class ItemView;
class QAction;
class QWidget;

namespace kv {
class ItemDatabase;
} // namespace kv

// File ▸ Export catalogue…: the open items file written as a static web
// site into a folder the user picks, with the long-work progress and Cancel.
// A refusal or failure is told in a message box and leaves the folder as it
// was.
class CatalogueExportAction : public QObject
{
    Q_OBJECT

public:
    CatalogueExportAction(kv::ItemDatabase &database, ItemView &view, ActionRegistry &actions, QWidget *window);

    void exportCatalogue();

private:
    void updateEnabled();

    kv::ItemDatabase &m_database;
    ItemView &m_view;
    QWidget *dialogParent() const;

    QAction *m_action = nullptr;
    QString m_lastFolder;
};
