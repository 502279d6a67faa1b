#pragma once
// The warehouse: rooms of shelf and floor slots built from the stock record, the item card and
// selling, the expansion, and the drawer deduction that expansions, decorations and robbers use.
// Split over several files: WarehouseBtn.cpp (registration, building the rooms and slots),
// WarehouseBtnSell.cpp (the item card's sale), WarehouseBtnExpansion.cpp (the expansion and the
// deduction), WarehouseBtnRepair.cpp (the repair wheel and the doubled sale).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Denominations.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/Crew.h"
#include "warehouse/CardSelection.h"

class WarehouseBtn : public qm::ComponentOf<WarehouseBtn> {
public:
    static WarehouseBtn* Instance;

    // What the storage works with, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Save& save;
        Screens& screens;
        Encounter& encounter;
        Localization& language;
    };
    void Join(const Crew& crew) {
        uses_.emplace(Uses{crew.main, crew.data, crew.save, crew.screens, crew.encounter, crew.language});
    }

    float x = 0;
    qm::Ref<qm::GameObject> bg;  // room template
    qm::Ref<qm::GameObject> expansion;
    qm::Ref<qm::GameObject> expansionWarehouse;
    qm::Ref<qm::GameObject> repair, failure, success;
    qm::Ref<qm::GameObject> doubleSell, ad;
    int32_t count = 0, number = 0, balance = 0;
    int32_t count1 = 0, number1 = 0, balance1 = 0;
    qm::Ref<qm::Image> img;
    qm::Ref<qm::Text> repairItem;
    qm::Ref<qm::SpriteRenderer> obj;
    std::vector<qm::SpritePtr> progress;
    std::vector<qm::Ref<qm::Image>> image;
    float num1 = 0, num2 = 0;
    qm::TweenHandle rotate;
    qm::Ref<qm::GameObject> p;
    qm::Ref<qm::GameObject> warehouseHome, backHome, warehouseMain, backMain, backWarehouse;
    int32_t profit = 0;
    double coinNum = 0;
    int32_t num = 0;
    std::array<std::string, Denominations::kCount> money = Denominations::KeyArray();
    std::array<int32_t, Denominations::kCount> moneyNum = Denominations::CentsArray();
    bool isHalf = false;
    // The item the card was opened on: its family, stock index and catalogue index.
    CardSelection card;

    void Awake() override;
    void OnDestroy() override;

    // Layout.
    void PutOnTheShelf();
    void PutOnTheFloor();
    void UpdateW();
    // The refresh after stock entry k of a family was sold: as UpdateW, without building every
    // article again.
    void RefreshAfterSale(bool big, int32_t k);
    // Builds the rooms the first time and shows the warehouse with its stock.
    void BuildAndShow();

    // Expansion.
    void ExpansionOpen();
    void ExpansionClose();
    void Expansion();
    void Deduction(const std::string& moneyString, double moneyNumInt);
    // Takes `dollars` out of the drawer, largest denomination first (coinNum, then Deduction for each
    // of the ten); what the drawer cannot cover stays untaken.
    void TakeOut(double dollars);

    // Selling.
    void SellOut();
    void SellOutClose();
    // Leaving the warehouse takes an unconfirmed sell-out panel with it: the sale it shows is
    // a warehouse's, and a buyer's sale ends with the trip that was made for it.
    void DropSellOut();
    void Sell();
    void Return();

    // The repair wheel and the doubled sell-out (warehouse/WarehouseBtnRepair.cpp): the card's
    // offers ask for a video, the rewards open the panel, grant a retry or double the sale.
    void RepairOpen();
    void RepairOpenAd();
    void Repair();
    void Again();
    void AgainAd();
    void No();
    void Ok();
    void SellOutDouble();
    void SellOutDoubleAd();
    // Steps of the wheel.
    void Shuffle(std::vector<qm::SpritePtr>& intArray);
    void IsWin();
    void Switch(const std::string& spriteName);
    void Failure();
    void Success();
    // Fills and opens the sell-out panel for the current selection.
    void OpenSellOutPanel();
    // The item card's quick-sell text in the current language ("QUICK SELL \r\n$" and the plain
    // dollar amount), or nothing for a language the game does not know (the text is then left as it was).
    std::optional<std::string> QuickSellText(int32_t cents) const;
    // Copies the effect template HomeBtn.effect[i] into the scene, if there is one.
    void PlayEffect(size_t i) const;
    // "WarehouseCount" as every part of the game uses it: rooms plus one, kept to a buildable range
    // (a damaged store may hold anything).
    static int32_t WarehouseCount();
    // A stored room count beyond this can only come from a damaged store; building it would stall the
    // game. The expansion stops here.
    static constexpr int32_t kMaxWarehouseCount = 1000;

private:
    void RegisterFields();
    void RegisterTargets();
    void RegisterRepair();
    // The article in shelf (big = false) or floor slot `number`, for the script targets.
    qm::GameObject* ArticleInSlot(bool big, const std::string& number) const;
    // The warehouse root (HomeBtn.warehouse).
    qm::GameObject* Root() const;
    // The sell-out panel is open for the current selection and its sale not yet confirmed; a second
    // press on the confirm control while the panel shrinks away must not sell the next item.
    bool sellOutOpen_ = false;
    // What the open sell-out panel sells and for how much, fixed when it opened: the purchase card
    // or a buyer's match may select another item meanwhile.
    CardSelection sale_;
    int32_t saleAmount_ = 0;
    // The open panel sells to the buyer being served, not a quick sale; it is confirmed only as that.
    bool saleForBuyer_ = false;
    // The repair panel is open for the selected item and not yet closed: its close and accept
    // controls stay tappable while it shrinks, but the item's value changes once.
    bool repairOpen_ = false;
    std::optional<Uses> uses_;
};
