#pragma once
// The encounter: brings one guest after another to the counter, decides what each guest is, lays out
// the counter, and runs the buying, selling and paying flows up to the guest walking out.
// Split over several files: MainBtn.cpp (registration, the guest cycle, refusals, the robber's pay,
// the per-frame step), MainBtnTrade.cpp (a seller's purchase, serving a buyer), MainBtnDeal.cpp (the
// buttons back at the counter, the warehouse gate), MainBtnOffers.cpp (the video bonuses),
// MainBtnPolice.cpp (the police and the arrest report), MainBtnCallOff.cpp (leaving a hand-over the
// drawer cannot cover).
#include <optional>
#include <string>
#include <vector>

#include "data/GuestKind.h"
#include "platform/Animator.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "shell/Crew.h"
#include "shell/Encounter.h"

class MainBtn : public qm::ComponentOf<MainBtn>, public Encounter {
public:
    static MainBtn* Instance;

    // What the encounter works with, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Save& save;
        Money& money;
        WarehouseBtn& storage;
        Screens& screens;
        Localization& language;
    };
    void Join(const Crew& crew);

    qm::Ref<qm::GameObject> begin;
    qm::Ref<qm::GameObject> music, sound, shock, language;
    qm::Ref<qm::GameObject> shopName, sell, sharp;
    qm::Ref<qm::GameObject> article;
    qm::Ref<qm::GameObject> guestBack, police;
    qm::Ref<qm::Text> sellTitle, sellTypeText, sellFinenessText, sellValuationText, sellValueText;
    qm::Ref<qm::Text> sharpTitle, sharpValuationText, sharpValueText;
    qm::Ref<qm::Text> selectText, sellText;
    int32_t randomNumber = 0;
    int32_t num = 0;
    int32_t randomNum = 0;
    int32_t typeNum = 0;
    int32_t money = 0, count = 0;
    int32_t index = 0;
    std::vector<qm::SpritePtr> spriteCh, spriteEn, spriteAr, languageImg;
    std::vector<int32_t> existed, obj;
    std::vector<bool> isType;
    qm::Ref<qm::GameObject> parent;

    // The way out of a hand-over the drawer cannot cover (see CallOff).
    qm::Ref<qm::GameObject> callOff;
    // Stands where the warehouse button was while a payment keeps the warehouse shut, saying why.
    qm::Ref<qm::GameObject> storageNote;
    // The way a test chooses the next guest's kind: when set, the next kind draw (GuestKinds::kBands)
    // is this value instead of the random one, once. The generator still draws, so everything after
    // it stays as random as in a normal run.
    std::optional<int32_t> nextKindDraw;
    // The same for the next figure chosen (an index of the figure lists), unless a robber is pending.
    std::optional<int32_t> nextFigure;
    // And for the type the next buyer asks for.
    std::optional<int32_t> nextTypeDraw;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The guest cycle.
    void Begin();
    void NextGuest() override;
    void Status();
    void Item();
    void ShowBtn();
    void ShowHead() override;
    void Refuse();
    void RefuseAni() override;

    // Selling to a buyer.
    void SelectItems();
    void UpdateInformation();
    void Left();
    void Right();
    void Return() override;
    void BanknoteMove();
    void SpecieMove(std::vector<qm::Ref<qm::GameObject>> list);

    // Buying from a seller or thief.
    void Buy();
    void Accept();
    void GiveChangeAni() override;
    void ShowStorageButton() override;
    void Warehouse();
    // Entry k of a stock family (big: the floor items) was sold: the item just bought, which the
    // purchase card will show, moves up or is gone.
    void StockRemoved(bool big, int32_t k) override;

    // Robbers.
    void GiveMoney();

    // The encounter's bonuses: each button asks for a rewarded video, its reward follows
    // (encounter/MainBtnOffers.cpp, the police in encounter/MainBtnPolice.cpp).
    void Vip();
    void Discount();
    void Double();
    void DailyBtn();
    void CallPolice();
    void CatchDouble();
    void VipAd();
    void DiscountAd();
    void DoubleAd();
    void DailyBtnAd();
    void CallPoliceAd();
    void CatchDoubleAd();
    // The arrest report's plain reward.
    void Catch();

    // The daily summary's close button.
    void CloseDaily();

    // Leaves a hand-over that the drawer cannot cover: every handed-out piece goes back to its
    // compartment and the guest leaves as after a refusal; nothing is booked.
    void CallOff();

    // Draws an item from the deck (sets testArrayNum and articleNum).
    void DrawItem();
    // Lays the drawn item on the counter (sets article and HomeBtn.size).
    void LayItem();

    // Back at the counter: the waiting guest gets the buttons of its kind, if its offer still stands
    // (encounter/MainBtnDeal.cpp).
    void RestoreGuestButtons();
    // A guest stands at the counter, neither walking in nor leaving: only then do its buttons act.
    bool AtCounter() const;
    // The next guest's figure is on its way to the counter.
    bool GuestWalkingIn() const { return guestComing_ && walkingIn_; }
    // What the guest at the counter is (GuestKinds::Who); nothing when no figure is there.
    std::optional<Guest> Who() const override;
    // Decides the deal with the guest at the counter; the guest counts towards the day from here.
    void SettleDeal() override;

