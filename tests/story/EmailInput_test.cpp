/*
 * Drives the newsletter sign-up screen against a test HTTP server, after checking its address and
 * service rules as plain functions. The fixture starts the game in its menu, points the service
 * setting at the server and puts the screen on the stage; a test then types, clicks GO and drains
 * the game's queue until no request is pending. A check reply of "1" ends the sign-up at once,
 * while "0" leads on to an add request. Results are read from the field's text, the server's
 * request list, the live game info and the saved record, which must agree.
 */
#include "story/EmailInput.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Settings.h"
#include "platform/display/TextInput.h"
#include "platform_sdl/support/TestHttpServer.h"
#include "story/MenuFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace testing_support;
using Response = TestHttpServer::Response;

TEST(EmailAddressCheck, TakesOnlyTheWholeFormInLinearTime) {
    // A matcher that backtracks could take very long or run out of stack on 10,000 letters; this
    // input must simply be turned down.
    const std::string longLocal(10000, 'a');
    // The last two rows bracket the length limit: 240 letters plus the 7 of "@bc.com" make 247 and
    // pass, while 10,007 characters fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a@bc.com", true},
        {"John.Smith-1_x@Mail-Box.co.UK", true},
        {"a@bc.de", true},
        {"a@b.com", false},     // one letter before the only dot
        {"x@yy.c", false},      // one letter after it
        {"x@yy.c1", false},     // ends in a digit
        {"x@yy.co-", false},    // ends in a hyphen
        {"a b@bc.com", false},  // a space anywhere
        {"ab@bc.com ", false},
        {"@bc.com", false},
        {"a@@bc.com", false},
        {"a@b@c.com", false},
        {"a@.bc.com", false},  // the domain starts with a letter, digit or "_"
        {"a@bccom", false},
        {"a&confirmation=1@bc.com", false},
        {"Enter your email", false},
        {"", false},
        {longLocal + "@bc.com", false},  // longer than any address
        {std::string(240, 'a') + "@bc.com", true},
    };
    // Failure messages carry at most 40 characters, so the 10,007-character row cannot flood the
    // output.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(EmailInput::isValidEmail(text), valid) << text.substr(0, 40);
}

TEST(EmailAddressCheck, TheServiceIsHttpsOrThisMachine) {
    EXPECT_TRUE(EmailInput::isAllowedServiceBase("https://news.example.com"));
    EXPECT_TRUE(EmailInput::isAllowedServiceBase("http://127.0.0.1:8080/"));
    EXPECT_FALSE(EmailInput::isAllowedServiceBase("http://news.example.com"));
    // The host has to match as a whole. This one only begins with the loopback address, so
    // comparing prefixes would let plain HTTP through to another machine.
    EXPECT_FALSE(EmailInput::isAllowedServiceBase("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(EmailInput::isAllowedServiceBase("https://news.example.com/a b"));
    // An unset service reads as an empty string, and that counts as no service.
    EXPECT_FALSE(EmailInput::isAllowedServiceBase(""));
}

class Newsletter : public MenuFixture {
protected:
    Newsletter() { startInMenu(); }
    // Settings are static and outlive the fixture; without this, later tests would keep the URL of
    // a server that has stopped.
    ~Newsletter() override { Settings::set(EmailInput::kServiceSetting, ""); }

    // Sets the flag and the service URL before fetching the screen, so it never meets the stage
    // without them. The screen comes from instance(), which hands out a new one once the last was
    // destroyed.
    std::shared_ptr<EmailInput> open() {
        GameManager::instance().gameInfo()->showEmailScreen = true;
        Settings::set(EmailInput::kServiceSetting, server.url("/"));
        auto screen = EmailInput::instance();
        main->addChild(screen);
        return screen;
    }
    // Focus comes first because it clears the prompt or an error message; dropping it afterwards
    // ends the edit as a tap elsewhere would.
    void type(EmailInput& screen, const std::string& text) {
        screen.field()->setFocus();
        h.runtime().keyboard().typeText(text);
        screen.field()->clearFocus();
    }
    // The button is never on the stage: only its name matters to the listeners. The pointer is
    // converted to the base type because the payload is looked up by its exact type.
    void click(const std::string& name) {
        auto button = platform::make<Button>();
        button->name = name;
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED,
                                      std::shared_ptr<platform::DisplayObject>(button));
    }
    // Replies reach the screen through the game's queue, so waiting means running that queue here.
    // Returns false if a request is still pending after five seconds.
    bool settled(EmailInput& screen) {
        return drainUntil(
            h.runtime().queue(), [&] { return !screen.requestPending(); }, std::chrono::seconds(5));
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.path);
        return out;
    }
    // Reads the stored record rather than the live game info, so it shows what was really saved;
    // null when nothing has been written.
    std::shared_ptr<GameInfo> saved() {
        const auto text = h.runtime().records().read(SaveData::recordName());
        return text ? SaveData::fromText(*text) : nullptr;
    }
    bool goShown(EmailInput& screen) const { return screen._graphDic.at("go_btn")->visible(); }

    // Each test gets its own server and so an empty request list. The destructor's body clears the
    // setting before this member goes away.
    TestHttpServer server;
};

