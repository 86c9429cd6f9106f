/*
 * Keeps the run's mediation service in a slot of the current Runtime; when the slot is empty, also
 * after null was set, adMediation() stores a NullAdMediation there.
 */
#include "platform/ads/AdMediation.h"

#include "platform/core/Runtime.h"

namespace platform {

namespace {
std::shared_ptr<IAdMediation>& injected() {
    return Runtime::current().slot<IAdMediation, std::shared_ptr<IAdMediation>>();
}
}  // namespace

std::shared_ptr<IAdMediation> adMediation() {
    auto& service = injected();
    if (!service) service = std::make_shared<NullAdMediation>();
    return service;
}

void setAdMediation(std::shared_ptr<IAdMediation> service) {
    injected() = std::move(service);
}

}  // namespace platform
