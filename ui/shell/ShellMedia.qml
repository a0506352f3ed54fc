pragma Singleton
import QtQuick

// STAND-IN for Kestvane.Media's PlatformCompat until that module lands: the one place the
// shell asks whether a named image exists. Swap the body for
//     return PlatformCompat.imageExists(name)
QtObject {
    function imageExists(name) {
        return false
    }
}
