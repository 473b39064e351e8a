// The host bridge: the location lookup that decides whether adverts show, and rewarded videos
// played through the desktop's stand-in host.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdManagerOld.h"
#include "game/ads/Advertising.h"
#include "game/ads/HttpGet.h"
#include "game/ads/LocationLookup.h"
#include "game/ads/SDKTools.h"
#include "game/ads/StandInHost.h"
#include "game/core/Stamina.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace game;
using testsupport::AdWorld;

std::string Answer(const std::string& province, const std::string& city) {
    return R"({"code":"0","data":{"country":"中国","province":")" + province + R"(","city":")" + city +
           R"(","ip":"203.0.113.9","server_time":"1700000000"}})";
}

TEST(LocationLookup, TheAnswerDecidesTheShield) {
    // The bridge starts shielded; the failures start from a cleared shield to show that they set it.
    struct Case {
        const char* what;
        std::optional<std::string> body;
        bool before, shielded;
    };
    const Case cases[] = {
        {"Guangdong, any city", Answer("广东省", "深圳市"), true, true},
        {"Guangdong, a listed city", Answer("广东省", "北京市"), true, true},
        {"a listed city outside Guangdong", Answer("浙江省", "杭州市"), true, true},
        {"another city", Answer("江苏省", "苏州市"), true, false},
        {"no answer (time-out, network error)", std::nullopt, false, true},
        {"not JSON", std::string("<html>busy</html>"), false, true},
        {"no data", std::string(R"({"code":"0"})"), false, true},
        {"a field that is not text", std::string(R"({"code":"0","data":{"country":"中国","province":"江苏省","city":7,"ip":"x","server_time":"1"}})"), false, true},
        {"over the size limit", Answer("江苏省", "苏州市") + std::string(LocationLookup::kMaxAnswer, ' '), false, true},
    };
    for (const Case& c : cases) {
        AdWorld w;
        w.bridge->ShieldAddress = c.before;
        w.bridge->OnLocationAnswer(c.body);
        EXPECT_EQ(w.bridge->ShieldAddress, c.shielded) << c.what;
    }
}

TEST(LocationLookup, WithoutAnEndpointNothingIsAskedAndTheBridgeStaysShielded) {
    int asked = 0;
    LocationLookup::SetFetch([&](const std::string&, float, size_t) -> std::optional<std::string> {
        ++asked;
        return Answer("江苏省", "苏州市");
    });
    LocationLookup::SetEndpoint("");
    {
        AdWorld w;
        w.hw.Step(5);
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(w.bridge->ShieldAddress);
    }
    // Set, the request goes out with the time-out and the size limit, off the frame loop.
    float timeout = 0;
    size_t limit = 0;
    LocationLookup::SetFetch([&](const std::string& url, float t, size_t max) -> std::optional<std::string> {
        ++asked;
        timeout = t;
        limit = max;
        EXPECT_EQ(url, "http://127.0.0.1:9/where");
        return Answer("江苏省", "苏州市");
    });
    LocationLookup::SetEndpoint("http://127.0.0.1:9/where");
    {
        AdWorld w;
        // The request runs on its own thread: frames go on while it is out.
        EXPECT_TRUE(w.hw.RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !w.bridge->ShieldAddress;
        }, 2000));
        EXPECT_EQ(asked, 1);
        EXPECT_FLOAT_EQ(timeout, 2.0f);
        EXPECT_EQ(limit, LocationLookup::kMaxAnswer);
    }
    LocationLookup::SetEndpoint("");
    LocationLookup::SetFetch(nullptr);
}

// A server that takes the connection and never answers: the request gives up after its time-out.
TEST(HttpGet, GivesUpAtItsTimeOut) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t len = sizeof(addr);
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(HttpGet(url, 0.5f, 4096));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.45);
    EXPECT_LT(took, 1.5);
    close(server);
    // Only plain http, and nothing that could add a header.
    EXPECT_FALSE(HttpGet("https://127.0.0.1/", 0.1f, 4096));
    EXPECT_FALSE(HttpGet("http://127.0.0.1/a b\r\nX: y", 0.1f, 4096));
}

// The stand-in plays the video as an overlay; each watched video grants exactly one reward, which
// the economy's handler (here the test's) turns into stamina.
TEST(StandInHost, EachStaminaVideoGrantsExactlyOneReward) {
    AdWorld w;
    Stamina::Instance().Reset();
    Stamina::Instance().Set(3);
    int rewards = 0;
    AdCallback::rewards().VedioPlayedCallback_Launch.Add(&w, [&] {
        ++rewards;
        Stamina::Instance().Add(5);
    });
    for (int round = 1; round <= 2; ++round) {
        SDKTools::Instance().PlayVedioRecoverPhysical();
        w.hw.Step();
        ASSERT_NE(StandInHost::Video(), nullptr);
        engine::Transform* skip = StandInHost::Video()->transform()->Find("Screen/Skip");
        ASSERT_NE(skip, nullptr);
        EXPECT_FALSE(skip->gameObject()->activeSelf());
        w.hw.RunSeconds(StandInHost::kVideoLength - 0.5f);
        EXPECT_EQ(rewards, round - 1) << "no reward before the end";
        EXPECT_TRUE(skip->gameObject()->activeSelf()) << "skippable after the delay";
        w.hw.RunSeconds(1.0f);
        EXPECT_EQ(rewards, round);
        EXPECT_EQ(StandInHost::Video(), nullptr);
    }
    EXPECT_EQ(Stamina::Instance().value(), 13);
    w.hw.RunSeconds(StandInHost::kVideoLength + 1);
    EXPECT_EQ(rewards, 2);
    AdCallback::rewards().VedioPlayedCallback_Launch.Remove(&w);
}

