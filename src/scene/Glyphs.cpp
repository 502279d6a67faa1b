/*
 * Holds the fixed tables that give items, item types, guests and police officers their emoji or
 * drawn shape and their colours, and hands out rows by number. The lookups share one range check
 * that throws, so a wrong number fails at the call and not later in the drawing. A guest's tag is
 * derived from the kind in its row, which makes the table the one place that decides who is a
 * robber or a thief. All gathers the glyphs of the tables and the named signs into one list
 * without repeats.
 */
#include "scene/Glyphs.h"

#include <array>
#include <set>
#include <stdexcept>

namespace Glyphs {

namespace {

// Badge of the magic books, items 1, 2 and 4. A row of the item table either has a glyph with
// Drawn::None and colour 0, or names a drawn shape and its colour.
constexpr const char* kMagic = kWand;

// In catalogue order; the groups follow the type names: books, containers, electronics, bags,
// shoes, tools, toys, antiques.
constexpr std::array<ItemGlyph, kItemCount> kItems = {{
    /*  0 Blue Book         */ {"\U0001F4D8", "", Drawn::None, 0},
    /*  1 Blue Magic Book   */ {"\U0001F4D8", kMagic, Drawn::None, 0},
    /*  2 Green Magic Book  */ {"\U0001F4D7", kMagic, Drawn::None, 0},
    /*  3 Purple Book       */ {"", "", Drawn::Book, 0x8A6FD0},
    /*  4 Red Magic Book    */ {"\U0001F4D5", kMagic, Drawn::None, 0},
    /*  5 Book              */ {"\U0001F4D6", "", Drawn::None, 0},
    /*  6 Beer bottles      */ {"\U0001F37A", "", Drawn::None, 0},
    /*  7 Blue Thermos      */ {"", "", Drawn::Thermos, 0x3F86D0},
    /*  8 Glasses           */ {"\U0001F95B", "", Drawn::None, 0},
    /*  9 Wine glasses      */ {"\U0001F942", "", Drawn::None, 0},
    /* 10 Baby bottle       */ {"\U0001F37C", "", Drawn::None, 0},
    /* 11 Pink Thermos      */ {"", "", Drawn::Thermos, 0xF08DB4},
    /* 12 Red wine bottle   */ {"\U0001F37E", "", Drawn::None, 0},
    /* 13 Cameras           */ {"\U0001F4F7", "", Drawn::None, 0},
    /* 14 Mobile phones     */ {"\U0001F4F1", "", Drawn::None, 0},
    /* 15 Headphones        */ {"\U0001F3A7", "", Drawn::None, 0},
    /* 16 Mouse             */ {"\U0001F5B1", "", Drawn::None, 0},
    /* 17 Blue handbag      */ {"", "", Drawn::Handbag, 0x2F8FD8},
    /* 18 Small satchel     */ {"\U0001F45D", "", Drawn::None, 0},
    /* 19 Luggage           */ {"\U0001F9F3", "", Drawn::None, 0},
    /* 20 Canvas bag        */ {"\U0001F6CD", "", Drawn::None, 0},
    /* 21 Green handbag     */ {"", "", Drawn::Handbag, 0x5DAE55},
    /* 22 Coin purse        */ {"\U0001F45B", "", Drawn::None, 0},
    /* 23 Rose Red Handbag  */ {"", "", Drawn::Handbag, 0xD9475E},
    /* 24 Loafers           */ {"\U0001F97F", "", Drawn::None, 0},
    /* 25 Slippers          */ {"\U0001FA74", "", Drawn::None, 0},
    /* 26 Leather shoes     */ {"\U0001F45E", "", Drawn::None, 0},
    /* 27 Leather boots     */ {"\U0001F462", "", Drawn::None, 0},
    /* 28 High heels        */ {"\U0001F460", "", Drawn::None, 0},
    /* 29 Canvas shoes      */ {"\U0001F45F", "", Drawn::None, 0},
    /* 30 Fishing rods      */ {"\U0001F3A3", "", Drawn::None, 0},
    /* 31 Binoculars        */ {"\U0001F52D", "", Drawn::None, 0},
    /* 32 Screwdrivers      */ {"\U0001FA9B", "", Drawn::None, 0},
    /* 33 Spatula           */ {"", "", Drawn::Spatula, 0xA9B1B8},
    /* 34 Slingshot         */ {"", "", Drawn::Slingshot, 0xA0683A},
    /* 35 Toy aircraft      */ {"\U0001F6E9", "", Drawn::None, 0},
    /* 36 Teddy Bear        */ {"\U0001F9F8", "", Drawn::None, 0},
    /* 37 Rag Doll          */ {"\U0001FA86", "", Drawn::None, 0},
    /* 38 Globe             */ {"\U0001F30D", "", Drawn::None, 0},
    /* 39 Robots            */ {"\U0001F916", "", Drawn::None, 0},
    /* 40 Rubik's Cube      */ {"", "", Drawn::Cube, 0x222222},
    /* 41 Cassette          */ {"\U0001F4FC", "", Drawn::None, 0},
    /* 42 Horn              */ {"\U0001F4EF", "", Drawn::None, 0},
    /* 43 Ink Bottle        */ {"", "", Drawn::InkBottle, 0x27407A},
    /* 44 Kerosene Lamp     */ {"\U0001FA94", "", Drawn::None, 0},
    /* 45 Old Telephone     */ {"\u260E", "", Drawn::None, 0},
    /* 46 Gramophone        */ {"", "", Drawn::Gramophone, 0xD9A53A},
    /* 47 Pipe              */ {"", "", Drawn::Pipe, 0x8A5A34},
    /* 48 Radio             */ {"\U0001F4FB", "", Drawn::None, 0},
}};

// The position is the type number. Too many entries fail to compile, but too few leave null
// pointers at the end without an error, so a larger kTypeCount needs its new entries here.
constexpr std::array<const char*, kTypeCount> kTypes = {
    "\U0001F4DA",  // books
    "\U0001FAD9",  // containers: a jar
    "\U0001F4F1",  // electronic products
    "\U0001F45C",  // bags
    "\U0001F45F",  // shoes
    "\U0001F527",  // tools
    "\U0001F9F8",  // toys
    "\U0001F3FA",  // antiques: an amphora
};

using K = GuestKind;
using H = Head;
// The row number is the guest number that also names the sprites, such as "guest/7_front", and
// selects the tag. Moving a row therefore moves the thief (7) or the robber (13) to another
// picture number.
constexpr std::array<GuestLook, kGuestCount> kGuests = {{
    /*  0 */ {"\U0001F466", K::Boy, H::Short, 0x6D4C41, 0x4A90D9, 0x3B4A6B},
    /*  1 */ {"\U0001F467", K::Girl, H::Long, 0x6D4C41, 0xE86A92, 0x5B4A8A},
    /*  2 */ {"\U0001F468", K::Boy, H::Short, 0x5D4037, 0x5DAE55, 0x4E4A45},
    /*  3 */ {"\U0001F469", K::Girl, H::Long, 0x5D4037, 0xF2A541, 0x3B4A6B},
    /*  4 */ {"\U0001F474", K::Boy, H::Bald, 0xBDBDBD, 0x8D6E63, 0x5D5048},
    /*  5 */ {"\U0001F475", K::Girl, H::Bun, 0xC9C9C9, 0x9C7BC4, 0x6B5B7B},
    /*  6 */ {"\U0001F471", K::Girl, H::Long, 0xF9CF3A, 0xF08A24, 0x3B4A6B},
    /*  7 */ {"\U0001F575", K::Thief, H::Hat, 0x4A4A4A, 0x77706A, 0x3A3A3A},
    /*  8 */ {"\U0001F9D4", K::Boy, H::Short, 0x4E342E, 0xC0504D, 0x3B4A6B},
    /*  9 */ {"\U0001F472", K::Boy, H::Cap, 0xD32F2F, 0xD84A3A, 0x4E4A45},
    /* 10 */ {"\U0001F9D5", K::Girl, H::Scarf, 0x7B3FA0, 0x7B3FA0, 0x4A4458},
    /* 11 */ {"\U0001F473", K::Boy, H::Turban, 0xEEEEEE, 0x3FA796, 0x4E4A45},
    /* 12 */ {"\U0001F9D2", K::Boy, H::Short, 0x5D4037, 0xF2C94C, 0x4A90D9},
    /* 13 */ {"\U0001F977", K::Robber, H::Hood, 0x2B2B2B, 0x333333, 0x222222},
    /* 14 */ {"\U0001F920", K::Boy, H::Hat, 0x9C6A3A, 0xB5533C, 0x4A5A7A},
    /* 15 */ {"\U0001F478", K::Girl, H::Crown, 0x6D4C41, 0xE57FB0, 0x8E5A9E},
}};

// The second officer gives one value more than the first, whose last field takes its default.
constexpr std::array<GuestLook, kPoliceCount> kPolice = {{
    {"\U0001F46E", K::Police, H::Cap, 0x1F3A68, 0x2C4F8C, 0x1F2F4F},
    {"\U0001F46E", K::Police, H::Cap, 0x1F3A68, 0x3A6BB5, 0x26344F, 0xD7E83A},
}};

// This vector and the next are built while the program starts, not at compile time, so the static
// initialiser of another source file must not rely on them.
const std::vector<const char*> kShelf = {
    "\U0001F4DA", "\U0001F3FA", "\U0001F570", "\U0001FAB4", "\U0001FAD6", "\U0001F3BB",  // top
    "\U0001F9F8", "\U0001FA80", "\U0001F3A9", "\U0001F56F", "\U0001F9F6", "\U0001F4FB",  // middle
    "\U0001F452", "\U0001F9EE", "\U0001F52E", "\U0001F3B2", "\U0001FA9E", "\U0001F4E6",  // bottom
};

const std::vector<const char*> kWindow = {
    "\U0001F3FA", "\U0001F9F8", "\U0001F4FB", "\U0001F4DA",  // upper shelf
    "\U0001F45C", "\U0001F570", "\U0001F45F", "\U0001F3A9",  // lower shelf
};

// Returns a reference into the table, which lives as long as the program, so callers may keep it.
// The text in what names the table in the error.
template <class T, size_t N>
const T& At(const std::array<T, N>& a, int i, const char* what) {
    // For example, Guest(16) throws "guest figure 16 is outside 0..15".
    if (i < 0 || static_cast<size_t>(i) >= N)
        throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " is outside 0.." +
                                std::to_string(N - 1));
    return a[static_cast<size_t>(i)];
}

}  // namespace

