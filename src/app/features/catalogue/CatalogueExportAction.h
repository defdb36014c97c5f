#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class ActionRegistry;
class ItemView;
class QAction;
class QUrl;
class QWidget;

namespace kv {
class ItemDatabase;
class SettingsStore;
} // namespace kv

// File ▸ Export catalogue…: the open items file written as a static web
// site into a folder the user picks, with the long-work progress and Cancel.
// A refusal or failure is told in a message box and leaves the folder as it
// was; a catalogue written is told in a note. The game's languages are asked
// once per game (its items file) and kept in the settings ("Catalogue
// languages").
class CatalogueExportAction : public QObject
{
    Q_OBJECT

public:
    CatalogueExportAction(kv::ItemDatabase &database, ItemView &view, ActionRegistry &actions,
                          kv::SettingsStore &settings, QWidget *window);

    void exportCatalogue();

signals:
    // A catalogue was written: what to say, and the page that opens it.
    void written(const QString &note, const QUrl &index);

private:
    void updateEnabled();
    // The game's languages: as answered before for this game, or asked now;
    // std::nullopt when the user cancelled.
    std::optional<QStringList> gameLanguages(const QString &itemsFile);

    kv::ItemDatabase &m_database;
    ItemView &m_view;
    kv::SettingsStore &m_settings;
    QWidget *dialogParent() const;

    QAction *m_action = nullptr;
    QString m_lastFolder;
};
