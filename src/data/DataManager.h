#pragma once
// The catalogue holder: item and type names in the current language, name colours, price tables,
// sign-in rewards, the scene's item and figure templates, and the store's read operations.
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

class Localization;
class Save;

class DataManager : public qm::ComponentOf<DataManager> {
public:
    static DataManager* Instance;

    // What the catalogue works with from its own floor, handed over with the crew once the scene is
    // built (the crew itself is on a floor above).
    struct Uses {
        Save& save;
        Localization& language;
    };
    void Join(Save& save, Localization& language) { uses_.emplace(Uses{save, language}); }

    std::string fineness, condition;
    std::vector<qm::Ref<qm::GameObject>> guestBack, guestPositive, police, article, oldArticle;
    std::vector<std::string> itemName, type, color;
    std::vector<int32_t> valuation, bigValuation, giveMoney, bigGiveMoney, collectMoney, bigCollectMoney, money,
        vipGiveMoney, bigVipGiveMoney;
    std::vector<qm::SpritePtr> newArticle, day, articleImg, sellOutArticle, sellOutNewArticle;
    bool isExist = false;
    qm::Ref<qm::GameObject> thieves, robber;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LanguageCutover();
    // At start: a balance or a drawer count below zero is damage of that key; it reads as 0.
    void TestArray();
    std::vector<int32_t> GetRandomSequence(int32_t total, int32_t count);

    int32_t ReadLevelData();
    int32_t ReadMoneyNumData(const std::string& name);
    int32_t ReadTotalData();
    int32_t ReadDibData();
    int32_t ReadIncomeData();
    int32_t ReadEarnData();
    int32_t ReadDeficitData();
    int32_t ReadCoinData();
    int32_t ReadPercentageData();
    bool IsPointerOverInterface();

    // Drawer keys largest first, with their starting counts (from the denomination table).
    static const std::vector<std::string>& DrawerKeys();
    static int32_t StartingCount(int index);

private:
    std::optional<Uses> uses_;
};
