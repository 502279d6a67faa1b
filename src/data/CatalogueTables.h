#pragma once
// The fixed item catalogue: names, colours, price tables, type names,
// condition words and the sign-in rewards. Everything is indexed by item
// index (0-48), type number (0-7) or language (0 Chinese, 1 English, 2 Arabic).
#include <array>
#include <cstdint>

namespace Catalogue {

inline constexpr int kItemCount = 49;
inline constexpr int kTypeCount = 8;
inline constexpr int kLanguageCount = 3;
inline constexpr int kSignInDays = 6;

using ItemTexts = std::array<const char*, kItemCount>;
using TypeTexts = std::array<const char*, kTypeCount>;
using LanguageTexts = std::array<const char*, kLanguageCount>;
using PriceTable = std::array<int32_t, kItemCount>;

// Item names, UTF-8.
extern const ItemTexts kNameCN;
extern const ItemTexts kNameEN;
extern const ItemTexts kNameAR;
// Colour of each item's name, "RRGGBB".
extern const ItemTexts kColor;

// Prices in cents. The normal set is used up to 1000 guests, the big set after.
extern const PriceTable kValuation;
extern const PriceTable kGiveMoney;
extern const PriceTable kCollectMoney;
extern const PriceTable kVipGiveMoney;
extern const PriceTable kBigValuation;
extern const PriceTable kBigGiveMoney;
extern const PriceTable kBigCollectMoney;
extern const PriceTable kBigVipGiveMoney;

extern const TypeTexts kTypeCN;
extern const TypeTexts kTypeEN;
extern const TypeTexts kTypeAR;

// Condition words by language: unrepaired and repaired.
extern const LanguageTexts kFineness;
extern const LanguageTexts kCondition;

// Sign-in rewards of days 1-6 in cents; each is also the drawer key of its banknote.
extern const std::array<int32_t, kSignInDays> kSignInMoney;

// Names for a language, or nullptr for a language the game does not know
// (the caller then keeps what it shows).
const ItemTexts* ItemNames(int language);
const TypeTexts* TypeNames(int language);
// Condition word for a language, or nullptr.
const char* Fineness(int language);
const char* Condition(int language);

// Type number of an item, or -1 for an index outside the catalogue.
int TypeOfItem(int index);
// True for the bulky items that stand on the warehouse floor; false for shelf
// items and for indices outside the catalogue.
bool IsBigItem(int index);

}  // namespace Catalogue
