#pragma once
// The one table of emoji glyphs the game's pictures are made of: one per catalogue item (or the
// shapes drawn where no glyph fits), one per item type, the guests, the officers and the few
// glyphs used on signs and icons. Every glyph is a single code point of Noto Color Emoji.
#include <cstdint>
#include <string>
#include <vector>

namespace Glyphs {

// Items whose thing has no emoji of its own are drawn from shapes instead.
enum class Drawn : uint8_t { None, Book, Thermos, Handbag, Spatula, Slingshot, Cube, InkBottle, Gramophone, Pipe };

struct ItemGlyph {
    const char* glyph;  // UTF-8; "" for a drawn item
    const char* badge;  // a small glyph in the top corner that tells twins apart, or ""
    Drawn drawn;
    uint32_t tint;  // 0xRRGGBB: the main colour of a drawn item, and the shade of its warehouse card
};

inline constexpr int kItemCount = 49;
inline constexpr int kTypeCount = 8;

// index 0..48; throws std::out_of_range otherwise.
const ItemGlyph& Item(int index);
// One representative glyph per item type 0..7; throws std::out_of_range otherwise.
const char* Type(int type);

enum class GuestKind : uint8_t { Boy, Girl, Thief, Robber, Police };
// How the back of the head reads when the figure walks away (emoji have no back view).
enum class Head : uint8_t { Short, Long, Bun, Bald, Hat, Hood, Scarf, Turban, Cap, Crown };

struct GuestLook {
    const char* face;  // front view head
    GuestKind kind;
    Head head;
    uint32_t hair;   // hair, hat or hood colour seen from behind
    uint32_t shirt;  // torso and arms
    uint32_t pants;
    uint32_t vest = 0;  // a vest worn over the shirt; 0 for none
};

inline constexpr int kGuestCount = 16;
inline constexpr int kRobberGuest = 13;  // the figure list's robber
inline constexpr int kThiefGuest = 7;
inline constexpr int kPoliceCount = 2;

// g 0..15, p 0..1; throw std::out_of_range otherwise.
const GuestLook& Guest(int g);
const GuestLook& Police(int p);
// The scene tag of guest g: "Robber", "Thieves", "boy" or "girl".
const char* GuestTag(int g);

// Glyphs of signs, icons and decorations.
inline constexpr const char* kScroll = "\U0001F4DC";       // scroll
inline constexpr const char* kQuill = "\U0001FAB6";        // feather, the shop's quill
inline constexpr const char* kTag = "\U0001F3F7";          // price tag
inline constexpr const char* kSparkles = "\u2728";         // sparkles
inline constexpr const char* kWand = "\U0001FA84";         // magic wand: the magic books
inline constexpr const char* kCalendar = "\U0001F5D3";     // spiral calendar
inline constexpr const char* kBox = "\U0001F4E6";          // package: the warehouse
inline constexpr const char* kPottedPlant = "\U0001FAB4";  // potted plant: decorations
inline constexpr const char* kGlobe = "\U0001F310";        // globe with meridians: language
inline constexpr const char* kSiren = "\U0001F6A8";        // police light
inline constexpr const char* kLantern = "\U0001F3EE";      // red paper lantern
inline constexpr const char* kBouquet = "\U0001F490";      // bouquet
inline constexpr const char* kTulip = "\U0001F337";        // tulip
inline constexpr const char* kGlowingStar = "\U0001F31F";  // glowing star
inline constexpr const char* kHouse = "\U0001F3E0";        // house: a new room
inline constexpr const char* kWrench = "\U0001F527";       // wrench: repair
inline constexpr const char* kPicture = "\U0001F5BC";      // framed picture
inline constexpr const char* kClock = "\U0001F570";        // mantelpiece clock
inline constexpr const char* kCat = "\U0001F408";          // the shop cat
inline constexpr const char* kPartyPopper = "\U0001F389";  // celebration
// The made-up sponsors of the desktop build's ads: coffee, bicycles, toys, pizza.
inline constexpr const char* kSponsors[] = {"\u2615", "\U0001F6B2", "\U0001F9F8", "\U0001F355"};
inline constexpr int kSponsorCount = 4;

// Knick-knacks on the shop's back shelves, left to right, top row first.
const std::vector<const char*>& ShelfClutter();
// Goods in the shop front's window: two shelves of four.
const std::vector<const char*>& WindowDisplay();

// Every glyph above, each once (for checking that the font has them all).
std::vector<std::string> All();

}  // namespace Glyphs
