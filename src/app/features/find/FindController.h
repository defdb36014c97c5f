#pragma once

#include "find/ItemFinder.h"
#include "query/KeptFields.h"

#include <QObject>
#include <QTimer>
#include <QString>

#include <vector>

class ActionRegistry;
class ItemView;
class QLineEdit;

namespace kv {
class ItemQuery;
class ItemDatabase;
class QueryMatcher;
class ShownItem;
} // namespace kv

// The find field at work on the database's list: typing narrows the rows
// shown to those the query keeps (names, and property terms such as
// price>=1000), without a rebuild (the card stays, and the shown item's row
// stays selected while it is listed). A rebuild of the list keeps the text
// and narrows the new list. Enter or Down goes to the first row and shows
// it, Escape empties the field and goes back to the list. Edit ▸ Find item
// puts the cursor in the field.
//
// A term the language doesn't take marks the field (a red frame, the reason
// as its tooltip) and the rows of the terms before it stay.
class FindController : public QObject
{
    Q_OBJECT

public:
    FindController(QLineEdit *field, kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                   ActionRegistry &actions, QObject *parent = nullptr);

    // Folds the list's names again and narrows anew: for when the names read
    // different (another code page) without a rebuild.
    void refresh();

    // Where the find stands: rows shown of those listed, and how many items
    // of the whole file the find keeps (the whole file without a find) that
    // the filters hide.
    int shownCount() const { return m_shownCount; }
    int listedCount() const { return m_listedCount; }
    int hiddenCount() const { return m_hiddenCount; }
    // `<listed> items`, or `<shown> of <listed> items` while finding, then
    // `· <k> more hidden by filters`; a bad term's message instead.
    QString statusText() const;
    // The reason the field is marked, with the bad term's place, or empty.
    QString errorMessage() const { return m_error; }

    // Builds the list with every category shown, smithing only off and the
    // unnamed items shown, keeping the find text: every item of the file the
    // find keeps is listed then.
    void showHidden();

signals:
    // The counts or the error changed.
    void statusChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void narrow();
    void showError(const QString &message);
    int countHidden(const kv::QueryMatcher &matcher, size_t foundListed);
    QString resolveVersionTerms(kv::ItemQuery &query) const;
    void updateHiddenCount();
    void focusField();
    void goToFirstRow();
    void leaveField();
    void updatePlaceholder(bool noQuery);
    void retranslate();
    static QString queryErrorText(const kv::ItemQuery &query);

    QLineEdit *m_field;
    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    kv::ItemFinder m_finder;
    // The records' texts folded for text terms, kept for the list's life.
    kv::KeptFields m_keptFields;
    // Whether each item of the file is in the built list (by item index), for
    // the hidden count; made at the first search after a build.
    std::vector<bool> m_built;
    bool m_builtKnown = false;
    bool m_countQueued = false;
    QString m_fieldToolTip;
    QString m_error;
    int m_shownCount = 0;
    int m_listedCount = 0;
    int m_hiddenCount = 0;
    bool m_finding = false;
    size_t m_foundListed = 0;
    QTimer m_countHidden;
};