private:
    void RegisterFields();
    void RegisterOffers();
    void RegisterCallOff();
    // Shows the call-off control exactly while a hand-over is stuck.
    void RefreshCallOff();
    void ChooseFigure();
    // The kind of a guest its figure does not name, drawn (into randomNum) from GuestKinds::kBands.
    GuestKind DrawKind();
    // The robber leaves with `cents` from the balance, `dollars` of it taken out of the drawer.
    void HandOverToRobber(int32_t cents, double dollars);
    // The officer has reached the counter: the guest is arrested and both leave (variant B: from the right).
    void PoliceArrived(bool fromRight);
    // The first guest's walk across the street has ended.
    void FirstGuestIn();
    // Where the item just bought stands in the stock while its seller walks out (-1: no longer in stock).
    bool boughtBig_ = false;
    int32_t boughtIndex_ = -1;
    // The officer on the way in came from the left.
    bool policeFromLeft_ = false;
    // The report's reward: `cents` into the balance and the day's earnings, `pieces` banknotes of `key`.
    void CollectReport(int32_t cents, const char* key, int32_t pieces);
    qm::Task NextGuestTask();
    qm::Task RefuseAniTask();
    qm::Task GiveChangeAniTask();
    qm::Task MoveList(std::vector<qm::Ref<qm::GameObject>> list, bool enableLast);
    qm::Task SelectItemsTask();

    // Encounter helpers (encounter/MainBtn*.cpp).
    void ShowGroup(int i);
    void ShowBubble(int i);
    void ShowPanels(bool shopSign, bool sellPanel, bool sharpPanel);
    // Destroys the money left on the counter and the item lying there.
    void ClearCounter();
    qm::GameObject* CounterFigure() const;

    // One guest at a time: set from the moment a guest is sent for until it stands at the counter.
    bool guestComing_ = false;
    // Part of it: the figure is walking from the door to the counter.
    bool walkingIn_ = false;
    // Set once the guest at the counter has started to leave, so it cannot be sent off twice.
    bool guestLeaving_ = false;
    // The shop was opened (Begin) in this run: only then does the cycle bring guests.
    bool shopOpen_ = false;
    // The guest's sad exit, shared by a refusal and a called-off hand-over.
    void SendAway();
    // Shows the note in place of the warehouse button while the way there is shut.
    void RefreshStorageGate();
    std::optional<Uses> uses_;
    // The manager again, for the check made every frame: a reference that reads empty should it go
    // before the counter does.
    qm::Ref<MainManager> manager_;
};
