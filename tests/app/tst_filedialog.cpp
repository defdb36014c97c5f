// The open and save dialogs show files by their names alone: a file is never
// read to show it (a special file such as /proc/kmsg would block that read
// for good), and special files are listed without being opened. The folder
// dialog takes a new folder.

#include "platform/FileDialog.h"
#include "fixtures/RecordFiles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TestFileDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A PNG picture by its bytes, under a name that tells nothing: only
        // reading it would make it a picture.
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, '\0');
        QVERIFY(kv::fixtures::writeBytes(m_dir.filePath(QStringLiteral("picture.kvx")), png));
        QVERIFY(kv::fixtures::writeBytes(m_dir.filePath(QStringLiteral("items.dat")), QByteArray(738, '\0')));
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading waits for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
#endif
    }

    void typesByNameOnly_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open dialog") << false;
        QTest::newRow("save dialog") << true;
    }

    void typesByNameOnly()
    {
        QFETCH(bool, save);
        FileDialog::Options options;
        options.title = QStringLiteral("Files");
        options.filter = QStringLiteral("All files (*)");
        options.initialDirectory = m_dir.path();
        const std::unique_ptr<QFileDialog> dialog =
            save ? FileDialog::createSaveDialog(nullptr, options) : FileDialog::createDialog(nullptr, options);
        // Special files too, which the dialogs leave out unless asked.
        dialog->setFilter(dialog->filter() | QDir::System);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);

        const QMimeDatabase mimeDatabase;
        const QModelIndex picture = model->index(m_dir.filePath(QStringLiteral("picture.kvx")));
        QTRY_VERIFY(!model->type(picture).isEmpty());
        QCOMPARE(model->type(picture),
                 mimeDatabase.mimeTypeForFile(QStringLiteral("picture.kvx"), QMimeDatabase::MatchExtension).comment());
        QVERIFY(model->type(picture) != mimeDatabase.mimeTypeForName(QStringLiteral("image/png")).comment());
#ifdef Q_OS_UNIX
        QModelIndex pipe;
        QTRY_VERIFY((pipe = model->index(m_dir.filePath(QStringLiteral("pipe")))).isValid());
        QTRY_VERIFY(!model->type(pipe).isEmpty());
#endif
        dialog->reject();
    }

    // The folder dialog takes a folder that doesn't exist yet (the name it
    // suggests, a typed name, a typed full path) as readily as one that does.
    void folderDialogTakesNewFolders_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the suggested name as it is
        QTest::addColumn<QString>("chosen");
        QTest::newRow("suggested name") << QString() << m_dir.filePath(QStringLiteral("karvellan-items"));
        QTest::newRow("typed name") << "my catalogue" << m_dir.filePath(QStringLiteral("my catalogue"));
        const QString full = m_dir.filePath(QStringLiteral("elsewhere/new"));
        QTest::newRow("typed full path") << full << full;
    }

    void folderDialogTakesNewFolders()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        FileDialog::Options options;
        options.title = QStringLiteral("Export catalogue");
        options.initialDirectory = m_dir.path();
        options.initialFileName = QStringLiteral("karvellan-items");
        const std::unique_ptr<QFileDialog> dialog = FileDialog::createFolderDialog(nullptr, options);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        if (!typed.isEmpty()) {
            name->clear();
            QTest::keyClicks(name, typed);
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QPushButton *choose = buttons->button(QDialogButtonBox::Save);
        QVERIFY(choose);
        QTRY_VERIFY(choose->isEnabled());
        QTest::mouseClick(choose, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->property("chosenFolder").toString(), chosen);
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
