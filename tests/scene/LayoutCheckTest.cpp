// Every screen and pop-up at the phone shapes we play on, in the three languages: no two shown
// controls share touch area, none sticks out of the screen, every touch area is at least 144 x 144
// canvas pixels, no control lies on a card, panel or reading plate it is not part of, and while money
// is counted no control lies on the money panel or a compartment.
// Controls are found, not listed: every shown button of the scene, whoever built it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cash/Money.h"
#include "cash/MoneyDrag.h"
#include "cash/MoneyPanel.h"
#include "cash/Reset.h"
#include "data/AmountText.h"
#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RichText.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "shell/MainManager.h"
#include "shell/TextShadow.h"
#include "support/CanvasRect.h"
#include "support/EveryValue.h"
#include "support/GameStates.h"
#include "support/Harness.h"
#include "support/NextGuest.h"
#include "support/StockEntry.h"
#include "warehouse/WarehouseBtn.h"

namespace {

using CanvasRects::kSlack;
using CanvasRects::Rect;
using CanvasRects::Str;

constexpr float kMinTouch = 144.0f;
constexpr float kMinButtonText = 40.0f;
constexpr float kMinContrast = 4.5f;     // text against what lies behind it
constexpr float kMinTextMargin = 20.0f;  // canvas pixels between a caption and its button's edges
constexpr float kMinNoteText = 28.0f;    // the words of a note standing in for a control

std::string PathOf(qm::GameObject* g) {
    std::string p;
    for (; g; g = g->transform().parent()) p = "/" + g->name + p;
    return p;
}

// Relative luminance and contrast ratio of two colours, as web accessibility measures them.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

struct Shape {
    int w, h;
    const char* language;
};

class LayoutCheck : public ::testing::TestWithParam<Shape> {
protected:
    qm::Input& in() { return h_->world().input(); }

    // A rectangle in canvas pixels, for canvas and world elements alike.
    Rect ToCanvas(float x0, float y0, float x1, float y1, bool world) {
        return CanvasRects::ToCanvas(in(), x0, y0, x1, y1, world);
    }

    struct Control {
        qm::GameObject* g;
        Rect touch, picture;
    };

    // Every shown, enabled button with a picture that is not collapsed and not wholly off screen.
    std::vector<Control> Controls() {
        std::vector<Control> out;
        const Rect screen = Screen();
        h_->world().ForEach([&](qm::GameObject* g) {
            auto* b = g->GetComponent<qm::Button>();
            auto* ui = g->GetComponent<qm::UIElement>();
            if (!b || !b->enabled || !ui || !ui->enabled || !g->activeInHierarchy() || g->isDestroyed()) return;
            float x0, y0, x1, y1;
            ui->CanvasRect(x0, y0, x1, y1);
            if (x1 - x0 <= 0 || y1 - y0 <= 0) return;  // collapsed: a closed pop-up
            Control c{g, {}, ToCanvas(x0, y0, x1, y1, ui->worldSpace)};
            ui->TouchRect(x0, y0, x1, y1);
            c.touch = ToCanvas(x0, y0, x1, y1, ui->worldSpace);
            if (!c.picture.Overlaps(screen)) return;  // scrolled away with its screen
            out.push_back(c);
        });
        return out;
    }

    Rect Screen() { return CanvasRects::Screen(in()); }

    // What lies on top of the control: itself, another control (a clash), or somewhere a surface
    // such as a pop-up and its dim layer (then it is out of reach and not counted).
    enum class Reach { Own, Other, Covered };
    Reach ReachOf(const Control& c, qm::GameObject*& top) {
        const float fx[5] = {0.5f, 0.25f, 0.75f, 0.25f, 0.75f}, fy[5] = {0.5f, 0.25f, 0.25f, 0.75f, 0.75f};
        qm::GameObject* atCentre = nullptr;
        for (int i = 0; i < 5; ++i) {
            const qm::Vec2 p{c.touch.x0 + c.touch.w() * fx[i], c.touch.y0 + c.touch.h() * fy[i]};
            qm::GameObject* t = qm::Input::PointerTarget(in().RaycastUI(in().CanvasToScreen(p)));
            if (i == 0) atCentre = t;
            if (t != c.g && !(t && t->GetComponent<qm::Button>())) return Reach::Covered;
        }
        top = atCentre;
        if (atCentre == c.g) return Reach::Own;
        // A control on a pop-up over this one: the pop-up's own surface hides it, not a clash.
        const qm::Vec2 centre{(c.touch.x0 + c.touch.x1) / 2, (c.touch.y0 + c.touch.y1) / 2};
        for (qm::GameObject* up = atCentre ? atCentre->transform().parent() : nullptr; up;
             up = up->transform().parent()) {
            auto* surface = up->GetComponent<qm::UIElement>();
            if (!surface || !surface->raycastTarget || surface->worldSpace || !surface->Contains(centre)) continue;
            bool mine = false;
            for (qm::GameObject* a = c.g; a; a = a->transform().parent()) mine = mine || a == up;
            if (!mine) return Reach::Covered;
        }
        return Reach::Other;
    }

    // Cards, panels and plates that are read: only their own controls may lie on them.
    struct Body {
        std::string name;
        qm::GameObject* owner;  // controls under it are the body's own
        qm::GameObject* face;   // what is drawn
        bool modal;             // a pop-up: what it hides behind its dim layer is out of play
        Rect area;
    };

    // The object at the end of `path`, each name the child of the one before (the first anywhere).
    qm::GameObject* Find(const std::vector<const char*>& path) {
        qm::GameObject* found = nullptr;
        h_->world().ForEach(
            [&](qm::GameObject* g) {
                qm::GameObject* at = g;
                for (auto it = path.rbegin(); it != path.rend(); ++it, at = at->transform().parent())
                    if (!at || at->name != *it) return;
                if (!found) found = g;
            },
            true);
        return found;
    }

    bool Rectangle(qm::GameObject* g, Rect& r) {
        if (auto* ui = g->GetComponent<qm::UIElement>()) {
            float x0, y0, x1, y1;
            ui->CanvasRect(x0, y0, x1, y1);
            r = ToCanvas(x0, y0, x1, y1, ui->worldSpace);
            return true;
        }
        if (auto* sr = g->GetComponent<qm::SpriteRenderer>()) {
            const qm::Vec3 c = g->transform().position(), k = g->transform().lossyScale();
            const qm::Vec2 s = sr->DrawSize();
            const float w = s.x * std::fabs(k.x) / 2, hh = s.y * std::fabs(k.y) / 2;
            r = ToCanvas(c.x - w, c.y - hh, c.x + w, c.y + hh, true);
            return true;
        }
        return false;
    }

