#include "ads/FlurryManager.h"

#include "core/ServiceHooks.h"

namespace {
// The game manager closes the analytics on the way out.
const RegisterHook closeOnExit("FlurryManager.close", [] { FlurryManager::close(); });
}  // namespace
