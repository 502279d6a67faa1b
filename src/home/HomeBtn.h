#pragma once
// Screens and navigation: switches between the home screen, the counter and the warehouse, opens the
// home screen's panels and starts the music. What the floors below share of the screens is its
// Screens face (shell/Screens.h).
// Split over several files: HomeBtn.cpp (registration, start, the home panels, the coin offer),
// HomeBtnScreens.cpp (moving between the screens, the coin offer's reward), HomeBtnDecoration.cpp
// (buying decorations), HomeBtnSettings.cpp (the settings panel and the language).
#include <optional>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/Crew.h"
#include "shell/Screens.h"

class HomeBtn : public qm::ComponentOf<HomeBtn>, public Screens {
public:
    static HomeBtn* Instance;

    // What the screens work with, taken from the crew once the scene is built. A HomeBtn outside
    // the game scene has none and starts without them.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Localization& language;
        AudioManager& audio;
        MainBtn& counter;
        WarehouseBtn& storage;
        SignIn& signIn;
        Money& money;
    };
    void Join(const Crew& crew) {
        uses_.emplace(
            Uses{crew.main, crew.data, crew.language, crew.audio, crew.counter, crew.storage, crew.signIn, crew.money});
    }

    std::string type, fineness, valuation;
    std::vector<qm::Ref<qm::GameObject>> decoration, decorationHome;
    qm::Ref<qm::Text> decorationText, decorationHomeText, homeText;
    std::vector<std::string> musicName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Set();
    void SetClose();
    void WatchAd() override;
    void WatchAdFor(Need what, int32_t cents) override;
    Need need() const { return need_; }
    int32_t needCents() const { return needCents_; }
    // The coin offer's line about it, in the current language ("" when it opened by itself).
    std::string NeedText() const;
    qm::Ref<qm::Text> needText;
    void WatchAdClose();
    void Sign();
    void SignClose();
    void SignGetClose();

    // Decorations (HomeBtnDecoration.cpp).
    void Decoration();
    void DecorationHome();
    // Pieces bought of a set, read within 0 … the number of pieces.
    int32_t DecorationCount(bool homeSet) const;
    // The counter set as the counter opens: the pieces bought and the buy button while pieces remain.
    void RestoreDecoration() override;
    // Shows the counter set's buy button only while pieces remain to be bought.
    void ShowDecorationBtn() override;

    // The settings panel (HomeBtnSettings.cpp).
    void Music();
    void Sound();
    void Shock();
    void LanguageBtn();

    // Screens.
    void OpenWarehouseHome();
    void OpenWarehouseMain() override;
    void BackHome();
    void BackMain();
    void BackWarehouse();
    void Warehouse() override;
    void Close();
    // The coin offer's watch button and its reward.
    void AddCoin();
    void AddCoinAd();
    // The item information texts of the guest's item panels.
    void Message() override;

    // The balance display from "Coin".
    void RefreshCoin() override;
    // A short note to the player in the floating message over the screen.
    void ShowMessage(const std::string& text) override;
    // The next decoration after n bought costs 120 dollars and 80 more for each bought before it.
    static constexpr int32_t kDecorationBase = 120, kDecorationStep = 80;  // dollars
    static double DecorationDollars(int32_t bought) {
        return static_cast<double>(bought) * kDecorationStep + kDecorationBase;
    }
    static int32_t DecorationCents(int32_t bought);
    // Its price text: the dollars in the amount display.
    std::string DecorationPrice(int32_t bought) const;
    // The counter's composed texts in the current language (day label, buyer's request, robber's demand).
    void RewriteCounterTexts();

private:
    void Back();
    void OnOff(qm::GameObject* obj, int32_t index);
    // 0 music, 1 sound effects, 2 vibration.
    void ToggleSwitch(int32_t which);
    void BuyDecoration(bool homeSet);
    // The floating message over the screen (the one a decoration raises), rising and fading in 2.5 s.
    void FloatMessage();
    // Registers the screen operations (HomeBtnScreens.cpp).
    void RegisterScreens();
    // The curtain of a screen change (HomeBtnScreens.cpp).
    qm::Task Curtain(bool fromCounter);
    // Writes the coin offer's line about what the money is for; none once the balance covers it.
    void ShowNeed();
    Need need_ = Need::None;
    int32_t needCents_ = 0;

    std::optional<Uses> uses_;
};
