/*
 * Checks that UrlMonitor probes its address when started and then once per interval of the virtual
 * clock, reporting a status only when it differs from the last one reported. The listener added by
 * watch() collects the reports; a test moves the clock on, lets settle() drain the queue until no
 * probe is pending, and compares the list.
 */
#include "platform/net/UrlMonitor.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TestHttpServer.h"

namespace {

using platform::UrlMonitor;

class UrlMonitorTest : public ::testing::Test {
protected:
    // The monitor comes back unstarted. Its listener captures the fixture, so the monitor must not
    // outlive it.
    std::shared_ptr<UrlMonitor> watch(const std::string& url) {
        auto monitor = platform::make<UrlMonitor>(http, runtime.clock(), url, kInterval);
        monitor->listen(UrlMonitor::kStatus,
                        [this](platform::Event& e) { reports.push_back(*e.dataAs<bool>()); });
        return monitor;
    }
    // Lets the probe that is out come back.
    bool settle() {
        return testing_support::drainUntil(*queue, [&] { return http->pendingCount() == 0; });
    }

    static constexpr int64_t kInterval = 5000;
    platform::Runtime runtime;
    testing_support::TestHttpServer server;
    std::shared_ptr<platform::MainThreadQueue> queue = platform::make<platform::MainThreadQueue>();
    std::shared_ptr<platform::HttpClient> http = platform::make<platform::HttpClient>(queue);
    std::vector<bool> reports;
};

TEST_F(UrlMonitorTest, ReportsUpThenDownWhenTheServerStops) {
    server.route("/ping", testing_support::TestHttpServer::Response::reply(200, "pong"));
    auto monitor = watch(server.url("/ping"));
    EXPECT_FALSE(monitor->available());
    monitor->start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports, std::vector<bool>{true});

    // At 4999 ms the next probe is not due yet; one more makes it 5000 and sends it.
    runtime.clock().advance(kInterval - 1);
    EXPECT_EQ(server.requests().size(), 1u) << "probes follow the virtual clock";
    runtime.clock().advance(1);
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports, std::vector<bool>{true}) << "no change, no report";

    server.stop();
    runtime.clock().advance(kInterval);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(monitor->available(), false);

    // A second failure in a row changes nothing, so the list stays at two.
    runtime.clock().advance(kInterval);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(UrlMonitorTest, FirstReportComesAlsoWhenTheAddressIsDown) {
    server.stop();
    auto monitor = watch(server.url("/ping"));
    monitor->start();
    ASSERT_TRUE(settle());
    // available() is false before any answer too, so this shows that the first answer is reported
    // even when it is false.
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(UrlMonitorTest, StoppedOrDestroyedMonitorProbesAndReportsNoMore) {
    server.route("/ping", testing_support::TestHttpServer::Response::reply(200, "pong"));
    auto monitor = watch(server.url("/ping"));
    monitor->start();
    monitor->stop();  // the first probe is out: its answer is dropped
    ASSERT_TRUE(settle());
    runtime.clock().advance(3 * kInterval);
    EXPECT_TRUE(reports.empty());
    EXPECT_LE(server.requests().size(), 1u);

    monitor->start();
    // Destroyed while its probe is out, the monitor must not be called when the answer arrives.
    monitor.reset();
    ASSERT_TRUE(settle());
    runtime.clock().advance(3 * kInterval);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(runtime.clock().pendingCount(), 0u) << "its timer is gone from the clock";
}

}  // namespace
