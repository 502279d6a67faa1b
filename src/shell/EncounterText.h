#pragma once
// Small shared steps of the encounter code: the three-language pick, showing and filling scene
// objects that may be missing, sounds and the coin effects.
#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/ControllerKit.h"

class DataManager;
class Localization;
class Screens;

namespace EncounterText {

// The current language: 0 Chinese, 1 English, 2 Arabic; -1 when unknown.
int Lang(const Localization& language);
// The text for the current language (Chinese, English, Arabic), or nullptr for any other value,
// in which case the caller leaves its text as it was.
const char* Pick(const Localization& language, const char* cn, const char* en, const char* ar);
// Catalogue names in the current language; "" outside the catalogue.
std::string TypeName(const DataManager& data, int type);
std::string ItemName(const DataManager& data, int index);

using ControllerKit::Play;
using ControllerKit::SetShown;
using ControllerKit::SetText;
// A copy of HomeBtn.effect[i] (0 coin gain, 1 coin loss) where its template stands.
void SpawnEffect(const Screens& screens, int i);
// A whole number written in a text (a tag or an object name); false when it holds anything else.
bool ParseInt(const std::string& s, int& out);

}  // namespace EncounterText
