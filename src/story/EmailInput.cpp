/*
 * Runs a newsletter sign-up: an address typed into a field is checked locally, then sent to a
 * configured service in up to two steps, Check and, if the service does not know it, Add. A
 * non-zero _pending marks a request on its way and _finished marks the end; either one makes GO do
 * nothing. Messages to the player appear in the input field itself. One open screen per runtime is
 * shared through instance(), and destroy cancels requests and drops every subscription before the
 * base is torn down.
 */
#include "story/EmailInput.h"

#include "ads/admorvane/AdMorvane.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Settings.h"
#include "display/ClickPayload.h"
#include "display/Text.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/TextInput.h"

namespace {
// Names here are used by the code: onBtnClick matches the btnName values, buildField looks up
// text_field_background, and finish hides that picture and go_btn. Renaming one means changing
// both places.
const char* const kLayout = R"(<data>
  <asset type="bd" name="deco_0_email" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="go_btn" btnName="go_btn" adjustPos="0" pX="871" pY="190" sX="0.88" sY="0.88" alpha="1" rot="0">
    <btnText text="GO" textName="textBtn" size="26" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="follow_us_btn" btnName="follow_us_btn" adjustPos="0" pX="568" pY="509" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Follow us" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
  <asset type="bd" name="deco_1_email" pX="797" pY="408" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="text_field_background" pX="266" pY="202" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="more_games_btn" btnName="more_games_btn" adjustPos="0" pX="8" pY="509" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="more_games" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="main_menu_btn" btnName="newsLetterOnMenu" adjustPos="0" pX="288" pY="509" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="menu" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
  <asset type="bd" name="txt_email" pX="259" pY="95" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt_email_title" info="Sign up for our newsletter" font="_FrizQuadrataBold" size="28" color="0xFFFFCC" align="center" width="420" pX="319" pY="114" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="face_btn" btnName="face_btn" adjustPos="0" pX="947" pY="10" sX="0.68" sY="0.68" alpha="1" rot="0"/>
</data>)";

constexpr const char* kCheckPath = "/api/email/check";
constexpr const char* kAddPath = "/api/email/add";
// The service takes its language code as it always has, whatever the player's language.
constexpr const char* kServiceLanguage = "pl";
constexpr int64_t kRequestTimeoutMs = 15000;

// Kept per runtime and weakly: the slot finds an open screen but does not keep it alive.
std::weak_ptr<EmailInput>& current() {
    return platform::Runtime::current().slot<EmailInput, std::weak_ptr<EmailInput>>();
}

// The factory hands out instance(), so creating the class by name gives the screen already open
// instead of a second one.
[[maybe_unused]] const bool kRegistered = [] {
    platform::ClassRegistry::instance().add("EmailInput", std::function<std::shared_ptr<platform::Object>()>(
                                                              [] { return EmailInput::instance(); }));
    return true;
}();

// Plain ASCII ranges, so the result does not depend on the locale and bytes of accented letters
// are refused.
bool isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool isAddressChar(char c) {
    return isWordChar(c) || c == '.' || c == '-';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// For example, " OK\r\n" becomes "OK". Text of blanks alone returns early, since substr from npos
// would throw.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

std::shared_ptr<EmailInput> EmailInput::instance() {
    // Someone may still hold a screen that is already destroyed; it counts as closed and a new one
    // is made.
    if (auto open = current().lock(); open && !open->destroyed()) return open;
    auto made = platform::make<EmailInput>();
    current() = made;
    return made;
}

// One pass, no backtracking: the whole text is read at most twice whatever its length.
bool EmailInput::isValidEmail(std::string_view text) {
    if (text.empty() || text.size() > kMaxAddress) return false;
    const auto at = text.find('@');
    // Exactly one @ is accepted, with at least one character before it.
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    for (char c : local) {
        if (!isAddressChar(c)) return false;
    }
    const std::size_t n = domain.size();
    // Five is the shortest domain that can pass: two characters, a dot, two letters. The length
    // test comes first and makes the index reads that follow valid.
    if (n < 5 || !isWordChar(domain[0]) || !isLetter(domain[n - 1]) || !isLetter(domain[n - 2])) return false;
    bool dot = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!isAddressChar(domain[i])) return false;
        // A dot counts with at least two characters on each side: in "ab.cd" it is at i = 2 and 2
        // + 3 <= 5, while "a.com" fails because its dot is at 1.
        if (domain[i] == '.' && i >= 2 && i + 3 <= n) dot = true;
    }
    return dot;
}

