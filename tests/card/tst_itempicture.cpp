/*
 * Checks the card's two picture helpers. PicturePathFor builds a picture's file name from the
 * items file's path and a picture number. DrawItemPicture loads a PNG and stretches it over a
 * surface of the asked size. It leaves out the pixels whose colour matches the bottom-left
 * corner's as that corner shows on a white surface. Each drawing test saves a small picture into
 * the shared temporary folder through save(), draws it and checks pixels and alpha. The hand-built
 * PNG bytes give files whose header looks valid but that hold no pixels, for the cases where
 * nothing can be shown.
 */
#include "card/ItemPicture.h"
#include "fixtures/RecordFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Paths written with '/' in the tests, turned into the platform's form.
QString native(const char *path)
{
    // QDir::toNativeSeparators turns '/' into '\\' only on Windows, so one table of expected paths
    // serves every platform.
    return QDir::toNativeSeparators(QString::fromLatin1(path));
}

// qRgb sets alpha to 255, so these are fully opaque colours that a drawn pixel can be compared
// with exactly.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 160, 0);
const QRgb White = qRgb(255, 255, 255);

// The pixels are given row by row, top row first, and the list must hold at least width * height
// colours, since the iterator is never checked against its end.
QImage picture(int width, int height, std::initializer_list<QRgb> pixels)
{
    // ARGB32 keeps each pixel's alpha, so a see-through pixel stays see-through when the picture
    // is saved as PNG.
    QImage image(width, height, QImage::Format_ARGB32);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, *it++);
    }
    return image;
}

// The reflected CRC-32 that PNG chunks carry, computed bit by bit: it starts from all ones and is
// inverted at the end.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: the big-endian length of the data alone, then the four-letter type, the
// data, and a CRC.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    // The CRC covers the type and the data but not the length, so the two are joined before it is
    // taken.
    const QByteArray typed = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(typed), crc.data());
    return length + typed + crc;
}

// A well-formed PNG header claiming a picture of width x height, with no
// pixel data behind it.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // IHDR data is 13 bytes: width, height, bit depth, colour type, then compression, filter and
    // interlace, which stay 0.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 6; // RGBA
    // With no IDAT chunk between IHDR and IEND, a reader learns the size from the header but finds
    // no image data behind it.
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IEND", {});
}

// An image with no pixels counts as all transparent, since the loops never run.
bool allTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// QtTest runs initTestCase first, then each slot in the order declared; a _data slot feeds the
// slot of the same name one row at a time.
class TestItemPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void picturePath_data();
    void picturePath();

    void stretchedOverTheSurface();
    void cornerColourElsewhereIsLeftOut();
    void transparentCornerShowsWhite();
    void onlyTheExactColourIsLeftOut();
    void drawnAtDevicePixels_data();
    void drawnAtDevicePixels();
    void nothingToShow_data();
    void nothingToShow();
    void emptySurface();

private:
    QString save(const QString &name, const QImage &image);

    // One folder serves the whole run; each test saves under its own file name, so no test reads
    // another's picture.
    QTemporaryDir m_dir;
};

void TestItemPicture::initTestCase()
{
    // Every drawing test saves into m_dir, so a folder that couldn't be made stops the run before
    // them.
    QVERIFY(m_dir.isValid());
}

QString TestItemPicture::save(const QString &name, const QImage &image)
{
    // QImage::save returns false on failure; the empty path returned then makes the caller's
    // QVERIFY stop the test before anything is drawn.
    const QString path = m_dir.filePath(name);
    if (!image.save(path, "PNG"))
        return {};
    return path;
}

