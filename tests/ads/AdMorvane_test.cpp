/*
 * Checks the AdMorvane catalogue and its helpers at two levels. Plain tests feed text and JSON
 * values straight into static checks for the active flag, web addresses, picture names and server
 * bases. Fixture tests run the catalogue against a test HTTP server or a local folder: they start
 * it, register a one-shot listener, call init with platform names, pump until an answer lands and
 * read the games back. Routes are set before the request that needs them, and the listener goes in
 * before init, because init may complete inside the call.
 */
#include "ads/admorvane/AdMorvane.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdMorvaneFixture.h"
#include "ads/admorvane/AdMorvaneUtils.h"
#include "support/LogCapture.h"

namespace {

using testing_support::AdMorvaneFixture;
using testing_support::catalogueJson;
using testing_support::pngBytes;
using Response = testing_support::TestHttpServer::Response;

std::vector<std::string> titles(const std::vector<AdMorvaneData>& ads) {
    std::vector<std::string> out;
    for (const auto& ad : ads) out.push_back(ad.gameTitle);
    return out;
}

TEST(AdMorvaneUtils, ActiveIsALooseZero) {
    // Each text is parsed as JSON first. A number, false, or a string that is empty or reads
    // wholly as zero means active: "-.0e+5" is zero times a power of ten, while "0x", "0e" and "00
    // 1" are not complete numbers. Null, [] and {} stay inactive although they are empty too.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"0", true},        {"0.0", true},     {"false", true},    {R"("")", true},     {R"("0")", true},
        {R"(" 0 ")", true}, {"1", false},      {"true", false},    {R"("1")", false},   {R"("no")", false},
        {"null", false},    {"[]", false},     {"{}", false},      {R"("0x")", false},  {R"("-.0e+5")", true},
        {R"("0.")", true},  {R"(".")", false}, {R"("0e")", false}, {R"("00 1")", false}};
    for (const auto& [text, active] : cases)
        EXPECT_EQ(AdMorvaneUtils::isActiveValue(nlohmann::json::parse(text)), active) << text;
    // However long the text, as a catalogue file can hold one.
    EXPECT_TRUE(AdMorvaneUtils::isActiveValue(std::string(200000, '0')));
    // The lone 1 follows 200,000 zeros, so a check that read just the start of the text would call
    // both strings zero.
    EXPECT_FALSE(AdMorvaneUtils::isActiveValue(std::string(200000, '0') + "1"));
}

TEST(AdMorvaneUtils, AWebAddressAnywhereMakesAGameExternal) {
    const std::vector<std::pair<const char*, bool>> cases = {{"kgame", true},
                                                             {"", true},
                                                             {"http://localhost", true},  // no dotted host
                                                             {"https://store.example.com/x", false},
                                                             {"ftp://a.b", false},
                                                             {"javascript:alert(1)//http://a.b", false}};
    for (const auto& [url, callsTheGame] : cases)
        EXPECT_EQ(AdMorvaneUtils::checkIfGameUrlIsExternalFunction(url), callsTheGame) << url;
}

TEST(AdMorvaneUtils, OnlyAWholeHttpsAddressGoesToTheBrowser) {
    // Here the whole text must fit, from the first character to the last. The final entry is 26 +
    // 2100 = 2126 characters of otherwise acceptable address, so its length alone gets it refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://store.example.com/apps/details?id=com.example.g", true},
        {"https://store.example.com", true},
        {"http://store.example.com/x", false},
        {"javascript:alert(1)//https://store.example.com", false},
        {" https://store.example.com", false},
        {"https://store.example.com/a b", false},
        {"https://store.example.com/\n", false},
        {"https://user@store.example.com/", false},
        {"https://localhost/", false},
        {"file:///etc/passwd", false},
        {"https://store.example.com/" + std::string(2100, 'a'), false}};
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(AdMorvaneUtils::isOpenableStoreUrl(url), openable) << url;
}

