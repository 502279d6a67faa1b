#pragma once
// The whole game with its simulated ad networks: requests a reward the way a bonus button does, and
// reads what the player and the store see.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ads/AdMarks.h"
#include "ads/AdMiddleware.h"
#include "ads/GoogleAdManager.h"
#include "ads/JudgeServerConnect.h"
#include "ads/PangolinController.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/ads/SimAdNetwork.h"
#include "platform/ads/SimAdmob.h"
#include "platform/ads/SimPangle.h"
#include "shell/AudioManager.h"
#include "support/Harness.h"

class AdsTest : public ::testing::Test {
protected:
    // A session; `setup` tweaks the ad settings before it starts.
    void Start(std::function<void(qm::ads::AdSettings&)> setup = nullptr, const std::string& language = "English",
               int screenW = 1080, int screenH = 1920) {
        Harness::Setup s;
        s.language = language;
        s.screenW = screenW;
        s.screenH = screenH;
        s.configure = [setup](GameSession::Config& c) {
            c.ads.admobRewarded = "unit-rewarded";
            c.ads.admobInterstitial = "unit-interstitial";
            c.ads.pangleRewarded = "slot-rewarded";
            c.ads.pangleFullScreen = "slot-fullscreen";
            c.ads.pangleBanner = "slot-banner";
            if (setup) setup(c.ads);
        };
        h.reset();  // one session at a time: each installs its own engine
        h = std::make_unique<Harness>(s);
    }
    void Boot() { h->Boot(); }
    // A session that asks the configuration server on 127.0.0.1:port once at start.
    void StartAsking(int port, const std::string& language = "English", float timeout = 10,
                     std::function<void(qm::ads::AdSettings&)> more = nullptr) {
        Start(
            [=](qm::ads::AdSettings& a) {
                a.configHost = "127.0.0.1";
                a.configPort = port;
                a.requestTimeout = timeout;
                if (more) more(a);
            },
            language);
    }
    // Frames, at a few milliseconds of real time each, until the configuration reply is in.
    bool WaitForReply(double realSeconds = 15) {
        h->Frame();
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (JudgeServerConnect::_judgeServerConnect->requestPending()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    qm::ads::SimAdNetwork& net() { return h->session().ads(); }
    bool Showing() { return net().showing() != nullptr; }
    // The ad button wired to `op`, as the scene built it.
    qm::GameObject* AdButton(const std::string& op) {
        for (auto& r : HomeBtn::Instance->btn)
            if (auto* g = r.get())
                if (auto* b = g->GetComponent<qm::Button>(); b && b->operation == op) return g;
        return nullptr;
    }
    // What a bonus button's operation does: the pressed button into Localization.button, then the facade.
    void Request(AdType purpose, const std::string& op = "HomeBtn.AddCoin") {
        qm::GameObject* b = AdButton(op);
        ASSERT_NE(b, nullptr) << op;
        Localization::Instance->button = b->ref();
        AdMiddleware::_adMiddleware->ShowRewardAd(purpose);
    }
    bool WaitLoaded(double seconds = 5) {
        return h->RunUntil([] { return AdMiddleware::_adMiddleware && AdMiddleware::_adMiddleware->AdIsLoaded(); },
                           seconds);
    }
    int32_t Coin() { return Prefs::GetInt("Coin"); }
    qm::AudioSource& Music() { return *AudioManager::Instance->MusicPlayer; }
    static bool MarkerShown(qm::GameObject* button) {
        int n = button->transform().childCount();
        return button->transform().GetChild(n - 1)->activeSelf();
    }
    static bool Interactable(qm::GameObject* button) { return button->GetComponent<qm::Button>()->interactable; }

    std::unique_ptr<Harness> h;
};