bool EmailInput::isAllowedServiceBase(const std::string& url) {
    if (url.size() > 2048 || !platform::HttpClient::isAllowedUrl(url)) return false;
    // Read as unsigned so that bytes from 0x80 up compare as large values and are refused with
    // blanks and control characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7f) return false;
    }
    if (url.rfind("https://", 0) == 0) return true;
    // Plain http is accepted for the local host names, and the character after the name is checked
    // too: localhost followed by :8080 or a slash passes, localhost followed by more letters does
    // not.
    for (const char* local : {"http://127.0.0.1", "http://localhost"}) {
        const std::string prefix = local;
        if (url.rfind(prefix, 0) == 0 &&
            (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/'))
            return true;
    }
    return false;
}

EmailInput::EmailInput() {
    name = "EmailInput";
    _xmlA = kLayout;
}

void EmailInput::init() {
    BaseScene::init();
    createScene();
    // Comes after createScene, which fills _graphDic with the background that the field is
    // measured from.
    buildField();
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &EmailInput::onBtnClick);
    bus.listen(CustomEvents::GAME_PAUSING, this, &EmailInput::onGamePausing);
    platform::HttpClient::Limits limits;
    limits.timeoutMs = kRequestTimeoutMs;
    limits.maxBodyBytes = 4096;  // the replies are a word
    urlLoader = platform::make<platform::HttpClient>(platform::Runtime::current().queuePtr(), limits);
    // The studio's games, for the store list, are fetched while the player types.
    if (auto ads = AdMorvane::instance()) {
        // The callback does nothing; its token is kept so that destroy can remove it.
        _catalogueToken = ads->onInitComplete([] {});
        ads->init({"Google"});
    }
}

void EmailInput::buildField() {
    // Over the field's background: 10 right and 8 down, 10 narrower and 10 taller.
    double x = 276, y = 210, width = 490, height = 70;
    // The values above are the fallback when the picture is missing: 276 and 210 are the layout's
    // 266 + 10 and 202 + 8. Bounds are asked for in this screen's coordinates, the same ones the
    // field is placed in.
    if (auto found = _graphDic.find("text_field_background"); found != _graphDic.end()) {
        const auto box = found->second->getBounds(this);
        x = box.x + 10, y = box.y + 8, width = box.width - 10, height = box.height + 10;
    }
    auto format = platform::TextFormat::of(Text::kTimesBd, 30, 0x000000);
    format.bold = true;
    format.align = platform::TextAlign::Center;
    _email = platform::make<platform::TextInput>(width, height, format);
    _email->name = "email";
    _email->keyboard = platform::TextInput::Keyboard::Email;
    _email->setMaxChars(kMaxAddress);
    _email->setPosition(x, y);
    _email->setText(Text::lookUp(kPrompt));
    _email->listen(platform::TextInput::kFocusIn, this, &EmailInput::onFocusIn);
    _email->listen(platform::TextInput::kFocusOut, this, &EmailInput::onFocusOut);
    addChild(_email);
    // Entered under its name so that lookups find the field like a layout element.
    _graphDic[_email->name] = _email;
}

void EmailInput::onFocusIn(platform::Event&) {
    const std::string& text = _email->text();
    // The prompt and the error message stand in the field as ordinary text, so they are recognised
    // by comparing with their translations. An address already typed is kept for editing.
    if (text == Text::lookUp(kPrompt) || text == Text::lookUp(kIncorrect)) _email->setText("");
}

void EmailInput::onFocusOut(platform::Event&) {
    if (_email->text().empty()) _email->setText(Text::lookUp(kPrompt));
}

// Takes a text identifier, not finished text; the translation is looked up here.
void EmailInput::show(const std::string& text) {
    _email->setText(Text::lookUp(text));
}

void EmailInput::onBtnClick(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    if (name == "go_btn")
        go();
    else if (name == "follow_us_btn" || name == "face_btn")
        openSetting(kSocialPageSetting);
    else if (name == "more_games_btn")
        openSetting(kStoreSearchSetting);
    else if (name == "newsLetterOnMenu")
        destroy();  // the menu beneath is usable again
}

void EmailInput::onGamePausing(CustomEvents&) {
    destroy();
}

void EmailInput::go() {
    // After a failed request _pending is 0 again and GO works; after finish it stays off for the
    // life of this screen.
    if (_finished || _pending) return;  // one request at a time
    const std::string address = _email->text();
    if (!isValidEmail(address)) {
        platform::log("EmailInput: the text entered is not an e-mail address");
        show(kIncorrect);
        return;
    }
    send(Request::Check, address);
}

