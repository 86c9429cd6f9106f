/*
 * Runs HttpClient against a small local server and checks the results it hands back through a
 * main-thread queue. A request starts with get or postForm, and its result waits until the test
 * drains that queue; drainUntil keeps draining until the given condition holds, mostly a variable
 * the callback sets or pendingCount reaching zero. The fixture's server, queue and client are
 * shared by the steps of one test, and the server's request log shows what really went over the
 * wire. Two tests need no server and check the static address and redirect rules directly.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TestHttpServer.h"

namespace {

using platform::HttpClient;
using platform::HttpResult;
using testing_support::TestHttpServer;

// Both the client's limit and the measure for the served bodies: 1024 bytes must pass, 1025 must
// fail.
constexpr std::size_t kBodyLimit = 1024;

// Members are built from the top down, so the queue exists before makeClient passes it on, and
// they go in reverse, the client before the queue and the server. Keep that order when adding
// members.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        using Response = TestHttpServer::Response;
        server.route("/hello", Response::reply(200, "hello there", {{"Content-Type", "text/plain"}}));
        // A relative Location: the client has to resolve it against the address it asked for.
        server.route("/moved", Response::reply(302, "", {{"Location", "/hello"}}));
        server.route("/to-file", Response::reply(302, "", {{"Location", "file:///etc/passwd"}}));
        // One byte over the limit, 1025 against 1024.
        server.route("/big", Response::reply(200, std::string(kBodyLimit + 1, 'x')));
        // With no length announced, the excess shows up only while the body is being received.
        server.route("/big-chunked", Response::withoutLength(std::string(4 * kBodyLimit, 'x')));
        // Exactly at the limit, which still counts as allowed.
        server.route("/limit", Response::withoutLength(std::string(kBodyLimit, 'x')));
        server.route("/hang", Response::hanging());
        server.route("/form", Response::reply(200, "thanks"));
    }

    // Clients made here share the fixture's queue, so one drain serves whichever client a test
    // uses.
    std::shared_ptr<HttpClient> makeClient(int64_t timeoutMs) {
        HttpClient::Limits limits;
        limits.timeoutMs = timeoutMs;
        limits.maxBodyBytes = kBodyLimit;
        return platform::make<HttpClient>(queue, limits);
    }

    TestHttpServer server;
    std::shared_ptr<platform::MainThreadQueue> queue = platform::make<platform::MainThreadQueue>();
    // A short time-out keeps the test of a hanging address quick; a test that must not run into it
    // makes its own client.
    std::shared_ptr<HttpClient> client = makeClient(400);
};

TEST_F(HttpClientTest, GetCompletesOnTheGameThread) {
    std::optional<HttpResult> result;
    std::thread::id ranOn;
    // Captures by reference are fine here because the callback runs inside drainUntil below, while
    // both variables are still alive.
    client->get(server.url("/hello"), [&](const HttpResult& r) {
        result = r;
        ranOn = std::this_thread::get_id();
    });
    // Even if the server has answered by now, the result can't be set: nothing has drained the
    // queue yet.
    EXPECT_FALSE(result) << "never before the queue drains";
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello there");
    EXPECT_EQ(result->error, "");
    // The callback ran on the thread that drained the queue, not on one that did the transfer.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, FollowsRedirectsWithinHttpAndTakesABodyAtTheLimit) {
    std::optional<HttpResult> moved, limit;
    client->get(server.url("/moved"), [&](const HttpResult& r) { moved = r; });
    client->get(server.url("/limit"), [&](const HttpResult& r) { limit = r; });
    // The two requests are out together and may end in either order, so the condition waits for
    // both.
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return moved && limit; }));
    EXPECT_TRUE(moved->ok);
    EXPECT_EQ(moved->body, "hello there");
    EXPECT_TRUE(limit->ok);
    EXPECT_EQ(limit->body.size(), kBodyLimit);
}

// A form is never sent again to another host, whatever the status says; to the same one it goes
// again after 307 and 308, and after 303 the next request is a plain GET.
TEST_F(HttpClientTest, RedirectsSendAFormAgainOnlyToTheSameHost) {
    using Response = TestHttpServer::Response;
    // A second server has its own port, and another port counts as another host, as the table in
    // RedirectRules shows.
    TestHttpServer other;
    other.route("/form", Response::reply(200, "elsewhere"));
    // This target is relative and the next one absolute, yet both lead back to this server, so
    // both may carry the form.
    server.route("/keep", Response::reply(307, "", {{"Location", "/form"}}));
    server.route("/keep-permanent", Response::reply(308, "", {{"Location", server.url("/form")}}));
    server.route("/away", Response::reply(307, "", {{"Location", other.url("/form")}}));
    server.route("/away-permanent", Response::reply(308, "", {{"Location", other.url("/form")}}));
    // A 303 turns the POST into a GET without a body, so going to the other server gives nothing
    // of the form away.
    server.route("/see-other", Response::reply(303, "", {{"Location", other.url("/form")}}));

    std::map<std::string, HttpResult> results;
    for (const char* path : {"/keep", "/keep-permanent", "/away", "/away-permanent", "/see-other"}) {
        // The path is captured by value since the loop variable changes before the callbacks run;
        // the map is captured by reference and outlives the drain.
        client->postForm(server.url(path), {{"secret", "s3"}},
                         [&results, path](const HttpResult& r) { results[path] = r; });
    }
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return client->pendingCount() == 0; }));

    EXPECT_TRUE(results["/keep"].ok);
    EXPECT_TRUE(results["/keep-permanent"].ok);
    EXPECT_EQ(results["/keep"].body, "thanks");
    for (const char* away : {"/away", "/away-permanent"}) {
        EXPECT_FALSE(results[away].ok) << away;
        EXPECT_NE(results[away].error.find("another host"), std::string::npos) << results[away].error;
    }
    EXPECT_TRUE(results["/see-other"].ok);
    EXPECT_EQ(results["/see-other"].body, "elsewhere");

    // What this server saw at /form after the redirects: one POST each from /keep and
    // /keep-permanent, with the body unchanged.
    std::vector<std::string> formsHere;
    for (const auto& request : server.requests()) {
        if (request.path == "/form") formsHere.push_back(request.method + " " + request.body);
    }
    // This vector constructor makes two copies of the same string.
    EXPECT_EQ(formsHere, (std::vector<std::string>(2, "POST secret=s3")));
    ASSERT_EQ(other.requests().size(), 1u);  // the 303 only
    EXPECT_EQ(other.requests()[0].method, "GET");
    EXPECT_EQ(other.requests()[0].body, "");
}

TEST(HttpClient, RedirectRules) {
    struct Case {
        const char* from;
        const char* to;
        bool resendsBody;
        bool allowed;
    };
    // With a body, scheme, host and port must all match: a missing port equals 80 for http and the
    // host's letter case is ignored, but port 8080 or a move up to https is refused.
    const Case cases[] = {
        {"https://a.example/x", "http://a.example/y", false, false},  // https stays https
        {"https://a.example/x", "HTTP://a.example/y", false, false},
        {"https://a.example/x", "https://b.example/y", false, true},
        {"http://a.example/x", "https://b.example/y", false, true},
        {"http://a.example/x", "file:///etc/passwd", false, false},
        {"http://a.example/x", "http://a.example:80/y", true, true},  // the same host and port
        {"http://a.example/x", "http://A.Example/y", true, true},
        {"http://a.example/x", "http://b.example/x", true, false},
        {"http://a.example/x", "http://a.example:8080/x", true, false},
        {"http://a.example/x", "https://a.example/x", true, false},
    };
    for (const auto& c : cases) {
        // An empty text means the redirect may be followed; otherwise it holds the reason for
        // refusing.
        const std::string refusal = HttpClient::redirectRefusal(c.from, c.to, c.resendsBody);
        EXPECT_EQ(refusal.empty(), c.allowed) << c.from << " -> " << c.to << ": " << refusal;
    }
}

TEST_F(HttpClientTest, PostsAnEncodedForm) {
    std::optional<HttpResult> result;
    // The values hold characters that would break the form if sent raw: an & would start a new
    // field and a + would be read as a space.
    client->postForm(server.url("/form"), {{"email", "ann.lee+news@example.com"}, {"note", "a&b=c d/é"}},
                     [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The server's map is looked up by lower-case header name; at() throws if the header is not
    // there.
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    // In the body + becomes %2B, @ becomes %40, a space becomes + and é becomes its two UTF-8
    // bytes, %C3%A9, while the dot stays as it is.
    EXPECT_EQ(request.body, "email=ann.lee%2Bnews%40example.com&note=a%26b%3Dc+d%2F%C3%A9");
}

TEST_F(HttpClientTest, FailuresCompleteCleanlyWithAReason) {
    struct Case {
        std::string url;
        long status;  // -1: any
        // Whether the first request gets as far as the fixture's server; these are counted at the
        // end against its log.
        bool reachesServer;
    };
    std::string closedUrl;
    {
        // The server is destroyed at the end of this block, which leaves an address where nothing
        // answers.
        TestHttpServer closed;
        closedUrl = closed.url("/hello");
    }
    // The order matters: the checks after the loop pick /big and /big-chunked by their indexes 2
    // and 3.
    const std::vector<Case> cases = {
        {server.url("/missing"), 404, true},
        {server.url("/hang"), 0, true},  // time-out
        {server.url("/big"), -1, true},
        {server.url("/big-chunked"), -1, true},
        {server.url("/to-file"), -1, true},
        {closedUrl, 0, false},  // nothing listens there
        {"file:///etc/passwd", 0, false},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello", 0, false},
        {"javascript:alert(1)", 0, false},
        {"127.0.0.1:" + std::to_string(server.port()) + "/hello", 0, false},
        {"http://", 0, false},
        {"", 0, false},
    };
    // Sized before the first request, so each callback can write to its own slot and no slot moves
    // while requests are out.
    std::vector<std::optional<HttpResult>> results(cases.size());
    // The log text of these expected failures is caught and thrown away, to keep it out of the
    // test's output.
    testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        client->get(cases[i].url, [&, i](const HttpResult& r) { results[i] = r; });
    }
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return client->pendingCount() == 0; }));
    testing::internal::GetCapturedStderr();

    std::size_t toServer = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        // Must stop the test here, as reading an empty optional in the lines below would be
        // undefined.
        ASSERT_TRUE(results[i]);
        EXPECT_FALSE(results[i]->ok);
        EXPECT_NE(results[i]->error, "");
        // Addresses can carry keys: no address, host or port in the text.
        EXPECT_EQ(results[i]->error.find("127.0.0.1"), std::string::npos) << results[i]->error;
        EXPECT_EQ(results[i]->error.find(std::to_string(server.port())), std::string::npos)
            << results[i]->error;
        if (cases[i].status >= 0) {
            EXPECT_EQ(results[i]->status, cases[i].status);
        }
        if (cases[i].reachesServer) ++toServer;
    }
    // Five cases reach the server: /missing, /hang, /big, /big-chunked and /to-file. The last
    // counts once, for the redirect itself; its file target is not followed.
    EXPECT_EQ(server.requests().size(), toServer) << "refused addresses are never fetched";
    EXPECT_NE(results[2]->error.find("larger"), std::string::npos);
    EXPECT_NE(results[3]->error.find("larger"), std::string::npos);
    // A body over the limit is dropped, not handed over cut short.
    EXPECT_EQ(results[2]->body, "");
}

TEST_F(HttpClientTest, CancelledOrOwnerlessRequestsNeverCallBack) {
    int calls = 0;
    // Passed as the third argument of get, this ties the callback to the owner's life.
    auto owner = std::make_shared<int>(0);
    const auto hanging = client->get(server.url("/hang"), [&](const HttpResult&) { ++calls; });
    client->get(
        server.url("/hello"), [&](const HttpResult&) { ++calls; }, owner);
    // A refused address reports its failure through the queue too, so it can still be cancelled
    // before the drain.
    const auto refused = client->get("file:///etc/passwd", [&](const HttpResult&) { ++calls; });
    bool last = false;
    client->get(server.url("/hello"), [&](const HttpResult&) { last = true; });
    client->cancel(hanging);
    client->cancel(refused);
    // Happens before the first drain, so the owner is gone before its callback could run, however
    // fast the server answered.
    owner.reset();
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return last; }));
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ShutdownCancelsRunningRequestsAndLeavesNoCallback) {
    // With a time-out of a minute, a destructor that waited for its requests would be plain to
    // see.
    auto patient = makeClient(60000);
    int calls = 0;
    patient->get(server.url("/hang"), [&](const HttpResult&) { ++calls; });
    patient->get(server.url("/hang"), [&](const HttpResult&) { ++calls; });
    // Both transfers must have reached the server first, otherwise the client might be destroyed
    // before they had really begun.
    ASSERT_TRUE(server.waitForRequests(2));
    patient.reset();  // returns without waiting for the minute-long time-out
    // Runs whatever the destroyed client may have left in the queue; a callback among it would
    // raise the count.
    queue->drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CancelAllDropsEverythingStillOut) {
    int calls = 0;
    client->get(server.url("/hang"), [&](const HttpResult&) { ++calls; });
    client->get(server.url("/hello"), [&](const HttpResult&) { ++calls; });
    client->cancelAll();
    // The count falls to zero at once, without a drain in between.
    EXPECT_EQ(client->pendingCount(), 0u);
    bool after = false;
    // The client stays usable after cancelAll, and waiting for this answer gives a stray earlier
    // callback time to show itself.
    client->get(server.url("/hello"), [&](const HttpResult& r) { after = r.ok; });
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return after; }));
    EXPECT_EQ(calls, 0);
}

// The scheme may be in capitals, but it has to be there, a host must follow it, and a space in the
// host is refused.
TEST(HttpClient, AllowsOnlyHttpAndHttpsAddresses) {
    for (const char* url : {"http://example.com/", "https://example.com/a?b=c", "HTTPS://example.com"}) {
        EXPECT_TRUE(HttpClient::isAllowedUrl(url)) << url;
    }
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "example.com",
                            "https://", "http://exa mple.com/", "data:text/plain,hi", ""}) {
        EXPECT_FALSE(HttpClient::isAllowedUrl(url)) << url;
    }
}

}  // namespace
