#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/CustomEvents.h"
#include "display/BaseScene.h"
#include "platform/app/UrlOpener.h"
#include "platform/net/HttpClient.h"

namespace platform {
class Event;
class TextInput;
}  // namespace platform

// The newsletter sign-up over the menu: an address field, GO, links to the studio's social page
// and to the store's list of its games, and MAIN MENU. GO checks the address's form, asks the
// newsletter service whether it knows the address and, when it does not, adds it; then the
// record stops asking for the sign-up. One screen at a time; a pause of the game closes it.
//
// What is sent is always the address that passed the check, every field URL-encoded. Only the
// check's reply "0" leads to the add request. A request that fails (no answer, a status other
// than 2xx, an empty reply) leaves the screen as it was, to be tried again; GO does nothing while
// a request is under way. The address never goes to the debug output.
class EmailInput : public BaseScene {
public:
    static inline const std::string kServiceSetting = "newsletterUrl";
    static inline const std::string kSocialPageSetting = "socialPageUrl";
    static inline const std::string kStoreSearchSetting = "storeSearchUrl";
    static inline const std::string kPrompt = "Enter your email";
    static inline const std::string kIncorrect = "Sorry! Incorrect email address, try again.";
    static inline const std::string kAlreadyAdded = "This email address had already been added.";
    static inline const std::string kThanks = "Thanks! Your email address has been added!";
    // The longest address mail systems carry.
    static constexpr std::size_t kMaxAddress = 254;

    // The screen, built on first use and again after its teardown.
    static std::shared_ptr<EmailInput> instance();

    // The address's form: a local part of letters, digits, "_", "." and "-"; one "@"; a domain
    // of the same characters that starts with a letter, digit or "_", has a dot after at least
    // two of its characters and before its last two, and ends in two letters.
    static bool isValidEmail(std::string_view text);
    // Where the service may be: https, or http on this machine.
    static bool isAllowedServiceBase(const std::string& url);

    EmailInput();
    void init() override;
    void destroy() override;

    const std::shared_ptr<platform::TextInput>& field() const { return _email; }
    bool requestPending() const { return _pending != 0; }
    bool finished() const { return _finished; }
    // How the social page and the store are opened: the system browser unless told otherwise.
    void setUrlOpener(platform::UrlOpener opener) { _opener = std::move(opener); }

private:
    enum class Request { Check, Add };

    void buildField();
    void onBtnClick(CustomEvents& e);
    void onGamePausing(CustomEvents& e);
    void onFocusIn(platform::Event& e);
    void onFocusOut(platform::Event& e);
    void go();
    void send(Request request, const std::string& address);
    void onReply(Request request, const std::string& address, const platform::HttpResult& result);
    void finish(const std::string& text);
    void openSetting(const std::string& setting);
    void show(const std::string& text);

    std::shared_ptr<platform::TextInput> _email;
    platform::HttpClient::Fields requestVars;
    std::shared_ptr<platform::HttpClient> urlLoader;
    platform::HttpClient::RequestId _pending = 0;
    int _catalogueToken = 0;
    bool _finished = false;
    platform::UrlOpener _opener;
};
