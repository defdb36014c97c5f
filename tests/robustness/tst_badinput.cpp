// Broken game folders, one per row: whatever the files hold, the window
// neither crashes nor blocks, shows the documented message or nothing, stays
// usable, and leaves every game file as it found it.

#include "FailingDevice.h"
#include "form/CardText.h"
#include "platform/FileDialog.h"
#include "form/ListBoxes.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "data/GameText.h"
#include "fixtures/RecordFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using kv::fixtures::makeItem;

namespace {

// ---------------------------------------------------------------- the game

// A small good game folder: a weapon with a picture that turns into item 2, a
// smithing item, a plain item and a potion with a recipe.
struct Game {
    // The game folder, created by writeGame; a bad-input row may point items at a path outside it.
    QString dir;
    QString items;
    // Recipes path; the list still fills when this file can't be read, and only the recipe lines
    // of the cards are lost.
    QString creations;
    QString picture; // of item 0
};

// Rows listed for the good folder: the four records of goodRecords, with the filters that
// openWindow sets.
constexpr int GoodRows = 4;
// Picture id given to the sword; writeGame names the picture file after it, as 5.bmp000.png.
constexpr qint16 PictureOfItem0 = 5;

// Order matters: the sword's transform target 2 and the potion recipe's product 3 are positions in
// this vector.
std::vector<ItemRecord> goodRecords()
{
    ItemRecord sword = makeItem("Sword", "Schwert", 2);
    sword.setAttack(10);
    sword.setPictureId(PictureOfItem0);
    // Index 2 is the rusty sword, so the card of item 0 names it after "Transforms to".
    sword.setTransformsTo(2);
    ItemRecord hammer = makeItem("Hammer", "Hammer", 99);
    hammer.setDraftFlag(1);
    // Component 2 with count 3: the smithing card lists the rusty sword's name followed by " - 3",
    // which the markup row checks.
    hammer.setComponent1(2);
    hammer.setComponentCount1(3);
    hammer.setSmithExperience(5);
    ItemRecord rusty = makeItem("Rusty sword", "Rostiges Schwert", 2);
    ItemRecord potion = makeItem("Potion", "Trank", 99);
    return {sword, hammer, rusty, potion};
}

// Recipe 0 stays empty; recipe 1 makes item 3, the potion, from items 1 and 2, so the card of row
// 3 shows " Ingredients: ".
std::vector<CreationRecord> goodRecipes()
{
    CreationRecord empty;
    CreationRecord potion;
    potion.setIngredient1(1);
    potion.setIngredient2(2);
    potion.setProduct(3);
    potion.setReqWisdom(4);
    return {empty, potion};
}

// Encodes a solid-colour image of the given size as PNG in memory, giving a picture that decodes
// cleanly.
QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes items.dat, itemcreations.dat and the sword's picture into dir, creating dir first; the ||
// chain stops at the first failed write and ends the run, since no row means anything without a
// good folder.
Game writeGame(const QString &dir)
{
    Game game;
    game.dir = dir;
    QDir().mkpath(dir);
    // Native separators, so the stored paths compare equal to what the window reports through
    // itemsFileName and puts into its messages.
    game.items = QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("items.dat")));
    game.creations = QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("itemcreations.dat")));
    game.picture = QDir::toNativeSeparators(QDir(dir).filePath(QStringLiteral("5.bmp000.png")));
    if (!kv::fixtures::writeItemsFile(game.items, goodRecords())
        || !kv::fixtures::writeCreationsFile(game.creations, goodRecipes())
        || !kv::fixtures::writeBytes(game.picture, pngBytes(QSize(16, 16))))
        qFatal("cannot write the game folder");
    return game;
}

// Puts something else where a file of the game was.
void replaceWithDirectory(const QString &path)
{
    // Each replacement removes the file first, because mkpath, mkfifo and symlink do not take the
    // place of an existing file.
    QFile::remove(path);
    QDir().mkpath(path);
}

