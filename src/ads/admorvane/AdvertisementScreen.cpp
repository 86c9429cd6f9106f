/*
 * Builds a message window from an inline XML layout and fills it with a carousel of games once the
 * ad catalogue reports that it is ready. init() subscribes to the catalogue and starts it, the
 * callback creates the carousel, and destroy() undoes both. The class registers itself by name, so
 * callers such as BaseController create it through the ClassRegistry without including its header.
 */
#include "ads/admorvane/AdvertisementScreen.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="score_deco" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="See our other games!" font="_FrizQuadrataBold" size="45" color="0xFFFFCC" align="center" width="700" pX="162" pY="3"/>
  </asset>
  <asset type="main_btn" name="button_bg" btnName="" adjustPos="0" windowToDestroy="1" pX="397" pY="457" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="CLOSE" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="15"/>
  </asset>
</data>)";

// Runs during static initialisation; the value exists only to trigger the registration. The
// fallbacks false, false, true repeat the constructor's defaults and have to change with them.
[[maybe_unused]] const bool kRegistered = [] {
    platform::ClassRegistry::instance().add(
        "AdvertisementScreen", [](const platform::ClassRegistry::Args& args) {
            using platform::ClassRegistry;
            return std::static_pointer_cast<platform::Object>(platform::make<AdvertisementScreen>(
                ClassRegistry::arg(args, 0, false), ClassRegistry::arg(args, 1, false),
                ClassRegistry::arg(args, 2, true)));
        });
    return true;
}();

bool isInside(const platform::EventSource* target, const platform::DisplayObject* container) {
    // The cast gives null for a target that is no display object, so the loop is skipped and the
    // answer is false. The container itself counts as inside.
    for (auto* object = dynamic_cast<const platform::DisplayObject*>(target); object;
         object = object->parent())
        if (object == container) return true;
    return false;
}
}  // namespace

AdvertisementScreen::AdvertisementScreen(bool returnToMenu, bool timer, bool clickThis)
    : MessageTextScreen(timer, clickThis), _returnToMenu(returnToMenu) {
    name = "AdvertisementScreen";
}

platform::UrlOpener& AdvertisementScreen::urlOpener() {
    return platform::Runtime::current().slot<AdvertisementScreen, platform::UrlOpener>();
}

void AdvertisementScreen::createXml() {
    _xmlA = kLayout;
}

void AdvertisementScreen::init() {
    MessageTextScreen::init();
    auto catalogue = AdMorvane::start();
    // A weak pointer, so a pending catalogue callback does not keep a closed screen alive.
    std::weak_ptr<AdvertisementScreen> me = self<AdvertisementScreen>();
    // Subscribing comes before init(): a catalogue that completes at once still finds the
    // listener, and the 0 written by the callback is not overwritten by the token.
    _initToken = catalogue->onInitComplete([me] {
        if (auto screen = me.lock()) screen->onAdMorvaneInitComplete();
    });
    catalogue->init(PLATFORMS);
}

void AdvertisementScreen::onAdMorvaneInitComplete() {
    // 0 means no subscription is pending, so destroy() has nothing to remove.
    _initToken = 0;
    auto catalogue = AdMorvane::instance();
    // A repeated completion must not stack a second carousel on the first.
    if (_ended || !catalogue || _carousel) return;
    _carousel = platform::make<AdMorvaneSlotsContainerX4>(catalogue->getAds("Google"), getKestruneFunctions(),
                                                          urlOpener());
    _carousel->setPosition(CAROUSEL_X, CAROUSEL_Y);
    _carousel->setScale(CAROUSEL_SCALE);
    addChild(_carousel);
}

std::vector<AdMorvaneSlotsContainerX4::Handler> AdvertisementScreen::getKestruneFunctions() const {
    std::vector<AdMorvaneSlotsContainerX4::Handler> handlers;
    auto catalogue = AdMorvane::instance();
    if (!catalogue) return handlers;
    for (const auto& game : catalogue->getAds("Kestrune", false)) {
        if (!game.isActive) continue;
        // Copied into the handler, which outlives the loop's reference to the game.
        const std::string title = game.gameTitle;
        handlers.push_back([title] { platform::log("AdMorvane: open the studio's game \"", title, "\""); });
    }
    return handlers;
}

void AdvertisementScreen::onClick(platform::MouseEvent& click) {
    if (_carousel && isInside(click.target, _carousel.get())) return;
    MessageTextScreen::onClick(click);
}

void AdvertisementScreen::destroy() {
    if (_ended) return;
    // Set before the post below, because a controller switch clears the root container and can
    // call destroy() on this screen again.
    _ended = true;
    if (_initToken != 0)
        if (auto catalogue = AdMorvane::instance()) catalogue->remove(_initToken);
    _initToken = 0;
    if (_carousel) _carousel->destroy();
    if (_returnToMenu)
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    MessageTextScreen::destroy();
}
