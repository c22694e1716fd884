/*
 * Checks when listeners for the end of start-up run and what they are told. Each listener appends
 * a short text to one shared vector, so comparing that vector checks the order of calls and both
 * flags together. Listeners may be plain functions, member functions bound to an object, or
 * lambdas held under a key. Those subscribed early run in subscription order inside Initialize,
 * and those subscribed later run inside the subscribe call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/Orvesh.h"
#include "engine/log/LogCapture.h"

namespace analytics {
namespace {

// Lives at namespace scope because the free functions have no object of their own to write to.
std::vector<std::string> calls;

std::string Flags(bool logOpened, bool firstSession) {
    return std::string(logOpened ? "opened" : "closed") + (firstSession ? ",first" : ",again");
}

void FreeListener(bool logOpened, bool firstSession) {
    calls.push_back("free " + Flags(logOpened, firstSession));
}
void OtherFreeListener(bool logOpened, bool firstSession) {
    calls.push_back("other " + Flags(logOpened, firstSession));
}

struct MemberListener {
    void OnInitFinished(bool logOpened, bool firstSession) {
        calls.push_back("member " + Flags(logOpened, firstSession));
    }
};

class AnalyticsInitFinishedTest : public AnalyticsFixture {
protected:
    // The vector outlives each test's fixture object, so without clearing, one test would see the
    // calls of another.
    AnalyticsInitFinishedTest() { calls.clear(); }
    ~AnalyticsInitFinishedTest() override { calls.clear(); }

    using Calls = std::vector<std::string>;
    MemberListener member;
};

TEST_F(AnalyticsInitFinishedTest, ListenersBeforeStartUpRunWhenItFinishes) {
    Orvesh::SubscribeOnInitFinishedEvent(&FreeListener);
    Orvesh::SubscribeOnInitFinishedEvent<&MemberListener::OnInitFinished>(&member);
    Orvesh::SubscribeOnInitFinishedEvent(&calls, [](bool logOpened, bool firstSession) {
        calls.push_back("keyed " + Flags(logOpened, firstSession));
    });
    Frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Orvesh::IsInitialized());

    Orvesh::Initialize(LogPath());
    EXPECT_TRUE(Orvesh::IsInitialized());
    EXPECT_EQ(calls, (Calls{"free opened,first", "member opened,first", "keyed opened,first"}));

    Frames(3);  // start-up finishes once
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnalyticsInitFinishedTest, ListenersAfterStartUpRunAtOnce) {
    Orvesh::Initialize(LogPath());
    Orvesh::SubscribeOnInitFinishedEvent(&FreeListener);
    EXPECT_EQ(calls, (Calls{"free opened,first"}));
    Orvesh::SubscribeOnInitFinishedEvent<&MemberListener::OnInitFinished>(&member);
    EXPECT_EQ(calls, (Calls{"free opened,first", "member opened,first"}));
}

TEST_F(AnalyticsInitFinishedTest, UnsubscribedListenersAreNotCalled) {
    Orvesh::SubscribeOnInitFinishedEvent(&FreeListener);
    // Has the same signature as FreeListener and stays subscribed, which shows that unsubscribing
    // goes by the function itself and not by its type.
    Orvesh::SubscribeOnInitFinishedEvent(&OtherFreeListener);
    Orvesh::SubscribeOnInitFinishedEvent<&MemberListener::OnInitFinished>(&member);
    Orvesh::SubscribeOnInitFinishedEvent(&calls, [](bool, bool) { calls.push_back("keyed"); });
    Orvesh::UnsubscribeOnInitFinishedEvent(&FreeListener);
    Orvesh::UnsubscribeOnInitFinishedEvent<&MemberListener::OnInitFinished>(&member);
    // The lambda has no name to hand back, so it is removed by the key it was subscribed with, the
    // address of calls.
    Orvesh::UnsubscribeOnInitFinishedEvent(&calls);

    Orvesh::Initialize(LogPath());
    EXPECT_EQ(calls, (Calls{"other opened,first"}));
}

TEST_F(AnalyticsInitFinishedTest, ASecondStartUpIsRefusedAndReportsNothing) {
    Orvesh::SubscribeOnInitFinishedEvent(&FreeListener);
    Orvesh::Initialize(LogPath());
    // Capturing begins after the first start-up, so the single warning expected below must come
    // from the second.
    engine::LogCapture log;
    Orvesh::Initialize(folder.Path() / "other.jsonl");
    EXPECT_EQ(calls.size(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Warning);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "other.jsonl"));
}

}  // namespace
}  // namespace analytics
