#pragma once

#include <QImage>
#include <QString>

namespace kv {

// The picture file of an item: the items file's directory (up to and with its
// last separator), the decimal PictureId and ".bmp000.png". A name without a
// separator stays whole in front of the number.
QString PicturePathFor(const QString &itemsFileName, qint16 pictureId);

// The picture as the card shows it: a white surface of `size`, the picture
// stretched over all of it, then every pixel of the bottom-left corner's colour
// made transparent. A missing, unreadable or undecodable file (or one beyond
// Qt's allocation limit) leaves the surface white, so it shows nothing.
// Only regular files are read. The surface holds `size` × `devicePixelRatio`
// device pixels and carries that ratio, so a high-resolution screen shows the
// picture as drawn here, with no second, smoothing enlargement.
QImage DrawItemPicture(const QString &picturePath, QSize size, qreal devicePixelRatio = 1.0);

// The same rule for a picture already decoded: a white surface of `size`
// device pixels, `picture` stretched over it with no smoothing (a null one
// draws nothing), the bottom-left corner's colour made transparent.
QImage KeyedItemPicture(const QImage &picture, QSize size);

} // namespace kv