// The expected name keeps the items file's path up to and including its last separator and puts
// the number and ".bmp000.png" in place of the rest. With no separator the whole name is kept:
// "items.dat" and 57 give "items.dat57.bmp000.png", and an empty name gives "57.bmp000.png".
void TestItemPicture::picturePath_data()
{
    QTest::addColumn<QString>("itemsFileName");
    QTest::addColumn<qint16>("pictureId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("beside the items file")
        << native("/games/data/items.dat") << qint16(57) << native("/games/data/57.bmp000.png");
    QTest::newRow("root") << native("/items.dat") << qint16(57) << native("/57.bmp000.png");
    QTest::newRow("picture 0") << native("/games/items.dat") << qint16(0) << native("/games/0.bmp000.png");
    // The number is written with its sign, and both ends of the qint16 range are covered.
    QTest::newRow("negative") << native("/games/items.dat") << qint16(-3) << native("/games/-3.bmp000.png");
    QTest::newRow("lowest") << native("/games/items.dat") << qint16(-32768)
                            << native("/games/-32768.bmp000.png");
    QTest::newRow("highest") << native("/games/items.dat") << qint16(32767) << native("/games/32767.bmp000.png");
    QTest::newRow("name ends with the separator")
        << native("/games/data/") << qint16(5) << native("/games/data/5.bmp000.png");
    QTest::newRow("bare name stays whole") << QStringLiteral("items.dat") << qint16(57)
                                           << QStringLiteral("items.dat57.bmp000.png");
    QTest::newRow("empty name") << QString() << qint16(57) << QStringLiteral("57.bmp000.png");
    // Qt's dialogs and drops give '/' on Windows too.
    QTest::newRow("Qt's separators")
        << QStringLiteral("C:/Games/Karvellan/items.dat") << qint16(7) << QStringLiteral("C:/Games/Karvellan/7.bmp000.png");
#ifdef Q_OS_WIN
    // On Windows both '\\' and '/' separate, and every separator kept is kept as written.
    QTest::newRow("both separators")
        << QStringLiteral("C:\\Games/Karvellan\\items.dat") << qint16(7) << QStringLiteral("C:\\Games/Karvellan\\7.bmp000.png");
#else
    // Elsewhere only '/' separates, so "C:\\Game\\items.dat" is one name and is dropped whole.
    QTest::newRow("backslash is an ordinary character here")
        << QStringLiteral("/games/C:\\Game\\items.dat") << qint16(7) << QStringLiteral("/games/7.bmp000.png");
#endif
}

void TestItemPicture::picturePath()
{
    QFETCH(QString, itemsFileName);
    QFETCH(qint16, pictureId);
    QFETCH(QString, expected);
    QCOMPARE(kv::PicturePathFor(itemsFileName, pictureId), expected);
}

// A 2x2 picture over 40x20 gives each source pixel a 20x10 quarter, so the red key quarter is x 0
// to 19 and y 10 to 19, 200 pixels.
void TestItemPicture::stretchedOverTheSurface()
{
    // Blue  White
    // Red   Green     drawn onto a wide surface: the red corner is the key.
    const QString path = save(QStringLiteral("1.bmp000.png"), picture(2, 2, {Blue, White, Red, Green}));
    QVERIFY(!path.isEmpty());

    const QImage image = kv::DrawItemPicture(path, QSize(40, 20));
    // The surface takes the asked size rather than the picture's, and is ARGB32 so that left-out
    // pixels can be transparent.
    QCOMPARE(image.size(), QSize(40, 20));
    QCOMPARE(image.format(), QImage::Format_ARGB32);

    // Each quarter of the surface shows one pixel of the picture: the aspect
    // ratio is not kept.
    QCOMPARE(image.pixel(2, 2), Blue);
    QCOMPARE(image.pixel(37, 2), White);
    QCOMPARE(image.pixel(37, 18), Green);
    // (2,18) lies inside the red quarter and (0,19) is its outermost corner pixel.
    QCOMPARE(qAlpha(image.pixel(2, 18)), 0);
    QCOMPARE(qAlpha(image.pixel(0, 19)), 0);

    // Only pixels of exactly the corner's red are left out: the whole red
    // quarter, nothing else (the picture is not smoothed, so no blends).
    int leftOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++leftOut;
                // A transparent pixel outside the red quarter fails the test and reports where it
                // is.
                QVERIFY2(x < 20 && y >= 10, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            } else {
                // Kept pixels must be fully opaque: smoothing at the quarter edges would give
                // partial alpha.
                QCOMPARE(qAlpha(pixel), 255);
            }
        }
    }
    // 20 * 10 = 200 is the red quarter exactly, so no key pixel stayed and none was added.
    QCOMPARE(leftOut, 20 * 10);
}

