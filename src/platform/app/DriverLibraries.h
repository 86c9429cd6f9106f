#pragma once

namespace platform {

// Keeps the libraries SDL loaded for the display and the desktop (EGL, GLES, GLX and their
// dispatch, Mesa's drivers, D-Bus) in memory after SDL lets go of them. Unloaded, what they
// still hold reads as leaks of an unknown module in the leak check, which no suppression can
// name, and their thread-local storage is left dangling for it; loaded, the check sees them for
// what they are (tools/sanitize/lsan.supp). Call once the window and renderer exist.
void keepDriverLibrariesLoaded();

}  // namespace platform
