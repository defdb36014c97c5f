#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <unordered_map>

class QLineEdit;
class VersionRecorder;

namespace kv {
class ItemDatabase;
} // namespace kv

// The texts of the workspace table's "Changed" column, while it is shown: each
// item's changed fields between a version and the game's newest. The version
// is the one the find's changed:LABEL (or new:LABEL) names, else the one
// before the newest. Asked anew when a list is built, a version recorded,
// the find names another version or recording is turned on or off.
class ChangedColumn : public QObject
{
    Q_OBJECT

public:
    // `shown`: whether the table shows the column now.
    ChangedColumn(kv::ItemDatabase &database, VersionRecorder &recorder, QLineEdit &findField,
                  std::function<bool()> shown, QObject *parent = nullptr);

    // Asks the store now when the column is shown and what it shows is out
    // of date (call it when the table's columns change).
    void update();

signals:
    // By item, UTF-8; `note` says what they compare, or why there are none.
    void textsChanged(const std::unordered_map<qint32, QByteArray> &texts, const QString &note);

private:
    void outdate();
    QString labelFromFind() const;

    kv::ItemDatabase &m_database;
    VersionRecorder &m_recorder;
    QPointer<QLineEdit> m_find;
    std::function<bool()> m_shown;
    bool m_current = false;
    QString m_label; // of the version the texts shown compare with the newest
};