void TestItemPicture::cornerColourElsewhereIsLeftOut()
{
    // Here the corner is white, so the top-right white pixel matches the key too; only blue and
    // green stay, each filling a 20x20 quarter.
    const QString path = save(QStringLiteral("2.bmp000.png"), picture(2, 2, {Blue, White, White, Green}));
    QVERIFY(!path.isEmpty());

    const QImage image = kv::DrawItemPicture(path, QSize(40, 40));
    QCOMPARE(qAlpha(image.pixel(2, 37)), 0);
    QCOMPARE(qAlpha(image.pixel(37, 2)), 0);
    QCOMPARE(image.pixel(2, 2), Blue);
    QCOMPARE(image.pixel(37, 37), Green);
}

void TestItemPicture::transparentCornerShowsWhite()
{
    // Where the picture is see-through the white surface stays, so the key is
    // white and the picture's own white goes too.
    const QString path =
        save(QStringLiteral("3.bmp000.png"), picture(2, 2, {Blue, White, qRgba(255, 0, 0, 0), Green}));
    QVERIFY(!path.isEmpty());

    const QImage image = kv::DrawItemPicture(path, QSize(40, 40));
    // (2,37) is the see-through corner and (37,2) the picture's own white, and both match the
    // white key.
    QCOMPARE(qAlpha(image.pixel(2, 37)), 0);
    QCOMPARE(qAlpha(image.pixel(37, 2)), 0);
    QCOMPARE(image.pixel(2, 2), Blue);
    QCOMPARE(image.pixel(37, 37), Green);
}

void TestItemPicture::onlyTheExactColourIsLeftOut()
{
    // near differs from the key by one in blue, and paler by one in alpha, so each is the closest
    // colour that still must not count as the key.
    const QRgb key = qRgb(16, 32, 48);
    const QRgb near = qRgb(16, 32, 49);
    const QRgb paler = qRgba(16, 32, 48, 254);
    // At its own size the picture is copied pixel for pixel.
    const QString path = save(QStringLiteral("4.bmp000.png"),
                              picture(3, 3, {key, near, Red, White, key, Blue, key, Green, near}));
    QVERIFY(!path.isEmpty());

    // At its own size no scaling happens, so each cell maps to exactly one pixel.
    const QImage image = kv::DrawItemPicture(path, QSize(3, 3));
    // These are the left-out flags row by row. The key sits at (0,0), (1,1) and the corner (0,2),
    // and all three go; near at (1,0) and (2,2) stays.
    const bool leftOut[] = {true, false, false, false, true, false, true, false, false};
    for (int i = 0; i < 9; ++i) {
        const QRgb pixel = image.pixel(i % 3, i / 3);
        QCOMPARE(qAlpha(pixel) == 0, leftOut[i]);
        if (!leftOut[i])
            QCOMPARE(qAlpha(pixel), 255);
    }
    // A kept pixel keeps the picture's own colour unchanged: near still has blue 49.
    QCOMPARE(image.pixel(1, 0), near);

    // A nearly opaque corner blends with the white surface: that blend is the key.
    const QString blended = save(QStringLiteral("5.bmp000.png"), picture(2, 1, {paler, paler}));
    QVERIFY(!blended.isEmpty());
    // Both pixels are paler, so every pixel blends with white just as the corner does, and every
    // one is left out.
    QVERIFY(allTransparent(kv::DrawItemPicture(blended, QSize(2, 1))));
}

void TestItemPicture::drawnAtDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("pixels");
    // The pixel size is the asked size times the ratio: 241 x 1.5 = 361.5 is expected as 362, and
    // 242 x 1.5 = 363.
    QTest::newRow("1") << qreal(1) << QSize(3, 3) << QSize(3, 3);
    QTest::newRow("2") << qreal(2) << QSize(3, 3) << QSize(6, 6);
    QTest::newRow("2, the picture box") << qreal(2) << QSize(241, 242) << QSize(482, 484);
    QTest::newRow("1.5") << qreal(1.5) << QSize(241, 242) << QSize(362, 363);
}

