/*
 * Passes the game's advert and menu requests to the host by method name and routes its video
 * reports back by id. A video request stores a callback under its id and sends that id; the host's
 * success report looks it up and runs it. PlayRewardedVideo adds a second table, whose entry is
 * used up by either a success or a failure. At start a background lookup decides ShieldAddress,
 * which callers check before asking for adverts.
 */
#include "game/ads/AndroidTool.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/LocationLookup.h"
#include "game/ads/StandInHost.h"
#include "game/core/StoredSettings.h"

namespace game {

// The header fixes the size at 29: a longer list does not compile, and a shorter one leaves null
// pointers at the end.
const std::array<const char*, 29> AndroidTool::PinBiAddress = {
    "厦门市", "石家庄", "太原市", "沈阳市", "长春市", "哈尔滨市", "南京市", "杭州市", "合肥市", "福州市",
    "南昌市", "济南市", "郑州市", "长沙市", "武汉市", "海口市", "成都市", "贵阳市", "昆明市", "西安市",
    "兰州市", "西宁市", "北京市", "天津市", "上海市", "重庆市", "大连市", "青岛市", "广东省"};

namespace {
engine::WorldLocal<engine::Handle<AndroidTool>> g_single;
engine::WorldLocal<std::shared_ptr<IAndroidHost>> g_host;

// The whole text must be a number: "6" gives 6, while "6x" and "6 " give nothing. Empty text needs
// its own test, because strtol stops at its terminator just as it does after a valid number.
std::optional<int> ParseId(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != 0) return std::nullopt;
    return static_cast<int>(v);
}

std::string Format(std::string pattern, int id) {
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(id));
    return pattern;
}
}  // namespace

void AndroidTool::SetHost(std::shared_ptr<IAndroidHost> host) { *g_host = std::move(host); }

IAndroidHost* AndroidTool::host() {
    if (!*g_host) *g_host = std::make_shared<StandInHost>();
    return g_host->get();
}

// The handle is not set here but in Awake, which must have run for later calls to find this
// object.
AndroidTool* AndroidTool::single() {
    if (AndroidTool* t = g_single.Get()) return t;
    engine::GameObject* go = engine::GameObject::Create(objName);
    auto* tool = go->AddComponent<AndroidTool>();
    engine::DontDestroyOnLoad(go);
    return tool;
}

void AndroidTool::Awake() {
    // The first instance stays the one single() returns; a later one does not replace it.
    if (!g_single.Get()) g_single = this;
    // Ids 0 to 6 get empty entries, which HasEvent and AdSuccessCallBack treat like missing ones.
    for (int id = 0; id <= static_cast<int>(AndroidToolEnum::Respawn); ++id) actions[id] = nullptr;
    InitData();
}

void AndroidTool::InitData() {
    isInit = true;
    if (TestMode) return;
    StartRoutine(LookupRoutine());
    // The lookup has not answered yet, so this holds only when something cleared the shield
    // before: on a normal start there are no timed interstitials.
    if (!ShieldAddress) {
        engine::Handle<AndroidTool> self(this);
        // The handle is passed as a parameter because a coroutine keeps its parameters in its own
        // frame. If the tool is gone the loop just goes on waiting.
        struct Repeat {
            static engine::Routine Run(engine::Handle<AndroidTool> self) {
                for (;;) {
                    co_await engine::Wait(kRepeatInterstitial);
                    if (AndroidTool* t = self.Get()) t->ShowYuanSheng();
                }
            }
        };
        StartRoutine(Repeat::Run(self));
    }
}

