#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

// The settings kept between runs, seen as sections of named values the way
// the Windows registry holds them: a value is a string or a 32-bit number.

namespace kv {

// Where the values live. A QVariant holding a QString is a string value, one
// holding an int (or uint) a 32-bit number value; any other content is a value
// of some other kind, which the ini-file layer reads as its default.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // std::nullopt when the section or the value is missing.
    virtual std::optional<QVariant> value(const QString &section, const QString &name) const = 0;
    virtual void setValue(const QString &section, const QString &name, const QVariant &value) = 0;
    // Writes pending changes out; false when they could not be written.
    virtual bool sync() = 0;
    // Where the values are kept, for the user: a file's full path, a registry
    // key, or the empty text when nowhere a user could look.
    virtual QString location() const { return {}; }
};

// The user's own settings through QSettings: on Windows the registry key
// HKEY_CURRENT_USER\Software\Karvellan\KV Item Viewer with string and number
// values, elsewhere Qt's native settings file for that organisation and
// application (on Linux $XDG_CONFIG_HOME/Karvellan/KV Item Viewer.conf), or an
// ini file given by path. Files hold text only, so there every value reads back
// as a string. A settings file that can't be read, or that is malformed, reads
// as empty; writing it still goes through QSettings' own (atomic) save.
class QSettingsStore final : public SettingsStore
{
public:
    QSettingsStore();
    explicit QSettingsStore(const QString &iniFilePath);
    ~QSettingsStore() override;
    QSettingsStore(const QSettingsStore &) = delete;
    QSettingsStore &operator=(const QSettingsStore &) = delete;

    std::optional<QVariant> value(const QString &section, const QString &name) const override;
    void setValue(const QString &section, const QString &name, const QVariant &value) override;
    bool sync() override;
    QString location() const override;

private:
    void init();

    std::unique_ptr<QSettings> m_settings;
    bool m_textOnly = true;
    bool m_fileReadable = true;
    QSet<QString> m_writtenKeys; // still readable when the file was not
};

// Settings in memory, keeping each value's kind exactly (tests, and a window
// that should not touch the user's settings).
class MemorySettingsStore final : public SettingsStore
{
public:
    std::optional<QVariant> value(const QString &section, const QString &name) const override;
    void setValue(const QString &section, const QString &name, const QVariant &value) override;
    bool sync() override;

private:
    QMap<QString, QMap<QString, QVariant>> m_sections;
};

// Sections and entries of an ini file over a SettingsStore, with the type rules
// of the registry:
// - a string is written as a string value and read only from a string value;
// - an integer is written as a number value, or as its decimal text when a
//   string value of that name already exists; it reads from a number value
//   unchanged or from a string holding a decimal integer (other text gives
//   the default);
// - a Boolean is written as the string "0" or "1" and read as an integer,
//   nonzero meaning true.
// Missing sections and values, and values of other kinds, give the default.
class RegistryIniFile
{
public:
    explicit RegistryIniFile(SettingsStore &store);

    QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &name, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &name, bool defaultValue) const;

    void WriteString(const QString &section, const QString &name, const QString &value);
    void WriteInteger(const QString &section, const QString &name, int value);
    void WriteBool(const QString &section, const QString &name, bool value);

    // Writes the changes out; false when that failed.
    bool UpdateFile();
    // Where the settings are kept, for messages; empty when nowhere on disk.
    QString location() const { return m_store.location(); }

private:
    SettingsStore &m_store;
};

} // namespace kv