    static bool Within(qm::GameObject* g, qm::GameObject* root) {
        for (; g; g = g->transform().parent())
            if (g == root) return true;
        return false;
    }

    // Every listed body; `shown` keeps only those on screen and not behind a pop-up, otherwise each
    // must be built.
    std::vector<Body> Bodies(bool shown = true) {
        struct Entry {
            std::string name;
            std::vector<const char*> owner, face;
            bool modal = false;
        };
        std::vector<Entry> list = {
            {"the item card", {"WarehouseUi", "CardSeat", "Information"}, {"WarehouseUi", "CardSeat", "Information"}},
            {"the shop sign", {"CounterCanvas", "ShopName"}, {"CounterCanvas", "ShopName"}},
            {"the item panel", {"CounterCanvas", "Sell"}, {"CounterCanvas", "Sell"}},
            {"the stolen-item panel", {"CounterCanvas", "Sharp"}, {"CounterCanvas", "Sharp"}},
            {"the money panel", {"MoneyPanel"}, {"MoneyPanel", "Body", "Back"}},
            {"the balance", {"TopBar"}, {"TopBar", "CoinPlate"}},
            {"the day strip", {"DayStrip"}, {"DayStrip", "Back"}},
            {"the storage-closed note", {"StorageClosed"}, {"StorageClosed"}},
            {"the empty-storage hint", {"Guide", "EmptyHint"}, {"Guide", "EmptyHint"}},
        };
        for (const char* bubble : {"Head0", "Head1", "Head2", "Head3"})
            list.push_back({std::string("bubble ") + bubble, {"CounterCanvas", bubble}, {"CounterCanvas", bubble}});
        std::vector<Body> out;
        for (const Entry& e : list) {
            Body b{e.name, Find(e.owner), Find(e.face), e.modal, {}};
            if (!shown) {
                EXPECT_TRUE(b.owner && b.face) << e.name << " is not where the check looks for it";
                out.push_back(b);
            } else if (b.owner && b.face && Shown(b)) {
                out.push_back(b);
            }
        }
        if (qm::GameObject* pop = Find({"Canvas", "Popups"}))
            for (auto& c : pop->transform().children()) {
                const std::string& n = c->name;
                if (n == "Plane" || n == "Cutscenes" || n == "CutscenesImg") continue;
                Body b{"pop-up " + n, c.get(), c.get(), true, {}};
                if (!shown || Shown(b)) out.push_back(b);
            }
        return out;
    }

