/*
 * Holds the run's choice of ad network and applies it by switching on a scene object. Awake keeps
 * a single instance alive across scene loads, Start applies AdMob and may then send a request,
 * Update polls it, and Finish turns the outcome into a choice. The pending request is the state
 * that joins these steps: it exists while an answer is due, and Finish takes it away. A failed
 * request or an unusable reply leaves AdMob in place.
 */
#include "ads/JudgeServerConnect.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/ads/AdSettings.h"

JudgeServerConnect* JudgeServerConnect::_judgeServerConnect = nullptr;

JudgeServerConnect::JudgeServerConnect() = default;
// A copy (a template's clone) starts without a request of its own.
JudgeServerConnect::JudgeServerConnect(const JudgeServerConnect& o)
    : ComponentOf(o), useADType(o.useADType), google(o.google), pangle(o.pangle), requestData(o.requestData) {}
JudgeServerConnect::~JudgeServerConnect() = default;

namespace {

// Matches the exact text only, and an absent or unknown name falls to AdMob. A reply that spells
// the network "Pangle" in Latin letters therefore still gives AdMob.
ADType NetworkByName(const std::optional<std::string>& name) {
    if (name && *name == "AdMob") return ADType::Admob;
    if (name && *name == "穿山甲") return ADType::Pangle;
    return ADType::Admob;
}

// Reads the reply into a record; false when it is not a JSON object whose known members are strings.
bool ReadReply(const std::string& body, RequestData& out, std::string& why) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of throwing.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded()) {
        why = "the reply is not JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "the reply is not a JSON object";
        return false;
    }
    // Filled aside and moved out at the end, so a bad member leaves the caller's record untouched:
    // with a good "id" but "game": 5, nothing reaches out.
    RequestData d;
    const std::pair<const char*, std::optional<std::string>*> members[] = {
        {"id", &d.id},
        {"game", &d.game},
        {"type_ios_cn", &d.type_ios_cn},
        {"type_android_cn", &d.type_android_cn},
        {"type_ios_en", &d.type_ios_en},
        {"type_android_en", &d.type_android_en},
    };
    for (auto& [key, field] : members) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) {
            why = std::string("the reply's '") + key + "' is not a string";
            return false;
        }
        *field = it->get<std::string>();
    }
    out = std::move(d);
    return true;
}

}  // namespace

void JudgeServerConnect::Awake() {
    // A second instance removes its whole object and returns before it can take over the pointer
    // or register its field.
    if (_judgeServerConnect && _judgeServerConnect != this) {
        gameObject()->world().Destroy(gameObject());
        return;
    }
    _judgeServerConnect = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    gameObject()->world().registry().Add("JudgeServerConnect.useADType", weak_from_this(), &useADType);
}

void JudgeServerConnect::OnDestroy() {
    // A duplicate destroyed from Awake also comes through here and must not clear the survivor's
    // pointer.
    if (_judgeServerConnect == this) _judgeServerConnect = nullptr;
}

void JudgeServerConnect::Start() {
    // The default has to come first: SendRequest can run Finish before it returns, and a default
    // applied afterwards would overwrite the server's choice.
    DefaultADSetting();
    const qm::ads::AdSettings* s = engine().adSettings;
    // Asked once per run, and only when the build names a server.
    if (s && !s->configHost.empty()) SendRequest();
}

void JudgeServerConnect::SwitchAd() {
    qm::GameObject* g = useADType == ADType::Pangle ? pangle.get() : google.get();
    if (g) g->SetActive(true);
}

void JudgeServerConnect::DefaultADSetting() {
    useADType = ADType::Admob;
    SwitchAd();
}

void JudgeServerConnect::ServiceADSetting() {
    // A whole-name match: "Chinese" inside a longer name does not count.
    const bool chinese = engine().deviceLanguage == "Chinese";
    useADType = NetworkByName(chinese ? requestData.type_android_cn : requestData.type_android_en);
    SwitchAd();
}

void JudgeServerConnect::SendRequest() {
    const qm::ads::AdSettings* s = engine().adSettings;
    // One request at a time; a call made while one is pending does nothing.
    if (!s || request_) return;
    url_ = "http://" + s->configHost + ":" + std::to_string(s->configPort) + "/v1/adconfig/191";
    std::string err;
    request_ = qm::HttpGet::Start(url_, kMaxReply, s->requestTimeout, &err);
    if (!request_) {
        qm::Log::Warn("ad configuration " + url_ + ": " + err + "; AdMob stays");
        DefaultADSetting();
        return;
    }
    if (s->waitForConfigReply) {
        // Blocks so that the choice is made before Start returns. Finish empties request_, so
        // Update then has nothing left to poll.
        request_->Wait();
        Finish();
    }
}

void JudgeServerConnect::Update() {
    if (!request_) return;
    if (request_->Poll() == qm::HttpGet::Outcome::Pending) return;
    Finish();
}

void JudgeServerConnect::Finish() {
    // Taken out of the member first, so that Busy() turns false and Update cannot finish the same
    // request twice, whichever return is taken below.
    std::unique_ptr<qm::HttpGet> r = std::move(request_);
    const std::string where = "ad configuration " + url_ + ": ";
    if (r->outcome() != qm::HttpGet::Outcome::Done) {
        qm::Log::Warn(where + r->error() + "; AdMob is used");
        DefaultADSetting();
        return;
    }
    // A status below 400 goes on to the parser, so a 204 with an empty body ends there as "not
    // JSON".
    if (r->status() >= 400) {
        qm::Log::Warn(where + "status " + std::to_string(r->status()) + "; AdMob is used");
        DefaultADSetting();
        return;
    }
    std::string why;
    RequestData d;
    if (!ReadReply(r->body(), d, why)) {
        qm::Log::Warn(where + why + "; the selection stays");
        return;
    }
    requestData = std::move(d);
    // An absent "game" counts as another game: the reply {} reads without error, yet ends in
    // AdMob.
    if (requestData.game && *requestData.game == "Corvane") {
        ServiceADSetting();
        qm::Log::Info(where + (useADType == ADType::Pangle ? "Pangle" : "AdMob") + " selected");
    } else {
        qm::Log::Warn(where + "the reply is for another game; AdMob is used");
        DefaultADSetting();
    }
}