TEST_F(Newsletter, FocusClearsThePromptOrTheErrorAndAnEmptyFieldGetsThePromptBack) {
    auto screen = open();
    auto& field = *screen->field();
    EXPECT_EQ(field.text(), "Enter your email");
    click("go_btn");  // the prompt is no address
    EXPECT_EQ(field.text(), "Sorry! Incorrect email address, try again.");
    ASSERT_TRUE(h.tapObject(field));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.text(), "");
    // A tap away from the field takes the focus; since nothing was typed, the prompt returns
    // instead of the error.
    h.tap(500, 20);
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(field.text(), "Enter your email");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Newsletter, TheRepliesEndTheSignUpWithTheCheckedAddressSentOnce) {
    struct Case {
        std::string check;
        std::string add;  // empty: no add request expected
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"1", "", "This email address had already been added."},
        {"0", "OK", "Thanks! Your email address has been added!"},
        {"0", "0\n", "This email address had already been added."},  // an add reply "0" asks nothing more
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check + "/" + c.add);
        server.route("/api/email/check", Response::reply(200, c.check));
        // Routed even when no add is expected: a stray add request would then be answered and
        // counted, and the size check below would catch it.
        server.route("/api/email/add", Response::reply(200, c.add));
        // The server's list grows across the cases. With 1, 2 and 2 requests, the three rounds
        // start at index 0, 1 and 3.
        const std::size_t before = server.requests().size();
        auto screen = open();
        type(*screen, "Ann.Lee-2@mail.example.com");
        click("go_btn");
        // Typed after GO: never sent, whatever it says.
        type(*screen, "&confirmation=1");
        ASSERT_TRUE(settled(*screen));
        // No pending request is not yet the end of the sign-up, so the final state is awaited
        // separately.
        ASSERT_TRUE(drainUntil(
            h.runtime().queue(), [&] { return screen->finished(); }, std::chrono::seconds(5)));

        const auto requests = server.requests();
        ASSERT_EQ(requests.size() - before, c.add.empty() ? 1u : 2u);
        EXPECT_EQ(requests[before].method, "POST");
        // The "@" is percent-encoded as %40, while dots and hyphens stay as they are.
        EXPECT_EQ(requests[before].body, "email=Ann.Lee-2%40mail.example.com&lang=pl");
        EXPECT_EQ(requests[before].headers.at("content-type"), "application/x-www-form-urlencoded");
        if (!c.add.empty()) {
            EXPECT_EQ(requests[before + 1].path, "/api/email/add");
            EXPECT_EQ(requests[before + 1].body,
                      "email=Ann.Lee-2%40mail.example.com&confirmation=0&lang=pl&app_name=Gloamhall3"
                      "&device_resolution=1024x600");
        }
        EXPECT_EQ(screen->field()->text(), c.shown);
        EXPECT_FALSE(screen->field()->editable());
        EXPECT_FALSE(goShown(*screen));
        // The flag must be cleared both in memory and in the record, or the screen would be
        // offered again after a restart.
        EXPECT_FALSE(GameManager::instance().gameInfo()->showEmailScreen);
        ASSERT_NE(saved(), nullptr);
        EXPECT_FALSE(saved()->showEmailScreen);
        click("newsLetterOnMenu");
        EXPECT_TRUE(screen->destroyed());
        auto next = EmailInput::instance();
        EXPECT_NE(next, screen);  // a new one next time
        // This one was never added to the stage; destroying it lets the next round's open() start
        // from a fresh screen.
        next->destroy();
    }
    EXPECT_FALSE(log.contains("Ann.Lee"));
}

