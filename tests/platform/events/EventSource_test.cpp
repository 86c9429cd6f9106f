/*
 * Pins down the rules of subscribing to and posting through an EventSource: the order of handlers,
 * what counts as the same subscription, and what happens when subscribers, owners or the source
 * itself go away during a post. Handlers append to a log or bump a counter, and since post returns
 * only after they have run, each test compares the result right after it. Member-function handlers
 * belong to an owner the source does not keep alive, so tests must hold their listeners for as
 * long as they expect calls.
 */
#include "platform/events/EventSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using platform::Event;
using platform::EventSource;

// A subscriber with member-function handlers that log what ran.
class Listener : public platform::Object {
public:
    Listener(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void onEvent(Event& e) { log.push_back(tag + ":" + e.type); }
    void other(Event&) { log.push_back(tag + ":other"); }
    // A reference, so the log must outlive the listener; the tests declare the log first.
    std::vector<std::string>& log;
    std::string tag;
};

TEST(EventSource, DeliversByDescendingPriorityThenSubscriptionOrder) {
    std::vector<std::string> log;
    EventSource source;
    struct Case {
        std::string tag;
        int priority;
    };
    // Priorities 5, 5, 1, 0, 0, -1 give b, d, f, a, c, e; b stays ahead of d, and a ahead of c,
    // because they subscribed first.
    const std::vector<Case> cases = {{"a", 0}, {"b", 5}, {"c", 0}, {"d", 5}, {"e", -1}, {"f", 1}};
    // Keeps the listeners alive until the post; without it each would be freed at the end of its
    // loop turn and skipped.
    std::vector<std::shared_ptr<Listener>> listeners;
    for (const auto& c : cases) {
        listeners.push_back(platform::make<Listener>(log, c.tag));
        source.listen("go", listeners.back().get(), &Listener::onEvent, c.priority);
    }
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"b:go", "d:go", "f:go", "a:go", "c:go", "e:go"}));
}

TEST(EventSource, SubscribingTheSameHandlerTwiceRunsItOnce) {
    std::vector<std::string> log;
    EventSource source;
    auto l = platform::make<Listener>(log, "x");
    source.listen("go", l.get(), &Listener::onEvent);
    source.listen("go", l.get(), &Listener::onEvent, 10);  // changes nothing, not even the priority
    source.listen("go", l.get(), &Listener::other);        // another member is another handler
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"x:go", "x:other"}));
    // One unlisten is enough, since the second listen added no entry. The handler for the other
    // member stays, because the member is part of what identifies a subscription.
    source.unlisten("go", l.get(), &Listener::onEvent);
    log.clear();
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"x:other"}));
}

TEST(EventSource, NestedPostsCompleteInsideTheOuterHandler) {
    std::vector<std::string> log;
    EventSource source;
    source.listen("outer", [&](Event&) {
        log.push_back("outer-begin");
        // Nothing is queued: the inner post has run its handlers before this call returns, which
        // puts "inner" between the two outer entries.
        source.post("inner");
        log.push_back("outer-end");
    });
    source.listen("inner", [&](Event&) { log.push_back("inner"); });
    source.post("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

TEST(EventSource, TheSubscriberListIsFixedWhenAPostBegins) {
    std::vector<std::string> log;
    EventSource source;
    // Captured by reference below. second gets its value after the first handler is subscribed but
    // before the post that reads it.
    platform::ListenerId second, added;
    source.listen("go", [&](Event&) {
        log.push_back("first");
        source.unlisten("go", second);
        added = source.listen("go", [&](Event&) { log.push_back("added"); });
    });
    second = source.listen("go", [&](Event&) { log.push_back("second"); });
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));  // removed: still called; added: not yet
    log.clear();
    // Clears "first" and the "added" it subscribed during the post; otherwise both would run again
    // beside "fresh".
    source.unlistenAll();
    source.listen("go", [&](Event&) { log.push_back("fresh"); });
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
}

TEST(EventSource, AGoneOwnerIsSkippedAndDropped) {
    std::vector<std::string> log;
    EventSource source;
    auto kept = platform::make<Listener>(log, "kept");
    auto gone = platform::make<Listener>(log, "gone");
    source.listen("go", gone.get(), &Listener::onEvent);
    source.listen("go", kept.get(), &Listener::onEvent);
    // The only strong reference goes here, so the source must notice the loss itself: no unlisten
    // is called.
    gone.reset();
    source.post("go");
    EXPECT_EQ(log, (std::vector<std::string>{"kept:go"}));
    // The dead subscription no longer counts after the post, which leaves the one of "kept".
    EXPECT_EQ(source.listenerCount(), 1u);
}

