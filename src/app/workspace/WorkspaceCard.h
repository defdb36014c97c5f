#pragma once

#include "card/ItemCard.h"

#include <QHash>
#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class QGroupBox;

namespace kv {
class ItemDatabase;
} // namespace kv

// The shown item's card with room: the same texts as the classic card, in
// panels that grow with the dock, and the picture enlarged by whole-number
// factors without smoothing when there is room for it.
class WorkspaceCard : public QWidget
{
    Q_OBJECT

public:
    // The picture's own size on the classic card.
    static constexpr QSize PictureSize{241, 242};

    explicit WorkspaceCard(kv::ItemDatabase &database, QWidget *parent = nullptr);

    void render(const kv::ItemCard &card);
    // The factor the picture is enlarged by now.
    int pictureScale() const { return m_scale; }
    QLabel *picture() const { return m_picture; }
    QString panelText(const QString &title) const;
    // Entries of the card's context menu, wherever it is opened: these,
    // then for a text under the pointer "Copy text" and "Select all".
    void addCardActions(const QList<QAction *> &actions);

signals:
    // A line naming another item was clicked (or chosen with the keys).
    void linkActivated(qint32 itemIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawPicture();
    void showMenu(QWidget *under, const QPoint &globalPos);
    QLabel *addPanel(const QString &title, const char *objectName);

    kv::ItemDatabase &m_database;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_description;
    QList<QGroupBox *> m_panels;
    QLabel *m_bonuses;
    QLabel *m_requirements;
    QLabel *m_properties;
    QLabel *m_blacksmithing;
    QLabel *m_picture;
    QImage m_image;
    QString m_picturePath;
    int m_scale = 1;
    // The panels shown with links, as plain text.
    QHash<const QLabel *, QString> m_plainTexts;
    QList<QAction *> m_cardActions;
    // What is shown, to show again in another palette (the links take its
    // colour when they are laid out).
    kv::ItemCard m_shownCard;
};
