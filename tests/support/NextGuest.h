#pragma once
// Asking for a guest by kind. The kind draw is set up from the bands the game draws from, so a test
// keeps meeting the kind it asks for wherever the bands lie.
#include <ostream>

#include "data/GuestKind.h"
#include "encounter/MainBtn.h"

// The next guest whose figure makes it neither a robber nor a thief is of `kind` (once).
inline void NextGuestIs(GuestKind kind) { MainBtn::Instance->nextKindDraw = GuestKinds::FirstDrawOf(kind); }

// A failed check names the kind by its number.
inline void PrintTo(GuestKind kind, std::ostream* os) { *os << static_cast<int32_t>(kind); }