TEST(AdMorvaneUtils, PictureNamesStayInTheirFolder) {
    // A bare file name is expected, so that joining it to a folder stays inside that folder.
    // Slashes, queries, percent escapes, a leading dot and a double dot are all refused;
    // "%2e%2e.png" would decode to a name that starts with dots.
    const std::vector<std::pair<const char*, bool>> cases = {{"g1.png", true},       {"Game_2-b.JPG", false},
                                                             {"cover.jpeg", true},   {"../secret.png", false},
                                                             {"a/b.png", false},     {"..png", false},
                                                             {".hidden.png", false}, {"x.png?y=1", false},
                                                             {"x.gif", false},       {"", false},
                                                             {"%2e%2e.png", false},  {"a..b.png", false}};
    for (const auto& [name, safe] : cases) EXPECT_EQ(AdMorvaneUtils::isSafeGraphicName(name), safe) << name;
    EXPECT_TRUE(AdMorvaneGraphicsManager::isSafePath("Google/g1.png"));
    EXPECT_FALSE(AdMorvaneGraphicsManager::isSafePath("../Google/g1.png"));
    // This path climbs nowhere, yet it fails: a dot is not accepted in the folder part, only in
    // the file name.
    EXPECT_FALSE(AdMorvaneGraphicsManager::isSafePath("Goo.gle/g1.png"));
}

TEST(AdMorvaneUtils, OnlyHttpsServersOrThisMachine) {
    EXPECT_TRUE(AdMorvaneUtils::isAllowedServerBase("https://games.example.com/AdMorvane/"));
    // Plain http passes for the loopback address but not for a named host. The last case below
    // differs from the first only by its missing final slash, so a base has to end in one.
    EXPECT_TRUE(AdMorvaneUtils::isAllowedServerBase("http://127.0.0.1:8080/AdMorvane/"));
    EXPECT_FALSE(AdMorvaneUtils::isAllowedServerBase("http://games.example.com/AdMorvane/"));
    EXPECT_FALSE(AdMorvaneUtils::isAllowedServerBase("file:///AdMorvane/"));
    EXPECT_FALSE(AdMorvaneUtils::isAllowedServerBase("https://games.example.com/AdMorvane"));
}

TEST_F(AdMorvaneFixture, WithNoServerTheLocalCopyCompletesInsideInit) {
    auto ads = AdMorvane::start();
    int completions = 0;
    ads->onInitComplete([&] { ++completions; });
    ads->init({"Google"});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ads->internetConnectionAvailable());
    EXPECT_EQ(titles(ads->getAds("Google")), (std::vector<std::string>{"Local 1", "Local 2", "Local 3"}));
    // Already loaded: completes at once; a one-shot listener heard only the first.
    ads->onInitComplete([&] { completions += 10; });
    ads->init({"Google"});
    // 1 + 10 = 11. Had the first listener stayed registered, the second completion would have
    // given 12.
    EXPECT_EQ(completions, 11);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AdMorvaneFixture, OnlineTheServerCopyArrivesWithOneFetch) {
    // The bare folder address answers the connection check; the catalogue file has a route of its
    // own.
    server.route("/AdMorvane/", Response::reply(200, ""));
    server.route("/AdMorvane/AdMorvaneConfiguration.json", Response::reply(200, catalogueJson("Server ", 2)));
    auto ads = startOnline();
    bool done = false;
    ads->onInitComplete([&] { done = true; });
    ads->init({"Google", "Samsung"});
    EXPECT_FALSE(done) << "the fetch answers later";
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(titles(ads->getAds("Google")), (std::vector<std::string>{"Server 1", "Server 2"}));
    // Passing false also returns inactive games. The default call on the next line filters them
    // out, so the same platform gives one game here and none there.
    EXPECT_EQ(titles(ads->getAds("Samsung", false)), (std::vector<std::string>{"Server S"}));
    EXPECT_TRUE(ads->getAds("Samsung").empty()) << "a game with no \"active\" is inactive";
    ads->init({"Google"});
    // One file serves every platform asked for, so two platforms and a repeated init still cost a
    // single request.
    EXPECT_EQ(requestsFor("/AdMorvane/AdMorvaneConfiguration.json"), 1u);
}

