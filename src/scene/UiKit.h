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

// World objects (units of the camera).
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
// A button: its image catches touches; `operation` is the registry name it is wired to.
qm::Button* Btn(qm::GameObject* parent, const std::string& name, const std::string& sprite, qm::Vec2 pos, qm::Vec2 size,
                qm::Color color, const std::string& operation);
// Makes every UI element of a subtree part of the world (UI on the counter strip), drawn at `order`;
// with `perLevel`, each level of children draws that much above its parent.
void ToWorldSpace(qm::GameObject* g, int order, int perLevel = 0);
// Wires a button to a registered operation looked up when pressed (so wiring order does not matter).
void Wire(qm::Button* b, const std::string& operation);

}  // namespace UiKit