engine::Routine AndroidTool::LookupRoutine() {
    const std::string url = LocationLookup::Endpoint();
    if (url.empty()) {
        // No service is configured: nothing is asked, and adverts stay off.
        ShieldAddress = true;
        engine::LoggerHelper::Info("no location endpoint set: no lookup, adverts stay shielded", false);
        co_return;
    }
    struct Pending {
        std::atomic<bool> done{false};
        std::optional<std::string> body;
    };
    // Shared by the routine and the detached thread, so whichever ends last frees it.
    auto pending = std::make_shared<Pending>();
    std::thread([pending, url, fetch = LocationLookup::fetch()] {
        // The body is written before the flag is set, and the routine reads it only after seeing
        // the flag, so the two threads never touch it at once.
        pending->body = fetch(url, LocationLookup::kTimeout, LocationLookup::kMaxAnswer);
        pending->done = true;
    }).detach();
    auto ready = [pending] { return pending->done.load(); };
    co_await engine::Until(ready);
    OnLocationAnswer(pending->body);
}

// A missing body and an unreadable one both end shielded, even if the shield was cleared before;
// only a parsed place can clear it.
void AndroidTool::OnLocationAnswer(const std::optional<std::string>& body) {
    std::optional<LocationLookup::Place> place = body ? LocationLookup::Parse(*body) : std::nullopt;
    if (!place) {
        engine::LoggerHelper::Warning(body ? "下载失败: the answer is not a location" : "下载失败: no answer", false);
        ShieldAddress = true;
    } else {
        GetjsonText = *body;
        // The answer carries the player's address: the log keeps only the place.
        engine::LoggerHelper::Info("下载成功！！ " + place->province + " " + place->city, false);
        engine::LoggerHelper::Info("当前城市" + place->city, false);
        ShieldAddress = LocationLookup::Shielded(*place, ShieldAddress);
    }
    engine::LoggerHelper::Info(std::string("当前是否白包") + (ShieldAddress ? "True" : "False"), false);
}

void AndroidTool::CallHost(const char* method, const std::string& argument) {
    if (IAndroidHost* h = host()) h->Call(method, argument);
}

// The callback is stored before the request goes out, because in TestMode the success report
// arrives inside Ad1Func. It replaces an earlier callback of the same id.
void AndroidTool::CallAdEvent(AndroidToolEnum type, std::function<void()> callBack) {
    actions[static_cast<int>(type)] = std::move(callBack);
    Ad1Func(type);
}

void AndroidTool::Ad1Func(AndroidToolEnum type) {
    const int id = static_cast<int>(type);
    if (TestMode) {
        AdSuccessCallBack(std::to_string(id));
        return;
    }
    engine::LoggerHelper::Info(Format("视频广告{0}", id), false);
    CallHost(gameVideo1, std::to_string(id));
}

// Runs the stored callback first, then the outcome waiting under the same id. The callback stays
// stored, so another report of that id runs it again until it is replaced or removed. Text that is
// no number is logged as id -1 and does nothing else.
void AndroidTool::AdSuccessCallBack(const std::string& text) {
    engine::LoggerHelper::Info("AdSuccessCallBack " + text, false);
    const std::optional<int> id = ParseId(text);
    auto it = id ? actions.find(*id) : actions.end();
    if (it == actions.end() || !it->second) {
        engine::LoggerHelper::Error(Format("此委托没有数据{0}", id.value_or(-1)), false);
    } else {
        // A copy: the reward may start the next video of the same id, which replaces the entry.
        std::function<void()> fn = it->second;
        fn();
    }
    if (id)
        if (auto o = m_outcomes.find(*id); o != m_outcomes.end()) {
            // Taken out of the table before it runs, so that it may ask for the next video of the
            // same id without being refused as already playing.
            auto done = std::move(o->second);
            m_outcomes.erase(o);
            if (done) done(true);
        }
}

// Only a waiting outcome hears of a failure; the stored callback is neither run nor removed.
void AndroidTool::AdFailCallBack(const std::string& text) {
    engine::LoggerHelper::Info("AdFailCallBack " + text, false);
    const std::optional<int> id = ParseId(text);
    if (!id) return;
    if (auto o = m_outcomes.find(*id); o != m_outcomes.end()) {
        auto done = std::move(o->second);
        m_outcomes.erase(o);
        if (done) done(false);
    }
}

