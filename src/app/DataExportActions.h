#pragma once

#include <QObject>
#include <QString>

class FrameMenus;
class QWidget;
class TFormMain;

// The window's ways to take the data out: the shown card copied as text or as
// an image (Edit menu, Ctrl+C, the card's context menu), and the rows listed
// now or every item of the file exported as JSON or CSV (File menu). Made by
// the frame; the form knows nothing of it.
class DataExportActions : public QObject
{
    Q_OBJECT

public:
    DataExportActions(FrameMenus *menus, TFormMain *form, QWidget *window);

    // The shown card as plain text, the empty text when no card is shown.
    QString cardText() const;

    void copyCard();
    void copyCardImage();
    void exportList();
    void exportAll();

protected:
    // Ctrl+C gives way to text selected in the focused control.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateEnabled();
    void exportItems(bool listedOnly);
    template<typename Handler>
    void guarded(Handler &&handler);

    FrameMenus *m_menus;
    TFormMain *m_form;
    QWidget *m_window;
    QString m_lastFilter;
    QString m_lastFolder;
};
