#pragma once

#include <QWidget>

class FindController;
class QLabel;
class QToolButton;

// How many rows the find shows of those listed, and how many more the
// filters hide, with a button that lists those too. Its own small widget so
// that each layout puts it where it fits (beside the find field, in a
// status bar).
class FindStatus : public QWidget
{
    Q_OBJECT

public:
    explicit FindStatus(FindController *find, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QToolButton *showHiddenButton() const { return m_showHidden; }

private:
    void update();

    FindController *m_find;
    QLabel *m_label;
    QToolButton *m_showHidden;
};
