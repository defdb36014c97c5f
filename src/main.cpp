#include "app/TApplication.h"
#include "app/MainFrame.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <exception>

int main(int argc, char *argv[])
{
    try {
        TApplication app(argc, argv);

        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Viewer for the item database of Karvellan."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("items-file"),
                                     QStringLiteral("Items file to open instead of the remembered one."),
                                     QStringLiteral("[items-file]"));
        parser.process(app);

        QString itemsFile;
        if (!parser.positionalArguments().isEmpty())
            itemsFile = QDir::toNativeSeparators(QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath());

        MainFrame window(itemsFile);
        window.show();
        return app.exec();
    } catch (const std::exception &error) {
        // Start-up failed: say why, then end normally.
        TApplication::showException(QString::fromLocal8Bit(error.what()));
        return 0;
    }
}