void EmailInput::send(Request request, const std::string& address) {
    const std::string base = Settings::get(kServiceSetting);
    // Checked before each request, Add included. On refusal nothing is sent, _pending stays 0 and
    // the player sees no message, just the log does.
    if (!isAllowedServiceBase(base)) {
        platform::log(base.empty() ? "EmailInput: no newsletter service is set"
                                   : "EmailInput: the newsletter service is not an https address");
        return;
    }
    // Both paths begin with a slash, so trailing ones are cut from the base: one ending in
    // "/news//" gives "/news/api/email/check".
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += request == Request::Check ? kCheckPath : kAddPath;
    platform::HttpClient::Fields fields;
    if (request == Request::Check) {
        fields = {{"email", address}, {"lang", kServiceLanguage}};
    } else {
        const auto pixels = platform::Runtime::current().displayPixels();
        requestVars = {
            {"email", address},
            {"confirmation", "0"},
            {"lang", kServiceLanguage},
            {"app_name", SaveData::gameName},
            {"device_resolution", std::to_string(pixels.width) + "x" + std::to_string(pixels.height)}};
        fields = requestVars;
    }
    // The callback keeps a weak pointer, so a request on its way does not hold the screen open.
    // The address is captured by value: the field stays editable meanwhile, and Add must send the
    // address that Check was asked about.
    std::weak_ptr<EmailInput> weak = self<EmailInput>();
    _pending = urlLoader->postForm(
        url, fields,
        [weak, request, address](const platform::HttpResult& result) {
            if (auto screen = weak.lock()) screen->onReply(request, address, result);
        },
        weak);
}

void EmailInput::onReply(Request request, const std::string& address, const platform::HttpResult& result) {
    // Cleared first, so that Add can be sent from here and GO works again after a failure.
    _pending = 0;
    if (destroyed()) return;
    const std::string reply = trimmed(result.body);
    if (!result.ok || reply.empty()) {
        // The error texts name no address; the player may press GO again.
        platform::log("EmailInput: the newsletter service did not answer (",
                      result.error.empty() ? "an empty reply" : result.error, ")");
        return;
    }
    // A Check answered "0" leads to Add, and "OK" to either request ends with thanks. Any other
    // non-empty reply, such as "1", or "0" to an Add, ends with the already-added message.
    if (request == Request::Check && reply == "0") {
        send(Request::Add, address);
    } else if (reply == "OK") {
        finish(kThanks);
    } else {
        finish(kAlreadyAdded);
    }
}

// Ends the exchange for both outcomes: the field is locked so that the message stays, and the flag
// that asks for this screen is cleared and saved when game data exists.
void EmailInput::finish(const std::string& text) {
    _finished = true;
    _email->setEditable(false);
    show(text);
    if (const auto& info = GameManager::instance().gameInfo()) {
        info->showEmailScreen = false;
        SaveData::saveData(*info);
    }
    for (const char* key : {"text_field_background", "go_btn"}) {
        if (auto found = _graphDic.find(key); found != _graphDic.end()) found->second->setVisible(false);
    }
}

void EmailInput::openSetting(const std::string& setting) {
    const std::string url = Settings::get(setting);
    // An empty setting and a page that fails to open are treated alike: a log line and nothing on
    // screen.
    if (url.empty() || !_opener.open(url)) platform::log("EmailInput: no page to open for that button");
}

void EmailInput::destroy() {
    if (destroyed()) return;
    // Holds the screen to the end of this method, where it is still needed for the comparison,
    // even if the base lets go of the last other reference.
    auto keep = self<EmailInput>();
    // What is still on its way is dropped: a late reply finds no one.
    if (urlLoader) urlLoader->cancelAll();
    urlLoader.reset();
    _pending = 0;
    if (auto ads = AdMorvane::instance(); ads && _catalogueToken) ads->remove(_catalogueToken);
    _catalogueToken = 0;
    if (_email) {
        // Before clearFocus: losing focus would otherwise call onFocusOut, which writes the prompt
        // into an empty field during teardown.
        _email->unlistenAll(this);
        _email->clearFocus();
    }
    _email.reset();
    BaseScene::destroy();
    // The slot is emptied only if it still names this screen; instance() may have stored a newer
    // one once this one counted as destroyed.
    if (current().lock() == keep) current().reset();
}
