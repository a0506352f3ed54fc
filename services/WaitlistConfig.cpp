/*
 * Builds the waitlist settings in two layers, the INI file first and the process environment over
 * it. Each setting is resolved alone, so a host from the file can go with a key from the
 * environment.
 */
#include "WaitlistConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

void override(QString& setting, const QProcessEnvironment& environment, const QString& variable)
{
    // Testing contains, not emptiness, is what lets a variable set to nothing clear the file's
    // value, while an unset one leaves it.
    if (environment.contains(variable))
        setting = environment.value(variable).trimmed();
}

} // namespace

QString WaitlistConfig::defaultFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Kestvane/waitlist.conf"));
}

WaitlistConfig WaitlistConfig::load(const QString& filePath, const QProcessEnvironment& environment)
{
    WaitlistConfig config;
    if (!filePath.isEmpty() && QFileInfo::exists(filePath)) {
        const QSettings file(filePath, QSettings::IniFormat);
        config.apiHost = file.value(QStringLiteral("waitlist/api_host")).toString().trimmed();
        config.formId = file.value(QStringLiteral("waitlist/form_id")).toString().trimmed();
        config.apiKey = file.value(QStringLiteral("waitlist/api_key")).toString().trimmed();
    }
    // Must come after the file is read, or the file would win.
    override(config.apiHost, environment, kHostVariable);
    override(config.formId, environment, kFormIdVariable);
    override(config.apiKey, environment, kApiKeyVariable);
    return config;
}
