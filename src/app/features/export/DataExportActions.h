#pragma once

#include <QObject>
#include <QString>

class ActionRegistry;
class ItemView;
class QAction;
class QWidget;

namespace kv {
class ItemDatabase;
class SettingsStore;
class ShownItem;
} // namespace kv

// The window's ways to take the data out: the shown card copied as text, as
// an image or as a wiki infobox (Edit menu, Ctrl+C, the card's context menu),
// and the rows listed now or every item of the file exported in one of the
// export formats (File menu). View ▸ Wiki template… names the template the
// infoboxes call (settings "Export"/"Wiki template"; Item by default).
class DataExportActions : public QObject
{
    Q_OBJECT

public:
    DataExportActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, ActionRegistry &actions,
                      kv::SettingsStore &settings, QWidget *window);

    // The template the window's infoboxes call.
    QString wikiTemplate() const;
    // Asks for another one; tests give the answer in `answer`.
    void chooseWikiTemplate(const QString *answer = nullptr);

    // The shown card as plain text, the empty text when no card is shown.
    QString cardText() const;

    // The shown item as a wiki template call, the empty text when no card is shown.
    QString wikiInfobox();

    void copyCard();
    void copyCardImage();
    void copyWikiInfobox();
    void exportList();
    void exportAll();

signals:
    // An export was written: what to tell the user, without a box to close.
    void exported(const QString &note);

protected:
    // Ctrl+C gives way to text selected in the focused control.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateEnabled();
    void exportItems(bool listedOnly);
    template<typename Handler>
    void guarded(Handler &&handler);

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    kv::SettingsStore &m_settings;
    QWidget *dialogParent() const;

    QAction *m_copyCard = nullptr;
    QAction *m_copyCardImage = nullptr;
    QAction *m_copyWikiInfobox = nullptr;
    QAction *m_exportList = nullptr;
    QAction *m_exportAll = nullptr;
    QAction *m_wikiTemplate = nullptr;
    QString m_lastFilter;
    QString m_lastFolder;
};
