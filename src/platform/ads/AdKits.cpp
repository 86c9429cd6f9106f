#include "platform/ads/InterstitialAdKit.h"
#include "platform/ads/OfferAdKit.h"
#include "platform/ads/VideoAdKit.h"
#include "platform/core/Runtime.h"

namespace platform {

namespace {
// One kit of each kind per run, a stand-in until one is injected.
template <class Kit, class StandIn>
std::shared_ptr<Kit>& kitOf() {
    auto& kit = Runtime::current().slot<Kit, std::shared_ptr<Kit>>();
    if (!kit) kit = std::make_shared<StandIn>();
    return kit;
}
}  // namespace

std::shared_ptr<IOfferAdKit> offerAdKit() {
    return kitOf<IOfferAdKit, StandInOfferAdKit>();
}
void setOfferAdKit(std::shared_ptr<IOfferAdKit> kit) {
    // Assigns through the reference into the slot. Whoever still holds the former kit keeps it
    // alive, and a listener set on it does not move over.
    kitOf<IOfferAdKit, StandInOfferAdKit>() = std::move(kit);
}
std::shared_ptr<IVideoAdKit> videoAdKit() {
    return kitOf<IVideoAdKit, StandInVideoAdKit>();
}
void setVideoAdKit(std::shared_ptr<IVideoAdKit> kit) {
    kitOf<IVideoAdKit, StandInVideoAdKit>() = std::move(kit);
}
std::shared_ptr<IInterstitialAdKit> interstitialAdKit() {
    return kitOf<IInterstitialAdKit, StandInInterstitialAdKit>();
}
void setInterstitialAdKit(std::shared_ptr<IInterstitialAdKit> kit) {
    kitOf<IInterstitialAdKit, StandInInterstitialAdKit>() = std::move(kit);
}

}  // namespace platform