void TestItemPicture::drawnAtDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    QFETCH(QSize, pixels);
    // Blue  White Red
    // Green Blue  White
    // Red   Green Blue    the bottom-left red is the key
    const QString path = save(QStringLiteral("6.bmp000.png"),
                              picture(3, 3, {Blue, White, Red, Green, Blue, White, Red, Green, Blue}));
    QVERIFY(!path.isEmpty());

    const QImage image = kv::DrawItemPicture(path, size, ratio);
    QCOMPARE(image.size(), pixels);
    // The image carries the ratio, so it is painted at the asked size on a high-density screen.
    QCOMPARE(image.devicePixelRatio(), ratio);
    // deviceIndependentSize divides the pixels by the ratio, and toSize rounds, so 362 / 1.5 =
    // 241.33 comes back as 241.
    QCOMPARE(image.deviceIndependentSize().toSize(), size);
    // Enlarged without smoothing: every device pixel is one of the picture's
    // colours, none a blend, and the key's (two of nine cells) are left out.
    int leftOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++leftOut;
            else
                QVERIFY2(pixel == Blue || pixel == White || pixel == Green,
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(pixel, 8, 16)));
        }
    }
    // cell is one picture pixel's area in device pixels, by truncating division; at 362x363 that
    // is 120 x 121.
    const int cell = (pixels.width() / 3) * (pixels.height() / 3);
    // The two key cells should cover about 2 * cell. Cells can be a row or a column wider or
    // narrower when the size doesn't divide by 3, so up to width + height pixels of slack is
    // allowed.
    QVERIFY2(qAbs(leftOut - 2 * cell) <= pixels.width() + pixels.height(), qPrintable(QString::number(leftOut)));
    // The corners and the centre lie on the blue diagonal, never on the key.
    QCOMPARE(image.pixel(0, 0), Blue);
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), Blue);
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), Blue);
}

void TestItemPicture::nothingToShow_data()
{
    // A null QByteArray means nothing is written: the missing-file and directory rows rely on it.
    // QByteArray("") is empty but not null, so the empty-file row does write a zero-byte file.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("missing file") << QStringLiteral("10.bmp000.png") << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("11.bmp000.png") << QByteArray("not a picture at all\n");
    QTest::newRow("empty file") << QStringLiteral("12.bmp000.png") << QByteArray("");
    QTest::newRow("truncated picture") << QStringLiteral("13.bmp000.png") << pngClaiming(8, 8);
    // The header claims 60000 x 60000, yet the drawing must still give a transparent surface of
    // the asked size.
    QTest::newRow("claims 60000 x 60000") << QStringLiteral("14.bmp000.png") << pngClaiming(60000, 60000);
    QTest::newRow("directory") << QStringLiteral("15.bmp000.png") << QByteArray();
}

void TestItemPicture::nothingToShow()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    const QString path = m_dir.filePath(name);
    // The "directory" row makes a folder under the picture's name instead of a file.
    if (QByteArrayView(QTest::currentDataTag()) == "directory")
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    else if (!bytes.isNull())
        QVERIFY(kv::fixtures::writeBytes(path, bytes));

    // Every failure gives a full-size, fully transparent ARGB32 surface rather than a null image,
    // so callers can paint it unchanged.
    const QImage image = kv::DrawItemPicture(path, QSize(241, 242));
    QCOMPARE(image.size(), QSize(241, 242));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QVERIFY(allTransparent(image));
}

void TestItemPicture::emptySurface()
{
    const QString path = save(QStringLiteral("20.bmp000.png"), picture(1, 1, {Red}));
    QVERIFY(!path.isEmpty());
    // A surface without area gives a null image, even when only one side is zero.
    QVERIFY(kv::DrawItemPicture(path, QSize(0, 0)).isNull());
    QVERIFY(kv::DrawItemPicture(path, QSize(5, 0)).isNull());
}

QTEST_MAIN(TestItemPicture)
#include "tst_itempicture.moc"
