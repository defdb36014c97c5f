#include "features/find/FindController.h"
#include "platform/LanguageChange.h"

#include "history/ItemVersions.h"

#include "actions/ActionRegistry.h"
#include "views/ItemView.h"
#include "platform/Handler.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "list/ItemListModel.h"
#include "query/ItemQuery.h"
#include "query/KeptFields.h"
#include "query/QueryMatch.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <exception>

FindController::FindController(QLineEdit *field, kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                               ActionRegistry &actions, QObject *parent)
    : QObject(parent)
    , m_field(field)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
{
    setObjectName(QStringLiteral("FindController"));
    m_countHidden.setSingleShot(true);
    m_countHidden.setInterval(150);
    // A count due while the database works (its progress lets timers run)
    // waits for the end of that work, and is counted once.
    connect(&m_countHidden, &QTimer::timeout, this, [this] {
        if (m_countQueued)
            return;
        m_countQueued = true;
        m_database.whenIdle(this, [this] {
            m_countQueued = false;
            runHandler(m_view.viewWidget(), [this] { updateHiddenCount(); });
        });
    });
    QAction *find = makeAction(this, "ActionFindItem", QString(), QKeySequence::Find);
    onLanguageChange(find, [find] { find->setText(tr("&Find item")); });
    // The hints, the query's error and the counts, once the first ones are set.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &FindController::retranslate);
    actions.add(find, {ActionRegistry::Menu::Edit, 2, 10});
    connect(find, &QAction::triggered, this, [this] { runHandler(m_view.viewWidget(), [this] { focusField(); }); });

    connect(m_field, &QLineEdit::textChanged, this, [this] {
        runHandler(m_view.viewWidget(), [this] {
            // Typing asks anew: records that failed to read are read again.
            m_database.retryRecords();
            narrow();
        });
    });
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &FindController::refresh);
    // The names are found as they are shown: in the new page, found anew.
    connect(&m_database, &kv::ItemDatabase::codePageChanged, this, &FindController::refresh);
    m_field->installEventFilter(this);
}

void FindController::refresh()
{
    m_finder.invalidate();
    m_keptFields.invalidate();
    m_builtKnown = false;
    narrow();
}

void FindController::narrow()
{
    kv::ItemListModel *model = m_database.listModel();
    kv::ItemQuery query = kv::ItemQuery::parse(m_field->text());
    const QString historyError = resolveVersionTerms(query);
    bool changed = false;
    // Without a find, what the filters hide is the rest of the file.
    const qint32 inFile = m_database.references().recordCount();
    int hidden = std::max(0, int(inFile) - int(model->builtRows().size()));
    try {
        if (query.isEmpty()) {
            changed = model->showAll();
        } else {
            hidden = 0;
            kv::QueryMatcher matcher(query, model->codec());
            // The names are folded at the first search by name after a build,
            // not in the build itself: most builds are never searched.
            if (!matcher.nameQueries().empty()
                && (!m_finder.isIndexed() || m_finder.codePage() != model->codec().codePage()
                    || m_finder.rowCount() != model->builtRows().size()))
                m_finder.index(model->builtRows(), model->codec());
            // Names alone are found among the listed rows' names: the records
            // are read only for a property term.
            static const kv::ItemTable noRecords;
            const kv::ItemTable &records = matcher.hasPropertyTerms() ? m_database.records() : noRecords;
            matcher.keepFieldsIn(m_keptFields, records);
            std::vector<int> found =
                kv::FindListedRows(matcher, model->builtRows(), m_finder, records, m_database.recipes());
            m_foundListed = found.size();
            changed = model->showOnly(std::move(found));
            // Looking through every record of the file is no keystroke's
            // work: the count follows once typing pauses.
            m_countHidden.start();
        }
    } catch (const std::exception &) {
        // Out of memory for the folded names of a huge list: the whole list
        // stays usable.
        m_finder.invalidate();
        m_keptFields.invalidate();
        m_builtKnown = false;
        changed = model->showAll();
        hidden = 0;
    }
    showError(query.isValid() ? historyError : queryErrorText(query));
    // Narrowing resets the views; the card's row comes back if it is listed.
    if (changed)
        m_view.rowsNarrowed(m_shown.item());
    if (query.isEmpty())
        m_countHidden.stop();
    m_shownCount = model->rowCount();
    m_listedCount = int(model->builtRows().size());
    m_hiddenCount = hidden;
    m_finding = !query.isEmpty();
    updatePlaceholder(query.isEmpty());
    emit statusChanged();
}

// An empty list says why: no file yet (the first start), a file that is
// gone, can't be read or holds nothing, or a find that matches nothing.
void FindController::updatePlaceholder(bool noQuery)
{
    QString text;
    const QString file = m_database.itemsFileName();
    const QString path = QDir::toNativeSeparators(file);
    if (file.isEmpty()) {
        text = tr("Open the game's items.dat: File \u25B8 Open\u2026 (Ctrl+O), or drop it here.");
    } else if (m_database.listModel()->rowCount() > 0) {
        // A list to look at.
    } else if (m_database.lastBuild().outcome == kv::ListBuildResult::Outcome::NotOpened) {
        text = QFileInfo::exists(file) ? tr("\"%1\" can't be opened.").arg(path)
                                       : tr("\"%1\" is gone; the list returns when it does.").arg(path);
    } else if (m_database.references().recordCount() == 0 && QFileInfo(file).size() == 0) {
        text = tr("\"%1\" is empty.").arg(path);
    } else if (!noQuery) {
        text = tr("No item matches \"%1\".").arg(m_field->text());
    }
    m_view.setListPlaceholder(text);
}

