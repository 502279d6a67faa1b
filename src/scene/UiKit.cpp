/*
 * Builds scene objects in layers: Node makes a placed child, the sprite, image and text helpers
 * add one component to such a node and fill it in, and Btn puts a button on top of an image. The
 * helpers return the new component rather than its object, so a caller can adjust it further or
 * reach the object through gameObject(). ToWorldSpace works afterwards on a finished subtree,
 * turning canvas elements into world ones.
 */
#include "scene/UiKit.h"

#include "platform/LocalizationPackage.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace UiKit {

// An empty name gives no sprite, for pictures that are filled in later, such as the repair
// panel's; other names go to the library, which answers an unknown one with its placeholder.
qm::SpritePtr Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return qm::SpriteLibrary::Get().FindOrPlaceholder(name);
}

// The parent supplies both the world and the place in the tree, so it is dereferenced at once and
// must not be null.
qm::GameObject* Node(qm::GameObject* parent, const std::string& name, qm::Vec3 localPos) {
    qm::GameObject* g = parent->world().CreateObject(name, parent);
    g->transform().SetLocalPosition(localPos);
    return g;
}

qm::SpriteRenderer* WorldSprite(qm::GameObject* parent, const std::string& name, const std::string& sprite,
                                qm::Vec3 localPos, qm::Vec2 size, int order, qm::Color color) {
    qm::GameObject* g = Node(parent, name, localPos);
    auto* sr = g->AddComponent<qm::SpriteRenderer>();
    sr->sprite = Sprite(sprite);
    sr->size = size;
    sr->sortingOrder = order;
    sr->color = color;
    return sr;
}

qm::Text* WorldLabel(qm::GameObject* parent, const std::string& name, const std::string& text, qm::Vec3 localPos,
                     qm::Vec2 size, int fontSize, qm::Color color) {
    // Sized in pixels at 100 pixels per world unit, so font sizes read like the canvas's.
    qm::GameObject* g = Node(parent, name, localPos);
    // A size of {700, 90} thus covers 7 by 0.9 world units.
    g->transform().SetLocalScale({0.01f, 0.01f, 1});
    auto* t = g->AddComponent<qm::Text>();
    t->worldSpace = true;
    // Above the orders the warehouse gives its sprites, which run from -11 to 6.
    t->sortingOrder = 50;
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

qm::Image* Img(qm::GameObject* parent, const std::string& name, const std::string& sprite, qm::Vec2 pos, qm::Vec2 size,
               qm::Color color, bool catchesTouches) {
    qm::GameObject* g = Node(parent, name, {pos.x, pos.y, 0});
    auto* img = g->AddComponent<qm::Image>();
    img->sprite = Sprite(sprite);
    img->size = size;
    img->color = color;
    // Off by default, so decoration laid over a button does not catch the touches meant for it.
    img->raycastTarget = catchesTouches;
    return img;
}

qm::Text* Label(qm::GameObject* parent, const std::string& name, const std::string& text, qm::Vec2 pos, qm::Vec2 size,
                int fontSize, qm::Color color, qm::Text::Align align) {
    qm::GameObject* g = Node(parent, name, {pos.x, pos.y, 0});
    auto* t = g->AddComponent<qm::Text>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    return t;
}

qm::Text* LocLabel(qm::GameObject* parent, const std::string& name, const std::string& key, qm::Vec2 pos, qm::Vec2 size,
                   int fontSize, qm::Color color) {
    // The text starts empty and is left to LocalizedText; a label first shown in the middle of a
    // frame needs its words set by the caller, as the warehouse card does.
    qm::Text* t = Label(parent, name, "", pos, size, fontSize, color);
    t->gameObject()->AddComponent<qm::LocalizedText>()->key = key;
    return t;
}

// Call it once the subtree is complete, since children added later are not converted.
void ToWorldSpace(qm::GameObject* g, int order, int perLevel) {
    for (auto& c : g->components())
        if (auto* ui = dynamic_cast<qm::UIElement*>(c.get())) {
            ui->worldSpace = true;
            ui->sortingOrder = order;
        }
    // With order 40 and perLevel 1, a button draws at 40 and its icon and caption at 41. A child
    // without a UI element still uses up a level.
    for (auto& ch : g->transform().children()) ToWorldSpace(ch.get(), order + perLevel, perLevel);
}

qm::Button* MakeControl(qm::GameObject* g, const Control& c) {
    auto* b = g->AddComponent<qm::Button>();
    // This is the caption's key or the role, not the translated words, so it stays the same in any
    // language.
    b->label = c.label();
    b->Wire(c.operation);
    return b;
}

qm::Button* Btn(qm::GameObject* parent, const Control& c, const std::string& sprite, qm::Vec2 pos, qm::Vec2 size) {
    qm::Image* img = Img(parent, c.name, sprite, pos, size, c.colour, true);
    // A close button drawn 96 pixels wide therefore still takes touches over 144. The caption is
    // not drawn here; callers add it as a child.
    img->touchSize = {kMinTouch, kMinTouch};
    return MakeControl(img->gameObject(), c);
}

}  // namespace UiKit
