// Starting the window: an exception while it is built is shown through the
// message box wrapper and the program ends with a failure status; a code page given on the
// command line decodes the game's texts.

#include "form/CardText.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "frame/Startup.h"
#include "frame/TApplication.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {

// Settings that can't be read at all.
class ThrowingSettingsStore final : public kv::SettingsStore
{
public:
    std::optional<QVariant> value(const QString &, const QString &) const override
    {
        throw std::runtime_error("The settings can't be read.");
    }
    void setValue(const QString &, const QString &, const QVariant &) override {}
    bool sync() override { return true; }
};

// Ends the event loop should the window stay open, so a failing test never
// waits; gone with the test that made it.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                window->close();
            QCoreApplication::exit(99);
        });
        m_timer.start(5000);
    }

private:
    QTimer m_timer;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
    }

    void errorWhileBuildingIsShown()
    {
        MessageBox::takeShown();
        const Watchdog watchdog;
        const int status = RunViewer(*qobject_cast<TApplication *>(qApp), {}, std::make_unique<ThrowingSettingsStore>());
        QCOMPARE(status, 1);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("KV Item Viewer"));
        QCOMPARE(shown[0].text, QStringLiteral("The settings can't be read."));
        QCOMPARE(shown[0].icon, MessageBox::Icon::Critical);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void codePageDecodesTexts_data()
    {
        QTest::addColumn<int>("codePage"); // -1: none given
        QTest::addColumn<QString>("name");
        const QByteArray bytes("\xc0\xa5");
        QTest::newRow("none given") << -1 << kv::GameTextCodec::system().decode(bytes);
        QTest::newRow("automatic") << 0 << kv::GameTextCodec::system().decode(bytes);
        QTest::newRow("1251") << 1251 << QString::fromUtf8("\xd0\x90\xd2\x90");
        QTest::newRow("1250") << 1250 << QString::fromUtf8("\xc5\x94\xc4\x84");
    }

    // The list and the card show the name decoded with the chosen page.
    void codePageDecodesTexts()
    {
        QFETCH(int, codePage);
        QFETCH(QString, name);
        const QString items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(items, {kv::fixtures::makeItem("\xc0\xa5")}));
        kv::ViewerOptions options{items, std::nullopt};
        if (codePage >= 0)
            options.codePage = codePage;

        // Once the window is shown and its event loop runs: read the first
        // row and the card, then end the loop.
        QString listed;
        QString shown;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            MainFrame *frame = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets())
                frame = frame ? frame : qobject_cast<MainFrame *>(window);
            if (!frame || !frame->isVisible() || QThread::currentThread()->loopLevel() == 0)
                return;
            TFormMain *form = frame->form();
            look.stop();
            for (int row = 0; row < kv::FilterRowCount; ++row)
                form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
            form->ReloadItemList();
            const QModelIndex row = form->ListBoxItems->model()->index(0, form->ListBoxItems->modelColumn());
            listed = row.data().toString();
            form->ShowItem(form->listedItem(0));
            shown = form->LabelItemName->text();
            frame->close();
            QCoreApplication::exit(0);
        });
        look.start(10);
        const Watchdog watchdog;
        QCOMPARE(RunViewer(*qobject_cast<TApplication *>(qApp), options, std::make_unique<kv::MemorySettingsStore>()), 0);
        QCOMPARE(listed, name);
        QCOMPARE(shown, name);
    }
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
