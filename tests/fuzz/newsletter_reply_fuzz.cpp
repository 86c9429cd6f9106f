// The newsletter service's replies, and the address typed: whatever the service answers to the
// check and to the add request (the input, split at its first byte's count), the sign-up either
// ends once or stays open to be tried again, and never crashes. The service is a local server.
#include <memory>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "display/Button.h"
#include "fuzz/FuzzSupport.h"
#include "platform/display/Stage.h"
#include "platform/display/TextInput.h"
#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TestHttpServer.h"
#include "story/EmailInput.h"
#include "support/HeadlessStage.h"

namespace {

using Response = testing_support::TestHttpServer::Response;

struct World {
    testing_support::HeadlessStage h;
    World() {
        h.runtime().library().loadManifest(GLOAMHALL_SOURCE_DIR "/assets/library/manifest.json");
        GameManager::instance().setGameInfo(std::make_shared<GameInfo>());
    }
};

void press(const std::string& name) {
    auto button = platform::make<Button>();
    button->name = name;
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED,
                                  std::shared_ptr<platform::DisplayObject>(button));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    if (size == 0) return 0;
    static World world;
    const std::string rest = fuzz_support::textOf(data + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(data[0], rest.size());
    (void)EmailInput::isValidEmail(rest);
    // A server of its own for each input: a server keeps every request it heard.
    testing_support::TestHttpServer server;
    server.route("/api/email/check", Response::reply(200, rest.substr(0, split)));
    server.route("/api/email/add", Response::reply(200, rest.substr(split)));
    Settings::set(EmailInput::kServiceSetting, server.url("/"));

    GameManager::instance().gameInfo()->showEmailScreen = true;
    auto screen = EmailInput::instance();
    world.h.stage().addChild(screen);
    screen->field()->setFocus();
    world.h.runtime().keyboard().typeText("Ann.Lee-2@mail.example.com");
    screen->field()->clearFocus();
    press("go_btn");
    if (!testing_support::drainUntil(world.h.runtime().queue(), [&] { return !screen->requestPending(); }))
        fuzz_support::fault("the sign-up never heard back");
    world.h.advanceFrames(1);
    if (screen->finished() == GameManager::instance().gameInfo()->showEmailScreen)
        fuzz_support::fault("the record does not say whether the sign-up ended");
    screen->destroy();
    screen->removeFromParent();
    return 0;
}
