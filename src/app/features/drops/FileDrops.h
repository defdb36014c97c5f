#pragma once

#include <QObject>
#include <QString>

class QMimeData;

// The items file a drop opens: a dropped file itself, as the open dialog would
// take it, or the `items.dat` inside a dropped folder. Empty when the drop is
// refused: anything but exactly one local file or folder that exists.
QString itemsFileForDrop(const QMimeData *mime);
// The items file a path names: the path itself, or for a folder the
// `items.dat` inside it (the command line opens what a drop opens).
QString itemsFileAt(const QString &path);

// Takes drops of a file or folder on the widgets it watches and refuses other
// drops there, so the cursor tells before the drop whether it would open
// something. Text fields keep taking dropped text.
class FileDropHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Delivered after the drop has been answered, from the event loop, so the
    // program dragged from is not kept waiting while the file opens.
    void itemsFileDropped(const QString &fileName);
};
