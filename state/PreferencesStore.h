#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

// The user's key-value preferences store, typed like the platform's user defaults.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual bool contains(const QString& key) const = 0;
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;

    // Typed getters: a missing or unreadable value gives the type's empty value.
    bool boolValue(const QString& key) const;
    QString stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    void setBool(const QString& key, bool value) { setValue(key, value); }
    void setString(const QString& key, const QString& value) { setValue(key, value); }
    void setData(const QString& key, const QByteArray& value) { setValue(key, value); }
};

// The real store: a QSettings file in Qt's native format for this platform, under the
// user's configuration folder ($XDG_CONFIG_HOME/Kestvane/Kestvane.conf on Linux).
// A write that fails (read-only folder, full disk) is not reported; the app keeps going
// on its in-memory state.
class SettingsPreferencesStore : public PreferencesStore {
public:
    SettingsPreferencesStore();
    explicit SettingsPreferencesStore(const QString& filePath); // an INI file of its own
    ~SettingsPreferencesStore() override;

    bool contains(const QString& key) const override;
    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

// A store in memory, for tests and throw-away runs.
class MemoryPreferencesStore : public PreferencesStore {
public:
    bool contains(const QString& key) const override { return m_values.contains(key); }
    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override
    {
        m_values.insert(key, value);
        ++m_writeCount;
    }

    void remove(const QString& key) { m_values.remove(key); }
    int writeCount() const { return m_writeCount; }

private:
    QHash<QString, QVariant> m_values;
    int m_writeCount = 0;
};
