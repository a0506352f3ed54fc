#pragma once

#include <QStringList>

// `kestvane --self-test`: starts the app with a throw-away preferences store, shows every
// screen and sheet once, and reports every QML error or warning met on the way. Returns the
// process exit status: 0 when all loaded cleanly, 1 otherwise (the messages on stderr).
int runSelfTest(const QStringList& arguments);
