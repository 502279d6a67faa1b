#include "home/HomeBtn.h"

#include "data/DataManager.h"
#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/AudioManager.h"
#include "shell/MainManager.h"
#include "shell/RewardRequest.h"

HomeBtn* HomeBtn::Instance = nullptr;

void HomeBtn::Awake() {
    Instance = this;
    auto& r = qm::Registry::Get();
    auto o = weak_from_this();
    const std::string p = "HomeBtn.";
    r.Add(p + "type", o, &type);
    r.Add(p + "fineness", o, &fineness);
    r.Add(p + "valuation", o, &valuation);
    r.Add(p + "mode", o, &mode);
    r.Add(p + "size", o, &size);
    r.Add(p + "main", o, &main);
    r.Add(p + "home", o, &home);
    r.Add(p + "warehouse", o, &warehouse);
    r.Add(p + "isDie", o, &isDie);
    r.Add(p + "decoration", o, &decoration);
    r.Add(p + "decorationHome", o, &decorationHome);
    r.Add(p + "btn", o, &btn);
    r.Add(p + "decorationBtn", o, &decorationBtn);
    r.Add(p + "decorationHomeBtn", o, &decorationHomeBtn);
    r.Add(p + "sign", o, &sign);
    r.Add(p + "decorationText", o, &decorationText);
    r.Add(p + "decorationHomeText", o, &decorationHomeText);
    r.Add(p + "homeText", o, &homeText);
    r.Add(p + "posArray", o, &posArray);
    r.AddOperation(p + "Set", o, [this] { Set(); });
    r.AddOperation(p + "SetClose", o, [this] { SetClose(); });
    r.AddOperation(p + "WatchAd", o, [this] { WatchAd(); });
    r.AddOperation(p + "WatchAdClose", o, [this] { WatchAdClose(); });
    r.AddOperation(p + "AddCoin", o, [this] { AddCoin(); });
    RegisterScreens();
}

namespace {
void Click() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound("click");
}
}  // namespace

void HomeBtn::Set() {
    Click();
    if (MainManager* mm = MainManager::Instance) mm->OpenPanel(mm->set.get(), mm->setOpenTween);
}

void HomeBtn::SetClose() {
    Click();
    if (MainManager* mm = MainManager::Instance) mm->ClosePanel(mm->setCloseTween);
}

void HomeBtn::WatchAd() {
    Click();
    if (MainManager* mm = MainManager::Instance) mm->OpenPanel(mm->watchAd.get(), mm->watchAdOpenTween);
}

void HomeBtn::WatchAdClose() {
    Click();
    if (MainManager* mm = MainManager::Instance) mm->ClosePanel(mm->watchAdCloseTween);
}

// No click of its own: the video takes over the sound.
void HomeBtn::AddCoin() { RewardRequest::Ask(AdType::AddCoin); }

void HomeBtn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string HomeBtn::DecorationPrice(int32_t n) {
    double dollars = static_cast<double>(n) * 80.0 + 120.0;
    return MainManager::Instance ? MainManager::Instance->GetStringByNum(dollars) : std::string();
}

void HomeBtn::RefreshCoin() {
    if (!MainManager::Instance || !DataManager::Instance) return;
    if (auto* t = MainManager::Instance->coinNum.get())
        t->text = MainManager::Instance->GetStringByNum(DataManager::Instance->ReadCoinData() * 0.01);
}

void HomeBtn::Start() {
    if (!musicName.empty() && AudioManager::Instance) {
        int r = qm::Engine::Get().random.Range(0, static_cast<int>(musicName.size()));
        AudioManager::Instance->PlayMusic(musicName[static_cast<size_t>(r)]);
    }
    if (auto* t = decorationText.get()) t->text = DecorationPrice(Prefs::GetInt("Decoration"));
    if (auto* t = decorationHomeText.get()) t->text = DecorationPrice(Prefs::GetInt("DecorationHome"));
    RefreshCoin();
    int32_t bought = Prefs::GetInt("DecorationHome");
    for (int32_t i = 0; i < bought && static_cast<size_t>(i) < decorationHome.size(); ++i)
        if (auto* g = decorationHome[static_cast<size_t>(i)].get()) g->SetActive(true);
    if (auto* b = decorationHomeBtn.get()) b->SetActive(bought != static_cast<int32_t>(decorationHome.size()));
}