    // On screen, drawn, and at some of its points not behind another surface.
    bool Shown(Body& b) {
        if (!b.face->activeInHierarchy() || !Rectangle(b.face, b.area)) return false;
        if (b.area.w() <= 0 || b.area.h() <= 0 || !b.area.Overlaps(Screen())) return false;
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}) {
            const qm::Vec2 p{b.area.x0 + b.area.w() * fx, b.area.y0 + b.area.h() * fy};
            qm::UIElement* hit = in().RaycastUI(in().CanvasToScreen(p));
            if (!hit || Within(hit->gameObject(), b.owner)) return true;
            if (!qm::Input::PointerTarget(hit)) continue;  // another surface lies on top
            // A control on top shows the body, unless it stands on a surface of its own there.
            if (!OnSurface(hit->gameObject(), p)) return true;
        }
        return false;
    }

    static bool OnSurface(qm::GameObject* g, qm::Vec2 canvasPoint) {
        for (qm::GameObject* up = g->transform().parent(); up; up = up->transform().parent()) {
            auto* surface = up->GetComponent<qm::UIElement>();
            if (surface && surface->raycastTarget && !surface->worldSpace && surface->Contains(canvasPoint))
                return true;
        }
        return false;
    }

    // No control lies on a body it is not part of. A control counts when its centre reaches it, or
    // when a card or plate (not a pop-up) hides it.
    void CheckBodies(const std::vector<Control>& controls) {
        const std::vector<Body> bodies = Bodies();
        for (const Control& c : controls) {
            const qm::Vec2 centre{(c.touch.x0 + c.touch.x1) / 2, (c.touch.y0 + c.touch.y1) / 2};
            qm::UIElement* hit = in().RaycastUI(in().CanvasToScreen(centre));
            bool inPlay = hit && qm::Input::PointerTarget(hit) == c.g;
            for (const Body& b : bodies) inPlay = inPlay || (hit && !b.modal && Within(hit->gameObject(), b.owner));
            if (!inPlay) continue;
            for (const Body& b : bodies) {
                if (Within(c.g, b.owner)) continue;
                EXPECT_FALSE(c.touch.Overlaps(b.area))
                    << PathOf(c.g) << " " << Str(c.touch) << " lies on " << b.name << " " << Str(b.area);
            }
        }
    }

    // Areas no control may lie on while money is counted.
    std::vector<std::pair<std::string, Rect>> CountingAreas() {
        std::vector<std::pair<std::string, Rect>> areas;
        if (MoneyPanel* p = MoneyPanel::Instance)
            if (qm::GameObject* body = p->body.get(); body && body->activeInHierarchy())
                if (auto* back = body->transform().Find("Back"))
                    if (auto* sr = back->GetComponent<qm::SpriteRenderer>()) {
                        const qm::Vec3 c = back->transform().position();
                        const qm::Vec2 s = sr->size;
                        areas.push_back({"the money panel",
                                         ToCanvas(c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2, true)});
                    }
        for (auto& t : MainManager::Instance->target)
            if (auto* sr = t.get())
                if (qm::GameObject* comp = sr->gameObject()->transform().parent())
                    if (auto* col = comp->GetComponent<qm::Collider2D>()) {
                        float x0, y0, x1, y1;
                        col->WorldRect(x0, y0, x1, y1);
                        areas.push_back({"compartment " + comp->name, ToCanvas(x0, y0, x1, y1, true)});
                    }
        return areas;
    }

    // The smallest shown caption on a control, in canvas pixels (0: none).
    float SmallestText(qm::GameObject* g, std::string& which) {
        float least = 0;
        auto visit = [&](auto& self, qm::GameObject* o) -> void {
            if (!o->activeSelf()) return;
            if (auto* t = o->GetComponent<qm::Text>(); t && t->enabled && !t->text.empty() && t->color.a > 0) {
                float px = static_cast<float>(t->fontSize) * std::fabs(t->transform().lossyScale().y);
                if (t->worldSpace)
                    px *= static_cast<float>(in().screenHeight()) / (2 * h_->world().camera()->orthographicSize) /
                          in().CanvasScale();
                if (least == 0 || px < least) {
                    least = px;
                    which = PathOf(o);
                }
            }
            for (auto& c : o->transform().children()) self(self, c.get());
        };
        visit(visit, g);
        return least;
    }

    // ----- Texts: contrast against what lies behind them, and room inside their buttons. -----

    struct Pixels {
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; }
    };

    // The frame as the player sees it at the shape's size; with `texts` false every text is left out,
    // which leaves what lies behind each glyph.
    Pixels Render(bool texts) {
        const int w = in().screenWidth(), hgt = in().screenHeight();
        // One renderer for the whole shape: its baked pictures and glyphs are what makes a frame cheap.
        if (!offscreen_ || offscreen_->outputWidth() != w || offscreen_->outputHeight() != hgt) {
            std::string err;
            offscreen_ = qm::SdlRenderer::CreateOffscreen(w, hgt, &textRenderer_, &err);
            EXPECT_TRUE(offscreen_) << err;
        }
        Pixels px;
        if (!offscreen_) return px;
        qm::SdlRenderer* renderer = offscreen_.get();
        std::vector<qm::Text*> hidden;
        if (!texts)
            h_->world().ForEach([&](qm::GameObject* g) {
                for (const auto& c : g->components())
                    if (auto* t = dynamic_cast<qm::Text*>(c.get()); t && t->enabled) {
                        t->enabled = false;
                        hidden.push_back(t);
                    }
            });
        renderer->DrawFrame(h_->world());
        for (qm::Text* t : hidden) t->enabled = true;
        px.w = renderer->outputWidth();
        px.h = renderer->outputHeight();
        px.argb.resize(static_cast<size_t>(px.w) * static_cast<size_t>(px.h));
        EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.argb.data(), px.w * 4), 0)
            << SDL_GetError();
        return px;
    }

    // A text lies under a pop-up (or its dim layer) that it is not part of: it is not being read.
    bool UnderPopup(qm::GameObject* text, const Rect& r) {
        qm::UIElement* hit = in().RaycastUI(in().CanvasToScreen(r.centre()));
        if (!hit) return false;
        for (qm::GameObject* g = hit->gameObject(); g; g = g->transform().parent()) {
            qm::GameObject* up = g->transform().parent();
            if (up && up->name == "Popups") return !Within(text, g);
        }
        return false;
    }

    // Every shown text reaches a contrast of 4.5:1 against the pixels behind its glyphs: for each
    // glyph pixel the colour of the run it belongs to against the frame drawn without texts there.
    void CheckTextContrast() {
        const Pixels with = Render(true), without = Render(false);
        if (with.argb.empty() || without.argb.empty()) return;
        const float scale = in().CanvasScale();
        h_->world().ForEach([&](qm::GameObject* g) {
            auto* t = g->GetComponent<qm::Text>();
            if (!t || !t->enabled || !g->activeInHierarchy() || g->isDestroyed() || t->color.a < 0.5f) return;
            if (g->GetComponent<TextShadow>()) return;  // a shadow is part of what lies behind
            if (qm::RichText::Plain(t->text).find_first_not_of(" \r\n") == std::string::npos) return;
            const Rect box = CanvasRects::OfElement(in(), *t, false);
            if (box.w() <= 0 || box.h() <= 0 || !box.Overlaps(Screen()) || UnderPopup(g, box)) return;
            std::vector<qm::Color> colours;
            for (const qm::RichLine& line : qm::RichText::Parse(t->text, t->color))
                for (const qm::RichRun& run : line.runs) colours.push_back(run.color);
            // Texts may overflow their boxes a little: look a quarter beyond them.
            const qm::Vec2 a = in().CanvasToScreen({box.x0 - box.w() / 4, box.y0 - box.h() / 4});
            const qm::Vec2 b = in().CanvasToScreen({box.x1 + box.w() / 4, box.y1 + box.h() / 4});
            const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, with.w);
            const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)) + 1, 0, with.w);
            const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, with.h);
            const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)) + 1, 0, with.h);
            auto channel = [](uint32_t p, int k) { return static_cast<int>((p >> (16 - 8 * k)) & 0xFF); };
            auto diff = [&](uint32_t p, uint32_t q) {
                int d = 0;
                for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(channel(p, k) - channel(q, k)));
                return d;
            };
            int most = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) most = std::max(most, diff(with.at(x, y), without.at(x, y)));
            if (most < 24) return;  // nothing of it shows: covered, or clipped away
            std::vector<double> ratios;
            double worstBack = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = with.at(x, y), q = without.at(x, y);
                    if (diff(p, q) * 2 < most) continue;  // not the core of a glyph
                    const qm::Color* own = &colours.front();
                    double nearest = 1e9;
                    for (const qm::Color& c : colours) {
                        const float rgb[3] = {c.r, c.g, c.b};
                        double d = 0;
                        for (int k = 0; k < 3; ++k) d += std::fabs(channel(p, k) / 255.0 - rgb[k]);
                        if (d < nearest) nearest = d, own = &c;
                    }
                    if (nearest > 0.3) continue;  // another text's glyph, or a picture drawn over this one
                    const double back = Luminance(channel(q, 0) / 255.0, channel(q, 1) / 255.0, channel(q, 2) / 255.0);
                    ratios.push_back(Contrast(Luminance(own->r, own->g, own->b), back));
                    if (ratios.back() < kMinContrast) worstBack = back;
                }
            if (ratios.size() < 12) return;
            // A few pixels where glyphs touch other pictures do not make a text unreadable.
            std::sort(ratios.begin(), ratios.end());
            const double typical = ratios[ratios.size() / 5];
            EXPECT_GE(typical, kMinContrast - 0.05)
                << PathOf(g) << " \"" << qm::RichText::Plain(t->text) << "\" contrast " << typical
                << ":1 against a background of luminance " << worstBack << " (" << ratios.size()
                << " glyph pixels, canvas scale " << scale << ")";
        });
    }

    // The part of its box a text's lines fill, in canvas pixels: as wide as its widest line and an em
    // high on each line, centred on its box.
    Rect LinesBox(const qm::Text& t) {
        const Rect box = CanvasRects::OfElement(in(), t, false);
        float exact = static_cast<float>(t.fontSize) * std::fabs(t.transform().lossyScale().y);
        if (t.worldSpace)
            exact *= static_cast<float>(in().screenHeight()) / (2 * h_->world().camera()->orthographicSize) /
                     in().CanvasScale();
        qm::TextStyle style;
        style.pixelSize = std::clamp(static_cast<int>(std::lround(exact)), 1, 1024);
        style.bold = t.bold;
        float width = 0, height = 0;
        for (const qm::TextLine& line : textRenderer_.Layout(t.text, style)) {
            width = std::max(width, static_cast<float>(line.width) * exact / static_cast<float>(style.pixelSize));
            height += exact;
        }
        const qm::Vec2 c = box.centre();
        return {c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2};
    }

    // A control's captions keep 20 canvas pixels to its picture's left and right edges.
    void CheckTextMargins(const std::vector<Control>& reachable) {
        for (const Control& c : reachable) {
            auto visit = [&](auto& self, qm::GameObject* o) -> void {
                if (!o->activeSelf()) return;
                if (auto* t = o->GetComponent<qm::Text>(); t && t->enabled && !t->text.empty() && t->color.a > 0) {
                    const Rect box = CanvasRects::OfElement(in(), *t, false);
                    if (box.centre().x > c.picture.x0 && box.centre().x < c.picture.x1 &&
                        box.centre().y > c.picture.y0 && box.centre().y < c.picture.y1) {
                        const qm::Vec3 ls = t->transform().lossyScale();
                        float exact = static_cast<float>(t->fontSize) * std::fabs(ls.y);
                        if (t->worldSpace)
                            exact *= static_cast<float>(in().screenHeight()) /
                                     (2 * h_->world().camera()->orthographicSize) / in().CanvasScale();
                        qm::TextStyle style;
                        style.pixelSize = std::clamp(static_cast<int>(std::lround(exact)), 1, 1024);
                        style.bold = t->bold;
                        if (t->wrap)
                            style.wrapWidth = std::max(
                                1,
                                static_cast<int>(std::lround(box.w() * static_cast<float>(style.pixelSize) / exact)));
                        float width = 0;
                        for (const qm::TextLine& line : textRenderer_.Layout(t->text, style))
                            width = std::max(
                                width, static_cast<float>(line.width) * exact / static_cast<float>(style.pixelSize));
                        float left = (box.x0 + box.x1 - width) / 2;
                        if (t->align == qm::Text::Align::Left && width <= box.w()) left = box.x0;
                        if (t->align == qm::Text::Align::Right && width <= box.w()) left = box.x1 - width;
                        const float margin = std::min(left - c.picture.x0, c.picture.x1 - (left + width));
                        EXPECT_GE(margin, kMinTextMargin - kSlack)
                            << PathOf(o) << " \"" << qm::RichText::Plain(t->text) << "\" keeps " << margin
                            << " canvas pixels to the edge of " << PathOf(c.g) << " " << Str(c.picture);
                    }
                }
                for (auto& ch : o->transform().children()) self(self, ch.get());
            };
            visit(visit, c.g);
        }
    }

    // A caption on a plate hanging from its control (the daily gift's) keeps the same margin inside
    // its plate, and the plate lies on the screen.
    void CheckCaptionPlates(const std::vector<Control>& reachable) {
        for (const Control& c : reachable) {
            qm::GameObject* plate = c.g->transform().Find("Plate");
            qm::Text* t = nullptr;
            if (plate)
                if (qm::GameObject* l = plate->transform().Find("Label")) t = l->GetComponent<qm::Text>();
            if (!plate || !plate->activeInHierarchy() || !t || t->text.empty()) continue;
            Rect area;
            ASSERT_TRUE(Rectangle(plate, area));
            EXPECT_TRUE(area.Inside(Screen())) << PathOf(plate) << " " << Str(area) << " is partly off the screen";
            qm::TextStyle style;
            style.pixelSize = t->fontSize;
            style.bold = t->bold;
            float width = 0;
            for (const qm::TextLine& line : textRenderer_.Layout(t->text, style))
                width = std::max(width, static_cast<float>(line.width));
            width *= std::fabs(t->transform().lossyScale().x);
            const float margin = (area.w() - width) / 2;
            EXPECT_GE(margin, kMinTextMargin - kSlack) << PathOf(t->gameObject()) << " \"" << t->text << "\" keeps "
                                                       << margin << " canvas pixels inside its plate " << Str(area);
        }
    }

    // A note that stands in for a control while it cannot act reads like the control's caption.
    void CheckNotes() {
        for (const Body& b : Bodies()) {
            if (b.name != "the storage-closed note") continue;
            ++notesSeen_;
            std::string which;
            const float text = SmallestText(b.face, which);
            EXPECT_GE(text, kMinNoteText - kSlack) << which << " is set at " << text << " pixels";
        }
    }
    int notesSeen_ = 0;

    qm::TextRenderer textRenderer_;
    std::unique_ptr<qm::SdlRenderer> offscreen_;

    void Check(const std::string& what, bool counting = false) {
        SCOPED_TRACE(what);
        ++checks_;
        const Rect screen = Screen();
        std::vector<Control> reachable;
        const std::vector<Control> controls = Controls();
        CheckBodies(controls);
        for (const Control& c : controls) {
            qm::GameObject* top = nullptr;
            switch (ReachOf(c, top)) {
                case Reach::Own: reachable.push_back(c); break;
                case Reach::Other: ADD_FAILURE() << PathOf(top) << " covers " << PathOf(c.g); break;
                case Reach::Covered: break;
            }
        }
        for (const Control& c : reachable) {
            EXPECT_GE(c.touch.w(), kMinTouch - kSlack) << PathOf(c.g) << " touch area " << Str(c.touch);
            EXPECT_GE(c.touch.h(), kMinTouch - kSlack) << PathOf(c.g) << " touch area " << Str(c.touch);
            const bool inside = c.picture.x0 >= screen.x0 - kSlack && c.picture.x1 <= screen.x1 + kSlack &&
                                c.picture.y0 >= screen.y0 - kSlack && c.picture.y1 <= screen.y1 + kSlack;
            EXPECT_TRUE(inside) << PathOf(c.g) << " " << Str(c.picture) << " is partly off the screen " << Str(screen);
            std::string which;
            const float text = SmallestText(c.g, which);
            EXPECT_TRUE(text == 0 || text >= kMinButtonText - kSlack) << which << " is set at " << text << " pixels";
        }
        for (size_t i = 0; i < reachable.size(); ++i)
            for (size_t j = i + 1; j < reachable.size(); ++j)
                EXPECT_FALSE(reachable[i].touch.Overlaps(reachable[j].touch))
                    << PathOf(reachable[i].g) << " " << Str(reachable[i].touch) << " and " << PathOf(reachable[j].g)
                    << " " << Str(reachable[j].touch) << " share touch area";
        CheckTextMargins(reachable);
        CheckCaptionPlates(reachable);
        CheckNotes();
        CheckTextContrast();
        if (!counting) return;
        const auto areas = CountingAreas();
        EXPECT_GT(areas.size(), 10u) << "the money panel is not shown while counting";
        for (const Control& c : reachable)
            for (const auto& [name, r] : areas)
                EXPECT_FALSE(c.touch.Overlaps(r)) << PathOf(c.g) << " " << Str(c.touch) << " lies on " << name;
    }

    // The first seed whose first guest is of this kind, once per run.
    static uint64_t SeedFor(GuestKind kind) {
        static std::map<GuestKind, uint64_t> found;
        if (auto it = found.find(kind); it != found.end()) return it->second;
        for (uint64_t seed = 1; seed < 60; ++seed) {
            Harness h(Harness::Setup{seed});
            h.Boot();
            h.Do("press-label open_shop");
            MainManager& mm = *MainManager::Instance;
            if (!h.RunUntil(
                    [&] { return mm.btn[3]->activeSelf() || mm.btn[0]->activeSelf() || mm.btn[1]->activeSelf(); }, 20))
                continue;
            qm::GameObject* guest = MainBtn::Instance->guestPositive.get();
            if (guest && !GuestKinds::ByFigure(*guest) && MainBtn::Instance->item == kind) return found[kind] = seed;
        }
        ADD_FAILURE() << "no seed brings a guest of kind " << static_cast<int32_t>(kind);
        return found[kind] = 1;
    }

    void Start(uint64_t seed) {
        Harness::Setup s;
        s.seed = seed;
        s.language = GetParam().language;
        s.screenW = GetParam().w;
        s.screenH = GetParam().h;
        h_.reset();  // one game at a time: the engine's services belong to the running one
        h_ = std::make_unique<Harness>(s);
        h_->Boot();
    }

    // The day summary's bonus captions in the shape's language: a day with a profit, one without.
    std::vector<const char*> DailyBonusCaptions() const {
        const std::string lang = GetParam().language;
        if (lang == "Chinese") return {"双倍利润", "补偿 $30"};
        if (lang == "Arabic") return {"ربح مضاعف", "التعويض 30 دولار"};
        return {"Double profit", "Compensation $30"};
    }

    // Each pop-up opened on its own over the current screen, as its owner opens it.
    void CheckPopups(const std::string& over) {
        MainManager& mm = *MainManager::Instance;
        qm::GameObject* pop = mm.plane->gameObject()->transform().parent();
        qm::Image* plane = mm.plane.get();
        std::vector<qm::GameObject*> panels;
        for (auto& c : pop->transform().children())
            if (c.get() != plane->gameObject() && c.get() != mm.cutscenes->gameObject() &&
                c.get() != mm.cutscenesImg->gameObject())
                panels.push_back(c.get());
        for (qm::GameObject* p : panels) {
            const bool was = p->activeSelf();
            const qm::Vec3 scale = p->transform().localScale();
            plane->raycastTarget = true;
            p->SetActive(true);
            p->transform().SetLocalScale({1, 1, 1});
            h_->Frame();
            if (p == mm.daily.get()) {
                // The bonus caption is written as the summary opens: both it can read, at their size.
                qm::Text* bonus = mm.dailyAdText.get();
                const std::string was = bonus->text;
                for (const char* caption : DailyBonusCaptions()) {
                    bonus->text = caption;
                    h_->Frame();
                    Check(over + ", pop-up " + p->name + " \"" + caption + "\"");
                }
                bonus->text = was;
            } else {
                Check(over + ", pop-up " + p->name);
            }
            p->transform().SetLocalScale(scale);
            p->SetActive(was);
            plane->raycastTarget = false;
        }
        h_->Frame();
    }

    // The message a decoration's purchase floats up, read over whatever lies behind it there.
    void CheckDecorationMessage(const std::string& over) {
        SCOPED_TRACE(over + ", a decoration's message");
        Prefs::SetInt("Coin", 12000);
        for (size_t i = 0; i < DataManager::DrawerKeys().size(); ++i)
            Prefs::SetInt(DataManager::DrawerKeys()[i], i == 1 ? 2 : i == 2 ? 3 : i == 9 ? 7 : 0);
        h_->Do("press-label decoration");
        h_->Run(0.2);
        ASSERT_TRUE(HomeBtn::Instance->homeText->gameObject()->activeInHierarchy());
        CheckTextContrast();
    }

    std::unique_ptr<Harness> h_;
    int checks_ = 0;
};

