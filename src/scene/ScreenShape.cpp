// Every screen shape: interface elements follow the edge they belong to, and a window wider than
// the game shows bands in the shop's wood beside it.
#include "home/HomeBtn.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/CardSeat.h"
#include "shell/EdgeAnchor.h"
#include "shell/MirrorInArabic.h"
#include "shell/RtlMirror.h"
#include "shell/SideBand.h"

namespace SceneBuilder {

namespace {

qm::GameObject* Path(qm::GameObject* root, std::initializer_list<const char*> names) {
    qm::GameObject* g = root;
    for (const char* n : names) {
        if (!g) return nullptr;
        g = g->transform().Find(n);
    }
    return g;
}

void Anchor(qm::GameObject* g, EdgeAnchor::Edge edge, bool onStrip = false) {
    if (!g || g->GetComponent<EdgeAnchor>()) return;
    auto* a = g->AddComponent<EdgeAnchor>();
    a->edge = edge;
    a->onStrip = onStrip;
}

}  // namespace

void BuildSideBands(qm::GameObject* canvas) {
    for (float side : {-1.0f, 1.0f}) {
        qm::Image* band = UiKit::Img(canvas, side < 0 ? "BandLeft" : "BandRight", "ui/side_band", {0, 0}, {0, 0});
        band->transform().SetLocalScale({side, 1, 1});  // the lit edge faces the game on both sides
        band->gameObject()->AddComponent<SideBand>()->side = side;
    }
}

// Panels, cards and the way-back buttons lay out right to left in Arabic; the gameplay world (the
// counter, the guests, the drawer, the rooms) keeps its order.
void BuildRightToLeft(const GameRoots& r) {
    auto mirror = [](qm::GameObject* g) {
        // A panel that mirrors its own rows is left to do so.
        if (g && !g->GetComponent<RtlMirror>() && !g->GetComponent<MirrorInArabic>())
            g->AddComponent<RtlMirror>()->Follow();
    };
    if (qm::GameObject* pop = Path(r.canvas, {"Popups"}))
        for (auto& c : pop->transform().children())
            if (c->name != "Plane" && c->name != "Cutscenes" && c->name != "CutscenesImg") mirror(c.get());
    mirror(Path(r.canvas, {"WarehouseUi", "CardSeat", "Information"}));
    for (const char* back : {"BackHome", "BackMain", "BackWarehouse"}) mirror(Path(r.canvas, {"WarehouseUi", back}));
    for (const char* panel : {"ShopName", "Sell", "Sharp"}) mirror(Path(r.worldCanvasMain, {panel}));
    mirror(Path(r.main, {"MoneyPanel", "Body"}));
    mirror(Path(r.main, {"DayStrip"}));
}

void BuildScreenShape(const GameRoots& r) {
    BuildRightToLeft(r);
    using Edge = EdgeAnchor::Edge;
    Anchor(Path(r.canvas, {"TopBar"}), Edge::Top);
    Anchor(Path(r.canvas, {"HomeUi", "Sign"}), Edge::Top);
    Anchor(Path(r.canvas, {"HomeUi", "Begin"}), Edge::Bottom);
    Anchor(Path(r.canvas, {"HomeUi", "WarehouseHome"}), Edge::Bottom);
    Anchor(Path(r.canvas, {"HomeUi", "DecorationHomeBtn"}), Edge::Bottom);
    // Storage's way back keeps its place in the top row on every shape; the item card keeps clear of
    // it and of the rest of the top bar.
    CardSeat* seat = nullptr;
    if (qm::GameObject* s = Path(r.canvas, {"WarehouseUi", "CardSeat"})) seat = s->GetComponent<CardSeat>();
    for (const char* back : {"BackHome", "BackMain", "BackWarehouse"}) {
        qm::GameObject* b = Path(r.canvas, {"WarehouseUi", back});
        Anchor(b, Edge::Top);
        if (b && seat) seat->above.push_back(b->ref());
    }
    if (qm::GameObject* balance = Path(r.canvas, {"TopBar", "CoinPlate"}); balance && seat)
        seat->above.push_back(balance->ref());
    Anchor(Path(r.main, {"DayStrip"}), Edge::Top, true);
    Anchor(Path(r.worldCanvasMain, {"WarehouseMain"}), Edge::Top, true);
    Anchor(Path(r.worldCanvasMain, {"StorageClosed"}), Edge::Top, true);
    // The coin bursts start at the balance.
    if (HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true))
        for (auto& e : hb->effect) Anchor(e.get(), Edge::Top);
    BuildSideBands(r.canvas);
}

}  // namespace SceneBuilder
