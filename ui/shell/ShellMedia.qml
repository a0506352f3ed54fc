pragma Singleton
import QtQuick
import Kestvane.Media

// The one place the shell asks whether a named image exists.
QtObject {
    function imageExists(name) {
        return PlatformCompat.imageExists(name)
    }
}
