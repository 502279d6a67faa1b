#pragma once
// Small steps the drawer's behaviours share: sounds, the selection tick, compartment refreshes and
// pulses, the wrong-move marker, and the record of pieces handed out onto the counter.
#include <cstdint>
#include <string>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "shell/ControllerKit.h"

class DataManager;
class MainManager;
class Screens;
namespace qm {
struct Engine;
}

// Each step takes the controllers it works on from its caller, who was handed them with the crew.
namespace CashKit {

inline void Sound(const char* name) { ControllerKit::Play(name); }
// The selection tick, on a phone that has haptics.
void Haptic(qm::Engine& engine);
using ControllerKit::Dis;
// "$" followed by the plain dollar text.
std::string Dollars(int32_t cents);
// The counter's amount line and its caption.
void SetNum(MainManager& main, const std::string& text);
void SetTotal(MainManager& main, const std::string& text);

void HideGlows(MainManager& main);
// The compartment's label plate grows to 1.2 and back over 0.4 s.
void Pulse(MainManager& main, int index);
// Shows compartment index's count at once (after a posting moved it).
void Refresh(MainManager& main, DataManager& data, int index);
int32_t DrawerCount(DataManager& data, int index);
// Sum of counts times denominations, in cents (64-bit: a full drawer may pass the 32-bit range).
int64_t DrawerTotal(DataManager& data);
// The hand-over counter of MainManager for a denomination (banknote, specie1 ... specie5).
int32_t* HandOverCounter(MainManager& main, int index);
// The wrong-move marker at a point of the world, under the counter strip.
qm::GameObject* PlaceWrong(MainManager& main, Screens& screens, qm::Vec3 worldPos);
// A piece worth more than is owed: the marker, and beside it the note that the amount must be paid
// exactly, both held long enough to be read.
inline constexpr const char* kPayExactlyNote = "notes/pay_exactly";
inline constexpr float kRefusalSeconds = 1.6f;
void PlaceOverpaid(MainManager& main, Screens& screens, qm::Vec3 worldPos);
// Notes about a piece on the buyer's mat, shown over it for as long as the refusal's note: a banknote
// the rules keep under the one on top of its fan, or under notes of smaller values.
inline constexpr const char* kTakeTopNote = "notes/take_top_first";
inline constexpr const char* kTakeSmallerNote = "notes/take_smaller_first";
// The note `path` just above `piece`, kept inside the mat's width.
void PlaceNoteBeside(Screens& screens, const char* path, qm::GameObject* piece);
// The collider a move switches off: the highlight frame's if it carries one, else the piece's own.
qm::Collider2D* MoveCollider(qm::GameObject* piece, qm::GameObject* child);
// A piece's drawing order, and its value's with it (drawn just above the piece, under the next).
void SetOrder(qm::GameObject* piece, int order);
// The piece's first child, or null.
qm::GameObject* FirstChild(qm::GameObject* piece);

// Pieces lying on the counter in the current hand-over, by drawer key, kept in the store so that a
// game closed mid-payment can put them back ("GivenOut": keys separated by commas).
void RecordGiven(const std::string& key);
void ForgetGiven(const std::string& key);
void ClearGiven();
// At scene start: no payment is in progress any more. The payment cut short is undone by the ledger
// (a record from before it kept one puts the pieces handed out back); "Dib", "Total" and the record
// of pieces are deleted.
void RestoreInterruptedPayment();

}  // namespace CashKit
