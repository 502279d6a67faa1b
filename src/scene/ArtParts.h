#pragma once
// The art kit's pieces, one per file; ArtKit::RegisterSprites calls them all.
#include "platform/LocalizationPackage.h"
#include "platform/Painter.h"

namespace ArtKit {

void RegisterUi(const qm::LocalizationPackage&
                    texts);  // ArtUi.cpp: tintable shapes, loading screen, bubbles, day strip, repair bar
void RegisterIcons();        // ArtIcons.cpp
void RegisterStreet();       // ArtStreet.cpp: the home screen and its decorations
void RegisterShop();         // ArtShop.cpp: the counter strip and the drawer
void RegisterMoney();        // ArtMoney.cpp
void RegisterItems();        // ArtItems.cpp: items, their cards and the type pictures
void RegisterFigures();      // ArtFigures.cpp: guests, officers, the arrested
void RegisterWarehouse();    // ArtWarehouse.cpp
void RegisterDecor();        // ArtDecor.cpp: decorations beyond the street's and the shop's own
void RegisterMeta(
    const qm::LocalizationPackage& texts);  // ArtMeta.cpp: the settings panel's switches and the sign-in calendar
void RegisterAds();                         // ArtAds.cpp: the sponsors of the simulated ads and the countdown tick

// An item's picture fitted into a square box (ArtItems.cpp).
void PaintItem(qm::Painter& p, int index, float x, float y, float size);
// The shop's emblem, a quill over a price tag, fitted into a square box (ArtUi.cpp).
void PaintEmblem(qm::Painter& p, float x, float y, float size);

}  // namespace ArtKit