// changed:LABEL and new:LABEL ask the history store, for the open game.
QString FindController::resolveVersionTerms(kv::ItemQuery &query) const
{
    if (!query.hasVersionTerms())
        return {};
    return query.resolveVersionTerms(kv::HistoryTermItems(kv::VersionStore::defaultPath(), m_database.gameItemsFileName()));
}

void FindController::updateHiddenCount()
{
    kv::ItemQuery query = kv::ItemQuery::parse(m_field->text());
    if (query.isEmpty())
        return;
    resolveVersionTerms(query);
    try {
        kv::QueryMatcher matcher(query, m_database.codec());
        matcher.keepFieldsIn(m_keptFields, m_database.records());
        m_hiddenCount = countHidden(matcher, m_foundListed);
    } catch (const std::exception &) {
        m_hiddenCount = 0;
    }
    emit statusChanged();
}

// The items of the whole file the find keeps, less those it found listed.
int FindController::countHidden(const kv::QueryMatcher &matcher, size_t foundListed)
{
    const kv::ItemTable &records = m_database.records();
    if (records.count() == 0)
        return 0;
    const std::vector<qint32> inFile = kv::FindItems(matcher, records, m_database.recipes());
    if (inFile.size() <= foundListed && !m_database.listModel()->builtRows().empty())
        return 0;
    if (!m_builtKnown) {
        m_built.assign(size_t(records.count()), false);
        for (const kv::ListedRow &row : m_database.listModel()->builtRows()) {
            if (records.contains(row.itemIndex))
                m_built[size_t(row.itemIndex)] = true;
        }
        m_builtKnown = true;
    }
    return int(std::count_if(inFile.begin(), inFile.end(), [this](qint32 item) { return !m_built[size_t(item)]; }));
}

void FindController::showError(const QString &message)
{
    if (message == m_error)
        return;
    if (m_error.isEmpty())
        m_fieldToolTip = m_field->toolTip();
    m_error = message;
    // Said beside the counts too, and to screen readers: a tooltip alone
    // reaches neither the keyboard nor them.
    m_field->setAccessibleDescription(message);
    if (message.isEmpty()) {
        m_field->setStyleSheet({});
        m_field->setToolTip(m_fieldToolTip);
    } else {
        m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d0312d; border-radius: 3px; }"));
        m_field->setToolTip(message);
    }
}

QString FindController::statusText() const
{
    if (!m_error.isEmpty())
        return m_error;
    QString text = m_finding ? tr("%1 of %Ln item(s)", nullptr, m_listedCount).arg(QLocale().toString(m_shownCount))
                             : tr("%Ln item(s)", nullptr, m_listedCount);
    if (m_hiddenCount > 0)
        text += tr(" \u00b7 %Ln more hidden by filters", nullptr, m_hiddenCount);
    return text;
}

QString FindController::queryErrorText(const kv::ItemQuery &query)
{
    return kv::QueryText::inTerm(query.error()->message, QString::number(query.error()->term + 1));
}

void FindController::retranslate()
{
    const kv::ItemQuery query = kv::ItemQuery::parse(m_field->text());
    // An error of the history store stays as it was told.
    if (!query.isValid())
        showError(queryErrorText(query));
    updatePlaceholder(query.isEmpty());
    emit statusChanged();
}

void FindController::showHidden()
{
    kv::ListFilter everything;
    for (int row = 0; row < kv::FilterRowCount; ++row)
        everything.rows[size_t(row)] = row != kv::SmithingOnlyRow;
    everything.showUnnamed = true;
    // The view's own controls show the filters the list is built with.
    m_view.showFilter(everything);
}

void FindController::focusField()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void FindController::goToFirstRow()
{
    // The first row the view shows (a header sort orders the workspace's
    // table). Nothing listed: the field keeps the focus, the user can type on.
    const qint32 first = m_view.firstShownItem();
    if (first < 0)
        return;
    // What a key in the list does: the row selected, its card shown. The row
    // is selected before the list takes the focus, which would otherwise make
    // the first row current without selecting it.
    if (m_view.selectedItem() != first || m_shown.item() != first) {
        m_view.selectItem(first);
        m_shown.show(first);
    }
    m_view.focusList();
}

void FindController::leaveField()
{
    m_field->clear();
    m_view.focusList();
}

bool FindController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                runHandler(m_view.viewWidget(), [this] { goToFirstRow(); });
                return true;
            case Qt::Key_Escape:
                runHandler(m_view.viewWidget(), [this] { leaveField(); });
                return true;
            default:
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