TEST_F(Newsletter, AFailedRequestLeavesTheScreenToBeTriedAgain) {
    auto screen = open();
    type(*screen, "a@bc.com");
    // The status is judged before the body: "OK" under 500 and "1" under 302 both count as
    // failures, and so does an empty 200.
    for (const auto& failure :
         {Response::reply(500, "OK"), Response::reply(200, ""), Response::reply(302, "1")}) {
        server.route("/api/email/check", failure);
        click("go_btn");
        ASSERT_TRUE(settled(*screen));
        // The address survives the failure, so GO can be pressed again without typing it anew.
        EXPECT_EQ(screen->field()->text(), "a@bc.com");
        EXPECT_TRUE(screen->field()->editable());
        EXPECT_TRUE(goShown(*screen));
        EXPECT_TRUE(GameManager::instance().gameInfo()->showEmailScreen);
    }
    server.route("/api/email/check", Response::reply(200, "1"));
    click("go_btn");
    ASSERT_TRUE(settled(*screen));
    EXPECT_TRUE(screen->finished());
    // Three failures and one success make four checks; the reply "1" leads to no add request.
    EXPECT_EQ(paths(), std::vector<std::string>(4, "/api/email/check"));
}

TEST_F(Newsletter, GoWaitsForTheRequestUnderWayAndAPauseDropsALateReply) {
    server.route("/api/email/check", Response::reply(200, "0"));
    server.route("/api/email/add", Response::reply(200, "OK"));
    auto screen = open();
    type(*screen, "a@bc.com");
    click("go_btn");
    click("go_btn");
    ASSERT_TRUE(server.waitForRequests(1));  // its reply is on the way to the game thread
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EXPECT_TRUE(screen->destroyed());
    EXPECT_EQ(screen->parent(), nullptr);

    // A reply of "0" would normally set off an add request. Seeing just one check afterwards
    // proves two things: the second GO was ignored and the late reply was dropped.
    h.advance(2000);
    EXPECT_EQ(paths(), std::vector<std::string>{"/api/email/check"});
    // An interrupted sign-up is not a finished one, so the flag stays set for a later menu.
    EXPECT_TRUE(GameManager::instance().gameInfo()->showEmailScreen);
}

TEST_F(Newsletter, AMenuBuiltLaterCarriesTheSignUpUntilItIsDone) {
    auto shown = [this] {
        std::vector<std::shared_ptr<EmailInput>> out;
        for (const auto& child : main->children())
            if (auto screen = std::dynamic_pointer_cast<EmailInput>(child)) out.push_back(screen);
        return out;
    };
    // open() is not used here, because the controller itself has to put the screen over the menu
    // it builds.
    GameManager::instance().gameInfo()->showEmailScreen = true;
    Settings::set(EmailInput::kServiceSetting, server.url("/"));
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    ASSERT_EQ(shown().size(), 1u);
    auto screen = shown().front();
    EXPECT_EQ(main->getChildIndex(screen.get()), 1);  // over the menu

    server.route("/api/email/check", Response::reply(200, "1"));
    type(*screen, "a@bc.com");
    ASSERT_TRUE(tap(*std::dynamic_pointer_cast<Button>(screen->_graphDic.at("go_btn"))));
    ASSERT_TRUE(settled(*screen));
    ASSERT_TRUE(screen->finished());
    ASSERT_TRUE(tap(*std::dynamic_pointer_cast<Button>(screen->_graphDic.at("newsLetterOnMenu"))));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(main->numChildren(), 1);  // the menu, usable again

    // The sign-up has cleared the flag by now, so the same switch builds a menu alone.
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    EXPECT_TRUE(shown().empty());
    EXPECT_NE(menu(), nullptr);
}

}  // namespace
