/*
 * Connects the frame's copy and export menu actions to the main form. The card is copied either as
 * plain text, assembled from the form's child controls looked up by object name, or as an image
 * grabbed from the card panel. Export asks for a file through a save dialog and writes the listed
 * rows, in list order, or the whole items file. The actions are enabled again each time the form
 * shows an item or rebuilds its list. Every handler runs inside guarded, which turns escaped
 * exceptions into an error box. The last dialog filter and folder are remembered between exports.
 */
#include "DataExportActions.h"

#include "CardText.h"
#include "FileDialog.h"
#include "FrameMenus.h"
#include "MessageBox.h"
#include "TFormMain.h"

#include "data/RecordFile.h"
#include "export/CardClipboard.h"
#include "export/ItemExport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextEdit>

#include <exception>

namespace {

// The format of an entry of the export dialog; the first one when none is chosen.
const kv::ExportFormatInfo &formatOfFilter(const QString &filter)
{
    // Only formats written as one file can match; on the first export m_lastFilter is empty and
    // the first listed format is used.
    for (const kv::ExportFormatInfo &format : kv::ExportFormats()) {
        if (format.output == kv::ExportOutput::File && filter == format.dialogFilter)
            return format;
    }
    return kv::ExportFormats().front();
}

// The text a card control shows, whichever kind of control it is.
QString shownText(const QWidget *control)
{
    // The text set last: the document may still be waiting to take it.
    if (const auto *cardText = qobject_cast<const TCardText *>(control))
        return cardText->text();
    // A null control, as when no child has the looked-up name, fails every cast and gives the
    // empty text.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return text->toPlainText();
    return {};
}

// Copies the text selected in the focused control, as its own Ctrl+C would;
// false when nothing is selected there.
bool copyFocusedSelection()
{
    QWidget *focus = QApplication::focusWidget();
    // Each branch needs both the control type and a selection; anything else falls through to
    // false, and the shortcut goes on to copy the card.
    if (auto *label = qobject_cast<QLabel *>(focus); label && label->hasSelectedText()) {
        QGuiApplication::clipboard()->setText(label->selectedText());
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(focus); edit && edit->hasSelectedText()) {
        edit->copy();
        return true;
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(focus); text && text->textCursor().hasSelection()) {
        text->copy();
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(focus); text && text->textCursor().hasSelection()) {
        text->copy();
        return true;
    }
    return false;
}

} // namespace

DataExportActions::DataExportActions(FrameMenus *menus, TFormMain *form, QWidget *window)
    : QObject(window)
    , m_menus(menus)
    , m_form(form)
    , m_window(window)
{
    setObjectName(QStringLiteral("DataExportActions"));
    connect(m_menus->copyCardAction, &QAction::triggered, this, &DataExportActions::copyCard);
    connect(m_menus->copyCardImageAction, &QAction::triggered, this, &DataExportActions::copyCardImage);
    connect(m_menus->exportListAction, &QAction::triggered, this, &DataExportActions::exportList);
    connect(m_menus->exportAllAction, &QAction::triggered, this, &DataExportActions::exportAll);
    // The filter sees the action's shortcut events before the action is triggered.
    m_menus->copyCardAction->installEventFilter(this);

    // The card's context menu holds the same two entries.
    m_form->PanelItemInfo->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_form->PanelItemInfo->addActions({m_menus->copyCardAction, m_menus->copyCardImageAction});

    connect(m_form, &TFormMain::itemShown, this, &DataExportActions::updateEnabled);
    connect(m_form, &TFormMain::listRebuilt, this, &DataExportActions::updateEnabled);
    // Sets the starting state before any itemShown or listRebuilt signal arrives.
    updateEnabled();
}

void DataExportActions::updateEnabled()
{
    const bool cardShown = m_form->shownItem() >= 0;
    m_menus->copyCardAction->setEnabled(cardShown);
    m_menus->copyCardImageAction->setEnabled(cardShown);
    const bool fileOpen = !m_form->itemsFileName().isEmpty();
    m_menus->exportListAction->setEnabled(fileOpen);
    m_menus->exportAllAction->setEnabled(fileOpen);
}

bool DataExportActions::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the shortcut, so copyCard is not triggered; clicks on the menu entry
    // are not Shortcut events and always copy the card.
    if (watched == m_menus->copyCardAction && event->type() == QEvent::Shortcut && copyFocusedSelection())
        return true;
    return QObject::eventFilter(watched, event);
}