TEST_P(LayoutCheck, PurchaseScreensAndPopups) {
    Start(SeedFor(GuestKind::SellerOrThief));
    EXPECT_GT(Bodies(false).size(), 15u);
    Check("home");
    CheckPopups("home");
    CheckDecorationMessage("home");
    // Storage from home with an item's card open: the card reaches down to the Back button's corner
    // on short screens.
    AddSmallItem(Save::Instance->gameData, 0);
    h_->Do("press-label warehouse");
    ASSERT_TRUE(h_->RunUntil([] { return WarehouseBtn::Instance->backHome->activeInHierarchy(); }, 5));
    ASSERT_TRUE(h_->RunUntil(GameStates::InWarehouse(), 1));
    Check("storage from home");
    h_->Do("tap small:1");
    ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->information->activeInHierarchy(); }, 2));
    h_->Frame();
    Check("storage from home, an item's card");
    // Pop-ups were opened by hand: start the day from the home screen as it was.
    Start(SeedFor(GuestKind::SellerOrThief));
    h_->Do("press-label open_shop");
    ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->btn[3]->activeSelf(); }, 20));
    h_->Run(0.5);  // the counter settles: the strips that follow an edge have found it
    Check("counter, a seller");
    // Every button group the counter shows, as the guest kinds bring them.
    MainManager& mm = *MainManager::Instance;
    const std::vector<std::vector<int>> groups = {{0}, {1}, {2, 3}};
    for (const auto& set : groups) {
        for (auto& g : mm.btn) g->SetActive(false);
        for (int i : set) mm.btn[static_cast<size_t>(i)]->SetActive(true);
        h_->Frame();
        Check("counter, button groups " + std::to_string(set.front()) + (set.size() > 1 ? "+" : ""));
    }
    for (auto& g : mm.btn) g->SetActive(false);
    mm.btn[3]->SetActive(true);
    h_->Frame();
    h_->Do("press-label deal");
    ASSERT_TRUE(h_->RunUntil([] { return GameStates::CountingPhase() == MoneyPanel::Phase::PayOut; }, 5));
    ASSERT_TRUE(h_->RunUntil(GameStates::HandOverOpen(), 2));
    Check("paying a seller", true);
    if (qm::GameObject* off = MainBtn::Instance->callOff.get()) {
        off->SetActive(true);  // shown when the drawer cannot cover what is owed
        h_->Frame();
        Check("paying a seller, the call-off shown", true);
        off->SetActive(false);
    }
    // A decoration bought at the counter spends the money the day pays with: a day of its own.
    Start(SeedFor(GuestKind::SellerOrThief));
    h_->Do("press-label open_shop");
    ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->btn[3]->activeSelf(); }, 20));
    h_->Run(0.5);
    CheckDecorationMessage("counter, a seller");
}

