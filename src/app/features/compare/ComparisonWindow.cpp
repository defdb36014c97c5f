/*
 * Shows up to MaxItems items side by side in a QTableWidget. The grid is drawn from a
 * kv::ComparisonTable that refresh builds from the database's records, recipes, references and
 * language for the item numbers in m_items. refresh rebuilds the table and then calls fill, which
 * only redraws the grid from the current table. A changed item list or language therefore goes
 * through refresh, while a code page or palette change calls fill alone. m_items holds the column
 * order, with its first entry as the reference. Items arrive through addItem or a drop and leave
 * through a column's Remove button or the header menu; each change then sets a status line naming
 * the item.
 */
#include "features/compare/ComparisonWindow.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"
#include "platform/Handler.h"

#include "card/ItemPicture.h"
#include "compare/ComparisonOutput.h"
#include "data/GameText.h"
#include "database/ItemDatabase.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Settings group and key under which the Only differences state is kept between sessions.
const QString SettingsGroup = QStringLiteral("Compare");
const QString OnlyDifferencesKey = QStringLiteral("Only differences");
// The MIME type the list drags item numbers in; droppedItems prefers it to plain text.
const QString ItemsMime = QStringLiteral("application/x-kv-item-numbers");
// Side of the square picture in the tools row, in pixels; fill makes that row 8 pixels taller.
constexpr int PictureSize = 48;
// Bounds that fill clamps every column width to, after fitting each column to its contents.
constexpr int MinColumnWidth = 140;
constexpr int MaxColumnWidth = 280;

// Better and worse in the palette's light: dark tones on a light base, light
// ones on a dark base, so both themes read them.
QColor differenceColor(const QPalette &palette, bool better)
{
    // A base lightness below 128 of 255 counts as dark. For example, a base of lightness 40 gets
    // the light green and light red.
    const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
    if (better)
        return darkBase ? QColor(0x86, 0xe0, 0x86) : QColor(0x1b, 0x7a, 0x1b);
    return darkBase ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x1c, 0x1c);
}

// The header text of a column in the given table. Callers take it before changing m_items so they
// can still name an outgoing column.
QString itemText(const kv::ComparisonTable &table, size_t column, const kv::GameTextCodec &codec)
{
    return kv::ComparisonHeader(table, column, codec);
}

} // namespace

// Every non-empty line must start with one to nine digits, followed by a dot, whitespace or the
// line's end. A single line that fails makes the whole drop yield no items. For example, "57.
// Sword\n12" gives 57 and 12, while "57\nSword" gives none.
std::vector<qint32> droppedItems(const QMimeData *mime)
{
    std::vector<qint32> items;
    QString text;
    // The list's own format is read as Latin-1 bytes and wins over any text the drop also carries.
    if (mime->hasFormat(ItemsMime))
        text = QString::fromLatin1(mime->data(ItemsMime));
    else if (mime->hasText())
        text = mime->text();
    // Nine digits at most keeps toInt within int range. The split below drops blank lines and line
    // breaks of any kind.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d{1,9})(?:\\.|\\s|$)"));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = leadingNumber.match(line);
        if (!match.hasMatch())
            return {};
        items.push_back(match.captured(1).toInt());
    }
    return items;
}

