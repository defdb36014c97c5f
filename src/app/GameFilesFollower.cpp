#include "GameFilesFollower.h"

#include "HandlerScope.h"
#include "ListBoxes.h"
#include "MessageBox.h"
#include "TFormMain.h"

#include "data/RecipeBook.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <chrono>

namespace {

// How often a change that had to wait looks again whether it may run.
constexpr std::chrono::milliseconds RetryInterval{100};

// Where a list box shows its rows: the scroll bar, and how far below the top
// of the view the selected row stands.
struct ViewPlace {
    int scrollValue = 0;
    int rowTop = 0;
    bool hasRow = false;
};

ViewPlace placeOf(const TListBox *view)
{
    ViewPlace place;
    place.scrollValue = view->verticalScrollBar()->value();
    const int row = view->selectedRow();
    if (row >= 0) {
        place.rowTop = view->visualRect(view->model()->index(row, view->modelColumn())).top();
        place.hasRow = true;
    }
    return place;
}

// Puts `row` back at the height it stood at, as far as the scroll range
// allows; without a row, the view is scrolled as it was.
void restorePlace(TListBox *view, const ViewPlace &place, int row)
{
    QScrollBar *bar = view->verticalScrollBar();
    if (!place.hasRow || row < 0) {
        bar->setValue(place.scrollValue);
        return;
    }
    const QRect now = view->visualRect(view->model()->index(row, view->modelColumn()));
    const int delta = now.top() - place.rowTop;
    if (view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        bar->setValue(bar->value() + delta);
    else if (now.height() > 0)
        bar->setValue(bar->value() + delta / now.height());
}

} // namespace

GameFilesFollower::GameFilesFollower(TFormMain *form, QObject *parent)
    : QObject(parent)
    , m_form(form)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryInterval);
    connect(&m_retry, &QTimer::timeout, this, &GameFilesFollower::rebuildWhenFree);
    connect(&m_watcher, &kv::FileChangeWatcher::changed, this, &GameFilesFollower::filesChanged);
    connect(m_form, &TFormMain::listRebuilt, this, &GameFilesFollower::watchFilesOfForm);
    // The user moving on to another item lets a lost one go.
    connect(m_form, &TFormMain::itemShown, this, [this](qint32 item) {
        if (item >= 0 && !m_rebuilding)
            m_lostItem = -1;
    });
    watchFilesOfForm();
}

// Every build may have come from opening another file.
void GameFilesFollower::watchFilesOfForm()
{
    const QString items = m_form->itemsFileName();
    QStringList files;
    if (!items.isEmpty())
        files << items << kv::CreationsFileNameFor(items);
    if (files == m_watcher.files())
        return;
    m_watcher.setFiles(files);
    m_pending = false;
    m_lostItem = -1;
}

void GameFilesFollower::filesChanged()
{
    m_pending = true;
    rebuildWhenFree();
}

void GameFilesFollower::rebuildWhenFree()
{
    if (!m_pending)
        return;
    if (HandlerScope::active() || QApplication::activeModalWidget()) {
        m_retry.start();
        return;
    }
    m_pending = false;
    rebuild();
}

void GameFilesFollower::rebuild()
{
    const HandlerScope scope;
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    TFormMain &form = *m_form;
    TListBox *views[] = {form.ListBoxItems, form.ListBoxItemsAlternate};

    const int selectedRow = form.ListBoxItems->selectedRow();
    const qint32 selected = selectedRow >= 0 ? form.listedItem(selectedRow) : m_lostItem;
    // A card shown for an item that isn't listed (reached from another card)
    // is kept as well.
    const qint32 shownUnlisted = selected < 0 ? form.shownItem() : -1;
    ViewPlace places[2];
    for (int i = 0; i < 2; ++i)
        places[i] = placeOf(views[i]);

    const quint64 boxesBefore = MessageBox::count();
    form.ReloadItemList();

    const int row = form.selectListedItem(selected);
    m_lostItem = row < 0 ? selected : -1;
    for (int i = 0; i < 2; ++i)
        restorePlace(views[i], places[i], row);
    // One message per change at most: after a failed build the card is
    // left empty rather than failing a second time.
    if (MessageBox::count() != boxesBefore)
        return;
    if (row >= 0)
        form.ShowItem(selected);
    else if (shownUnlisted >= 0 && QFileInfo::exists(form.itemsFileName()))
        form.ShowItem(shownUnlisted);
}
