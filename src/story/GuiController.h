#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "platform/app/UrlOpener.h"
#include "platform/display/PixelData.h"

namespace platform {
class Tween;
}
class CreditsScene;
class Splash;

// The menu controller, active at start-up and whenever the player goes back to the menu. At
// start-up it shows the splash for six seconds, then the main menu; built later it shows the menu
// at once. From the menu the player starts the story (PLAY "0"), opens the credits (CREDITS "2"),
// quits (QUIT "4") or follows either promotion button to the store page of the studio's other
// game, or to the window of all its games when no store page is set.
class GuiController : public BaseController {
public:
    // Registered under this name: the controller manager builds it with {false, true} at start-up
    // and with no arguments when switched to by name.
    static inline const std::string kName = "GuiController";
    // The setting that holds the store page's address; empty, the promotion buttons open the
    // window of the studio's games.
    static inline const std::string kStorePageSetting = "storePageUrl";
    static constexpr int64_t kSplashHoldMs = 4000;
    static constexpr int64_t kSplashFadeMs = 2000;
    // While the splash holds, the menu's large pictures are read one at a time, this far apart.
    static constexpr int64_t kReadAheadStepMs = 250;

    explicit GuiController(bool showInputEmail = true, bool showSplash = false);
    void init() override;
    void destroy() override;

    bool showInputEmail() const { return _showInputEmail; }
    // The splash while it is shown; nullptr before and after.
    const std::shared_ptr<Splash>& splash() const { return _splash; }
    // The credits window opened last (it may have been closed since).
    const std::shared_ptr<CreditsScene>& credits() const { return _credits; }
    // How the store page is opened: the system browser unless told otherwise.
    void setStorePageOpener(platform::UrlOpener opener) { _storePageOpener = std::move(opener); }

    // A new main menu as the current scene, in place of any menu on the root container; with
    // `showMail`, the newsletter screen over it while the player's record asks for it.
    void startMenu(bool showMail = true);
    // The end of the intro: the mode screen (story in the normal or the casual difficulty).
    void introStop(CustomEvents& e);
    // The information screen as the current scene; its second tap shows the menu.
    void startPlanszePlus();
    // The settings that hold the store pages of the series' three titles.
    static inline const std::string kTitleStorePageSettings[3] = {"gloamhall1StorePageUrl", "gloamhall2StorePageUrl",
                                                                  "gloamhallVistaStorePageUrl"};

protected:
    void btnClick(CustomEvents& e) override;
    void onPlayClickStory() override;
    // The window before the endless match-three game: a new game or the saved one.
    void onPlayClickMatchThree() override;

private:
    void startSplash();
    void hideSplash();
    void startCredits();
    void onQuitClick();
    void openStorePage();
    void showNewsletterInput();
    void playGame(bool resetGame = true);
    void showCollectionScreen();
    void openTitleStorePage(int title);
    // Tears down the menus on the root container.
    void destroyMenus();

    bool _showInputEmail;
    bool _showSplash;
    std::shared_ptr<Splash> _splash;
    std::shared_ptr<platform::Tween> _splashFade;
    std::vector<std::shared_ptr<const platform::PixelData>> _menuPictures;  // read ahead, until the menu shows them
    std::shared_ptr<CreditsScene> _credits;
    // The screens beside the menu; the root container owns them while they show.
    std::weak_ptr<platform::DisplayObject> _gameModeScreen;
    std::weak_ptr<platform::DisplayObject> _continueNewGameScreen;
    platform::UrlOpener _storePageOpener;
    bool _ended = false;
};