ComparisonWindow::ComparisonWindow(kv::ItemDatabase &database, kv::SettingsStore &settings, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_database(database)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("ComparisonWindow"));
    // Drops are judged by droppedItems in dragEnterEvent and dropEvent.
    setAcceptDrops(true);

    m_onlyDifferences = new QCheckBox(this);
    m_onlyDifferences->setObjectName(QStringLiteral("CheckBoxOnlyDifferences"));
    // The saved choice, or unchecked when nothing was saved. It is set before the toggled
    // connection, so it is not written back.
    m_onlyDifferences->setChecked(m_settings.value(SettingsGroup, OnlyDifferencesKey).value_or(false).toBool());
    auto *copyButton = new QPushButton(this);
    copyButton->setObjectName(QStringLiteral("ButtonCopyComparison"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("TableComparison"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelComparisonStatus"));
    m_status->setTextFormat(Qt::PlainText);
    // A long status wraps instead of widening the window past the screen.
    m_status->setWordWrap(true);
    // An Ignored width keeps the label's text from setting the window's minimum width.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_copy = makeAction(this, "ActionCopyComparison", QString(), QKeySequence::Copy,
                        QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+C copies the comparison while this window is active, not only while the grid has focus.
    m_copy->setShortcutContext(Qt::WindowShortcut);
    addAction(m_copy);
    // The status is empty only until the constructor's last line refreshes, so a call before then
    // does not build the table twice.
    onLanguageChange(this, [this, copyButton] {
        setWindowTitle(tr("Compare items"));
        m_onlyDifferences->setText(tr("&Only differences"));
        copyButton->setText(tr("&Copy"));
        copyButton->setToolTip(tr("Copies the rows shown as tab-separated text and as CSV"));
        m_grid->horizontalHeader()->setToolTip(tr("Right-click a column's header to make it the reference"));
        m_copy->setText(tr("&Copy"));
        // The cells' words and the hint of an empty comparison.
        if (!m_status->text().isEmpty())
            refresh();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_onlyDifferences);
    top->addStretch(1);
    top->addWidget(copyButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    resize(760, 520);

    connect(m_onlyDifferences, &QCheckBox::toggled, this, [this](bool only) {
        // The new state is saved and synced at once, then the grid is redrawn from the current
        // table without reading the records again.
        runHandler(this, [&] {
            m_settings.setValue(SettingsGroup, OnlyDifferencesKey, only);
            m_settings.sync();
            fill();
        });
    });
    // The button and Ctrl+C share one action.
    connect(copyButton, &QPushButton::clicked, m_copy, &QAction::trigger);
    connect(m_copy, &QAction::triggered, this, [this] { runHandler(this, [this] { copy(); }); });
    connect(m_grid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &position) { runHandler(this, [&] { showHeaderMenu(position); }); });
    // A closed window reads the records again only when it opens.
    const auto reread = [this] {
        // When visible, the records are read now; when hidden, m_stale defers the read to
        // showEvent.
        if (isVisible())
            runHandler(this, [this] { refresh(); });
        else
            m_stale = true;
    };
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, reread);
    connect(&m_database, &kv::ItemDatabase::languageChanged, this, reread);
    // fill decodes texts with m_database.codec(), so a code page change needs a redraw and no new
    // table.
    connect(&m_database, &kv::ItemDatabase::codePageChanged, this, [this] { runHandler(this, [this] { fill(); }); });
    // Builds the empty table, which also sets the hint shown for an empty comparison.
    refresh();
}

bool ComparisonWindow::onlyDifferences() const
{
    return m_onlyDifferences->isChecked();
}

void ComparisonWindow::setOnlyDifferences(bool only)
{
    m_onlyDifferences->setChecked(only);
}

QString ComparisonWindow::statusText() const
{
    return m_status->text();
}

void ComparisonWindow::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setToolTip(text);
}

void ComparisonWindow::addItem(qint32 itemIndex)
{
    // A duplicate leaves m_items unchanged. The table is still rebuilt, so the status names the
    // item as it reads now.
    const auto found = std::find(m_items.begin(), m_items.end(), itemIndex);
    if (found != m_items.end()) {
        refresh();
        setStatus(tr("%1 is compared already.").arg(itemText(m_table, size_t(found - m_items.begin()),
                                                                         m_database.codec())));
        return;
    }
    QString dropped;
    // At MaxItems, column 0 (the reference) is named from the old table and then erased, which
    // makes the next column the reference. For example, adding a ninth item drops the first and
    // keeps 8.
    if (int(m_items.size()) >= MaxItems) {
        dropped = itemText(m_table, 0, m_database.codec());
        m_items.erase(m_items.begin());
    }
    m_items.push_back(itemIndex);
    refresh();
    // The new item is the last column, named from the table that refresh just built.
    const QString added = itemText(m_table, m_items.size() - 1, m_database.codec());
    if (dropped.isEmpty())
        setStatus(tr("Added %1.").arg(added));
    else
        setStatus(tr("Added %1; at most %2 items are compared, so the oldest, %3, was removed.")
                      .arg(added)
                      .arg(MaxItems)
                      .arg(dropped));
}

void ComparisonWindow::removeColumn(int column)
{
    // Out-of-range columns are ignored. Removing column 0 makes the next column the reference.
    if (column < 0 || column >= int(m_items.size()))
        return;
    const QString removed = itemText(m_table, size_t(column), m_database.codec());
    m_items.erase(m_items.begin() + column);
    refresh();
    setStatus(tr("Removed %1.").arg(removed));
}

void ComparisonWindow::setReference(int column)
{
    // Column 0 is already the reference, so only columns 1 to size-1 are moved.
    if (column <= 0 || column >= int(m_items.size()))
        return;
    // Rotates only the range up to the chosen column, which moves that column to the front and
    // shifts the earlier ones right. For example, A B C D with column 2 becomes C A B D.
    std::rotate(m_items.begin(), m_items.begin() + column, m_items.begin() + column + 1);
    refresh();
    setStatus(tr("%1 is the reference.").arg(itemText(m_table, 0, m_database.codec())));
}

void ComparisonWindow::refresh()
{
    // Cleared first, because any read, visible or not, brings the table up to date.
    m_stale = false;
    m_table = kv::BuildComparison(m_database.records(), m_database.recipes(), m_database.references(), m_items,
                                  m_database.language());
    fill();
    // Only an empty comparison writes the status here; the callers set their own message
    // afterwards.
    if (m_items.empty())
        setStatus(tr("Add items with Edit \u25b8 Add to comparison (Ctrl+D), or drop them here."));
}

QWidget *ComparisonWindow::columnTools(int column)
{
    // Made without a parent; setCellWidget in fill gives the table ownership.
    auto *tools = new QWidget;
    auto *layout = new QHBoxLayout(tools);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *picture = new QLabel(tools);
    picture->setFixedSize(PictureSize, PictureSize);
    // The item number is captured by value, so the button finds its column at click time even
    // after columns have moved.
    const qint32 item = m_table.items[size_t(column)];
    // The card's rule: a record in the file has its picture drawn, a missing
    // picture file leaving the surface blank.
    if (m_table.inFile[size_t(column)]) {
        QString path;
        // A failed picture lookup leaves the picture blank instead of failing the whole redraw.
        try {
            path = m_database.picturePathOf(item);
        } catch (const std::exception &) {
            path.clear();
        }
        if (!path.isEmpty())
            picture->setPixmap(QPixmap::fromImage(
                kv::DrawItemPicture(path, picture->size(), picture->devicePixelRatioF())));
    }
    auto *remove = new QToolButton(tools);
    remove->setText(tr("Remove"));
    remove->setToolTip(tr("Removes %1 from the comparison").arg(itemText(m_table, size_t(column),
                                                                                     m_database.codec())));
    remove->setAccessibleName(remove->toolTip());
    // Queued: the button goes with its column.
    connect(remove, &QToolButton::clicked, this, [this, item] {
        // The item is looked up again, because its position may have changed since the button was
        // made, or it may be gone.
        runHandler(this, [&] {
            const auto found = std::find(m_items.begin(), m_items.end(), item);
            if (found != m_items.end())
                removeColumn(int(found - m_items.begin()));
        });
    }, Qt::QueuedConnection);
    layout->addWidget(picture);
    layout->addStretch(1);
    layout->addWidget(remove);
    return tools;
}

void ComparisonWindow::fill()
{
    const kv::GameTextCodec &codec = m_database.codec();
    // The rows follow the Only differences box, and the columns follow the table's items.
    const std::vector<const kv::ComparisonRow *> rows = m_table.shownRows(onlyDifferences());
    const int columns = int(m_table.items.size());
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    m_grid->clear();
    m_grid->setColumnCount(columns);
    // Row 0 holds each column's picture and Remove button, so there is one more row than shown
    // fields. With no columns there are no rows at all.
    m_grid->setRowCount(columns > 0 ? int(rows.size()) + 1 : 0);
    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        auto *header = new QTableWidgetItem(itemText(m_table, size_t(column), codec));
        if (column == 0)
            header->setToolTip(tr("The reference: the other columns are measured against it"));
        // An item no longer in the file keeps its column, with a greyed header.
        if (!m_table.inFile[size_t(column)])
            header->setForeground(grey);
        m_grid->setHorizontalHeaderItem(column, header);
    }
    if (columns == 0)
        return;
    // An empty vertical header so that row 0 shows no row number.
    m_grid->setVerticalHeaderItem(0, new QTableWidgetItem(QString()));
    for (int column = 0; column < columns; ++column)
        m_grid->setCellWidget(0, column, columnTools(column));
    m_grid->setRowHeight(0, PictureSize + 8);

    const QColor better = differenceColor(palette(), true);
    const QColor worse = differenceColor(palette(), false);
    // Grid row r+1 shows row r of the shown rows; row 0 holds the tools.
    for (int r = 0; r < int(rows.size()); ++r) {
        const kv::ComparisonRow &row = *rows[size_t(r)];
        auto *label = new QTableWidgetItem(row.field);
        label->setToolTip(row.tooltip);
        m_grid->setVerticalHeaderItem(r + 1, label);
        for (int column = 0; column < columns; ++column) {
            const kv::ComparisonCell &cell = row.cells[size_t(column)];
            auto *item = new QTableWidgetItem(kv::ComparisonCellText(m_table, row, size_t(column), codec));
            QString tip = row.tooltip;
            // Better and Worse cells are coloured and named in the tooltip. Differs cells are
            // italic and marked in the text. Any other cell keeps plain text.
            switch (cell.difference) {
            case kv::CellDifference::Better:
                item->setForeground(better);
                tip += tr(" \u2014 better than the reference");
                break;
            case kv::CellDifference::Worse:
                item->setForeground(worse);
                tip += tr(" \u2014 worse than the reference");
                break;
            case kv::CellDifference::Differs: {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setText(item->text() + tr(" (differs)"));
                break;
            }
            default:
                break;
            }
            // Applied after the colours, so a cell not in the file is grey even when it is better
            // or worse.
            if (!cell.inFile)
                item->setForeground(grey);
            item->setToolTip(tip);
            m_grid->setItem(r + 1, column, item);
        }
    }
    // Wide enough for the headers and values, but a long description must
    // not push the other columns out of sight.
    m_grid->resizeColumnsToContents();
    // For example, a 500-pixel description column is cut to 280 and a 60-pixel one is widened to
    // 140.
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnWidth(column, std::clamp(m_grid->columnWidth(column), MinColumnWidth, MaxColumnWidth));
}

