#pragma once
// Every picture of the game, drawn from code: the table of emoji glyphs for items and figures,
// banknotes and coins, panels, buttons, the shop and the street.
namespace ArtKit {

void RegisterSprites();

}  // namespace ArtKit
