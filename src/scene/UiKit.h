#pragma once
// Small helpers with which the scene builder creates objects: world sprites, UI images, texts and
// buttons wired to a named operation.
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace UiKit {

// Every control catches touches over at least this many canvas pixels each way, and its caption
// is set at least this large.
inline constexpr float kMinTouch = 144.0f;
inline constexpr int kMinButtonFont = 40;

qm::SpritePtr Sprite(const std::string& name);

// World objects (units of the camera). Every helper builds under a parent (never null) and in its
// world; a root comes from World::CreateObject.
qm::GameObject* Node(qm::GameObject* parent, const std::string& name, qm::Vec3 localPos = {});
qm::SpriteRenderer* WorldSprite(qm::GameObject* parent, const std::string& name, const std::string& sprite,
                                qm::Vec3 localPos, qm::Vec2 size, int order, qm::Color color = qm::Color::White());
// A text that moves with the world; size and font size in pixels at 100 pixels per unit.
qm::Text* WorldLabel(qm::GameObject* parent, const std::string& name, const std::string& text, qm::Vec3 localPos,
                     qm::Vec2 size, int fontSize, qm::Color color);

// UI objects (canvas pixels, origin at the centre, y up).
qm::Image* Img(qm::GameObject* parent, const std::string& name, const std::string& sprite, qm::Vec2 pos, qm::Vec2 size,
               qm::Color color = qm::Color::White(), bool catchesTouches = false);
qm::Text* Label(qm::GameObject* parent, const std::string& name, const std::string& text, qm::Vec2 pos, qm::Vec2 size,
                int fontSize, qm::Color color, qm::Text::Align align = qm::Text::Align::Center);
// A label whose text follows the language through the localization package.
qm::Text* LocLabel(qm::GameObject* parent, const std::string& name, const std::string& key, qm::Vec2 pos, qm::Vec2 size,
                   int fontSize, qm::Color color);
// One control as the player meets it, a row of its screen's table: what it reads, how it looks and
// what it does come from the same row, so they cannot drift apart.
struct Control {
    const char* name;       // of its object
    const char* caption;    // text key of the caption drawn on it; "" for a control without one
    const char* role;       // for a control without a caption: what it is for ("close", "settings")
    qm::Color colour;       // of its image
    const char* operation;  // registry name it is wired to
    // The name scripts press it by: the caption's key, or else the role.
    const char* label() const { return *caption ? caption : role; }
};
// A button: its image catches touches; it is named, coloured, labelled and wired by its row.
qm::Button* Btn(qm::GameObject* parent, const Control& c, const std::string& sprite, qm::Vec2 pos, qm::Vec2 size);
// Makes `g` (with an image already) a control of row `c`: a button labelled and wired by it.
qm::Button* MakeControl(qm::GameObject* g, const Control& c);
// Makes every UI element of a subtree part of the world (UI on the counter strip), drawn at `order`;
// with `perLevel`, each level of children draws that much above its parent.
void ToWorldSpace(qm::GameObject* g, int order, int perLevel = 0);

}  // namespace UiKit
