#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// The open dialog of the items file, answerable in advance by tests.
class FileDialog
{
public:
    struct Options {
        QString title;
        QString filter;           // Qt form: "Items files (*.dat)"
        QString defaultSuffix;
        QString initialFileName;
        QString initialDirectory;
    };

    // The chosen path in native form, or the empty text when cancelled.
    // A path that does not exist is accepted.
    static QString getOpenFileName(QWidget *parent, const Options &options);

    // The dialog getOpenFileName shows, before it is shown: wide enough for
    // the name, size, type and date of a file, each column as wide as its
    // contents and the name taking the rest.
    static std::unique_ptr<QFileDialog> createDialog(QWidget *parent, const Options &options);

    // The next call returns `path` at once (empty: as if cancelled).
    static void setNextAnswer(const QString &path);
    // The next call returns what `responder` gives, or lets what it throws
    // pass: tests reach the window's error handling this way.
    static void setNextResponder(std::function<QString()> responder);
    // The options of the last call, for tests.
    static Options lastOptions();
};
