// The picture path over arbitrary bytes: whatever the file holds, the card gets
// a surface of the picture control's size whose background is see-through.

#include "FuzzSupport.h"

#include "card/ItemPicture.h"

#include <QGuiApplication>
#include <QImageReader>

using namespace kv;
using kv::fuzz::check;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // The window's own surroundings: a GUI application, image plugins and all.
    // It gets only the program's name: the fuzzer's options are not Qt's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint16 pictureId = size >= 2 ? qint16(data[0] | (data[1] << 8)) : 0;
    const QString path = PicturePathFor(QStringLiteral("/fuzz/game/items.dat"), pictureId);
    check(path == QStringLiteral("/fuzz/game/") + QString::number(pictureId) + QStringLiteral(".bmp000.png"),
          "the picture lies beside the items file");

    // Some files claim to be far larger than they are (cut short after they
    // were opened): the second byte's top bit says so, the first how much.
    const bool claims = size >= 2 && (data[1] & 0x80);
    const fuzz::BytesAsFile picture(path, file, claims ? 1 + data[0] * 64 : 0,
                                    claims ? qint64(1) << (data[0] % 48) : 0);
    const QSize control(241, 242);
    const QImage surface = DrawItemPicture(path, control);
    check(surface.size() == control, "the surface has the control's size");
    check(qAlpha(surface.pixel(0, control.height() - 1)) == 0, "the bottom-left colour is see-through");
    return 0;
}