TEST(EventSource, AnOwnerReleasedInsideItsOwnHandlerFinishesIt) {
    EventSource source;
    struct SelfReleasing : platform::Object {
        std::shared_ptr<SelfReleasing>* holder = nullptr;
        int value = 1;
        int seen = 0;
        void onEvent(Event&) {
            holder->reset();  // the last outside reference goes away here
            seen = value + 1; // and the handler still touches its own members
        }
    };
    auto owner = platform::make<SelfReleasing>();
    // Points at the test's own shared_ptr, so the handler's reset drops the reference held here
    // while the object is running. The post must hold its own strong reference for the length of
    // the call, or the write to seen would touch freed memory.
    owner->holder = &owner;
    // Watches the object without extending its life.
    std::weak_ptr<SelfReleasing> watch = owner;
    source.listen("go", owner.get(), &SelfReleasing::onEvent);
    source.post("go");
    EXPECT_TRUE(watch.expired());  // freed once the post let go of it
    source.post("go");             // and skipped afterwards
    EXPECT_EQ(source.listenerCount(), 0u);
}

// An owner whose end the source cannot see would be called after it is freed: refused, and said.
TEST(EventSource, AnOwnerNotSharedYetIsRefusedAndLogged) {
    // Subscribes from its constructor, when no shared_ptr manages the object yet and the source
    // has nothing by which to learn of its end.
    struct Eager : platform::Object {
        Eager(EventSource& source, int& heard) : heard(heard) { source.listen("go", this, &Eager::onGo); }
        void onGo(Event&) { ++heard; }
        int& heard;
    };
    int heard = 0;
    EventSource source;
    // Must exist before the first refused listen, so that all of the refusals are captured.
    testing_support::LogCapture logged;
    auto fromConstructor = platform::make<Eager>(source, heard);  // no weak self reference yet
    {
        std::vector<std::string> log;
        Listener onStack(log, "stack");  // never shared at all
        source.listen("go", &onStack, &Listener::onEvent);
        // Naming the owner through a ListenerId with a key is refused just like a member-function
        // handler.
        source.listen("go", platform::ListenerId(&onStack, "key"), [&log](Event&) { log.push_back("key"); });
    }
    EXPECT_FALSE(source.hasListener("go"));
    // One line for each refused listen: the constructor's, the member function's and the keyed
    // one's.
    ASSERT_EQ(logged.lines.size(), 3u);
    EXPECT_NE(logged.lines[0].find("'go'"), std::string::npos);
    fromConstructor.reset();
    source.post("go");
    EXPECT_EQ(heard, 0);
}

// An object's subscriptions are its own whichever of its bases names it.
TEST(EventSource, AnOwnerIsOneWhicheverBasePointerNamesIt) {
    class Chatty : public platform::Object, public EventSource {
    public:
        void onEvent(Event&) { ++heard; }
        int heard = 0;
    };
    EventSource source;
    auto chatty = platform::make<Chatty>();
    EventSource* asSource = chatty.get();
    platform::Object* asObject = chatty.get();
    // Makes sure the two base subobjects really lie at different addresses; if they were equal,
    // comparing raw pointers would pass this test as well.
    ASSERT_NE(static_cast<const void*>(asSource), static_cast<const void*>(asObject));
    source.listen("a", chatty.get(), &Chatty::onEvent);
    source.listen("b", chatty.get(), &Chatty::onEvent);
    // Subscribed through the derived pointer, counted through one base and looked up through the
    // other: the source has to reduce all of them to one identity.
    EXPECT_EQ(source.listenerCount(asSource), 2u);
    EXPECT_TRUE(source.hasListener("a", EventSource::methodId(asObject, &Chatty::onEvent)));
    source.unlistenAll(asSource);  // as an event's target names it
    source.post("a");
    source.post("b");
    EXPECT_EQ(chatty->heard, 0);
    EXPECT_EQ(source.listenerCount(asObject), 0u);
}

TEST(EventSource, ASourceDestroyedByAHandlerEndsThePostSafely) {
    auto source = std::make_unique<EventSource>();
    int after = 0;
    // Destroys the source while its post is still on the call stack, so the rest of the post must
    // work without the source's own members.
    source->listen("go", [&](Event&) { source.reset(); });
    source->listen("go", [&](Event& e) {
        ++after;
        EXPECT_EQ(e.currentTarget, nullptr);  // the source is gone; the snapshot still runs
    });
    source->post("go");
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(EventSource, PayloadAndTargetsReachTheHandler) {
    EventSource source;
    int seen = 0;
    source.listen("n", [&](Event& e) {
        // A failed ASSERT leaves only this lambda, so the check on seen after the post is what
        // shows the handler ran to its end.
        ASSERT_NE(e.dataAs<int>(), nullptr);
        seen = *e.dataAs<int>();
        EXPECT_EQ(e.target, &source);
        EXPECT_EQ(e.currentTarget, &source);
        // Asking for a type other than the posted one gives null, not a converted value.
        EXPECT_EQ(e.dataAs<std::string>(), nullptr);
    });
    source.post("n", 42);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(source.hasListener("n"));
    EXPECT_FALSE(source.hasListener("m"));
}

}  // namespace
