#include "ItemPicture.h"

#include "data/FolderOfFile.h"
#include "data/RecordFile.h"

#include <QImageReader>
#include <QPainter>

namespace kv {

QString PicturePathFor(const QString &itemsFileName, qint16 pictureId)
{
    // Keep the directory with its separator; a bare file name stays whole.
    const qsizetype last = lastDirectorySeparator(itemsFileName);
    const QString directory = last >= 0 ? itemsFileName.left(last + 1) : itemsFileName;
    return directory + QString::number(pictureId) + QStringLiteral(".bmp000.png");
}

QImage DrawItemPicture(const QString &picturePath, QSize size, qreal devicePixelRatio)
{
    size = (QSizeF(size) * devicePixelRatio).toSize();
    QImage picture;
    // Opened through the game-file opener so that a directory or a pipe named
    // like a picture is never read. The reader keeps Qt's allocation limit:
    // a picture claiming a huge size fails instead of eating the memory.
    if (const auto device = openGameFile(picturePath)) {
        QImageReader reader(device.get());
        picture = reader.read();
    }
    QImage surface = KeyedItemPicture(picture, size);
    // Set last: the drawing works in device pixels.
    surface.setDevicePixelRatio(devicePixelRatio);
    return surface;
}

QImage KeyedItemPicture(const QImage &picture, QSize size)
{
    QImage surface(size, QImage::Format_ARGB32);
    if (surface.isNull())
        return surface;
    surface.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&surface);
        // Stretched over the whole surface; the aspect ratio is not kept.
        // No smoothing: item pictures are small icons on a plain
        // background, and blending would leave a fringe of colours near
        // the background's that the transparency rule can't remove.
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    }

    // The colour of the bottom-left corner is the picture's background:
    // every pixel of exactly that colour is left out.
    const QRgb key = surface.pixel(0, surface.height() - 1);
    for (int y = 0; y < surface.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(surface.scanLine(y));
        for (int x = 0; x < surface.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return surface;
}

} // namespace kv
