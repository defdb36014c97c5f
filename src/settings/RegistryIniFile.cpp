#include "settings/RegistryIniFile.h"

#include <QDir>
#include <QSettings>

namespace kv {

namespace {

const QString &organizationName()
{
    static const QString name = QStringLiteral("Karvellan");
    return name;
}

const QString &applicationName()
{
    static const QString name = QStringLiteral("KV Item Viewer");
    return name;
}

QString settingsKey(const QString &section, const QString &name)
{
    return section + QLatin1Char('/') + name;
}

bool isString(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

bool isNumber(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Int || type == QMetaType::UInt;
}

} // namespace

// QSettingsStore

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             organizationName(), applicationName()))
{
    init();
}

QSettingsStore::QSettingsStore(const QString &iniFilePath)
    : m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
    init();
}

QSettingsStore::~QSettingsStore() = default;

void QSettingsStore::init()
{
    // Only this application's own values: no organisation-wide or system-wide
    // fallbacks (on Windows, no HKEY_LOCAL_MACHINE).
    m_settings->setFallbacksEnabled(false);

    bool registry = false;
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // The registry and property lists keep strings and numbers apart.
    m_textOnly = m_settings->format() == QSettings::IniFormat;
#endif
#if defined(Q_OS_WIN)
    registry = m_settings->format() == QSettings::NativeFormat;
#endif
    // A file that could not be read, or only in part, gives no values at all:
    // half a set of preferences is worse than the defaults.
    if (!registry)
        m_fileReadable = m_settings->status() == QSettings::NoError;
}

std::optional<QVariant> QSettingsStore::value(const QString &section, const QString &name) const
{
    const QString key = settingsKey(section, name);
    if (!m_fileReadable && !m_writtenKeys.contains(key))
        return std::nullopt;
    if (!m_settings->contains(key))
        return std::nullopt;
    QVariant stored = m_settings->value(key);
    // A number written in this run is still an int in QSettings' cache, but the
    // file holds its text, and that is what the next run will see.
    if (m_textOnly && isNumber(stored))
        stored = stored.toString();
    return stored;
}

void QSettingsStore::setValue(const QString &section, const QString &name, const QVariant &value)
{
    const QString key = settingsKey(section, name);
    m_settings->setValue(key, value);
    m_writtenKeys.insert(key);
}

bool QSettingsStore::sync()
{
    m_settings->sync();
    // A FormatError here only says what the file held before it was replaced.
    return m_settings->status() != QSettings::AccessError;
}

QString QSettingsStore::location() const
{
    return QDir::toNativeSeparators(m_settings->fileName());
}

// MemorySettingsStore

std::optional<QVariant> MemorySettingsStore::value(const QString &section, const QString &name) const
{
    const auto sectionIt = m_sections.constFind(section);
    if (sectionIt == m_sections.cend())
        return std::nullopt;
    const auto valueIt = sectionIt->constFind(name);
    if (valueIt == sectionIt->cend())
        return std::nullopt;
    return *valueIt;
}

void MemorySettingsStore::setValue(const QString &section, const QString &name, const QVariant &value)
{
    m_sections[section].insert(name, value);
}

bool MemorySettingsStore::sync()
{
    return true;
}

// RegistryIniFile

RegistryIniFile::RegistryIniFile(SettingsStore &store)
    : m_store(store)
{
}

QString RegistryIniFile::ReadString(const QString &section, const QString &name, const QString &defaultValue) const
{
    const std::optional<QVariant> stored = m_store.value(section, name);
    if (!stored || !isString(*stored))
        return defaultValue;
    return stored->toString();
}

int RegistryIniFile::ReadInteger(const QString &section, const QString &name, int defaultValue) const
{
    const std::optional<QVariant> stored = m_store.value(section, name);
    if (!stored)
        return defaultValue;
    if (isNumber(*stored)) {
        // The 32 bits as they are: a uint above INT_MAX reads as negative.
        return stored->metaType().id() == QMetaType::UInt ? int(stored->toUInt()) : stored->toInt();
    }
    if (isString(*stored)) {
        bool ok = false;
        const int number = stored->toString().toInt(&ok, 10);
        return ok ? number : defaultValue;
    }
    return defaultValue;
}

bool RegistryIniFile::ReadBool(const QString &section, const QString &name, bool defaultValue) const
{
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void RegistryIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    m_store.setValue(section, name, QVariant(value));
}

void RegistryIniFile::WriteInteger(const QString &section, const QString &name, int value)
{
    // A value that is already a string stays a string.
    const std::optional<QVariant> existing = m_store.value(section, name);
    if (existing && isString(*existing))
        m_store.setValue(section, name, QVariant(QString::number(value)));
    else
        m_store.setValue(section, name, QVariant(value));
}

void RegistryIniFile::WriteBool(const QString &section, const QString &name, bool value)
{
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool RegistryIniFile::UpdateFile()
{
    return m_store.sync();
}

} // namespace kv
