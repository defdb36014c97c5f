/*
 * Works out which items file a drag names, and filters drag and drop events on watched widgets so
 * that only such drags are taken. itemsFileForDrop checks the mime data and maps the path through
 * itemsFileAt. The event filter calls it for enter, move and drop events, and after accepting a
 * drop it emits itemsFileDropped from a zero-delay timer.
 */
#include "features/drops/FileDrops.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

QString itemsFileForDrop(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Exactly one URL is required, and it must be a local file: several files or a web link give
    // an empty result.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QFileInfo dropped(urls.constFirst().toLocalFile());
    if (!dropped.exists())
        return {};
    return QDir::toNativeSeparators(itemsFileAt(dropped.absoluteFilePath()));
}

QString itemsFileAt(const QString &path)
{
    // A folder /game becomes /game/items.dat; whether that file exists is not checked here.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return QDir::toNativeSeparators(QDir(path).filePath(QStringLiteral("items.dat")));
    return path;
}

namespace {

// Nothing is moved or deleted: a drop only ever copies, or links where the
// source offers nothing else.
bool chooseAction(QDropEvent *event)
{
    // Copy is preferred; link is used only when the source offers no copy.
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (event->possibleActions() & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    return true;
}

} // namespace

bool FileDropHandler::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Drags that name no file are passed on to the watched widget, which is how text fields
        // keep taking dropped text.
        if (itemsFileForDrop(drag->mimeData()).isEmpty())
            break;
        if (chooseAction(drag))
            drag->accept();
        else
            drag->ignore();
        // Returning true consumes the event even when the drag is ignored, so the widget never
        // handles a file drag itself.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString fileName = itemsFileForDrop(drop->mimeData());
        if (fileName.isEmpty())
            break;
        if (!chooseAction(drop)) {
            drop->ignore();
            return true;
        }
        drop->accept();
        // The name is captured by value; with this as context, the queued emit is dropped if the
        // handler is destroyed first.
        QTimer::singleShot(0, this, [this, fileName] { emit itemsFileDropped(fileName); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
