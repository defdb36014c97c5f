/*
 * Keeps settings in a map the test owns, held by reference, so the map must outlive the store.
 */
#pragma once

#include "settings/RegistryIniFile.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// Settings kept where the test can still read them after the window is gone.
class SharedSettingsStore final : public kv::SettingsStore
{
public:
    explicit SharedSettingsStore(QMap<QString, QVariant> &values) : m_values(values) {}
    std::optional<QVariant> value(const QString &section, const QString &name) const override
    {
        // Keys join section and name with a slash, so section "Window" and name "Width" give
        // "Window/Width". A key that is missing gives nullopt.
        const auto it = m_values.constFind(section + u'/' + name);
        return it == m_values.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
    }
    void setValue(const QString &section, const QString &name, const QVariant &value) override
    {
        m_values.insert(section + u'/' + name, value);
    }
    bool sync() override { return true; }

private:
    QMap<QString, QVariant> &m_values;
};
