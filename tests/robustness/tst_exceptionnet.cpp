// An exception that escapes an event handler: the window's handlers catch at
// their own boundary, the application's notify() catches the rest. Either way
// the standard error box is shown and the program goes on.

#include "form/CardText.h"
#include "platform/FileDialog.h"
#include "form/ListBoxes.h"
#include "platform/MessageBox.h"
#include "frame/TApplication.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define __SANITIZE_ADDRESS__ 1
#endif
#endif

using kv::fixtures::makeItem;

namespace {

constexpr QEvent::Type ThrowStd = QEvent::Type(QEvent::User + 1);
constexpr QEvent::Type ThrowOther = QEvent::Type(QEvent::User + 2);
constexpr QEvent::Type Count = QEvent::Type(QEvent::User + 3);

// Throws from its event handler on request, counts the events it handled.
class ThrowingObject : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == ThrowStd)
            throw std::runtime_error("The object failed.");
        if (event->type() == ThrowOther)
            throw 42;
        if (event->type() == Count) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

// A button whose press handler throws, as a control of a window would.
class ThrowingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (++presses == 1)
            throw std::logic_error("The button failed.");
        QPushButton::mousePressEvent(event);
    }
};

// Qt's own libraries are built without exception support: an exception that
// crosses them skips their clean-ups, and the copies of a mouse event that
// QApplication::notify() makes on the way to the control are never freed.
// That loss is Qt's, the price of the last net, and the reason the window's
// handlers catch at their own boundary; the leak checker is told to pass over
// what is allocated while the one such event is delivered.
class QtTemporariesMayLeak
{
public:
#if defined(__SANITIZE_ADDRESS__)
    QtTemporariesMayLeak() { __lsan_disable(); }
    ~QtTemporariesMayLeak() { __lsan_enable(); }
#else
    QtTemporariesMayLeak() = default;
#endif
    QtTemporariesMayLeak(const QtTemporariesMayLeak &) = delete;
    QtTemporariesMayLeak &operator=(const QtTemporariesMayLeak &) = delete;
};

QList<MessageBox::Shown> errorBox(const QString &text)
{
    return {{QStringLiteral("KV Item Viewer"), text, MessageBox::Icon::Critical}};
}

} // namespace

static bool operator==(const MessageBox::Shown &a, const MessageBox::Shown &b)
{
    return a.caption == b.caption && a.text == b.text && a.icon == b.icon;
}

namespace QTest {
template<>
char *toString(const MessageBox::Shown &shown)
{
    return QTest::toString(QStringLiteral("[%1] %2 (icon %3)").arg(shown.caption, shown.text).arg(int(shown.icon)));
}
} // namespace QTest

class TestExceptionNet : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeItems(const QString &name, const std::vector<ItemRecord> &records)
    {
        const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
        if (!kv::fixtures::writeItemsFile(path, records))
            qFatal("cannot write fixture");
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
    }

    void init() { MessageBox::takeShown(); }

    // The open button's handler fails inside the dialog: the error box names
    // the failure, the window keeps its file and list and opens the next file.
    void windowHandlerThrows_data()
    {
        QTest::addColumn<bool>("standardException");
        QTest::addColumn<QString>("text");
        QTest::newRow("std::exception") << true << QStringLiteral("The dialog could not be shown.");
        QTest::newRow("other exception") << false << QStringLiteral("Unexpected error.");
    }

    void windowHandlerThrows()
    {
        QFETCH(bool, standardException);
        QFETCH(QString, text);
        const QString first = writeItems(QStringLiteral("first.dat"),
                                         {makeItem("Sword", "Schwert"), makeItem("Shield", "Schild"),
                                          makeItem("Bow", "Bogen")});
        const QString second = writeItems(QStringLiteral("second.dat"), {makeItem("Ring", "Ring")});
        TFormMain form(first, std::make_unique<kv::MemorySettingsStore>());
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form.CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
        form.CheckBoxFilterUnnamedItems->setChecked(true); // rebuilds
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.listedCount(), 3);

        FileDialog::setNextResponder([standardException]() -> QString {
            if (standardException)
                throw std::runtime_error("The dialog could not be shown.");
            throw 7;
        });
        QTest::mouseClick(form.BitBtnOpen, Qt::LeftButton);
        QCOMPARE(MessageBox::takeShown(), errorBox(text));
        QCOMPARE(form.itemsFileName(), first);
        QCOMPARE(form.listedCount(), 3);

        // Still usable: the next file opens and its card shows.
        FileDialog::setNextAnswer(second);
        QTest::mouseClick(form.BitBtnOpen, Qt::LeftButton);
        QCOMPARE(form.itemsFileName(), second);
        QCOMPARE(form.listedCount(), 1);
        form.ListBoxItems->setSelectedRow(0);
        emit form.ListBoxItems->Click();
        QCOMPARE(form.LabelItemName->text(), QStringLiteral("Ring"));
        QCOMPARE(MessageBox::takeShown(), QList<MessageBox::Shown>());
    }

    // What a handler lets escape reaches notify(): shown there, and the event
    // loop goes on delivering events.
    void notifyShowsEscapedException_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("text");
        QTest::newRow("sent, std::exception") << 0 << QStringLiteral("The object failed.");
        QTest::newRow("sent, other exception") << 1 << QStringLiteral("Unexpected error.");
        QTest::newRow("posted") << 2 << QStringLiteral("The object failed.");
        QTest::newRow("mouse press on a control") << 3 << QStringLiteral("The button failed.");
    }

    void notifyShowsEscapedException()
    {
        QFETCH(int, how);
        QFETCH(QString, text);
        ThrowingObject object;
        ThrowingButton button(QStringLiteral("Press"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });

        switch (how) {
        case 0: {
            QEvent event(ThrowStd);
            QVERIFY(!QCoreApplication::sendEvent(&object, &event));
            break;
        }
        case 1: {
            QEvent event(ThrowOther);
            QVERIFY(!QCoreApplication::sendEvent(&object, &event));
            break;
        }
        case 2:
            QCoreApplication::postEvent(&object, new QEvent(ThrowStd));
            QCoreApplication::sendPostedEvents(&object);
            break;
        case 3:
            button.show();
            QVERIFY(QTest::qWaitForWindowExposed(&button));
            {
                [[maybe_unused]] const QtTemporariesMayLeak qtTemporaries;
                QTest::mouseClick(&button, Qt::LeftButton);
            }
            QCOMPARE(clicks, 0);
            break;
        }
        QCOMPARE(MessageBox::takeShown(), errorBox(text));

        // The program goes on: events are delivered, timers fire, the control
        // that failed works on its next press.
        QEvent count(Count);
        QVERIFY(QCoreApplication::sendEvent(&object, &count));
        QCoreApplication::postEvent(&object, new QEvent(Count));
        bool timerFired = false;
        QTimer::singleShot(0, &object, [&] { timerFired = true; });
        QTRY_VERIFY(timerFired);
        QTRY_COMPARE(object.handled, 2);
        if (how == 3) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QCOMPARE(clicks, 1);
        }
        QCOMPARE(MessageBox::takeShown(), QList<MessageBox::Shown>());
    }
};

int main(int argc, char *argv[])
{
    // The program's own application object, with its notify().
    TApplication app(argc, argv);
    TestExceptionNet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exceptionnet.moc"
