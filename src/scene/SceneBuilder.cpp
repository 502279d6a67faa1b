/*
 * Registers the loading scene (0) and the game scene (1) and assembles both object by object. The
 * game scene grows in stages: persistent services and camera, then controllers, then the empty
 * screen roots, then the part builders, which find their controllers through GameRoots and store
 * references in them. The last steps search the finished tree, by path or by component, so they
 * must stay behind whatever they look for.
 */
#include "scene/SceneBuilder.h"

#include "ads/AdMiddleware.h"
#include "ads/GoogleAdManager.h"
#include "ads/JudgeServerConnect.h"
#include "ads/PangolinController.h"
#include "cash/Money.h"
#include "data/DataManager.h"
#include "data/Localization.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "scene/ArtKit.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/Wiring.h"
#include "shell/AudioManager.h"
#include "shell/GameCamera.h"
#include "shell/Load.h"
#include "shell/MainManager.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/WarehouseBtn.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

// The services that live across scene loads sit in every scene; the later copies remove themselves.
void AddPersistentServices(qm::World& world) {
    Localization* language = world.CreateObject("Localization")->AddComponent<Localization>();
    AudioManager* audio = world.CreateObject("AudioManager")->AddComponent<AudioManager>();
    // The network selection with the two adapters' objects, off until it switches one on; a later
    // copy goes with its adapters.
    qm::GameObject* judge = world.CreateObject("JudgeServerConnect");
    JudgeServerConnect* jsc = judge->AddComponent<JudgeServerConnect>();
    qm::GameObject* google = world.CreateObject("GoogleAdManager", judge);
    // Switched off before the adapter is added, so the adapter does not spend even a moment on an
    // active object.
    google->SetActive(false);
    google->AddComponent<GoogleAdManager>()->Join(*language, *audio);
    qm::GameObject* pangle = world.CreateObject("PangolinController", judge);
    pangle->SetActive(false);
    pangle->AddComponent<PangolinController>()->Join(*language);
    jsc->google = google->ref();
    jsc->pangle = pangle->ref();
}

// The visuals an ad button dims while no ad is at hand: its white-drawn pictures and texts (never the
// marker, nor the button's own coloured plate).
void CollectAdVisuals(HomeBtn* hb) {
    // Reads the ad buttons listed in hb->btn, so it has to run after the builders that add them;
    // an empty reference is passed over.
    for (auto& r : hb->btn) {
        qm::GameObject* b = r.get();
        if (!b) continue;
        const int n = b->transform().childCount();
        // Stops one short because the marker is the last child: of four children 0 to 2 are
        // visited, of one none. The plate is on the button itself and so is not reached.
        for (int i = 0; i + 1 < n; ++i) {
            qm::GameObject* c = b->transform().GetChild(i);
            std::vector<qm::Image*> imgs;
            c->GetComponentsInChildren(imgs, true);
            // An exact match with white: a label in kInk, say, is left undimmed.
            for (qm::Image* im : imgs)
                if (im->color == qm::Color::White()) hb->btnImg.push_back(im->ref<qm::Image>());
            std::vector<qm::Text*> texts;
            c->GetComponentsInChildren(texts, true);
            for (qm::Text* t : texts)
                if (t->color == qm::Color::White()) hb->btnText.push_back(t->ref<qm::Text>());
            std::vector<qm::SpriteRenderer*> srs;
            c->GetComponentsInChildren(srs, true);
            for (qm::SpriteRenderer* sr : srs)
                if (sr->color == qm::Color::White()) hb->btnSr.push_back(RefTo(sr));
        }
    }
}

qm::GameObject* AddCamera(qm::World& world) {
    qm::GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<qm::Camera>();
    return cam;
}

}  // namespace

void RegisterScenes(qm::World& world) {
    // Registered here, ahead of both scenes, since their builders name sprites as they create
    // images.
    ArtKit::RegisterSprites(world.engine().localization);
    HandDownRewards();
    world.RegisterScene(0, "Loading", BuildLoadingScene);
    world.RegisterScene(1, "Build", BuildGameScene);
}

