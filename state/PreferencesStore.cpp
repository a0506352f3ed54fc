/*
 * Turns stored variants into typed values and backs the store with a QSettings object. The typed
 * getters read through the virtual value(), so they work alike over a settings file or a map in
 * memory, and they decide by the type actually stored. SettingsPreferencesStore forwards to
 * QSettings and syncs within each setValue, so a caller needs no separate save step.
 */
#include "PreferencesStore.h"

#include <QSettings>

bool PreferencesStore::boolValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() != 0;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // A settings file read afresh gives its bools back as text.
        const QString text = v.toString().trimmed().toLower();
        // Any other text counts only as a number: "1" and "0.5" are true, while "0" and "false"
        // fall through to false.
        if (text == QLatin1String("true") || text == QLatin1String("yes"))
            return true;
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber && number != 0;
    }
    default:
        return false;
    }
}

QString PreferencesStore::stringValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // A single-element list is how INI files read back a string with a comma in it.
    if (v.typeId() == QMetaType::QStringList) {
        const QStringList list = v.toStringList();
        // The join puts one space after each comma, whatever spacing the file had: the items A and
        // B give "A, B".
        return list.join(QLatin1String(", "));
    }
    return QString();
}

std::optional<QByteArray> PreferencesStore::dataValue(const QString& key) const
{
    const QVariant v = value(key);
    // Text is not converted to bytes. A stored empty array still comes back as a value, which
    // keeps it apart from a missing key.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Kestvane"), QStringLiteral("Kestvane")))
{
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

SettingsPreferencesStore::~SettingsPreferencesStore() = default;

bool SettingsPreferencesStore::contains(const QString& key) const
{
    return m_settings->contains(key);
}

QVariant SettingsPreferencesStore::value(const QString& key) const
{
    return m_settings->value(key);
}

void SettingsPreferencesStore::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    // Written at once, as the user defaults would be; a failure leaves memory intact.
    m_settings->sync();
}

QString SettingsPreferencesStore::fileName() const
{
    return m_settings->fileName();
}