TEST_F(AdMorvaneFixture, AServerGoneOfflineLeavesTheLocalCopy) {
    server.route("/AdMorvane/", Response::reply(204, ""));
    auto ads = startOnline();
    std::vector<bool> changes;
    ads->onInternetStatusChanged([&](bool online) { changes.push_back(online); });
    // The route changes only after the start has succeeded, so the next check, one monitor
    // interval later on the test clock, is the first to see the 503.
    server.route("/AdMorvane/", Response::reply(503, ""));
    h.advance(AdMorvaneConstants::MONITOR_INTERVAL_MS);
    ASSERT_TRUE(pumpUntil([&] { return !ads->internetConnectionAvailable(); }));
    EXPECT_EQ(changes, std::vector<bool>{false});
    bool done = false;
    ads->onInitComplete([&] { done = true; });
    ads->init({"Google"});
    // No pumping is needed: once offline, init falls back to the local copy and completes before
    // it returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(titles(ads->getAds("Google")).front(), "Local 1");
}

TEST_F(AdMorvaneFixture, ABadCatalogueStoresNothingAndCompletesNothing) {
    // The first answer carries a usable catalogue, so its status alone must refuse it. The others
    // are missing, cut short, wrongly shaped, over the size limit, redirected to a file address,
    // or never finished.
    const std::vector<Response> answers = {
        Response::reply(500, catalogueJson("Server ", 2)),
        Response::reply(404, "not here"),
        Response::reply(200, "{\"adMorvane\": [ {"),
        Response::reply(200, R"({"games":[]})"),
        Response::reply(200, R"({"adMorvane":{"platform":"Google"}})"),
        Response::reply(200, std::string(AdMorvane::MAX_JSON_BYTES + 10, ' ')),
        Response::reply(302, "", {{"Location", "file:///etc/passwd"}}),
        Response::hanging()};
    server.route("/AdMorvane/", Response::reply(200, ""));
    testing_support::LogCapture log;
    for (const auto& answer : answers) {
        server.route("/AdMorvane/AdMorvaneConfiguration.json", answer);
        auto ads = startOnline();
        bool done = false;
        ads->onInitComplete([&] { done = true; });
        // Counted after the start, so the connection check's own requests are left out and the one
        // awaited below is the catalogue's.
        const std::size_t before = server.requests().size();
        ads->init({"Google"});
        ASSERT_TRUE(server.waitForRequests(before + 1));
        // A hanging answer logs no failure to wait for, so that round is checked with its request
        // still open.
        if (!answer.hang) {  // the failure is in once it is logged
            ASSERT_TRUE(pumpUntil([&] {
                return log.contains("Can't load AdMorvaneConfiguration.json") ||
                       log.contains("WHILE TRYING DOWNLOAD FROM");
            })) << answer.status;
        }
        // Without this, a line left from one round would end the next round's wait too early.
        log.lines.clear();
        EXPECT_FALSE(done) << answer.body.substr(0, 30);
        // Inactive games are included in this call, so an empty list shows that nothing at all was
        // stored, and that the local copy was not used in its place.
        EXPECT_TRUE(ads->getAds("Google", false).empty());
        h.runtime().slot<AdMorvane, std::shared_ptr<AdMorvane>>().reset();  // a fresh catalogue
    }
}