// A handler catches at its own boundary: what escapes is shown the way the
// platform shows an error, and the program goes on.
template<typename Handler>
void DataExportActions::guarded(Handler &&handler)
{
    // What error.what() returns is decoded as local 8-bit text; anything not derived from
    // std::exception gets a fixed message.
    try {
        handler();
    } catch (const std::exception &error) {
        MessageBox::show(m_window, QStringLiteral("KV Item Viewer"), QString::fromLocal8Bit(error.what()),
                         MessageBox::Icon::Critical);
    } catch (...) {
        MessageBox::show(m_window, QStringLiteral("KV Item Viewer"), QStringLiteral("Unexpected error."),
                         MessageBox::Icon::Critical);
    }
}

QString DataExportActions::cardText() const
{
    const qint32 shown = m_form->shownItem();
    if (shown < 0)
        return {};
    // Controls are found by object name on each call, so a renamed control yields an empty part
    // rather than an error.
    const auto text = [this](const char *name) {
        return shownText(m_form->findChild<QWidget *>(QString::fromLatin1(name)));
    };
    // With the language box checked, the alternate name and description come first and the others
    // become the other texts.
    const bool alternate = m_form->CheckBoxLanguage->isChecked();
    kv::CardContent card;
    card.itemIndex = shown;
    card.name = text(alternate ? "LabelItemNameAlternate" : "LabelItemName");
    card.otherName = text(alternate ? "LabelItemName" : "LabelItemNameAlternate");
    card.description = text(alternate ? "LabelItemDescriptionAlternate" : "LabelItemDescription");
    card.otherDescription = text(alternate ? "LabelItemDescription" : "LabelItemDescriptionAlternate");
    card.bonuses = text("LabelItemStatAndSkillBonuses");
    card.requirements = text("LabelItemRequirements");
    card.properties = text("LabelItemProperties");
    card.blacksmithing = text("LabelItemBlacksmithing");
    return kv::CardPlainText(card);
}

void DataExportActions::copyCard()
{
    guarded([this] {
        const QString text = cardText();
        // An empty text means no card, and the clipboard is left as it was.
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
}

void DataExportActions::copyCardImage()
{
    guarded([this] {
        if (m_form->shownItem() < 0)
            return;
        // Drawn at the screen's device pixel ratio, picture included.
        QGuiApplication::clipboard()->setImage(m_form->PanelItemInfo->grab().toImage());
    });
}

void DataExportActions::exportList()
{
    guarded([this] { exportItems(true); });
}

void DataExportActions::exportAll()
{
    guarded([this] { exportItems(false); });
}

void DataExportActions::exportItems(bool listedOnly)
{
    const QString itemsFile = m_form->itemsFileName();
    if (itemsFile.isEmpty())
        return;

    FileDialog::Options options;
    // The dialog shows only formats written as one file, joined with ";;" as Qt filter strings
    // are.
    options.title = listedOnly ? QStringLiteral("Export list") : QStringLiteral("Export all items");
    // The save dialog offers the formats written as one file.
    QStringList filters;
    for (const kv::ExportFormatInfo &format : kv::ExportFormats()) {
        if (format.output == kv::ExportOutput::File)
            filters.append(format.dialogFilter);
    }
    options.filter = filters.join(QStringLiteral(";;"));
    const kv::ExportFormatInfo &selected = formatOfFilter(m_lastFilter);
    options.selectedFilter = selected.dialogFilter;
    // The suggested name takes the suffix of the remembered format, so it matches the preselected
    // filter.
    options.initialFileName = QStringLiteral("items.") + selected.suffix;
    options.initialDirectory = !m_lastFolder.isEmpty()
        ? m_lastFolder
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString filter;
    const QString chosen = FileDialog::getSaveFileName(m_window, options, &filter);
    // A cancelled dialog returns an empty name, and the remembered filter and folder stay
    // unchanged.
    if (chosen.isEmpty())
        return;
    m_lastFilter = filter;
    m_lastFolder = QFileInfo(chosen).absolutePath();

    // The request takes its format and path from the target computed from the chosen name and the
    // filter's format, not from the filter alone.
    const kv::ExportTarget target = kv::ExportTargetFor(chosen, formatOfFilter(filter).format);
    kv::ExportRequest request;
    request.itemsFile = itemsFile;
    request.format = target.format;
    // For the whole file, itemIndexes is left at its default.
    if (listedOnly) {
        // The rows as the list shows them now, in its order.
        std::vector<qint32> rows;
        const int count = m_form->listedCount();
        rows.reserve(size_t(count));
        for (int row = 0; row < count; ++row)
            rows.push_back(m_form->listedItem(row));
        request.itemIndexes = std::move(rows);
    }
    // A failed export is reported in a plain message box with the error caption; it does not
    // throw, so guarded never sees it.
    const kv::ExportOutcome outcome = kv::ExportItemsToFile(request, m_form->codec(), target.path);
    if (!outcome.ok)
        MessageBox::show(m_window, kv::errorCaption(), outcome.errorMessage);
}