TEST_P(LayoutCheck, SaleScreens) {
    Start(SeedFor(GuestKind::Buyer));
    GameData& gd = Save::Instance->gameData;
    for (int t = 0; t < GameData::kTypeCount; ++t) {
        int item = 0;
        while (Catalogue::IsBigItem(item) || Catalogue::TypeOfItem(item) != t) ++item;
        AddSmallItem(gd, item);
    }
    h_->Do("press-label open_shop");
    h_->Run(3.5);  // the guest at the counter and the strips that follow an edge settled
    ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
    Check("counter, a buyer");
    h_->Do("press-label deal");
    ASSERT_TRUE(h_->RunUntil(GameStates::ChoosingForBuyer(), 3));
    Check("storage, serving a buyer");
    h_->Do("press-label sell_to_buyer");
    ASSERT_TRUE(h_->RunUntil(GameStates::SellOutOpen(), 1));
    Check("storage, the sale pop-up");
    h_->Do("press-label wh_sell");
    // Back at the counter the note on the way into storage says why it is shut, until the drawer
    // comes up over it.
    ASSERT_TRUE(h_->RunUntil([] { return MainBtn::Instance->storageNote->activeInHierarchy(); }, 1));
    h_->Frame();
    {
        SCOPED_TRACE("the counter back, storage shut");
        CheckNotes();  // where it shows: at 3:4 the top bar's plates cover it then
        CheckTextContrast();
    }
    ASSERT_TRUE(h_->RunUntil(GameStates::CashLanded(), 3));
    Check("taking the buyer's cash in", true);
    std::map<std::string, int> in;
    for (qm::GameObject* g : Money::Instance->Pieces()) ++in[g->name.substr(0, g->name.size() - 7)];
    for (int i = 9; i >= 0; --i) {
        const std::string& k = Denominations::kKeys[static_cast<size_t>(i)];
        for (int n = 0; n < in[k]; ++n) h_->Do("tap cash:" + k);
    }
    ASSERT_TRUE(
        h_->RunUntil({"the change owed", [] { return GameStates::CountingPhase() == MoneyPanel::Phase::Change; }}, 1));
    ASSERT_TRUE(h_->RunUntil(GameStates::NoCashInFlight(), 1));
    Check("giving change", true);
    CheckPopups("giving change");
}