void BuildLoadingScene(qm::World& world) {
    AddPersistentServices(world);
    AddCamera(world);
    qm::GameObject* canvas = world.CreateObject("Canvas");
    Img(canvas, "Background", "ui/loading_bg", {0, 0}, {1080, 1920}, qm::Color::White())->stretchToScreen = true;
    Img(canvas, "Logo", "art/shop_logo", Layout::Loading::kTitlePos, {520, 520});
    LocLabel(canvas, "Title", "title", {0, 80}, {1000, 140}, 96, Palette::kWoodDark);
    LocLabel(canvas, "Hint", "loading", {0, -330}, {900, 80}, 44, Palette::kWood);
    // 16 larger than the bar both ways, which leaves a rim of 8 on each side.
    Img(canvas, "BarBack", "ui/round", Layout::Loading::kBarPos, Layout::Loading::kBarSize + Vec2{16, 16},
        Palette::kWoodDark);
    qm::Image* bar =
        Img(canvas, "Progress", "ui/bar", Layout::Loading::kBarPos, Layout::Loading::kBarSize, Palette::kTeal);
    // Filled across its width from empty: at a fillAmount of 0.5 half of the bar would show.
    bar->fillMethod = qm::Image::Fill::Horizontal;
    bar->fillAmount = 0.0f;
    qm::Image* scroll =
        Img(canvas, "Scroll", "art/scroll", {Layout::Loading::kScrollX, Layout::Loading::kScrollStartY}, {120, 120});
    qm::GameObject* loader = world.CreateObject("Load");
    Load* load = loader->AddComponent<Load>();
    load->progress = bar->ref<qm::Image>();
    load->scroll = scroll->gameObject()->ref();
    BuildSaveNotice(canvas);
    // After the notice, as in the game scene, so that the bands are drawn over everything.
    BuildSideBands(canvas);
}

void BuildGameScene(qm::World& world) {
    AddPersistentServices(world);
    qm::GameObject* cam = AddCamera(world);
    cam->AddComponent<GameCamera>();

    GameRoots roots;
    // Controllers first: the stock record is taken before the catalogue loads the file over it.
    roots.controllers = world.CreateObject("Controllers");
    Node(roots.controllers, "Save")->AddComponent<Save>();
    Node(roots.controllers, "DataManager")->AddComponent<DataManager>();
    Node(roots.controllers, "MainManager")->AddComponent<MainManager>();
    HomeBtn* hb = Node(roots.controllers, "HomeBtn")->AddComponent<HomeBtn>();
    Node(roots.controllers, "MainBtn")->AddComponent<MainBtn>();
    Node(roots.controllers, "Money")->AddComponent<Money>();
    Node(roots.controllers, "WarehouseBtn")->AddComponent<WarehouseBtn>();
    Node(roots.controllers, "AdMiddleware")->AddComponent<AdMiddleware>();
    Node(roots.controllers, "SignIn")->AddComponent<SignIn>();

    roots.home = world.CreateObject("Home");
    roots.main = world.CreateObject("Main");
    // Home is the one screen root left active; the part builders still fill the two inactive ones.
    roots.main->SetActive(false);
    roots.warehouse = world.CreateObject("Warehouse");
    roots.warehouse->SetActive(false);
    roots.warehouse->AddComponent<SpriteDrag>();
    roots.worldCanvasMain = Node(roots.main, "CounterCanvas");
    // A hundredth, so 100 canvas pixels make one world unit and a 50 pixel offset is 0.5 units.
    roots.worldCanvasMain->transform().SetLocalScale({0.01f, 0.01f, 1});
    roots.canvas = world.CreateObject("Canvas");

    hb->main = roots.main->ref();
    hb->home = roots.home->ref();
    hb->warehouse = roots.warehouse->ref();
    hb->musicName = {"Shop", "Street", "Evening"};

    BuildHomeScreen(roots);
    BuildCounterScreen(roots);
    // Ahead of the settings and sign-in builders: with mm->set or mm->sign still empty they would
    // return without building their content.
    BuildPanels(roots);
    BuildEncounterContent(roots);
    BuildCashContent(roots);
    BuildWarehouseContent(roots);
    BuildDecorations(roots);
    BuildSettingsPanel(roots);
    BuildSignInPanel(roots);
    BuildUnlockPanels(roots);
    BuildCountingAids(roots);
    // Looks for the "HintsRow" child, so it follows BuildCountingAids, which adds the "Hints"
    // switch; without that row it mirrors nothing.
    MirrorSettingsRows(roots);
    BuildSaveNotice(roots.canvas);
    // Finds elements by path and skips those it does not find, so one built later would stay
    // unanchored without any message. It also makes the side bands, hence its place after the
    // notice.
    BuildScreenShape(roots);
    CollectAdVisuals(hb);
    CheckWiring(world);
    HandOverCrew(world);
}

}  // namespace SceneBuilder