void replaceWithPipe(const QString &path)
{
    QFile::remove(path);
    // Opening a FIFO for reading waits until a writer appears, so a row using this checks that the
    // window does not block on it.
    if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        qFatal("mkfifo failed");
}

// target is stored in the link as given; with "/dev/zero" the path looks like a plain file, but
// reads through it never end.
void replaceWithLink(const QString &path, const char *target)
{
    QFile::remove(path);
    if (::symlink(target, QFile::encodeName(path).constData()) != 0)
        qFatal("symlink failed");
}

// trailing adds that many bytes after the whole records, as the row with 500 left-over bytes uses.
void writeItems(const Game &game, const std::vector<ItemRecord> &records, int trailing = 0)
{
    if (!kv::fixtures::writeItemsFile(game.items, records, trailing))
        qFatal("cannot write items");
}

// A record whose every 16-bit number holds `value`.
ItemRecord allNumbers(quint16 value)
{
    // The names keep their text; only the bytes after the alternate description are overwritten,
    // two at a time, up to ItemRecord::Size.
    ItemRecord record = makeItem("Edge", "Kante");
    for (int offset = ItemRecord::DescriptionAlternateOffset + ItemRecord::DescriptionAlternateWidth;
         offset < ItemRecord::Size; offset += 2)
        kv::writeU16(record.data(), offset, value);
    return record;
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum the PNG format puts after
// each chunk.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG stores lengths and sizes: 60000 is 0x0000EA60 and becomes 00
// 00 EA 60.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // A PNG chunk is the data length, the four-letter type, the data, and a CRC taken over type
    // and data but not over the length.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A well-formed PNG header claiming a picture far beyond any sane size.
QByteArray hugePng()
{
    // Width and height of 60000 each; at four bytes a pixel, a decoder that trusted them would
    // need about 14.4 GB.
    QByteArray header = bigEndian(60000) + bigEndian(60000);
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", header);
    // The checksums are right, so a reader can't reject the file on a bad CRC and has to deal with
    // the claimed size itself.
    png += pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    png += pngChunk("IEND", {});
    return png;
}

// A device over some bytes that reports a size of its own.
class ClaimingDevice : public FailingDevice
{
public:
    ClaimingDevice(QByteArray bytes, qint64 claimedSize)
        : FailingDevice(std::move(bytes), std::numeric_limits<qint64>::max())
        , m_claimedSize(claimedSize)
    {
    }
    // The only override: reads still serve just the given bytes, while the size reported is
    // m_claimedSize.
    qint64 size() const override { return m_claimedSize; }

private:
    qint64 m_claimedSize;
};

// ---------------------------------------------------------------- looking

struct FileState {
    // SHA-1 of the content, enough to notice any change of bytes.
    QByteArray sha1;
    // Nanoseconds since the epoch, so a rewrite with identical bytes still shows up as a change.
    qint64 mtimeNs = 0;
    // Defaulted equality, so QCOMPARE on two maps compares both fields of every file.
    friend bool operator==(const FileState &, const FileState &) = default;
};

// Every regular file of the folder, by name: content and modification time.
QMap<QString, FileState> folderState(const QString &dir)
{
    QMap<QString, FileState> state;
    // NoSymLinks leaves links out, so the one to /dev/zero is never read; System lets pipes
    // through to the lstat check below.
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        struct stat st {};
        // lstat and S_ISREG skip anything that is not a regular file, such as a FIFO, which would
        // block the test if opened here.
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        QFile file(info.filePath());
        // A file that can't be opened is left out of the map instead of failing the test; before
        // and after are taken the same way.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        state.insert(info.fileName(), {QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1),
                                       qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return state;
}

// Passes only if a picture is set and every pixel has alpha 0; a null pixmap counts as a failure,
// so the window must show a blank picture rather than none.
bool isSeeThrough(const QLabel *image)
{
    const QImage picture = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Text of one row in the list's model column, the column the list displays.
QString rowText(const TListBox *box, int row)
{
    return box->model()->index(row, box->modelColumn()).data().toString();
}

// Selects the row and then emits the list's Click signal, so the card follows as it does after a
// mouse click.
void clickRow(TFormMain &form, int row)
{
    form.ListBoxItems->setSelectedRow(row);
    emit form.ListBoxItems->Click();
}

// Shows every card under every sort mode in both languages: whatever the file
// holds goes through the list, the card, the recipe and the picture.
void exercise(TFormMain &form)
{
    // Sort modes 0 to 4, each in both orders; every sub-sort box goes to its last entry, so each
    // rebuild also sees the highest choices.
    for (int mode = 0; mode <= 4; ++mode) {
        for (const bool ascending : {false, true}) {
            form.CheckBoxAscendingOrder->setChecked(ascending); // rebuilds
            form.ComboBoxItemSort->setCurrentIndex(mode);       // rebuilds
            for (QComboBox *box : {form.ComboBoxItemSubSortByBonus, form.ComboBoxItemSubSortByRequirement,
                                   form.ComboBoxItemSubSortByProperty})
                box->setCurrentIndex(box->count() - 1);
        }
    }
    // Back to sort 0 and descending, a known order for the clicks below.
    form.ComboBoxItemSort->setCurrentIndex(0);
    form.CheckBoxAscendingOrder->setChecked(false);
    // Alternate language first, then the primary one, clicking at most the first 12 rows each
    // time, so the cards are built from both sets of texts.
    for (const bool alternate : {true, false}) {
        form.CheckBoxLanguage->setChecked(alternate);
        for (int row = 0; row < std::min(form.listedCount(), 12); ++row)
            clickRow(form, row);
    }
}

std::unique_ptr<TFormMain> openWindow(const QString &items)
{
    // Settings held in memory, so no settings file on disk is read or written.
    auto form = std::make_unique<TFormMain>(QString(), std::make_unique<kv::MemorySettingsStore>());
    // Every filter row is checked except SmithingOnlyRow, before the open, so the first list is
    // built with these filters.
    for (int row = 0; row < kv::FilterRowCount; ++row)
        form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
    form->CheckBoxFilterUnnamedItems->setChecked(true);
    // The answer is queued before the click, because the Open button takes its file name from the
    // dialog.
    FileDialog::setNextAnswer(items);
    form->BitBtnOpen->click();
    return form;
}

// ---------------------------------------------------------------- the table

struct BadInput {
    // Row name in the test output.
    const char *name;
    // Changes the freshly written folder; it may also point items elsewhere, as the /dev/zero row
    // does.
    std::function<void(Game &)> damage;
    int rows;                 // listed after opening
    // Compared in the order first shown; a message repeated during exercise counts once.
    QStringList messages;     // distinct texts, with %items and %creations
    // Extra checks after exercise; left empty when opening and exercising already say all there
    // is.
    std::function<void(TFormMain &, Game &)> check = {};
};

// Clicks a row and returns the name its card then shows.
QString cardOf(TFormMain &form, int row)
{
    clickRow(form, row);
    return form.LabelItemName->text();
}

// Built once on the first call; badGameFolder_data and badGameFolder both index it, so its order
// has to stay the same between them.
const std::vector<BadInput> &badInputs()
{
    static const std::vector<BadInput> table = {
        {"empty items file", [](Game &g) { kv::fixtures::writeBytes(g.items, {}); }, 0, {}},
        // A file just opened that is no whole number of records is told once.
        {"items file of 737 bytes", [](Game &g) { kv::fixtures::writeBytes(g.items, QByteArray(737, 'x')); }, 0,
         {"\"%items\" is not a whole number of item records (737 bytes left over)."}},
        {"lengths not a multiple of 738 or 62",
         [](Game &g) {
             // 500 extra bytes after the four items and 30 after the two recipes; only the items
             // file is expected in a message.
             writeItems(g, goodRecords(), 500);
             kv::fixtures::writeCreationsFile(g.creations, goodRecipes(), 30);
         },
         GoodRows, {"\"%items\" is not a whole number of item records (500 bytes left over)."},
         [](TFormMain &form, Game &) {
             // Row 3 is the potion, whose recipe is still read despite the trailing bytes.
             clickRow(form, 3);
             QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral(" Ingredients: ")));
         }},
        {"every 16-bit field 0x8000",
         [](Game &g) {
             auto records = goodRecords();
             records.push_back(allNumbers(0x8000));
             writeItems(g, records);
         },
         GoodRows + 1, {},
         [](TFormMain &form, Game &) {
             // Row 4 is the added record; 0x8000 read as a signed 16-bit number is -32768, and the
             // card shows empty quotes for its transform target.
             clickRow(form, 4);
             QCOMPARE(form.LabelItemNum->text(), QStringLiteral("4. "));
             QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral("\r\n Weight: -32768\r\n")));
             QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral("\r\n Transforms to \"\" after use")));
             QVERIFY(form.LabelItemBlacksmithing->text().contains(QStringLiteral("Experience: -32768")));
         }},
        {"every 16-bit field 0xFFFF",
         [](Game &g) {
             auto records = goodRecords();
             records.push_back(allNumbers(0xffff));
             writeItems(g, records);
         },
         GoodRows + 1, {},
         [](TFormMain &form, Game &) {
             // 0xFFFF read as signed is -1, both in the properties and in the bonus lines.
             clickRow(form, 4);
             QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral("\r\n Weight: -1\r\n")));
             QVERIFY(form.LabelItemStatAndSkillBonuses->text().contains(QStringLiteral(" Strength: -1")));
         }},
        {"text fields without a zero byte",
         [](Game &g) {
             // No text field holds a zero byte: 40 bytes of name, 40 of alternate name and 256 of
             // each description, filled to the last byte, so reading has to stop at each field's
             // width.
             ItemRecord record;
             std::memset(record.data(), 'N', 40);
             std::memset(record.data() + 40, 'M', 40);
             std::memset(record.data() + 80, 'D', 256);
             std::memset(record.data() + 336, 'E', 256);
             writeItems(g, {record});
         },
         1, {},
         [](TFormMain &form, Game &) {
             clickRow(form, 0);
             // Each text shows exactly its field width: 40 N, 40 M, 256 D, 256 E.
             QCOMPARE(form.LabelItemName->text(), QString(40, u'N'));
             QCOMPARE(form.LabelItemNameAlternate->text(), QString(40, u'M'));
             QCOMPARE(form.LabelItemDescription->text(), QString(256, u'D'));
             QCOMPARE(form.LabelItemDescriptionAlternate->text(), QString(256, u'E'));
             QCOMPARE(rowText(form.ListBoxItems, 0), QString(40, u'N'));
         }},
        {"texts with bytes 0x80 to 0xFF",
         [](Game &g) {
             // All 128 bytes from 0x80 to 0xFF; the name takes the first 40, the alternate name
             // the next 40.
             QByteArray high;
             for (int b = 0x80; b <= 0xff; ++b)
                 high += char(b);
             ItemRecord record = makeItem(high.left(40), high.mid(40, 40));
             record.setDescription(high);
             auto records = goodRecords();
             // At index 2, so the text also reaches the sword's transform line as well as its own
             // card.
             records[2] = record; // the item the sword turns into
             writeItems(g, records);
         },
         GoodRows, {},
         [](TFormMain &form, Game &) {
             QByteArray high;
             for (int b = 0x80; b <= 0xff; ++b)
                 high += char(b);
             // Expected texts are decoded with GameTextCodec::system(), so the row does not fix
             // one encoding.
             const kv::GameTextCodec &codec = kv::GameTextCodec::system();
             clickRow(form, 2);
             QCOMPARE(form.LabelItemName->text(), codec.decode(high.left(40)));
             QCOMPARE(form.LabelItemDescription->text(), codec.decode(high));
             QCOMPARE(rowText(form.ListBoxItemsAlternate, 2), codec.decode(high.mid(40, 40)));
             clickRow(form, 0);
             QVERIFY(form.LabelItemProperties->text().contains(
                 QStringLiteral(" Transforms to \"") + codec.decode(high.left(40)) + QStringLiteral("\" after use")));
         }},
        {"texts with markup",
         [](Game &g) {
             // Text that a rich-text label would turn into formatting, an image load or a link.
             ItemRecord record = makeItem("<b>bold</b>", "<img src=\"x.png\">", 99);
             record.setDescription("<a href='x'>link</a> &amp; <br><i>");
             auto records = goodRecords();
             records[2] = record;
             writeItems(g, records);
         },
         GoodRows, {},
         [](TFormMain &form, Game &) {
             clickRow(form, 2);
             QCOMPARE(form.LabelItemName->text(), QStringLiteral("<b>bold</b>"));
             QCOMPARE(form.LabelItemNameAlternate->text(), QStringLiteral("<img src=\"x.png\">"));
             QCOMPARE(form.LabelItemDescription->text(), QStringLiteral("<a href='x'>link</a> &amp; <br><i>"));
             QCOMPARE(rowText(form.ListBoxItems, 2), QStringLiteral("<b>bold</b>"));
             // The name also reaches the sword's transform line and, at row 1, the hammer's
             // smithing list as its component.
             clickRow(form, 0);
             QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral("\"<b>bold</b>\"")));
             clickRow(form, 1);
             QVERIFY(form.LabelItemBlacksmithing->text().contains(QStringLiteral(" <b>bold</b> - 3")));
             // What the card shows is the text itself, markup and all.
             QCOMPARE(form.LabelItemNum->textFormat(), Qt::PlainText);
             for (TCardText *text : {form.LabelItemName, form.LabelItemNameAlternate, form.LabelItemDescription,
                                     form.LabelItemDescriptionAlternate, form.LabelItemStatAndSkillBonuses,
                                     form.LabelItemRequirements, form.LabelItemProperties,
                                     form.LabelItemBlacksmithing}) {
                 // updateDocument comes before toPlainText, so the comparison sees the current
                 // text; with CR LF taken as LF, both must match, which means no markup was
                 // interpreted.
                 text->updateDocument();
                 QCOMPARE(text->toPlainText(),
                          QString(text->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
             }
         }},
        // An items file that can't be opened is named once, with the reason.
        {"items file is a directory", [](Game &g) { replaceWithDirectory(g.items); }, 0,
         {"Can't open file \"%items\": Is a directory."}},
        {"items file is a named pipe", [](Game &g) { replaceWithPipe(g.items); }, 0,
         {"Can't open file \"%items\": Not a regular file."}},
        {"items file is /dev/zero", [](Game &g) { g.items = QStringLiteral("/dev/zero"); }, 0,
         {"Can't open file \"%items\": Not a regular file."}},
        {"items file links to /dev/zero", [](Game &g) { replaceWithLink(g.items, "/dev/zero"); }, 0,
         {"Can't open file \"%items\": Not a regular file."}},
        {"items file does not exist", [](Game &g) { QFile::remove(g.items); }, 0,
         {"Can't open file \"%items\": No such file or directory."}},
        {"items file deleted after the list was built", [](Game &) {}, GoodRows, {},
         [](TFormMain &form, Game &g) {
             // Shows the sword's card while the file still exists, then deletes the file.
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(QFile::remove(g.items));
             clickRow(form, 2);
             // With the file gone, ShowItem(2) is expected to give -1 and leave the sword's card
             // and its picture box in place.
             QCOMPARE(form.ShowItem(2), -1);
             QCOMPARE(form.LabelItemName->text(), QStringLiteral("Sword"));
             QVERIFY(!form.GroupBoxPicture->isHidden());
         }},
        {"itemcreations.dat is a directory", [](Game &g) { replaceWithDirectory(g.creations); }, GoodRows, {},
         [](TFormMain &form, Game &) {
             clickRow(form, 3);
             // The potion's card then lists no ingredients at all.
             QVERIFY(!form.LabelItemProperties->text().contains(QStringLiteral("Ingredients")));
         }},
        {"itemcreations.dat is a named pipe", [](Game &g) { replaceWithPipe(g.creations); }, GoodRows, {},
         [](TFormMain &form, Game &) { QVERIFY(form.recipes().isEmpty()); }},
        {"itemcreations.dat links to /dev/zero", [](Game &g) { replaceWithLink(g.creations, "/dev/zero"); },
         GoodRows, {}, [](TFormMain &form, Game &) { QVERIFY(form.recipes().isEmpty()); }},
        {"picture is a directory", [](Game &g) { replaceWithDirectory(g.picture); }, GoodRows, {},
         [](TFormMain &form, Game &) {
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             // The card still shows, and the picture area holds a fully transparent image.
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
        {"picture is a named pipe", [](Game &g) { replaceWithPipe(g.picture); }, GoodRows, {},
         [](TFormMain &form, Game &) {
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
        {"picture links to /dev/zero", [](Game &g) { replaceWithLink(g.picture, "/dev/zero"); }, GoodRows, {},
         [](TFormMain &form, Game &) {
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
        {"picture cut short",
         [](Game &g) { kv::fixtures::writeBytes(g.picture, pngBytes(QSize(64, 64)).left(60)); }, GoodRows, {},
         [](TFormMain &form, Game &) {
             // The first 60 bytes of a 64 x 64 PNG.
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
        {"picture claiming 60000 x 60000 pixels", [](Game &g) { kv::fixtures::writeBytes(g.picture, hugePng()); },
         GoodRows, {},
         [](TFormMain &form, Game &) {
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
        {"picture that is not an image",
         [](Game &g) { kv::fixtures::writeBytes(g.picture, QByteArray("GIF89a but not really\n").repeated(50)); },
         GoodRows, {},
         [](TFormMain &form, Game &) {
             QCOMPARE(cardOf(form, 0), QStringLiteral("Sword"));
             QVERIFY(isSeeThrough(form.ImageItem));
         }},
    };
    return table;
}

} // namespace

// One good folder, written in initTestCase, is shared by all slots; each slot builds its own
// windows and folders and reopens the good one to prove the window is still usable.
class TestBadInput : public QObject
{
    Q_OBJECT

private:
    // Holds every folder and settings file of the run, and is removed with the object.
    QTemporaryDir m_dir;
    // The untouched folder that checkStillUsable reopens after each bad case.
    Game m_good;

    // Still usable: a good game folder opens and its card shows, silently.
    void checkStillUsable(TFormMain &form)
    {
        // Opens the good folder in the same window, which must replace whatever the bad case left.
        FileDialog::setNextAnswer(m_good.items);
        form.BitBtnOpen->click();
        QCOMPARE(form.listedCount(), GoodRows);
        clickRow(form, 3);
        QCOMPARE(form.LabelItemName->text(), QStringLiteral("Potion"));
        QVERIFY(form.LabelItemProperties->text().contains(QStringLiteral(" Ingredients: ")));
        // takeShown also empties the queue, so the next check starts with no messages.
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Message boxes return at once with a stored answer, so no dialog waits for a user.
        MessageBox::setAnswerAllForTesting(true);
        m_good = writeGame(m_dir.filePath(QStringLiteral("good")));
    }

    // Drops messages left behind by an earlier slot.
    void init() { MessageBox::takeShown(); }

    void badGameFolder_data()
    {
        QTest::addColumn<int>("index");
        // One row per table entry, named after it and carrying its index.
        for (size_t i = 0; i < badInputs().size(); ++i)
            QTest::newRow(badInputs()[i].name) << int(i);
    }

    void badGameFolder()
    {
        QFETCH(int, index);
        const BadInput &bad = badInputs()[size_t(index)];
        // A fresh folder per row, case0, case1 and so on, so no damage carries over.
        Game game = writeGame(m_dir.filePath(QStringLiteral("case%1").arg(index)));
        bad.damage(game);
        // Taken after the damage, so only changes made by the window count.
        const auto before = folderState(game.dir);

        auto form = openWindow(game.items);
        // The window must report the path it was given, even one that could not be opened.
        QCOMPARE(form->itemsFileName(), game.items);
        QCOMPARE(form->listedCount(), bad.rows);
        exercise(*form);
        if (bad.check) {
            bad.check(*form, game);
            // Stops here, so a failed check isn't followed by unrelated failures from the same
            // window.
            if (QTest::currentTestFailed())
                return;
        }

        // Fills %items and %creations with this row's paths, after damage may have changed them.
        QStringList expected;
        for (QString text : bad.messages)
            expected.append(text.replace(QStringLiteral("%items"), game.items)
                                .replace(QStringLiteral("%creations"), game.creations));
        QStringList shown;
        // Duplicates are dropped, keeping first appearance, so a message repeated on each rebuild
        // counts once.
        for (const MessageBox::Shown &box : MessageBox::takeShown()) {
            if (!shown.contains(box.text))
                shown.append(box.text);
        }
        QCOMPARE(shown, expected);

        checkStillUsable(*form);
        auto after = folderState(game.dir);
        auto unchanged = before;
        // The deleted-file row removes items.dat itself, so its absence is expected and not held
        // against the window.
        if (!QFileInfo::exists(game.items))
            unchanged.remove(QStringLiteral("items.dat")); // removed by the test itself
        QCOMPARE(after, unchanged);
    }

    // A disk that fails part-way through a file: the message names the file,
    // the window keeps what it read and goes on.
    void readErrors_data()
    {
        QTest::addColumn<bool>("inItems");
        QTest::addColumn<int>("rows");
        QTest::newRow("items file") << true << 2;
        QTest::newRow("itemcreations.dat") << false << GoodRows;
    }

    void readErrors()
    {
        QFETCH(bool, inItems);
        QFETCH(int, rows);
        const Game game = writeGame(m_dir.filePath(QStringLiteral("failing-%1").arg(inItems)));
        const auto before = folderState(game.dir);
        {
            // For items, the failure point is two whole records plus 100 bytes, so exactly two
            // rows load; for recipes it is one record plus 10 bytes, which leaves the list at four
            // rows.
            const FailingFileOpener failing(inItems ? game.items : game.creations,
                                            inItems ? 2 * ItemRecord::Size + 100 : CreationRecord::Size + 10);
            auto form = openWindow(game.items);
            QCOMPARE(form->listedCount(), rows);
            exercise(*form);
            QStringList shown;
            for (const MessageBox::Shown &box : MessageBox::takeShown()) {
                QCOMPARE(box.caption, QStringLiteral("Error"));
                if (!shown.contains(box.text))
                    shown.append(box.text);
            }
            // Every box has the caption Error, and together they carry just one distinct text.
            QCOMPARE(shown, QStringList{kv::failureMessage(inItems ? game.items : game.creations)});
        }
        // The opener is gone after the block, so this window reads the same folder normally.
        auto form = openWindow(game.items);
        checkStillUsable(*form);
        QCOMPARE(folderState(game.dir), before);
    }

    // A file that claims far more than it holds: cut short by another program
    // after it was opened, or preallocated and never filled. The list takes
    // what is there, silently, without reserving memory for what is not.
    void fileClaimingMoreThanItHolds()
    {
        const Game game = writeGame(m_dir.filePath(QStringLiteral("claiming")));
        const auto before = folderState(game.dir);
        {
            // Items come through a ClaimingDevice; every other file comes through a plain
            // FailingDevice over its own bytes, the good folder's items included, since that is
            // another path.
            const kv::ScopedFileOpener claiming([&](const QString &path) -> std::unique_ptr<QIODevice> {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return nullptr;
                if (path != game.items)
                    return std::make_unique<FailingDevice>(file.readAll(), std::numeric_limits<qint64>::max());
                // qint64(1) << 40 is 1,099,511,627,776 bytes; the list must still show the four
                // records with no message.
                return std::make_unique<ClaimingDevice>(file.readAll(), qint64(1) << 40);
            });
            auto form = openWindow(game.items);
            QCOMPARE(form->listedCount(), GoodRows);
            exercise(*form);
            QCOMPARE(MessageBox::takeShown().size(), 0);
            // Runs inside the block, so the good folder is also read through this opener.
            checkStillUsable(*form);
        }
        QCOMPARE(folderState(game.dir), before);
    }

    // Malformed settings: the window starts on defaults or on what it could
    // use, never blocks on a remembered file, and stays usable.
    void malformedSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("atStart"); // the message at start, if any
        // Ten bytes including zero bytes, so the length is given, since the literal holds zeros.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[\x01\n=\n\x80\x81", 10) << false << "";
        QTest::newRow("unterminated section and quote")
            << QByteArray("[Preferences\nFilename=\"/nowhere\n[Sorting]]\nSort type=\"3\n") << false << "";
        QTest::newRow("remembered file is /dev/zero") << QByteArray("[Preferences]\nFilename=/dev/zero\n") << false
                                                      << "Can't open file \"/dev/zero\": Not a regular file.";
        QTest::newRow("numbers out of range")
            << QByteArray("[Sorting]\nSort type=2147483647\nSort by bonus type=-5\nSort by property=99999999999\n"
                          "[Preferences]\nShow%20armors=banana\nAlternate%20language=-1\n")
            << false << "";
        // One line of 1,048,576 bytes with no newline.
        QTest::newRow("one endless line") << QByteArray(1 << 20, 'k') << false << "";
        // A directory takes the settings file's place; closing the window later is expected to
        // show one message.
        QTest::newRow("settings file is a directory") << QByteArray() << true << "";
    }

    void malformedSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, directory);
        QFETCH(QString, atStart);
        // Counts across rows, so every row writes its own settings file.
        static int run = 0;
        const QString conf = m_dir.filePath(QStringLiteral("settings-%1.conf").arg(++run));
        if (directory)
            QVERIFY(QDir().mkpath(conf));
        else
            QVERIFY(kv::fixtures::writeBytes(conf, content));

        auto form = std::make_unique<TFormMain>(QString(), std::make_unique<kv::QSettingsStore>(conf));
        // Whatever the settings hold, the list starts empty.
        QCOMPARE(form->listedCount(), 0);
        QStringList shown;
        for (const MessageBox::Shown &box : MessageBox::takeShown())
            shown.append(box.text);
        // Only the /dev/zero row expects a message, shown once at start.
        QCOMPARE(shown, atStart.isEmpty() ? QStringList() : QStringList{atStart});
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
        form->ComboBoxItemSort->setCurrentIndex(0);
        // Flips the box and then sets it on, so a change is seen whatever value the settings gave
        // it.
        form->CheckBoxFilterUnnamedItems->setChecked(!form->CheckBoxFilterUnnamedItems->isChecked());
        form->CheckBoxFilterUnnamedItems->setChecked(true);
        checkStillUsable(*form);
        form->close(); // saves; a directory in the file's place can't be written
        // close saves the settings; with a directory in the file's place, that save is expected to
        // show exactly one message.
        QCOMPARE(MessageBox::takeShown().size(), directory ? 1 : 0);
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
