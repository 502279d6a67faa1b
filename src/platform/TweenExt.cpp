/*
 * Starts tweens on the properties of game objects and of their image, text and sprite components.
 * Each call picks the Tweener of the object's own world, hands it a getter, a setter, an end value
 * and a duration, or shake settings instead of an end value, and returns the handle. The object or
 * component is also the tween's lifetime token, and the getters and setters that touch it lock a
 * weak reference on every call. The game object is named through ShownOn as the one the tween
 * shows on.
 */
#include "platform/TweenExt.h"

#include "platform/World.h"

namespace qm {

namespace {
Tweener& TW(const GameObject& g) { return g.world().tweener(); }

template <class C>
std::weak_ptr<const void> Token(C& c) {
    // Serves only as a sign of life, so the type is erased to const void.
    return c.weak_from_this();
}

// Tweens on a component capture it by weak reference so that no callback touches a dead object.
template <class C, class Get, class SetF>
TweenHandle FloatOn(C& c, Get get, SetF set, float to, float d) {
    // Held as the base Component; casting back to C is sound because the pointer was taken from a
    // C.
    std::weak_ptr<Component> w = c.weak_from_this();
    // The component must be attached to a game object, which is dereferenced here and again for
    // ShownOn.
    return TW(*c.gameObject())
        .Float(
            Token(c),
            [w, get] {
                auto s = w.lock();
                // The zero only fills in for a component that is gone; the setter then writes
                // nothing.
                return s ? get(static_cast<C&>(*s)) : 0.0f;
            },
            [w, set](float v) {
                if (auto s = w.lock()) set(static_cast<C&>(*s), v);
            },
            to, d)
        .ShownOn(*c.gameObject());
}

template <class Get, class SetF>
TweenHandle VecOn(GameObject& g, Get get, SetF set, Vec3 to, float d) {
    std::weak_ptr<GameObject> w = g.weak_from_this();
    return TW(g)
        .Vector(
            w,
            [w, get] {
                auto s = w.lock();
                return s ? get(*s) : Vec3{};
            },
            [w, set](Vec3 v) {
                if (auto s = w.lock()) set(*s, v);
            },
            to, d)
        .ShownOn(g);
}
}  // namespace

// Writes all three world coordinates on every update, so it overrides a single-axis move running
// on the same object.
TweenHandle DOMove(GameObject& g, Vec3 to, float d) {
    return VecOn(
        g, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); }, to, d);
}

namespace {
// Moves one axis (0 x, 1 y) of the world or local position.
TweenHandle AxisMove(GameObject& g, int axis, bool local, float to, float d) {
    // The setter reads the current position afresh and replaces one coordinate. An X and a Y tween
    // can therefore run side by side on one object, and z stays as it is.
    std::weak_ptr<GameObject> w = g.weak_from_this();
    auto read = [local](GameObject& o) { return local ? o.transform().localPosition() : o.transform().position(); };
    return TW(g)
        .Float(
            w,
            [w, axis, read] {
                auto s = w.lock();
                if (!s) return 0.0f;
                Vec3 p = read(*s);
                return axis == 0 ? p.x : p.y;
            },
            [w, axis, local, read](float v) {
                auto s = w.lock();
                if (!s) return;
                Vec3 p = read(*s);
                (axis == 0 ? p.x : p.y) = v;
                if (local)
                    s->transform().SetLocalPosition(p);
                else
                    s->transform().SetPosition(p);
            },
            to, d)
        .ShownOn(g);
}
}  // namespace

TweenHandle DOMoveX(GameObject& g, float x, float d) { return AxisMove(g, 0, false, x, d); }
TweenHandle DOMoveY(GameObject& g, float y, float d) { return AxisMove(g, 1, false, y, d); }

TweenHandle DOLocalMove(GameObject& g, Vec3 to, float d) {
    return VecOn(
        g, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalPosition(v); }, to, d);
}

TweenHandle DOLocalMoveX(GameObject& g, float x, float d) { return AxisMove(g, 0, true, x, d); }
TweenHandle DOLocalMoveY(GameObject& g, float y, float d) { return AxisMove(g, 1, true, y, d); }

TweenHandle DOScale(GameObject& g, Vec3 to, float d) {
    return VecOn(
        g, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalScale(v); }, to, d);
}

// Sets z to the same factor as x and y.
TweenHandle DOScale(GameObject& g, float to, float d) { return DOScale(g, Vec3{to, to, to}, d); }

// Angles are blended as plain numbers for each axis, not along the shortest turn: from 350 to 10
// the value falls through 180 instead of going 20 degrees forward.
TweenHandle DORotate(GameObject& g, Vec3 e, float d) {
    return VecOn(
        g, [](GameObject& o) { return o.transform().eulerAngles(); },
        [](GameObject& o, Vec3 v) { o.transform().SetEulerAngles(v); }, e, d);
}

TweenHandle DOLocalRotate(GameObject& g, Vec3 e, float d) {
    return VecOn(
        g, [](GameObject& o) { return o.transform().localEulerAngles(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalEulerAngles(v); }, e, d);
}

// Works on the world position and writes it whole, so another tween moving the same object would
// compete with it.
TweenHandle DOShakePosition(GameObject& g, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    std::weak_ptr<GameObject> w = g.weak_from_this();
    return TW(g)
        .Shake(
            w,
            [w] {
                auto s = w.lock();
                return s ? s->transform().position() : Vec3{};
            },
            [w](Vec3 v) {
                if (auto s = w.lock()) s->transform().SetPosition(v);
            },
            d, strength, vibrato, randomness, fadeOut)
        .ShownOn(g);
}

// Changes alpha alone; red, green and blue stay free for other code to set meanwhile.
TweenHandle DOFade(Image& img, float a, float d) {
    return FloatOn(
        img, [](Image& i) { return i.color.a; }, [](Image& i, float v) { i.color.a = v; }, a, d);
}

TweenHandle DOFade(Text& t, float a, float d) {
    return FloatOn(
        t, [](Text& i) { return i.color.a; }, [](Text& i, float v) { i.color.a = v; }, a, d);
}

TweenHandle DOFade(SpriteRenderer& sr, float a, float d) {
    return FloatOn(
        sr, [](SpriteRenderer& i) { return i.color.a; }, [](SpriteRenderer& i, float v) { i.color.a = v; }, a, d);
}

// A colour has four channels and a vector tween carries three, so a single progress value runs
// from 0 to 1 and the setter blends the channels itself.
TweenHandle DOColor(Image& img, Color to, float d) {
    std::weak_ptr<Component> w = img.weak_from_this();
    return TW(*img.gameObject())
        .Float(
            w, [] { return 0.0f; },
            [w, to, from = img.color, captured = false](float t) mutable {
                auto s = w.lock();
                if (!s) return;
                auto& i = static_cast<Image&>(*s);
                // The starting colour is taken at the first update, not when the tween is made, so
                // changes during a delay are respected. It then stays with the setter, and a
                // restart blends from the same colour.
                if (!captured) {
                    from = i.color;
                    captured = true;
                }
                // Red going from 0.2 to 1 is at 0.6 when t is 0.5. Alpha is written too, so a fade
                // on the same image would be overwritten.
                i.color = {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
            },
            1.0f, d)
        .ShownOn(*img.gameObject());
}

TweenHandle DOFillAmount(Image& img, float to, float d) {
    return FloatOn(
        img, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; }, to, d);
}

}  // namespace qm
