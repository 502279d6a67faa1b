#pragma once
// The seven-day sign-in calendar: one claim per calendar day, a streak kept while claims are less
// than 48 hours apart, banknotes on days 1 to 6 (twice as many through an advertisement) and an
// item for the warehouse on day 7 through an advertisement.
#include <array>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "shell/Crew.h"

class SignIn : public qm::ComponentOf<SignIn> {
public:
    static SignIn* Instance;

    // What the calendar works with, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Save& save;
        HomeBtn& home;
        MainBtn& counter;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.main, crew.data, crew.save, crew.home, crew.counter}); }

    int32_t signNum = 0;
    qm::LocalTime today;
    qm::LocalTime signData;
    bool isSameDay = false;
    std::array<qm::Ref<qm::GameObject>, 7> signBtn;
    qm::SpritePtr six, seven;
    qm::SpritePtr money, box;
    qm::Ref<qm::Image> bg;
    qm::Ref<qm::GameObject> sixBtn, sevenBtn, checkedIn;
    qm::Ref<qm::GameObject> text;
    qm::TweenHandle signMove, signFade, signTextFade;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SignBtnOnClick();
    void DoubleSignBtnOnClick();
    // The advertisement claim's reward: the day's reward, doubled, or on day 7 the gift item.
    void DoubleSignBtnOnClickAd();

    int32_t GetSignNum() const;
    void SetSignNum(int32_t num);
    void SetSignData(const qm::LocalTime& dateTime);
    std::string GetSignData() const;
    static bool IsSameDay(const qm::LocalTime& t1, const qm::LocalTime& t2);
    bool Clea();
    void UpdateSignBtn();
    void ShowSign();

    // "signData" is written in this one form whatever the device's language or locale.
    static qm::LocalTime Earliest() { return {}; }
    // What each claimed banknote day of the streak paid, in cents, day 1 first, comma-separated
    // ("5000,10000"); an empty or unreadable entry is a day claimed before this was kept.
    static constexpr const char* kPaidKey = "signPaid";
    // The amount day `day` (0-based) of the streak paid, or -1 when that is not known.
    static int32_t Paid(int32_t day);

private:
    void RegisterFields();
    // Step 4 of both claims: the day is recorded and the controls show that today is claimed.
    void RecordClaim();
    // Days 1 to 6: `pieces` banknotes of the day's reward into the balance and the drawer.
    void PayDay(int32_t day, int32_t pieces);
    static void RecordPaid(int32_t day, int32_t cents);
    void GiveGift();
    std::optional<Uses> uses_;
};