// Every shown bubble text holds its whole text: no word is cut inside it, its lines fit its box's
// height, and it is set at 28 canvas pixels or more. The buyer's request is tried with every type
// name and the robber's demand with a large one, so the longest of each language is among them.
class BubbleTextCheck : public LayoutCheck {
protected:
    static constexpr float kMinBubbleText = 28.0f;

    void CheckBubbleTexts(const std::string& what) {
        SCOPED_TRACE(what);
        int seen = 0;
        for (const char* head : {"Head0", "Head1", "Head2", "Head3"}) {
            qm::GameObject* bubble = Find({"CounterCanvas", head});
            if (!bubble || !bubble->activeInHierarchy()) continue;
            std::vector<qm::Text*> texts;
            bubble->GetComponentsInChildren(texts, false);
            for (qm::Text* t : texts) {
                if (!t->enabled || qm::RichText::Plain(t->text).find_first_not_of(" \r\n") == std::string::npos)
                    continue;
                ++seen;
                const Rect box = CanvasRects::OfElement(in(), *t, false);
                float exact = static_cast<float>(t->fontSize) * std::fabs(t->transform().lossyScale().y);
                if (t->worldSpace)
                    exact *= static_cast<float>(in().screenHeight()) / (2 * h_->world().camera()->orthographicSize) /
                             in().CanvasScale();
                const std::string shown = qm::RichText::Plain(t->text);
                EXPECT_GE(exact, kMinBubbleText - kSlack) << PathOf(t->gameObject()) << " \"" << shown << "\"";
                qm::TextStyle style;
                style.pixelSize = std::clamp(static_cast<int>(std::lround(exact)), 1, 1024);
                style.bold = t->bold;
                const float toCanvas = exact / static_cast<float>(style.pixelSize);
                // Each word on its own must fit the box's width, or the drawn text cuts it.
                std::string word;
                auto checkWord = [&] {
                    if (word.empty()) return;
                    float w = 0;
                    for (const qm::TextLine& line : textRenderer_.Layout(word, style))
                        w = std::max(w, static_cast<float>(line.width) * toCanvas);
                    EXPECT_LE(w, box.w() + kSlack) << PathOf(t->gameObject()) << " cuts \"" << word << "\" (" << w
                                                   << " canvas px wide) in \"" << shown << "\", box " << Str(box);
                    word.clear();
                };
                for (char c : shown) {
                    if (c == ' ' || c == '\r' || c == '\n')
                        checkWord();
                    else
                        word.push_back(c);
                }
                checkWord();
                style.wrapWidth = std::max(1, static_cast<int>(std::lround(box.w() / toCanvas)));
                const float height =
                    static_cast<float>(textRenderer_.Layout(t->text, style).size()) * exact * kLinePitch;
                EXPECT_LE(height, box.h() + kSlack) << PathOf(t->gameObject()) << " \"" << shown << "\" needs "
                                                    << height << " canvas px, box " << Str(box);
            }
        }
        EXPECT_GT(seen, 0) << "no bubble text shown";
    }
    static constexpr float kLinePitch = 1.15f;  // a line of the Latin face, an em and its leading
};

