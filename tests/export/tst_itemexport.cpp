// Exports of the items file: the JSON and CSV writers against outputs written
// out by hand, the recipe each item's card shows, and failures that must leave
// an existing output file as it was.

#include "FailingDevice.h"
#include "data/GameText.h"
#include "export/ItemExport.h"
#include "fixtures/RecordFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "SystemErrorTexts.h"

namespace {

// Item 0: every number field holds its place in the record (UseWithoutTarget
// 1 ... Unknown09 73) but Price 65535, BonusStrength -5 and Unknown09 -32768;
// texts with a comma and quotes, Windows-1252 letters, CR LF. Item 1: a
// recipe. Item 2: a bare LF and a bare CR, a tab and a control character.
std::vector<ItemRecord> threeItems()
{
    ItemRecord first;
    // Fills 73 consecutive 16-bit fields from byte 592 on, each with its position counted from 1.
    // A column out of order then shows up as a wrong number in the expected JSON and CSV.
    for (int k = 0; k < 73; ++k)
        kv::writeU16(first.data(), 592 + 2 * k, quint16(k + 1));
    // These three overwrite the slots that would hold 5, 28 and 73. Price comes out as 65535, so
    // it is read unsigned; BonusStrength as -5 and Unknown09 as -32768, so they are read signed.
    first.setPrice(65535);
    first.setBonusStrength(-5);
    first.setUnknown09(-32768);
    first.setName("Sword, \"sharp\"");
    // Bytes in the game's code page; both expected outputs hold them as UTF-8, so the export
    // converts texts through m_codec.
    first.setNameAlternate("\xc9p\xe9" "e \x80");
    // A CR LF inside a text: the JSON escapes it as \r\n, while the CSV keeps it raw inside a
    // quoted field.
    first.setDescription("Line one\r\nLine two");

    // The last argument of makeItem shows up as ItemType in the expected outputs: 3 for Shield, 2
    // for the bow.
    ItemRecord second = kv::fixtures::makeItem("Shield", {}, 3);
    ItemRecord third = kv::fixtures::makeItem("Bow\nlong", "Bogen", 2);
    third.setDescription("tab\tcontrol\x01");
    // A lone CR is escaped as \r in the JSON, and in the CSV it is enough to get the field quoted.
    third.setDescriptionAlternate("a\rb");
    return {first, second, third};
}

// The card shows the first recipe naming the item: a record for product 0
// and a later one for the same item are not it.
std::vector<CreationRecord> recipes()
{
    CreationRecord none;
    // Item 0's Recipe is null in both expected outputs despite this record, so a product of 0 is
    // not matched to item 0.
    none.setProduct(0);
    none.setIngredient1(99);
    CreationRecord shield;
    shield.setProduct(1);
    shield.setIngredient1(4);
    // Negative recipe values stay signed in both outputs (-1 here, -7 for ReqIntellect).
    shield.setIngredient2(-1);
    shield.setReqStrength(10);
    shield.setReqLuck(3);
    shield.setReqIntellect(-7);
    CreationRecord later;
    // Item 1's recipe shows Ingredient1 4 and not 5, so the first matching record wins and this
    // later one is ignored.
    later.setProduct(1);
    later.setIngredient1(5);
    return {none, shield, later};
}

// Items are written one object per line, joined by ",\n" inside "[\n" and "]\n", with keys in
// record order. Recipe is null or an object of ten fields without the product.
const QByteArray ExpectedJson =
    "[\n"
    "{\"ItemIndex\":0,\"Name\":\"Sword, \\\"sharp\\\"\",\"NameAlternate\":\"\xc3\x89p\xc3\xa9" "e \xe2\x82\xac\","
    "\"Description\":\"Line one\\r\\nLine two\",\"DescriptionAlternate\":\"\","
    "\"UseWithoutTarget\":1,\"TransformsTo\":2,\"AmmoType\":3,\"PictureId\":4,\"Price\":65535,\"AttackLength\":6,"
    "\"ItemType\":7,\"Weight\":8,\"WeaponType\":9,\"TrainingWeapon\":10,\"ToolType\":11,\"UseWithTarget\":12,"
    "\"Nondropable\":13,\"LessManaCost\":14,\"HpWhenUse\":15,\"MpWhenUse\":16,\"Attack\":17,\"Defense\":18,"
    "\"Twohanded\":19,\"RuneStone\":20,\"ReqStrength\":21,\"ReqEndurance\":22,\"ReqWisdom\":23,\"ReqLuck\":24,"
    "\"ReqMagicPower\":25,\"ReqAgility\":26,\"ReqIntellect\":27,\"BonusStrength\":-5,\"BonusEndurance\":29,"
    "\"BonusWisdom\":30,\"BonusLuck\":31,\"BonusMagicPower\":32,\"BonusAgility\":33,\"BonusIntellect\":34,"
    "\"BonusSword\":35,\"BonusSpear\":36,\"BonusAxe\":37,\"BonusBow\":38,\"BonusDagger\":39,\"BonusShield\":40,"
    "\"BonusSmithing\":41,\"BonusPicklocking\":42,\"BonusHealing\":43,\"BonusMining\":44,\"BonusMagicResist\":45,"
    "\"BonusMagic\":46,\"BonusRuneMagic\":47,\"BonusFishing\":48,\"Unknown01\":49,\"Unknown02\":50,"
    "\"Unknown03\":51,\"Unknown04\":52,\"DraftOf\":53,\"DraftFlag\":54,\"SmithExperience\":55,\"Component1\":56,"
    "\"Component2\":57,\"Component3\":58,\"Component4\":59,\"ComponentCount1\":60,\"ComponentCount2\":61,"
    "\"ComponentCount3\":62,\"ComponentCount4\":63,\"Unknown05\":64,\"SpecialEffect\":65,\"ReqLevel\":66,"
    "\"ReqSpeciality\":67,\"Unique\":68,\"PriceInCredits\":69,\"Unknown06\":70,\"Unknown07\":71,\"Unknown08\":72,"
    "\"Unknown09\":-32768,\"Recipe\":null},\n"
    "{\"ItemIndex\":1,\"Name\":\"Shield\",\"NameAlternate\":\"\",\"Description\":\"\",\"DescriptionAlternate\":\"\","
    "\"UseWithoutTarget\":0,\"TransformsTo\":0,\"AmmoType\":0,\"PictureId\":0,\"Price\":0,\"AttackLength\":0,"
    "\"ItemType\":3,\"Weight\":0,\"WeaponType\":0,\"TrainingWeapon\":0,\"ToolType\":0,\"UseWithTarget\":0,"
    "\"Nondropable\":0,\"LessManaCost\":0,\"HpWhenUse\":0,\"MpWhenUse\":0,\"Attack\":0,\"Defense\":0,"
    "\"Twohanded\":0,\"RuneStone\":0,\"ReqStrength\":0,\"ReqEndurance\":0,\"ReqWisdom\":0,\"ReqLuck\":0,"
    "\"ReqMagicPower\":0,\"ReqAgility\":0,\"ReqIntellect\":0,\"BonusStrength\":0,\"BonusEndurance\":0,"
    "\"BonusWisdom\":0,\"BonusLuck\":0,\"BonusMagicPower\":0,\"BonusAgility\":0,\"BonusIntellect\":0,"
    "\"BonusSword\":0,\"BonusSpear\":0,\"BonusAxe\":0,\"BonusBow\":0,\"BonusDagger\":0,\"BonusShield\":0,"
    "\"BonusSmithing\":0,\"BonusPicklocking\":0,\"BonusHealing\":0,\"BonusMining\":0,\"BonusMagicResist\":0,"
    "\"BonusMagic\":0,\"BonusRuneMagic\":0,\"BonusFishing\":0,\"Unknown01\":0,\"Unknown02\":0,"
    "\"Unknown03\":0,\"Unknown04\":0,\"DraftOf\":0,\"DraftFlag\":0,\"SmithExperience\":0,\"Component1\":0,"
    "\"Component2\":0,\"Component3\":0,\"Component4\":0,\"ComponentCount1\":0,\"ComponentCount2\":0,"
    "\"ComponentCount3\":0,\"ComponentCount4\":0,\"Unknown05\":0,\"SpecialEffect\":0,\"ReqLevel\":0,"
    "\"ReqSpeciality\":0,\"Unique\":0,\"PriceInCredits\":0,\"Unknown06\":0,\"Unknown07\":0,\"Unknown08\":0,"
    "\"Unknown09\":0,\"Recipe\":{\"Ingredient1\":4,\"Ingredient2\":-1,\"Ingredient3\":0,\"ReqStrength\":10,"
    "\"ReqEndurance\":0,\"ReqWisdom\":0,\"ReqLuck\":3,\"ReqMagicPower\":0,\"ReqAgility\":0,\"ReqIntellect\":-7}},\n"
    "{\"ItemIndex\":2,\"Name\":\"Bow\\nlong\",\"NameAlternate\":\"Bogen\",\"Description\":\"tab\\tcontrol\\u0001\","
    "\"DescriptionAlternate\":\"a\\rb\","
    "\"UseWithoutTarget\":0,\"TransformsTo\":0,\"AmmoType\":0,\"PictureId\":0,\"Price\":0,\"AttackLength\":0,"
    "\"ItemType\":2,\"Weight\":0,\"WeaponType\":0,\"TrainingWeapon\":0,\"ToolType\":0,\"UseWithTarget\":0,"
    "\"Nondropable\":0,\"LessManaCost\":0,\"HpWhenUse\":0,\"MpWhenUse\":0,\"Attack\":0,\"Defense\":0,"
    "\"Twohanded\":0,\"RuneStone\":0,\"ReqStrength\":0,\"ReqEndurance\":0,\"ReqWisdom\":0,\"ReqLuck\":0,"
    "\"ReqMagicPower\":0,\"ReqAgility\":0,\"ReqIntellect\":0,\"BonusStrength\":0,\"BonusEndurance\":0,"
    "\"BonusWisdom\":0,\"BonusLuck\":0,\"BonusMagicPower\":0,\"BonusAgility\":0,\"BonusIntellect\":0,"
    "\"BonusSword\":0,\"BonusSpear\":0,\"BonusAxe\":0,\"BonusBow\":0,\"BonusDagger\":0,\"BonusShield\":0,"
    "\"BonusSmithing\":0,\"BonusPicklocking\":0,\"BonusHealing\":0,\"BonusMining\":0,\"BonusMagicResist\":0,"
    "\"BonusMagic\":0,\"BonusRuneMagic\":0,\"BonusFishing\":0,\"Unknown01\":0,\"Unknown02\":0,"
    "\"Unknown03\":0,\"Unknown04\":0,\"DraftOf\":0,\"DraftFlag\":0,\"SmithExperience\":0,\"Component1\":0,"
    "\"Component2\":0,\"Component3\":0,\"Component4\":0,\"ComponentCount1\":0,\"ComponentCount2\":0,"
    "\"ComponentCount3\":0,\"ComponentCount4\":0,\"Unknown05\":0,\"SpecialEffect\":0,\"ReqLevel\":0,"
    "\"ReqSpeciality\":0,\"Unique\":0,\"PriceInCredits\":0,\"Unknown06\":0,\"Unknown07\":0,\"Unknown08\":0,"
    "\"Unknown09\":0,\"Recipe\":null}\n"
    "]\n";

// The header and every row end in CR LF. An item without a recipe ends in ten empty fields, and a
// quoted field may hold raw CR or LF bytes that cross lines.
const QByteArray ExpectedCsv =
    "ItemIndex,Name,NameAlternate,Description,DescriptionAlternate,UseWithoutTarget,TransformsTo,AmmoType,"
    "PictureId,Price,AttackLength,ItemType,Weight,WeaponType,TrainingWeapon,ToolType,UseWithTarget,Nondropable,"
    "LessManaCost,HpWhenUse,MpWhenUse,Attack,Defense,Twohanded,RuneStone,ReqStrength,ReqEndurance,ReqWisdom,"
    "ReqLuck,ReqMagicPower,ReqAgility,ReqIntellect,BonusStrength,BonusEndurance,BonusWisdom,BonusLuck,"
    "BonusMagicPower,BonusAgility,BonusIntellect,BonusSword,BonusSpear,BonusAxe,BonusBow,BonusDagger,"
    "BonusShield,BonusSmithing,BonusPicklocking,BonusHealing,BonusMining,BonusMagicResist,BonusMagic,"
    "BonusRuneMagic,BonusFishing,Unknown01,Unknown02,Unknown03,Unknown04,DraftOf,DraftFlag,SmithExperience,"
    "Component1,Component2,Component3,Component4,ComponentCount1,ComponentCount2,ComponentCount3,"
    "ComponentCount4,Unknown05,SpecialEffect,ReqLevel,ReqSpeciality,Unique,PriceInCredits,Unknown06,Unknown07,"
    "Unknown08,Unknown09,RecipeIngredient1,RecipeIngredient2,RecipeIngredient3,RecipeReqStrength,"
    "RecipeReqEndurance,RecipeReqWisdom,RecipeReqLuck,RecipeReqMagicPower,RecipeReqAgility,RecipeReqIntellect\r\n"
    "0,\"Sword, \"\"sharp\"\"\",\xc3\x89p\xc3\xa9" "e \xe2\x82\xac,\"Line one\r\nLine two\",,"
    "1,2,3,4,65535,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,-5,29,30,31,32,33,34,35,36,"
    "37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,68,69,70,71,"
    "72,-32768,,,,,,,,,,\r\n"
    "1,Shield,,,,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,-1,0,10,0,0,3,0,0,-7\r\n"
    "2,\"Bow\nlong\",Bogen,tab\tcontrol\x01,\"a\rb\",0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,,,,,,,,,\r\n";

} // namespace

