#pragma once
// The item information texts of the seller's and the thief's item panels on the counter.
class DataManager;
class HomeBtn;
class Localization;
class MainBtn;

namespace ItemPanels {

// Sets the three labels of `home` for the language, then, while an item lies on the
// counter, writes the panels' title, type, condition and valuation texts.
void Fill(HomeBtn& home, const MainBtn& mb, const DataManager& dm, const Localization& language);

}  // namespace ItemPanels
