#pragma once
// The game screen's scene-state holder: references to the counter's texts, bubbles, buttons, drawer
// slots, pop-ups and day strip, a few shared flags, and the uniform pop-up open/close movements.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/Crew.h"

class PutOnTheShelf;
namespace qm {
class KeyValueStore;
}
class PutOnTheFloor;

class MainManager : public qm::ComponentOf<MainManager> {
public:
    static MainManager* Instance;

    // What the scene's state works with, taken from the crew once the scene is built.
    struct Uses {
        DataManager& data;
        Encounter& encounter;
        Localization& language;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.data, crew.encounter, crew.language}); }
    // "ArrestReport", kept from the arrest until its reward is collected: whom the report is about.
    static constexpr int32_t kReportRobber = 1, kReportThief = 2;

    std::string tagName;
    int32_t banknote = 0, specie1 = 0, specie2 = 0, specie3 = 0, specie4 = 0, specie5 = 0;
    int32_t differenceNum = 0, dayNumber = 0;
    int32_t index = 0;
    qm::Ref<qm::Collider2D> box;
    qm::TweenHandle getOpenTween, getCloseTween, setOpenTween, setCloseTween, watchAdOpenTween, watchAdCloseTween,
        catchOpenTween, catchCloseTween, dailyOpenTween, dailyCloseTween, sellOutOpenTween, sellOutCloseTween,
        expansionOpenTween, expansionCloseTween, repairOpenTween, repairCloseTween, signOpenTween, signCloseTween,
        signGetOpenTween, signGetCloseTween;
    qm::Ref<qm::Image> plane, face, sellOutImg, cutscenes, cutscenesImg;
    qm::Ref<qm::GameObject> set, watchAd, arrest, daily, sellOut, information, wrong, expansion, repair, sign, signGet;
    qm::Ref<qm::GameObject> day, discount, dou;
    qm::Ref<qm::SpriteRenderer> article;
    bool isSettlement = false, isCatch = false, isBuy = false;
    // The arrest report is up and its reward not yet collected.
    bool reportOpen = false;
    int32_t profit = 0;
    qm::Ref<qm::Text> num, total, coinNum, dayNum, robberText, thievesText, buyText, dailyText, inventoryValueText,
        earnText, consumptionText, profitsText, finenessText, revenuePriceText, valueText, sellOutText, buyPriceText,
        profitText, dailyAdText, selectSellText, selectTitle, selectType, sellOutName;
    std::vector<qm::Ref<qm::Text>> tagText, dayText;
    std::vector<qm::Ref<qm::SpriteRenderer>> target;
    std::vector<qm::Ref<qm::GameObject>> tags, glow, moneySprite;
    std::vector<qm::Ref<qm::GameObject>> btn, head, showBtn;
    std::vector<qm::Ref<qm::GameObject>> frame, bigFrame;
    std::unordered_set<uint64_t> framed;  // ids of the objects in frame and bigFrame
    // Shows a slot's selection frame; hiding them all then hides only those shown, not every slot's.
    void ShowFrame(qm::GameObject* f);
    void HideFrames();
    std::vector<qm::Ref<qm::Image>> dayImg;
    std::vector<qm::Ref<qm::GameObject>> framesShown_;  // of frame and bigFrame, those shown since last hidden
    std::vector<qm::SpritePtr> faces;
    std::vector<qm::Ref<PutOnTheShelf>> put;
    std::vector<qm::Ref<PutOnTheFloor>> release;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitTween();
    void Show();
    void Hide();
    void Cleared();
    // Refreshes one compartment from its count (called at once after a count changes).
    void RefreshCompartment(int i, int32_t count);
    std::string GetStringByNum(double value) const;
    // Advances "Level" and redraws the day strip when a guest starts walking in.
    void Day();
    // What follows a guest who has left: the daily summary after every fifth guest, else the next guest.
    void ShowDaily();
    // The arrest report.
    void ShowCatch();
    // At start: the day's summary that was open or due when the game closed opens, with its figures.
    void ReopenDaily();
    // At start: an arrest report not yet collected when the game closed opens again; true if it did.
    bool ReopenReport();
    // The deal with the guest at the counter is decided: after the fifth guest of a day the summary
    // is due from this frame on, whatever stops the game before it opens.
    void DayCloseDue();

    // Opening and closing a pop-up the uniform way: dim layer plus the pop-up's own movement.
    void OpenPanel(qm::GameObject* panel, qm::TweenHandle& open);
    void ClosePanel(qm::TweenHandle& close);

    // A pop-up of the scene's own beyond the ones named above, built closed (scale 0, hidden): it
    // moves and dims like them, and its controls open and close it by the operations "NAME.Open"
    // and "NAME.Close"; the game opens it with OpenPopUp. One name, one pop-up.
    void AddPopUp(const std::string& name, qm::GameObject* panel);
    void OpenPopUp(const std::string& name);
    void ClosePopUp(const std::string& name);

private:
    void RegisterFields();
    bool tweensBuilt_ = false;
    // Each pop-up with its open and close movements, so that opening stops a close still under way
    // and the dim layer knows which pop-ups are up.
    struct Movement {
        qm::Ref<qm::GameObject> panel;
        qm::TweenHandle* open;
        qm::TweenHandle* close;
    };
    std::vector<Movement> movements_;
    // The pop-ups added by name, each with its own movements (kept in place: movements_ points at them).
    struct PopUp {
        qm::Ref<qm::GameObject> panel;
        qm::TweenHandle open, close;
    };
    std::map<std::string, std::shared_ptr<PopUp>> popUps_;
    // The open and close movements of `panel`, entered among the pop-ups that share the dim layer.
    void BuildMovements(const qm::Ref<qm::GameObject>& panel, qm::TweenHandle& open, qm::TweenHandle& close);
    // The dim layer was last faded in, not out.
    bool dimUp_ = false;
    // A pop-up other than the one these movements belong to is shown and not on its way out.
    bool OtherPopUpUp(const qm::TweenHandle& mine) const;
    // The store and its version the compartments were last drawn from.
    const qm::KeyValueStore* shownStore_ = nullptr;
    uint64_t shownVersion_ = 0;
    size_t shownSlots_ = 0;
    std::optional<Uses> uses_;
};