class TestItemExport : public QObject
{
    Q_OBJECT

private:
    // Every test builds its own subfolder here, so fixtures and outputs from different tests never
    // share a path.
    QTemporaryDir m_dir;
    const kv::GameTextCodec m_codec{1252};

    // The expected messages paste these paths in as they are, so they must be in the same native
    // form that the export reports.
    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

    // A game folder of its own, with the three items and their recipes.
    QString writeGame(const QString &folder, int trailingItemBytes = 0, int trailingRecipeBytes = 0)
    {
        // qFatal ends the whole run, since every check after a missing fixture would be
        // meaningless.
        if (!QDir(m_dir.path()).mkpath(folder))
            qFatal("cannot make a folder");
        const QString items = path(folder + QStringLiteral("/items.dat"));
        // The trailing byte counts are added after the whole records, which is how cutShortFiles
        // makes files that end part-way through a record.
        if (!kv::fixtures::writeItemsFile(items, threeItems(), trailingItemBytes)
            || !kv::fixtures::writeCreationsFile(path(folder + QStringLiteral("/itemcreations.dat")), recipes(),
                                                 trailingRecipeBytes))
            qFatal("cannot write fixture");
        // Only the items path is returned: the export finds itemcreations.dat beside it, as the
        // recipe warnings and noRecipesFile show.
        return items;
    }