TEST_P(BubbleTextCheck, TheLongestNamesAndAmounts) {
    Start(SeedFor(GuestKind::Buyer));
    h_->Do("press-label open_shop");
    ASSERT_TRUE(h_->RunUntil(GameStates::GuestAtCounter(), 4));
    ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
    MainManager& mm = *MainManager::Instance;
    Prefs::SetInt("RobberNum", 199980);  // a demand of seven digits
    // The largest price a guest names: on the asking price, and doubled by the offer in a buyer's request.
    int32_t dearest = 0;
    for (const auto* prices :
         {&Catalogue::kGiveMoney, &Catalogue::kBigGiveMoney, &Catalogue::kVipGiveMoney, &Catalogue::kBigVipGiveMoney})
        for (int32_t p : *prices) dearest = std::max(dearest, p);
    Money::Instance->finallyMoney = dearest * 2;
    for (int type = 0; type < Catalogue::kTypeCount; ++type) {
        MainBtn::Instance->typeNum = type;
        HomeBtn::Instance->RewriteCounterTexts();
        for (auto& head : mm.head) head->SetActive(false);
        mm.head[3]->SetActive(true);
        h_->Frame();
        CheckBubbleTexts("the buyer of type " + std::to_string(type));
    }
    for (size_t i = 0; i < 3; ++i) {
        for (auto& head : mm.head) head->SetActive(false);
        mm.head[i]->SetActive(true);
        if (i == 2) mm.thievesText->text = PlainDollar(dearest);
        h_->Frame();
        CheckBubbleTexts("bubble " + std::to_string(i));
    }
}

// Money on the counter and the buyer's mat is picked up by hand: every piece that can be picked up is
// a control of its own. Its touch area is at least 144 x 144 canvas pixels (or its picture, when
// larger), on screen and clear of other controls, the drawer and the money panel, and a press where
// such areas overlap reaches the piece whose centre is nearest. Every piece shows its value at
// 28 pixels or more; pieces of different values lie side by side, never on each other; each piece
// of a fan shows enough of itself to be counted; a piece taken leaves the others where they lie.
class PieceLayoutCheck : public LayoutCheck {
protected:
    static constexpr float kMinPieceTouch = 144.0f, kMinValueText = 28.0f, kMinShown = 0.12f;

    struct Piece {
        qm::GameObject* g;
        bool pickable;  // takes presses (a banknote under the top of the buyer's notes does, and keeps them)
        Rect picture, touch;
        qm::Vec2 centre;
    };

    // The pieces lying on the counter (handed out) or the mat (the buyer's cash), in drawing order.
    std::vector<Piece> Pieces(bool mat) {
        std::vector<Piece> out;
        qm::GameObject* backpack = Money::Instance->moneyBackpack.get();
        for (auto& ch : backpack->transform().children()) {
            qm::GameObject* g = ch.get();
            if (g->isDestroyed() || !g->activeInHierarchy()) continue;
            auto* col = g->GetComponent<qm::Collider2D>();
            auto* md = g->GetComponent<MoneyDrag>();
            auto* rs = g->GetComponent<Reset>();
            if (!col || (mat ? !md || !md->Ready() : !rs || !rs->Lying())) continue;
            float x0, y0, x1, y1;
            col->WorldRect(x0, y0, x1, y1);
            Piece p{g, col->enabled, ToCanvas(x0, y0, x1, y1, true), {}, {}};
            p.centre = p.picture.centre();
            const float hw = std::max(kMinPieceTouch, p.picture.w()) / 2,
                        hh = std::max(kMinPieceTouch, p.picture.h()) / 2;
            p.touch = {p.centre.x - hw, p.centre.y - hh, p.centre.x + hw, p.centre.y + hh};
            out.push_back(p);
        }
        std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) {
            return a.g->GetComponent<qm::SpriteRenderer>()->sortingOrder <
                   b.g->GetComponent<qm::SpriteRenderer>()->sortingOrder;
        });
        return out;
    }

    static std::string Value(const Piece& p) { return p.g->name.substr(0, p.g->name.size() - 7); }

    void CheckPieces(const std::string& what, bool mat, size_t least) {
        SCOPED_TRACE(what);
        ++checks_;
        const std::vector<Piece> pieces = Pieces(mat);
        ASSERT_GE(pieces.size(), least) << "pieces lying";
        const Rect screen = Screen();
        std::vector<std::pair<std::string, Rect>> keepOff = CountingAreas();
        for (const Control& c : Controls()) keepOff.push_back({PathOf(c.g), c.touch});
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            const std::string name = PathOf(p.g) + " " + Str(p.picture);
            // Its value, legible on the piece.
            std::string which;
            const float text = SmallestText(p.g, which);
            EXPECT_GE(text, kMinValueText - kSlack) << name << ": its value is set at " << text << " pixels";
            // Side by side with other values; fanned with its own.
            int shown = 0, samples = 0;
            for (int sx = 0; sx < 16; ++sx)
                for (int sy = 0; sy < 16; ++sy, ++samples) {
                    const qm::Vec2 q{p.picture.x0 + p.picture.w() * (sx + 0.5f) / 16,
                                     p.picture.y0 + p.picture.h() * (sy + 0.5f) / 16};
                    bool covered = false;
                    for (size_t j = i + 1; j < pieces.size() && !covered; ++j) {
                        const Rect& o = pieces[j].picture;
                        covered = q.x > o.x0 && q.x < o.x1 && q.y > o.y0 && q.y < o.y1;
                    }
                    shown += covered ? 0 : 1;
                }
            EXPECT_GE(static_cast<float>(shown) / static_cast<float>(samples), kMinShown)
                << name << " is hidden under the pieces above it";
            // On the counter every piece of a fan shows its value, so a fan can be counted at a glance:
            // one of its value texts lies clear of the pieces drawn above it.
            if (!mat) {
                std::vector<qm::Text*> values;
                p.g->GetComponentsInChildren(values, false);
                bool readable = false;
                std::string seen;
                for (qm::Text* t : values) {
                    if (t->text.empty() || t->color.a <= 0) continue;
                    const Rect r = LinesBox(*t);
                    seen += " " + Str(r);
                    bool clear = true;
                    for (size_t j = i + 1; j < pieces.size() && clear; ++j) clear = !pieces[j].picture.Overlaps(r);
                    readable = readable || clear;
                }
                EXPECT_TRUE(readable) << name << ": its value" << seen << " is hidden under the pieces above it";
            }
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                if (Value(pieces[j]) == Value(p)) continue;
                EXPECT_FALSE(p.picture.Overlaps(pieces[j].picture))
                    << name << " and " << PathOf(pieces[j].g) << " " << Str(pieces[j].picture) << " lie on each other";
            }
            if (!p.pickable) continue;
            // A control of its own.
            EXPECT_TRUE(p.touch.Inside(screen)) << name << " touch area " << Str(p.touch) << " is off the screen";
            for (const auto& [other, r] : keepOff)
                EXPECT_FALSE(p.touch.Overlaps(r)) << name << " touch area " << Str(p.touch) << " lies on " << other;
            for (int sx = 0; sx <= 8; ++sx)
                for (int sy = 0; sy <= 8; ++sy) {
                    const qm::Vec2 q{p.touch.x0 + 1 + (p.touch.w() - 2) * sx / 8,
                                     p.touch.y0 + 1 + (p.touch.h() - 2) * sy / 8};
                    const Piece* nearest = nullptr;
                    float best = 0;
                    for (const Piece& o : pieces) {
                        if (!o.pickable || q.x < o.touch.x0 || q.x > o.touch.x1 || q.y < o.touch.y0 || q.y > o.touch.y1)
                            continue;
                        const float d =
                            (q.x - o.centre.x) * (q.x - o.centre.x) + (q.y - o.centre.y) * (q.y - o.centre.y);
                        if (!nearest || d < best - 1.0f) {
                            nearest = &o;
                            best = d;
                        }
                    }
                    qm::Collider2D* hit = in().RaycastWorld(in().CanvasToScreen(q));
                    qm::GameObject* got = hit ? hit->gameObject() : nullptr;
                    const float dGot = got ? (q.x - ToCanvasCentre(got).x) * (q.x - ToCanvasCentre(got).x) +
                                                 (q.y - ToCanvasCentre(got).y) * (q.y - ToCanvasCentre(got).y)
                                           : 0;
                    // On a piece's own picture the piece drawn there answers (only fanned pieces of one
                    // value lie on each other, checked above).
                    const Piece* under = nullptr;
                    for (const Piece& o : pieces)
                        if (o.g == got) under = &o;
                    const bool onItsPicture = under && q.x >= under->picture.x0 && q.x <= under->picture.x1 &&
                                              q.y >= under->picture.y0 && q.y <= under->picture.y1;
                    EXPECT_TRUE(got && (got == nearest->g || std::fabs(dGot - best) <= 1.0f ||
                                        (onItsPicture && under->pickable)))
                        << "a press at (" << q.x << ", " << q.y << ") in " << name << "'s touch area reaches "
                        << (got ? PathOf(got) : std::string("nothing")) << ", not the nearest piece "
                        << PathOf(nearest->g);
                }
        }
    }

    qm::Vec2 ToCanvasCentre(qm::GameObject* g) {
        float x0, y0, x1, y1;
        g->GetComponent<qm::Collider2D>()->WorldRect(x0, y0, x1, y1);
        return ToCanvas(x0, y0, x1, y1, true).centre();
    }

    // Where every piece lies now.
    std::map<qm::GameObject*, qm::Vec3> Places(bool mat) {
        std::map<qm::GameObject*, qm::Vec3> out;
        for (const Piece& p : Pieces(mat)) out[p.g] = p.g->transform().position();
        return out;
    }
    // The pieces checked, one taken by `take`, then the rest: they stayed where they lay, and are
    // checked again.
    void CheckAroundATake(const std::string& what, bool mat, size_t lying, const std::string& take) {
        CheckPieces(what, mat, lying);
        const auto before = Places(mat);
        h_->Do(take);
        h_->Run(0.5);
        const auto now = Places(mat);
        EXPECT_EQ(now.size() + 1, before.size());
        for (const auto& [g, at] : now) {
            auto it = before.find(g);
            ASSERT_NE(it, before.end()) << PathOf(g) << " came from nowhere";
            EXPECT_EQ(at, it->second) << PathOf(g) << " moved when another piece was taken";
        }
        CheckPieces(what + ", one taken", mat, lying - 1);
    }
};

