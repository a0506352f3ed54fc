#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the waitlist request goes: the mailing-list service's API host (a host name, with
// an optional ":port"), the numeric form identifier and the public API key. None of them is
// built in. They come from a file of their own in the user's configuration folder,
//   $XDG_CONFIG_HOME/Kestvane/waitlist.conf   (an INI file, section [waitlist]:
//                                               api_host=, form_id=, api_key=)
// and the environment variables KESTVANE_WAITLIST_API_HOST, KESTVANE_WAITLIST_FORM_ID and
// KESTVANE_WAITLIST_API_KEY override the file, each on its own; a variable that is set but
// empty clears its setting. Values are trimmed.
struct WaitlistConfig {
    QString apiHost;
    QString formId;
    QString apiKey; // a credential: never printed or logged

    static inline const QString kHostVariable = QStringLiteral("KESTVANE_WAITLIST_API_HOST");
    static inline const QString kFormIdVariable = QStringLiteral("KESTVANE_WAITLIST_FORM_ID");
    static inline const QString kApiKeyVariable = QStringLiteral("KESTVANE_WAITLIST_API_KEY");

    // The configuration file the app reads.
    static QString defaultFilePath();
    // The file's settings (a missing or unreadable file gives empty ones), then the
    // environment's overrides.
    static WaitlistConfig load(const QString& filePath = defaultFilePath(),
                               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    friend bool operator==(const WaitlistConfig&, const WaitlistConfig&) = default;
};
