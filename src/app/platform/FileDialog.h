#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// The open dialog of the items file and the save dialog of exports,
// answerable in advance by tests. Both show files by their names alone: they
// never read a file to show it.
class FileDialog
{
public:
    struct Options {
        QString title;
        QString filter;           // Qt form: "Items files (*.dat)", several joined by ";;"
        QString selectedFilter;   // the one chosen at first; empty: the first
        QString defaultSuffix;
        QString initialFileName;
        QString initialDirectory;
    };

    // The chosen path in native form, or the empty text when cancelled.
    // A path that does not exist is accepted.
    static QString getOpenFileName(QWidget *parent, const Options &options);
    // The open dialog of the items file, in the folder of `currentItemsFile`.
    static QString getItemsFileName(QWidget *parent, const QString &currentItemsFile);

    // The dialog getOpenFileName shows, before it is shown: wide enough for
    // the name, size, type and date of a file, each column as wide as its
    // contents and the name taking the rest.
    static std::unique_ptr<QFileDialog> createDialog(QWidget *parent, const Options &options);

    // The path to write, in native form, or the empty text when cancelled; an
    // existing file is replaced only after the user agreed. `selectedFilter`
    // receives the filter chosen last. The name is taken as typed: no suffix
    // is added.
    static QString getSaveFileName(QWidget *parent, const Options &options, QString *selectedFilter = nullptr);
    // The dialog getSaveFileName shows, before it is shown.
    static std::unique_ptr<QFileDialog> createSaveDialog(QWidget *parent, const Options &options);

    // A folder to write into (it may not exist yet: a typed name is taken),
    // in native form, or the empty text when cancelled.
    static QString getFolderName(QWidget *parent, const Options &options);

    // The next call returns `path` at once (empty: as if cancelled), a save
    // call with `selectedFilter` chosen (empty: the options' selected filter).
    static void setNextAnswer(const QString &path, const QString &selectedFilter = {});
    // The next call returns what `responder` gives, or lets what it throws
    // pass: tests reach the window's error handling this way.
    static void setNextResponder(std::function<QString()> responder);
    // The options of the last call, for tests.
    static Options lastOptions();
    // The window the last dialog was centred on.
    static QWidget *lastWindow();
};