TEST_P(PieceLayoutCheck, HandedOutPiecesOfEveryValue) {
    Start(SeedFor(GuestKind::SellerOrThief));
    h_->Do("press-label open_shop");
    ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->btn[3]->activeSelf(); }, 20));
    h_->Do("press-label deal");
    ASSERT_TRUE(h_->RunUntil([] { return GameStates::CountingPhase() == MoneyPanel::Phase::PayOut; }, 5));
    ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->isBuy; }, 2));
    h_->Run(0.6);
    // A price that takes every value.
    const int32_t owed = EveryValue::FillDrawer();
    Money::Instance->finallyMoney = owed;
    Prefs::SetInt("Dib", owed);
    h_->Frame();
    for (const auto& [key, n] : EveryValue::kOut)
        for (int i = 0; i < n; ++i) h_->Do("tap drawer:" + key);
    h_->Run(0.5);
    // One taken back from the middle of its fan.
    CheckAroundATake("a pile of every value on the counter", false, 23, "tap given:100");
}

TEST_P(PieceLayoutCheck, ABuyersCashOfManyValuesOnTheMat) {
    Start(SeedFor(GuestKind::Buyer));
    AddOneOfEveryType(Save::Instance->gameData);
    h_->Do("press-label open_shop");
    ASSERT_TRUE(h_->RunUntil(GameStates::GuestAtCounter(), 4));
    ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
    h_->Do("press-label deal");
    ASSERT_TRUE(h_->RunUntil(GameStates::ChoosingForBuyer(), 3));
    h_->Do("press-label sell_to_buyer");
    ASSERT_TRUE(h_->RunUntil(GameStates::SellOutOpen(), 2));
    // The buyer hands over the most values a buyer's cash comes in: four notes and four coins.
    Money::Instance->money = 12990;
    h_->Do("press-label wh_sell");
    ASSERT_TRUE(h_->RunUntil(GameStates::CashLanded(), 5));
    h_->Run(0.2);
    CheckAroundATake("the buyer's cash on the mat", true, 12, "drag cash:10 drawer:10");
}

// The phone shapes we play on, in the three languages.
auto PlayedShapes() {
    return ::testing::Values(Shape{1080, 1440, "English"}, Shape{1080, 1920, "English"}, Shape{1080, 2340, "English"},
                             Shape{1080, 2400, "English"}, Shape{1440, 1080, "English"}, Shape{1080, 1440, "Chinese"},
                             Shape{1080, 1920, "Chinese"}, Shape{1080, 2340, "Chinese"}, Shape{1080, 2400, "Chinese"},
                             Shape{1440, 1080, "Chinese"}, Shape{1080, 1440, "Arabic"}, Shape{1080, 1920, "Arabic"},
                             Shape{1080, 2340, "Arabic"}, Shape{1080, 2400, "Arabic"}, Shape{1440, 1080, "Arabic"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck, PlayedShapes());

INSTANTIATE_TEST_SUITE_P(Shapes, PieceLayoutCheck, PlayedShapes());

INSTANTIATE_TEST_SUITE_P(Shapes, BubbleTextCheck, PlayedShapes());

}  // namespace