TEST_F(AdMorvaneFixture, IllTypedFieldsAndOurOwnGameAreDropped) {
    Settings::set("ANDROID_APP_ID", "com.example.self");
    folder.writeFile("adMorvane/AdMorvaneConfiguration.json", R"({"adMorvane":[
        {"platform":"Google","active":false,"ads":[
            {"appId":"com.example.self","active":0,"gameTitle":"Us"},
            {"active":0,"gameTitle":7,"gameUrl":["x"],"gameGraphicName":{"a":1}},
            "not a game",
            {"appId":"b","active":"","gameTitle":"Kept"}]},
        {"platform":"Google","active":0,"ads":[{"active":0,"gameTitle":"Second entry"}]},
        {"platform":"Kestrune"},
        {"platform":5,"ads":7}]})");
    auto ads = AdMorvane::start();
    bool done = false;
    ads->onInitComplete([&] { done = true; });
    ads->init({"Google", "Kestrune"});
    // Put back before the assertion, because a failed ASSERT leaves the test at once and the
    // setting would carry over.
    Settings::set("ANDROID_APP_ID", "");
    ASSERT_TRUE(done);
    // Of four listed items the game with our own appId and the bare string are dropped. The one
    // with a numeric title stays with empty text, and "Kept" is active through its empty string.
    // The second Google entry adds nothing.
    EXPECT_EQ(titles(ads->getAds("Google")), (std::vector<std::string>{"", "Kept"}));
    EXPECT_EQ(ads->getAds("Google").front().gameUrl, "");
    EXPECT_TRUE(ads->getAds("Kestrune", false).empty());
}

TEST_F(AdMorvaneFixture, PicturesComeOncePerPathAndAMissingOneFailsTheBatch) {
    server.route("/AdMorvane/", Response::reply(200, ""));
    server.route("/AdMorvane/Google/g1.png", Response::reply(200, pngBytes()));
    server.route("/AdMorvane/Resources/g1.png", Response::reply(200, pngBytes()));
    server.route("/AdMorvane/Google/text.png", Response::reply(200, "<html>not a picture</html>"));
    auto ads = startOnline();
    auto& pictures = ads->graphicsMgr();
    int loaded = 0;
    // Both files are called g1.png, so pictures must be stored under their full path. The repeated
    // path is requested once, and the callback runs once for the whole batch.
    pictures.loadAssets({"Google/g1.png", "Resources/g1.png", "Google/g1.png"}, ads->pictureSource(),
                        [&] { ++loaded; });
    ASSERT_TRUE(pumpUntil([&] { return loaded == 1; }));
    EXPECT_TRUE(pictures.hasAsset("Google/g1.png"));
    EXPECT_TRUE(pictures.hasAsset("Resources/g1.png"));
    EXPECT_EQ(requestsFor("/AdMorvane/Google/g1.png"), 1u);

    // The number is how many requests each batch may send. A picture loaded by an earlier batch is
    // requested again, hence 2 in the first row. One refused path stops its batch before anything
    // is sent, hence 0 in the last row despite the good g1.png.
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> failing = {
        {{"Google/g1.png", "Google/missing.png"}, 2},
        {{"Google/text.png"}, 1},
        {{"Google/../secret.png"}, 0},
        {{"../secret.png", "Google/g1.png"}, 0}};
    for (const auto& [batch, requests] : failing) {
        const std::size_t before = server.requests().size();
        pictures.loadAssets(batch, ads->pictureSource(), [&] { ++loaded; });
        ASSERT_TRUE(server.waitForRequests(before + requests));
        // A callback that must not come cannot be waited for, so the queue is drained repeatedly
        // to give a late one its chance.
        for (int i = 0; i < 20; ++i) h.runtime().queue().drain();
        EXPECT_EQ(loaded, 1) << batch.front();
        EXPECT_EQ(server.requests().size(), before + requests) << batch.front();
    }
    EXPECT_FALSE(pictures.hasAsset("Google/text.png"));
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path.find(".."), std::string::npos) << request.path;
}

TEST_F(AdMorvaneFixture, LocalPicturesStayUnderTheCatalogueFolder) {
    auto ads = AdMorvane::start();
    int loaded = 0;
    auto& pictures = ads->graphicsMgr();
    pictures.loadAssets({"Google/g1.png", "Resources/play.png"}, ads->pictureSource(), [&] { ++loaded; });
    pictures.loadAssets({"Google/../../secret.png"}, ads->pictureSource(), [&] { ++loaded; });
    pictures.loadAssets({"Google/g9.png"}, ads->pictureSource(), [&] { ++loaded; });
    h.runtime().queue().drain();
    // Three batches share the counter and only the first may raise it: the second path climbs out
    // of the folder and the third picture is not found.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(pictures.hasAsset("Resources/play.png"));
}

}  // namespace
