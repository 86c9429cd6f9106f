/*
 * Each report changes its flag before posting, so handlers see the new state; once exiting,
 * activation changes are ignored.
 */
#include "platform/core/Lifecycle.h"

namespace platform {

void Lifecycle::activate() {
    if (_active || _exited) return;
    _active = true;
    post(kActivate);
}

void Lifecycle::deactivate() {
    if (!_active || _exited) return;
    _active = false;
    post(kDeactivate);
}

void Lifecycle::exiting() {
    if (_exited) return;
    _exited = true;
    post(kExiting);
}

}  // namespace platform
