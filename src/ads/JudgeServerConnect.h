#pragma once
// Which ad network serves this run: AdMob unless the ad-configuration server's reply names Pangle for
// the device's language. Switches on the object that carries the chosen adapter.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdType.h"
#include "platform/GameObject.h"

namespace qm {
class HttpGet;
}

// The server's reply; a member the reply lacks stays absent.
struct RequestData {
    std::optional<std::string> id, game, type_ios_cn, type_android_cn, type_ios_en, type_android_en;
};

class JudgeServerConnect : public qm::ComponentOf<JudgeServerConnect> {
public:
    static JudgeServerConnect* _judgeServerConnect;
    static constexpr size_t kMaxReply = 64 * 1024;

    ADType useADType = ADType::Admob;
    qm::Ref<qm::GameObject> google;
    qm::Ref<qm::GameObject> pangle;
    RequestData requestData;

    JudgeServerConnect();
    JudgeServerConnect(const JudgeServerConnect& o);
    ~JudgeServerConnect() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Polling the request until it is answered.
    bool Busy() const override { return request_ != nullptr; }
    void OnDestroy() override;

    void SwitchAd();
    // Whether the remote request is still on its way.
    bool requestPending() const { return request_ != nullptr; }

private:
    void DefaultADSetting();
    void ServiceADSetting();
    void SendRequest();
    // The reply has come (or failed): what it selects.
    void Finish();

    std::unique_ptr<qm::HttpGet> request_;
    std::string url_;
};