    kv::ExportOutcome exportToBuffer(const kv::ExportRequest &request, QByteArray &bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // "buffer" is the name the export would put into an error message for this device.
        return kv::ExportItems(request, m_codec, buffer, QStringLiteral("buffer"));
    }

private slots:
    // If the temporary folder could not be made, every path the other tests use would be wrong.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void csvField_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QByteArray("Iron Sword") << QByteArray("Iron Sword");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // Leading, trailing and inner spaces alone never cause quoting.
        QTest::newRow("blanks stay bare") << QByteArray(" a b ") << QByteArray(" a b ");
        QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
        QTest::newRow("quotes doubled") << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
        // A lone quote becomes four: the opening quote, the doubled quote and the closing quote.
        QTest::newRow("only a quote") << QByteArray("\"") << QByteArray("\"\"\"\"");
        QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
        QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
        // Non-ASCII UTF-8 bytes do not cause quoting either.
        QTest::newRow("UTF-8 stays bare") << QByteArray("\xc3\xa9p\xc3\xa9" "e") << QByteArray("\xc3\xa9p\xc3\xa9" "e");
    }

    void csvField()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, field);
        QCOMPARE(kv::CsvField(text), field);
    }

    void exportTarget_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<kv::ExportFormat>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<kv::ExportFormat>("format");
        const auto json = kv::ExportFormat::Json;
        const auto csv = kv::ExportFormat::Csv;
        QTest::newRow("json name, json filter") << "/a/items.json" << json << "/a/items.json" << json;
        // A known extension overrides the filter, so the csv name gives CSV under the JSON filter.
        QTest::newRow("csv name, json filter") << "/a/items.csv" << json << "/a/items.csv" << csv;
        // Extensions are matched without regard to case, and the name keeps its own spelling.
        QTest::newRow("JSON name, csv filter") << "/a/items.JSON" << csv << "/a/items.JSON" << json;
        QTest::newRow("no extension, csv filter") << "/a/items" << csv << "/a/items.csv" << csv;
        QTest::newRow("no extension, json filter") << "/a/items" << json << "/a/items.json" << json;
        // Only the file name is checked for an extension, so the dot in the folder name does not
        // count and ".csv" is still added.
        QTest::newRow("dotted folder, no extension") << "/a.b/items" << csv << "/a.b/items.csv" << csv;
        // An extension that names no format is kept, and the filter decides the format.
        QTest::newRow("other extension keeps the name") << "/a/items.txt" << csv << "/a/items.txt" << csv;
    }

    // The chosen name's extension decides; a name without one gets the filter's.
    void exportTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(kv::ExportFormat, filter);
        QFETCH(QString, path);
        QFETCH(kv::ExportFormat, format);
        const kv::ExportTarget target = kv::ExportTargetFor(chosen, filter);
        QCOMPARE(target.path, path);
        QCOMPARE(target.format, format);
    }

    // Each row of the format table is found the ways the command line and
    // the export dialog look for it, and a one-file row's filter shows the
    // suffix its files get.
    void formatTable()
    {
        QStringList names;
        for (const kv::ExportFormatInfo &row : kv::ExportFormats()) {
            names.append(row.name);
            // FindExportFormat returns a pointer into the table itself, so the row's own address
            // must come back, not a copy.
            QCOMPARE(kv::FindExportFormat(QString(row.name)), &row);
            // The lookup by format must reach the same row, so no two rows share a format.
            QCOMPARE(&kv::ExportFormatInfoOf(row.format), &row);
            if (row.output == kv::ExportOutput::File) {
                // Written item by item; a folder format may be written whole
                // by its own writer (the catalogue).
                QVERIFY(row.makeWriter);
                // A file format needs a suffix: ExportTargetFor adds it to names that have no
                // extension, as checked just below.
                QVERIFY(!row.suffix.isEmpty());
                QVERIFY2(row.dialogFilter.endsWith(QStringLiteral("(*.") + row.suffix + QLatin1Char(')')),
                         row.dialogFilter.data());
                QCOMPARE(kv::ExportTargetFor(QStringLiteral("/a/items"), row.format).path,
                         QStringLiteral("/a/items.") + row.suffix);
            }
        }
        // removeDuplicates returns how many names it removed, so zero means every row's name is
        // distinct.
        QCOMPARE(names.removeDuplicates(), 0);
        // The command line spells the names as they are.
        QVERIFY(!kv::FindExportFormat(QStringLiteral("JSON")));
        QVERIFY(!kv::FindExportFormat(QString()));
    }

    // Every record in file order, to a device and to a file.
    void writesEveryRecord_data()
    {
        QTest::addColumn<kv::ExportFormat>("format");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("json") << kv::ExportFormat::Json << ExpectedJson;
        QTest::newRow("csv") << kv::ExportFormat::Csv << ExpectedCsv;
    }

    void writesEveryRecord()
    {
        QFETCH(kv::ExportFormat, format);
        QFETCH(QByteArray, expected);
        // No item list (std::nullopt) means every record in the file.
        const kv::ExportRequest request{writeGame(QStringLiteral("every")), format, std::nullopt};

        QByteArray bytes;
        const kv::ExportOutcome outcome = exportToBuffer(request, bytes);
        QVERIFY2(outcome.ok, qPrintable(outcome.errorMessage));
        QCOMPARE(outcome.itemCount, 3);
        QCOMPARE(outcome.warnings, QStringList());
        QCOMPARE(bytes, expected);

        // To a file: an existing one is replaced by the same bytes.
        const QString output = path(QStringLiteral("every/out"));
        // The target already exists with other bytes, so the comparison shows that the file is
        // replaced whole rather than appended to or partly overwritten.
        QVERIFY(kv::fixtures::writeBytes(output, "old contents"));
        QVERIFY(kv::ExportItemsToFile(request, m_codec, output).ok);
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
    }

    // The rows of a list: only those items, in the list's order.
    void writesGivenItemsInOrder()
    {
        const kv::ExportRequest request{writeGame(QStringLiteral("rows")), kv::ExportFormat::Csv,
                                        std::vector<qint32>{2, 0, 7, 1}};
        QByteArray bytes;
        const kv::ExportOutcome outcome = exportToBuffer(request, bytes);
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.itemCount, 3); // item 7 is not in the file
        // Splitting on '\n' also cuts inside quoted fields, so item 0 spans lines[1] and lines[2]
        // and item 2 spans lines[4] and lines[5]; lines[3] is item 1.
        const QList<QByteArray> lines = ExpectedCsv.split('\n');
        // Header, then item 2 (its name holds an LF), item 0 (its description a CR LF), item 1.
        QCOMPARE(bytes, lines[0] + '\n' + lines[4] + '\n' + lines[5] + '\n' + lines[1] + '\n' + lines[2] + '\n'
                            + lines[3] + '\n');

        QByteArray none;
        // An empty list still gives a valid, empty JSON array, not an empty output.
        QVERIFY(exportToBuffer({request.itemsFile, kv::ExportFormat::Json, std::vector<qint32>{}}, none).ok);
        QCOMPARE(none, QByteArray("[]\n"));
    }

    // Whole records are written; the bytes after them are named in a warning,
    // for the items file and the recipes alike.
    void cutShortFiles()
    {
        // 500 stray bytes after the items and 61 after the recipes. The JSON equals ExpectedJson,
        // so partial records are left out and do not affect the whole ones before them.
        const QString items = writeGame(QStringLiteral("cut"), 500, 61);
        QByteArray bytes;
        const kv::ExportOutcome outcome = exportToBuffer({items, kv::ExportFormat::Json, std::nullopt}, bytes);
        QVERIFY(outcome.ok);
        QCOMPARE(bytes, ExpectedJson);
        // The items file is warned about first, then the recipes file, each with its full path and
        // its count of stray bytes.
        QCOMPARE(outcome.warnings,
                 QStringList({QStringLiteral("File \"%1\" ends with 500 bytes that make no whole record; they were "
                                             "left out.")
                                  .arg(items),
                              QStringLiteral("File \"%1\" ends with 61 bytes that make no whole record; they were "
                                             "left out.")
                                  .arg(path(QStringLiteral("cut/itemcreations.dat")))}));
    }

    // Without a recipes file every Recipe is null, and nothing fails.
    void noRecipesFile()
    {
        const QString items = writeGame(QStringLiteral("norecipes"));
        // Removing the recipes file still lets the export succeed; the three null Recipes counted
        // below show that it then attaches no recipes.
        QVERIFY(QFile::remove(path(QStringLiteral("norecipes/itemcreations.dat"))));
        QByteArray bytes;
        QVERIFY(exportToBuffer({items, kv::ExportFormat::Json, std::nullopt}, bytes).ok);
        QCOMPARE(bytes.count("\"Recipe\":null"), 3);
    }

    // A failed export names the file and the reason, and leaves the target
    // as it was, with no temporary file beside it.
    void failureLeavesTargetUntouched_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // The open failures end with the system's own reason texts, taken from helpers, so the
        // rows do not depend on one platform's wording.
        QTest::newRow("missing items file") << "missing" << ("Can't open file \"%items\": " + kv::testing::missingFileReason());
        QTest::newRow("items file is a folder") << "folder" << ("Can't open file \"%items\": " + kv::testing::folderAsFileReason());
        QTest::newRow("items file fails while read") << "itemsFail" << "Can't read file \"%items\": Input/output error.";
        QTest::newRow("recipes fail while read")
            << "recipesFail" << "Can't read file \"%recipes\": Input/output error.";
        // The export must refuse to write over the items file it is reading; the message names the
        // target path, which then equals the items path.
        QTest::newRow("target is the items file") << "targetIsItems"
                                                  << "Can't write file \"%target\": it is a game file being read.";
    }

    void failureLeavesTargetUntouched()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString folder = QStringLiteral("fail-") + failure;
        QString items = writeGame(folder);
        const QString recipesFile = path(folder + QStringLiteral("/itemcreations.dat"));
        QString target = path(folder + QStringLiteral("/export.json"));
        QVERIFY(kv::fixtures::writeBytes(target, "keep me"));

        // Declared here so that the opener, when a row makes one, stays alive through the export
        // call below.
        std::unique_ptr<FailingFileOpener> failing;
        if (failure == QLatin1String("missing"))
            items = path(folder + QStringLiteral("/gone.dat"));
        else if (failure == QLatin1String("folder"))
            items = path(folder);
        else if (failure == QLatin1String("itemsFail"))
            failing = std::make_unique<FailingFileOpener>(items, ItemRecord::Size + 100);
        else if (failure == QLatin1String("recipesFail"))
            failing = std::make_unique<FailingFileOpener>(recipesFile, 70);
        else
            target = items;
        // Taken after the target is chosen, so in the targetIsItems row this holds the items
        // file's own bytes.
        const QByteArray before = [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // The file list from before is compared afterwards to catch a temporary file left beside
        // the target.
        const QStringList filesBefore = QDir(path(folder)).entryList(QDir::Files);

        const kv::ExportOutcome outcome =
            kv::ExportItemsToFile({items, kv::ExportFormat::Json, std::nullopt}, m_codec, target);
        QVERIFY(!outcome.ok);
        // The placeholders are filled only now, because items and target may have been changed
        // above.
        message.replace(QStringLiteral("%items"), items)
            .replace(QStringLiteral("%recipes"), recipesFile)
            .replace(QStringLiteral("%target"), target);
        // The whole message must match, not just its start, so the wording of each failure is
        // fixed.
        QCOMPARE(outcome.errorMessage, message);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(path(folder)).entryList(QDir::Files), filesBefore);
    }

    // A long export is encoded a block at a time on other threads: the
    // blocks must join as the items of a short one do (the JSON commas, the
    // CSV header once), in the items' order.
    void longExportJoinsItsBlocks_data()
    {
        QTest::addColumn<kv::ExportFormat>("format");
        QTest::newRow("json") << kv::ExportFormat::Json;
        QTest::newRow("csv") << kv::ExportFormat::Csv;
    }

    void longExportJoinsItsBlocks()
    {
        QFETCH(kv::ExportFormat, format);
        std::vector<ItemRecord> many;
        constexpr int Count = 1500;
        for (int i = 0; i < Count; ++i)
            many.push_back(threeItems()[size_t(i % 3)]);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("long")));
        const QString items = path(QStringLiteral("long/items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(items, many));
        // The recipes still name products 0 and 1, so only the record at index 1 gets one.
        QVERIFY(kv::fixtures::writeCreationsFile(path(QStringLiteral("long/itemcreations.dat")), recipes()));

        QByteArray whole;
        const kv::ExportOutcome outcome = exportToBuffer({items, format, std::nullopt}, whole);
        QVERIFY2(outcome.ok, qPrintable(outcome.errorMessage));
        QCOMPARE(outcome.itemCount, Count);

        // The same items exported one at a time, joined by hand.
        const bool json = format == kv::ExportFormat::Json;
        QByteArray expected = json ? "[\n" : "";
        for (qint32 i = 0; i < Count; ++i) {
            QByteArray one;
            // Each item is exported alone by index, which goes through the short path that needs
            // no blocks.
            QVERIFY(exportToBuffer({items, format, std::vector<qint32>{i}}, one).ok);
            if (json) {
                // A one-item export is "[\n", the object, then "\n]\n", so mid(2, size - 5)
                // removes the two leading and three trailing bytes.
                expected += one.mid(2, one.size() - 5); // without "[\n" and "\n]\n"
                expected += i + 1 < Count ? ",\n" : "\n]\n";
            } else {
                // The first CR LF ends the header, because the header holds no quoted line breaks;
                // the row that follows may.
                const qsizetype header = one.indexOf("\r\n") + 2;
                if (i == 0)
                    expected += one.left(header);
                expected += one.mid(header);
            }
        }
        // The sizes are compared with QCOMPARE for a readable failure, and the contents with
        // QVERIFY so that a mismatch does not print two long arrays.
        QCOMPARE(whole.size(), expected.size());
        QVERIFY(whole == expected);
    }

    // A device that fails part-way through a long export: told once, with
    // the device's reason, and the export stops.
    void writeFailsPartWay()
    {
        // A device that accepts writes until 200000 bytes in total, then fails any write that
        // would cross that limit.
        class FullDevice : public QIODevice
        {
        public:
            // QIODevice::write refuses a device that is not open, so it opens itself write-only.
            FullDevice() { open(QIODevice::WriteOnly); }
            qint64 written = 0;

        protected:
            // Nothing reads from this device; the override exists only because readData is pure
            // virtual.
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *, qint64 size) override
            {
                // A write that would cross the limit fails whole and writes nothing, so written
                // can never exceed 200000.
                if (written + size > 200000) {
                    setErrorString(QStringLiteral("No space left on device"));
                    return -1;
                }
                written += size;
                return size;
            }
        };
        // 3000 copies of the fully filled item make either output far longer than the limit; the
        // JSON of this item alone is over a thousand bytes.
        std::vector<ItemRecord> many(3000, threeItems()[0]);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("full")));
        const QString items = path(QStringLiteral("full/items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(items, many));
        for (const kv::ExportFormat format : {kv::ExportFormat::Json, kv::ExportFormat::Csv}) {
            // A new device for each format, so the second export starts from zero written bytes.
            FullDevice device;
            const kv::ExportOutcome outcome =
                kv::ExportItems({items, format, std::nullopt}, m_codec, device, QStringLiteral("full.out"));
            QVERIFY(!outcome.ok);
            // One message with the device's error string, so the failure is reported once and not
            // once per block.
            QCOMPARE(outcome.errorMessage, QStringLiteral("Can't write file \"full.out\": No space left on device."));
            // Fewer than 3000 items counted shows that the export stopped after the failure.
            QVERIFY(outcome.itemCount < 3000);
            QVERIFY(device.written <= 200000);
        }
    }

    void targetThatCantBeWritten()
    {
        const QString items = writeGame(QStringLiteral("target"));
        // The parent folder does not exist; the export must fail instead of making it.
        const QString target = path(QStringLiteral("target/no such folder/export.csv"));
        const kv::ExportOutcome outcome =
            kv::ExportItemsToFile({items, kv::ExportFormat::Csv, std::nullopt}, m_codec, target);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.errorMessage.startsWith(QStringLiteral("Can't write file \"%1\": ").arg(target)),
                 qPrintable(outcome.errorMessage));
        // No folder is made on the way, so a failed export leaves nothing behind.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("target/no such folder"))));
    }
};

QTEST_GUILESS_MAIN(TestItemExport)
#include "tst_itemexport.moc"