TEST(StandInHost, SkipRewardsAndClosingEarlyDoesNot) {
    AdWorld w;
    int rewards = 0;
    AdCallback::rewards().VedioPlayedCallback_GetChips.Add(&w, [&] { ++rewards; });
    SDKTools::Instance().PlayVideoRecoverChips();
    w.hw.RunSeconds(StandInHost::kSkipAfter + 0.2f);
    w.Tap(StandInHost::Video()->transform()->Find("Screen/Skip")->gameObject());
    w.hw.Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(StandInHost::Video(), nullptr);

    SDKTools::Instance().PlayVideoRecoverChips();
    w.hw.Step();
    w.Tap(StandInHost::Video()->transform()->Find("Screen/Close")->gameObject());
    w.hw.RunSeconds(StandInHost::kVideoLength + 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(StandInHost::Video(), nullptr);
    AdCallback::rewards().VedioPlayedCallback_GetChips.Remove(&w);
}

// What the video's screen shows sits side by side: the skip button once shown overlaps neither
// the bar above it nor the note at the foot.
TEST(StandInHost, TheVideosPartsDoNotOverlap) {
    AdWorld w;
    SDKTools::Instance().PlayVideoRecoverChips();
    w.hw.RunSeconds(StandInHost::kSkipAfter + 0.2f);
    ASSERT_NE(StandInHost::Video(), nullptr);
    const char* parts[] = {"StandInTag", "Title", "Countdown", "Track", "Skip", "Note", "Close"};
    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const char* name : parts) {
        engine::Transform* t = StandInHost::Video()->transform()->Find(std::string("Screen/") + name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << name;
        rects.emplace_back(name, engine::RectTransformUtility::ScreenRect(t->gameObject()->GetComponent<engine::RectTransform>(), nullptr));
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.Overlaps(rects[j].second)) << rects[i].first << " overlaps " << rects[j].first;
}

// The continue offers hear the outcome either way.
TEST(StandInHost, TheContinueVideoReportsSuccessOrFailure) {
    AdWorld w;
    std::vector<bool> outcomes;
    SDKTools::Instance().PlayVedioRecoverMissionShots([&](bool ok) { outcomes.push_back(ok); });
    w.hw.Step();
    // A second request while one plays gets no video.
    SDKTools::Instance().PlayVedioRecoverQuickFireTime([&](bool ok) { outcomes.push_back(ok); });
    w.hw.RunSeconds(StandInHost::kVideoLength + 0.5f);
    SDKTools::Instance().PlayVedioRecoverMissionShots([&](bool ok) { outcomes.push_back(ok); });
    w.hw.Step();
    w.Tap(StandInHost::Video()->transform()->Find("Screen/Close")->gameObject());
    w.hw.Step();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true, false}));
}

TEST(AndroidTool, ASecondVideoOfAnIdReplacesTheFirstsReward) {
    AdWorld w(true);
    int first = 0, second = 0;
    w.bridge->CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++first; });
    w.bridge->CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++second; });
    EXPECT_EQ(w.host->Count("GameVideo1"), 2);
    EXPECT_EQ(w.host->calls.back().second, "1");
    w.bridge->AdSuccessCallBack("1");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Unknown or empty ids are logged, never thrown.
    w.bridge->AdSuccessCallBack("9");
    w.bridge->AdSuccessCallBack("x");
    EXPECT_EQ(second, 1);
}

TEST(AdAdapter, CommandsOnlyLogAndQueriesAreNeverTrue) {
    IAd* ad = AdManagerOld::instance().curAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->HasVideo());
    EXPECT_FALSE(ad->HasBanner());
    EXPECT_FALSE(ad->HasInterstitial("main"));
    EXPECT_FALSE(ad->HasInterstitialGift("main"));
    EXPECT_FALSE(SDKTools::Instance().CanPlayVedio());
    EXPECT_EQ(AdBase::CallLine("ShowBanner", {"80"}), "Call java method : ShowBanner , agrus : 80");
}

TEST(Advertising, OneInterstitialPerRunAtTheFirstGame) {
    AdWorld w(true);
    Advertising::ResetForTests();
    EXPECT_TRUE(Advertising::TryPopIngameAd());
    EXPECT_FALSE(Advertising::TryPopIngameAd());
    // On the desktop the adapter's interstitial shows the stand-in's placeholder.
    EXPECT_EQ(w.host->Count("ShowSpecialInterstitial"), 1);
}

}  // namespace

namespace {

// What the adapter asks for shows on the desktop as a placeholder: the banner until hidden, the
// interstitial until closed or its time is up.
TEST(StandInHost, PlaceholdersForTheBannerAndInterstitials) {
    AdWorld w;
    game::IAd* ad = game::AdManagerOld::instance().curAd();
    ad->ShowBanner(game::LumoAd::BOTTOM);
    ad->ShowInterstitial("pause", 0, "");
    w.hw.Step();
    EXPECT_NE(game::StandInHost::Banner(), nullptr);
    ASSERT_NE(game::StandInHost::Interstitial(), nullptr);
    w.hw.RunSeconds(game::StandInHost::kInterstitialLength + 0.2f);
    EXPECT_EQ(game::StandInHost::Interstitial(), nullptr);
    EXPECT_NE(game::StandInHost::Banner(), nullptr);
    ad->HideBanner();
    w.hw.Step();
    EXPECT_EQ(game::StandInHost::Banner(), nullptr);
    // The bridge's own interstitial comes a second after it is asked for.
    w.bridge->ChaPing();
    w.hw.RunSeconds(0.5f);
    EXPECT_EQ(game::StandInHost::Interstitial(), nullptr);
    w.hw.RunSeconds(0.7f);
    EXPECT_NE(game::StandInHost::Interstitial(), nullptr);
}

}  // namespace