const ItemGlyph& Item(int index) { return At(kItems, index, "item"); }
const char* Type(int type) { return At(kTypes, type, "item type"); }
const GuestLook& Guest(int g) { return At(kGuests, g, "guest figure"); }
const GuestLook& Police(int p) { return At(kPolice, p, "police figure"); }

// Goes through Guest, so a number out of range throws here too. Guest 7 gives "Thieves", 13
// "Robber", 0 "boy" and 15 "girl".
const char* GuestTag(int g) {
    switch (Guest(g).kind) {
        case K::Robber: return "Robber";
        case K::Thief: return "Thieves";
        case K::Boy: return "boy";
        // Takes every kind not named above, so a new GuestKind would be tagged "girl" until it
        // gets its own case.
        default: return "girl";
    }
}

const std::vector<const char*>& ShelfClutter() { return kShelf; }
const std::vector<const char*>& WindowDisplay() { return kWindow; }

// Returns the glyphs in the order they are first met, as copies that don't depend on the tables.
std::vector<std::string> All() {
    std::set<std::string> seen;
    std::vector<std::string> out;
    auto add = [&](const char* g) {
        // The null test has to come first, since neither reading *g nor building a string from
        // null is allowed. The set compares text, not pointers, so the blue book of items 0 and 1
        // is added once.
        if (g && *g && seen.insert(g).second) out.emplace_back(g);
    };
    for (const ItemGlyph& i : kItems) {
        add(i.glyph);
        add(i.badge);
    }
    for (const char* t : kTypes) add(t);
    for (const GuestLook& g : kGuests) add(g.face);
    for (const GuestLook& g : kPolice) add(g.face);
    for (const char* s : kShelf) add(s);
    // These eight already occur among the shelf clutter and the types, so the pass adds nothing
    // until the window gets a glyph of its own.
    for (const char* s : kWindow) add(s);
    // Signs that are used by name have no table to walk. A new constant has to be entered here by
    // hand, or the list lacks it; a repeat such as kWand, already added as a badge, does no harm.
    const char* signs[] = {kScroll,      kQuill,  kTag,     kSparkles, kWand,    kCalendar,   kBox,
                           kPottedPlant, kGlobe,  kSiren,   kLantern,  kBouquet, kTulip,      kGlowingStar,
                           kHouse,       kWrench, kPicture, kClock,    kCat,     kPartyPopper};
    for (const char* s : signs) add(s);
    return out;
}

}  // namespace Glyphs
