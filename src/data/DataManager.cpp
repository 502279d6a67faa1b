/*
 * Fills the game's lists of names, prices and colours from the fixed catalogue tables and reads
 * the player's stored figures. Awake loads the save; Start then draws an item deck if the save
 * brought none, sets the texts of the language and picks the price set by level. Join must have
 * run before Start, which reaches the save and the language through uses_.
 */
#include "data/DataManager.h"

#include "data/CatalogueTables.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/World.h"

DataManager* DataManager::Instance = nullptr;

namespace {
template <size_t N>
std::vector<int32_t> ToVec(const std::array<int32_t, N>& a) {
    return std::vector<int32_t>(a.begin(), a.end());
}
}  // namespace

const std::vector<std::string>& DataManager::DrawerKeys() {
    static const std::vector<std::string> keys(Denominations::kKeys.begin(), Denominations::kKeys.end());
    return keys;
}

int32_t DataManager::StartingCount(int i) { return Denominations::Valid(i) ? Denominations::At(i).startCount : 0; }

void DataManager::Awake() {
    Instance = this;
    // The file loads as the catalogue wakes, before the crew is handed over: the save, added just
    // before it, is found by its Instance this once.
    if (Save::Instance) Save::Instance->LoadData();
    Ledger::DropNegativeAmounts();
    // The publisher SDK of the phone build has nothing to initialise on the desktop.
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("DataManager.fineness", o, &fineness);
    r.Add("DataManager.condition", o, &condition);
    r.Add("DataManager.isExist", o, &isExist);
    r.Add("DataManager.thieves", o, &thieves);
    r.Add("DataManager.robber", o, &robber);
}

// Clears Instance only while it still points here, so a newer holder that woke before this one
// went stays reachable.
void DataManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DataManager::Start() {
    TestArray();
    LanguageCutover();
    money = ToVec(Catalogue::kSignInMoney);
    bigVipGiveMoney = ToVec(Catalogue::kBigVipGiveMoney);
    bigValuation = ToVec(Catalogue::kBigValuation);
    bigGiveMoney = ToVec(Catalogue::kBigGiveMoney);
    bigCollectMoney = ToVec(Catalogue::kBigCollectMoney);
    // The big lists must be filled by now, as the else branch copies them. Level 1000 still gets
    // the normal set, 1001 the big one.
    if (ReadLevelData() <= 1000) {
        vipGiveMoney = ToVec(Catalogue::kVipGiveMoney);
        valuation = ToVec(Catalogue::kValuation);
        giveMoney = ToVec(Catalogue::kGiveMoney);
        collectMoney = ToVec(Catalogue::kCollectMoney);
    } else {
        valuation = bigValuation;
        giveMoney = bigGiveMoney;
        collectMoney = bigCollectMoney;
        vipGiveMoney = bigVipGiveMoney;
    }
    color.assign(Catalogue::kColor.begin(), Catalogue::kColor.end());
}

void DataManager::LanguageCutover() {
    const int lang = static_cast<int>(uses_->language.languageIsChinese);
    const auto* names = Catalogue::ItemNames(lang);
    const auto* types = Catalogue::TypeNames(lang);
    // An unknown language changes nothing, so names, types and condition words stay in one
    // language together.
    if (!names || !types) return;
    itemName.assign(names->begin(), names->end());
    type.assign(types->begin(), types->end());
    fineness = Catalogue::Fineness(lang);
    condition = Catalogue::Condition(lang);
}

void DataManager::TestArray() {
    if (uses_->save.gameData.testArray.empty()) {
        int32_t n = article.empty() ? Catalogue::kItemCount : static_cast<int32_t>(article.size());
        // DeckAppend inside the call fills the deck, so the returned list is not needed here.
        GetRandomSequence(n, n);
    }
}

// Draws count different numbers from 0 to total - 1 and appends each to the deck as well. The last
// live entry of the pool fills the drawn slot, so nothing comes twice: with total 4 and j = 1, 1
// is drawn, 3 moves into slot 1 and the next draw sees 0, 3, 2. Range must exclude its upper
// bound, or j could pass the live part.
std::vector<int32_t> DataManager::GetRandomSequence(int32_t total, int32_t count) {
    if (count > total) count = total;
    if (count < 0) count = 0;
    std::vector<int32_t> pool(static_cast<size_t>(std::max(total, 0)));
    for (int32_t i = 0; i < total; ++i) pool[static_cast<size_t>(i)] = i;
    std::vector<int32_t> result(static_cast<size_t>(count));
    auto& random = engine().random;
    for (int32_t i = 0; i < count; ++i) {
        int32_t j = random.Range(0, total - i);
        result[static_cast<size_t>(i)] = pool[static_cast<size_t>(j)];
        Ledger::DeckAppend(pool[static_cast<size_t>(j)]);
        pool[static_cast<size_t>(j)] = pool[static_cast<size_t>(total - i - 1)];
    }
    return result;
}

int32_t DataManager::ReadLevelData() { return Prefs::HasKey("Level") ? Prefs::GetInt("Level") : 0; }

int32_t DataManager::ReadMoneyNumData(const std::string& name) {
    // One missing key writes the starting counts of all ten, so name has to be a drawer key.
    if (!Prefs::HasKey(name)) {
        for (int i = 0; i < Denominations::kCount; ++i) Prefs::SetInt(Denominations::Key(i), StartingCount(i));
    }
    return Prefs::GetInt(name);
}

// A missing key reads as 0 here and is not created, unlike Coin and Percentage below.
int32_t DataManager::ReadTotalData() { return Prefs::HasKey("Total") ? Prefs::GetInt("Total") : 0; }
int32_t DataManager::ReadDibData() { return Prefs::HasKey("Dib") ? Prefs::GetInt("Dib") : 0; }
int32_t DataManager::ReadIncomeData() { return Prefs::HasKey("Income") ? Prefs::GetInt("Income") : 0; }
int32_t DataManager::ReadEarnData() { return Prefs::HasKey("Earn") ? Prefs::GetInt("Earn") : 0; }
int32_t DataManager::ReadDeficitData() { return Prefs::HasKey("Deficit") ? Prefs::GetInt("Deficit") : 0; }

int32_t DataManager::ReadCoinData() {
    // Matches the starting drawer: 3000 + 1000 + 500 in banknotes and five coin piles of 100 each
    // make 5000.
    if (!Prefs::HasKey("Coin")) Prefs::SetInt("Coin", 5000);
    return Prefs::GetInt("Coin");
}

int32_t DataManager::ReadPercentageData() {
    if (!Prefs::HasKey("Percentage")) Prefs::SetInt("Percentage", 20);
    return Prefs::GetInt("Percentage");
}

bool DataManager::IsPointerOverInterface() { return gameObject()->world().input().IsPointerOverUI(); }