void ComparisonWindow::fillHeaderMenu(QMenu *menu, int column)
{
    QAction *reference = menu->addAction(tr("Set as &reference"));
    // The reference itself cannot be set as the reference.
    reference->setEnabled(column > 0);
    QAction *remove = menu->addAction(tr("&Remove"));
    // Queued: the menu may belong to the header the column goes from.
    connect(reference, &QAction::triggered, this,
            [this, column] { runHandler(this, [&] { setReference(column); }); }, Qt::QueuedConnection);
    connect(remove, &QAction::triggered, this, [this, column] { runHandler(this, [&] { removeColumn(column); }); },
            Qt::QueuedConnection);
}

void ComparisonWindow::showHeaderMenu(const QPoint &position)
{
    // No menu is shown outside any column or past the last item.
    const int column = m_grid->horizontalHeader()->logicalIndexAt(position);
    if (column < 0 || column >= int(m_items.size()))
        return;
    QMenu menu(this);
    fillHeaderMenu(&menu, column);
    // exec blocks until the menu closes; the queued actions run after that.
    menu.exec(m_grid->horizontalHeader()->viewport()->mapToGlobal(position));
}

void ComparisonWindow::copy()
{
    // The clipboard takes ownership of the MIME data.
    auto *mime = new QMimeData;
    mime->setText(kv::ComparisonAsTabSeparated(m_table, m_database.codec(), onlyDifferences()));
    mime->setData(QStringLiteral("text/csv"), kv::ComparisonAsCsv(m_table, m_database.codec(), onlyDifferences()));
    QApplication::clipboard()->setMimeData(mime);
    // Counts the rows the box currently shows; the tools row is not counted.
    setStatus(tr("Copied %n row(s).", nullptr, int(m_table.shownRows(onlyDifferences()).size())));
}

void ComparisonWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts only drags from which droppedItems reads at least one number.
    if (!droppedItems(event->mimeData()).empty())
        event->acceptProposedAction();
}

void ComparisonWindow::dropEvent(QDropEvent *event)
{
    const std::vector<qint32> items = droppedItems(event->mimeData());
    if (items.empty())
        return;
    // Items are added one by one in the dropped order. Past MaxItems, each add pushes out the
    // oldest column, and the status ends with the last add's message.
    event->acceptProposedAction();
    runHandler(this, [&] {
        for (qint32 item : items)
            addItem(item);
    });
}

void ComparisonWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up on a listBuilt or languageChanged signal that arrived while the window was
    // hidden.
    if (m_stale)
        runHandler(this, [this] { refresh(); });
}

void ComparisonWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The better, worse and grey colours come from the palette, so a palette change redraws them.
    if (event->type() == QEvent::PaletteChange)
        fill();
}
