// kv-make-demo-data: writes a demo game folder (items.dat, itemcreations.dat,
// item pictures) for trying the viewer without the game installed.
// Needs no display: the pictures are drawn on images, without text.

#include "fixtures/DemoData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Exits with 2 on wrong usage or a bad seed, with 1 when the folder or a file can't be written,
// and with 0 after printing a summary.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kv-make-demo-data"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a demo game folder for KV Item Viewer: items.dat, itemcreations.dat and the item "
                       "pictures. The same seed gives the same files."));
    parser.addHelpOption();
    // Without --seed the value is the text "1", so the seed is 1.
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed for the item numbers (default 1)."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(seedOption);
    parser.addPositionalArgument(QStringLiteral("directory"), QStringLiteral("Folder to write into; made when missing."));
    parser.process(app);

    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    // Exactly one folder is taken; giving none or two prints the usage line.
    if (arguments.size() != 1) {
        err << "Usage: kv-make-demo-data <directory> [--seed N]\n";
        return 2;
    }
    bool seedOk = false;
    // A value that doesn't fit in 32 bits, such as 4294967296, leaves seedOk false.
    const quint32 seed = parser.value(seedOption).toUInt(&seedOk);
    if (!seedOk) {
        err << "The seed must be a whole number from 0 to 4294967295: " << parser.value(seedOption) << '\n';
        return 2;
    }

    // A relative folder is resolved against the current directory, so later messages show the full
    // path.
    const QString directory = QDir(arguments.first()).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(directory)) {
        err << "Can't make the folder " << QDir::toNativeSeparators(directory) << '\n';
        return 1;
    }
    // The outcome comes back in the summary; on failure only the path that failed is reported.
    const kv::fixtures::DemoSetSummary summary = kv::fixtures::writeDemoSet(directory, seed);
    if (!summary.ok) {
        err << "Can't write " << QDir::toNativeSeparators(summary.failedPath) << '\n';
        return 1;
    }
    QTextStream(stdout) << "Wrote " << summary.items << " items, " << summary.recipes << " recipes and "
                        << summary.pictures << " pictures to " << QDir::toNativeSeparators(directory)
                        << " (seed " << seed << ")\n";
    return 0;
}