void AndroidTool::RemoveEvent(AndroidToolEnum type) { actions[static_cast<int>(type)] = nullptr; }

bool AndroidTool::HasEvent(AndroidToolEnum type) const {
    auto it = actions.find(static_cast<int>(type));
    return it != actions.end() && it->second;
}

void AndroidTool::PlayRewardedVideo(AndroidToolEnum type, std::function<void(bool watched)> done) {
    const int id = static_cast<int>(type);
    if (m_outcomes.count(id)) {
        // One video of an id at a time: the one asked for first plays on.
        if (done) done(false);
        return;
    }
    // Stored before the request, since TestMode answers before CallAdEvent returns. For Respawn,
    // the outcome waits under 6, the host gets "6", and its report "6" ends in done(true).
    m_outcomes[id] = std::move(done);
    // The callback does nothing but is not empty, so the success report finds an entry instead of
    // logging an error. It displaces one that CallAdEvent stored for this id.
    CallAdEvent(type, [] {});
}

void AndroidTool::ChaPing() {
    engine::Handle<AndroidTool> self(this);
    // The wait holds a handle, not this, as the tool may be gone a second later.
    Invoke([self] {
        if (AndroidTool* t = self.Get()) t->Native();
    }, 1.0f);
}

// The shield holds back only the banner here; whoever wants the interstitial withheld checks it
// before calling, as CheckTouch does.
void AndroidTool::Native() {
    if (!TestMode) {
        engine::LoggerHelper::Info("插屏广告", false);
        CallHost(gameVideo2);
    }
    if (!ShieldAddress) ShowBanner();
}

void AndroidTool::ShowBanner() {
    if (!TestMode) CallHost("ShowBanner");
}

void AndroidTool::Ad3Func() {
    engine::LoggerHelper::Info("按钮插屏广告", false);
    CallHost(gameVideo3);
}
void AndroidTool::KeFu() {
    engine::LoggerHelper::Info("联系客服", false);
    CallHost(gameVideo4);
}
void AndroidTool::MoreGame() {
    engine::LoggerHelper::Info("更多精彩", false);
    CallHost(gameVideo5);
}
void AndroidTool::QuitGame() {
    engine::LoggerHelper::Info("退出游戏", false);
    CallHost(Quit);
}
void AndroidTool::YinSiButton() {
    engine::LoggerHelper::Info("隐私政策", false);
    CallHost(YinSi);
}
void AndroidTool::ExitCallBack() {
    engine::LoggerHelper::Info("退出广告", false);
    CallHost(gameVideo6);
}
void AndroidTool::TimerAD() {
    engine::LoggerHelper::Info("计时广告", false);
    CallHost(gameVideo7);
}
void AndroidTool::DeleteAllAD() {
    engine::LoggerHelper::Info("删除广告", false);
    CallHost(gameVideo8);
}
void AndroidTool::IniVersion() {
    engine::LoggerHelper::Info("选择版本", false);
    CallHost(Version);
}
// Sends the same host method as Native but never adds a banner; the repeating loop uses it.
void AndroidTool::ShowYuanSheng() {
    engine::LoggerHelper::Info("zt", false);
    CallHost(gameVideo2);
}

void AndroidTool::SetVersion(const std::string& text) { StoredSettings::Set(StoredKeys::VersionNum, text); }
std::string AndroidTool::GetVersion() { return StoredSettings::Get(StoredKeys::VersionNum); }

// Only ever shows buttons: one variant gets kefu, the other both, and any other text, or none
// stored, leaves them as they were. Either pointer may be null.
void AndroidTool::UpdateVersion(engine::GameObject* kefu, engine::GameObject* moregame) {
    const std::string variant = GetVersion();
    engine::LoggerHelper::Info("zzz更新版本配置" + variant, false);
    if (variant == "Vivo") {
        if (kefu) kefu->SetActive(true);
    } else if (variant == "Oppo") {
        if (kefu) kefu->SetActive(true);
        if (moregame) moregame->SetActive(true);
    }
}

}  // namespace game
