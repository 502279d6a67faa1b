/*
 * Gives the game scene's controllers and parts the references they need to work with one another,
 * once the scene's objects exist. It wakes the controllers, looks up those that have announced
 * themselves through their static Instance, then finds a few parts through the fields of HomeBtn
 * and MainManager. The lacks it notes are gathered into one message and thrown before the first
 * Join. After that it builds a single Crew and passes it round: data first, then the controllers,
 * then the parts found by walking the world, last the pan and the articles.
 */
#include "shell/Crew.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cash/CountingHint.h"
#include "cash/Money.h"
#include "cash/MoneyPanel.h"
#include "cash/TakeMoney.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Localization.h"
#include "data/Save.h"
#include "encounter/CardLanguage.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "scene/SceneBuilder.h"
#include "shell/AudioManager.h"
#include "shell/EdgeAnchor.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "warehouse/Bg.h"
#include "warehouse/BigIndex.h"
#include "warehouse/CardContent.h"
#include "warehouse/Click.h"
#include "warehouse/PutOnTheFloor.h"
#include "warehouse/PutOnTheShelf.h"
#include "warehouse/Rotate.h"
#include "warehouse/SmallIndex.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/StorageGuide.h"
#include "warehouse/WarehouseBtn.h"

namespace SceneBuilder {

namespace {
// The scene's parts that work with the crew, shown or not, and those of the templates copied later
// (a room and its groups and slots): each copy keeps what its template was handed.
void JoinParts(qm::World& world, const Crew& crew) {
    // The tests are separate, not an else chain, because one object may carry several of these
    // parts and each has to join. A new kind of part that needs the crew must be added here,
    // unless it is joined by hand below as TakeMoney, SpriteDrag and Click are.
    auto join = [&crew](qm::GameObject* g) {
        if (auto* c = g->GetComponent<PutOnTheShelf>()) c->Join(crew);
        if (auto* c = g->GetComponent<PutOnTheFloor>()) c->Join(crew);
        if (auto* c = g->GetComponent<SmallIndex>()) c->Join(crew);
        if (auto* c = g->GetComponent<BigIndex>()) c->Join(crew);
        if (auto* c = g->GetComponent<Rotate>()) c->Join(crew);
        if (auto* c = g->GetComponent<StorageGuide>()) c->Join(crew);
        if (auto* c = g->GetComponent<CardLanguage>()) c->Join(crew);
        if (auto* c = g->GetComponent<EdgeAnchor>()) c->Join(crew);
        if (auto* c = g->GetComponent<Bg>()) c->Join(crew);
        if (auto* c = g->GetComponent<CardContent>()) c->Join(crew);
    };
    world.ForEach(join, true);
    world.ForEachTemplateObject(join);
}
}  // namespace

void HandOverCrew(qm::World& world) {
    // The controllers take their places as they wake.
    world.FlushAwake();
    // The table copies the Instance pointers as they stand at this moment, so it must stay below
    // the flush. Holding them as const void* lets unrelated classes share one loop that only asks
    // whether each is null.
    const std::pair<const char*, const void*> each[] = {{"Save", Save::Instance},
                                                        {"DataManager", DataManager::Instance},
                                                        {"Localization", Localization::Instance},
                                                        {"AudioManager", AudioManager::Instance},
                                                        {"GameCamera", GameCamera::Instance},
                                                        {"MainManager", MainManager::Instance},
                                                        {"Money", Money::Instance},
                                                        {"WarehouseBtn", WarehouseBtn::Instance},
                                                        {"MainBtn", MainBtn::Instance},
                                                        {"HomeBtn", HomeBtn::Instance},
                                                        {"SignIn", SignIn::Instance},
                                                        {"CountingHint", CountingHint::Instance}};
    std::string missing;
    // Puts a comma before each name but the first: with Save and Money absent the message ends in
    // "Save, Money".
    auto lack = [&missing](const std::string& name) { missing += (missing.empty() ? "" : ", ") + name; };
    for (const auto& [name, what] : each)
        if (!what) lack(name);
    // The pan, the counting panel and the compartments are no controllers of the crew, but work with
    // it. They lie on rows still shut, so they have not woken: each is found where it lies (a
    // controller missing that holds the place is named already).
    HomeBtn* home = HomeBtn::Instance;
    MainManager* main = MainManager::Instance;
    qm::GameObject* row = home ? home->warehouse.get() : nullptr;
    SpriteDrag* pan = row ? row->GetComponent<SpriteDrag>() : nullptr;
    if (row && !pan) lack("SpriteDrag");
    qm::GameObject* strip = home ? home->main.get() : nullptr;
    // The panel may lie at any depth below the strip, so the children are searched too, and true
    // takes in those not shown.
    MoneyPanel* panel = strip ? strip->GetComponentInChildren<MoneyPanel>(true) : nullptr;
    // Tests home and not strip, so a HomeBtn whose main row is unset is reported here as well.
    // Without a HomeBtn the table above has already named the cause.
    if (home && !panel) lack("MoneyPanel");
    std::vector<TakeMoney*> compartments;
    if (main)
        for (size_t i = 0; i < main->target.size(); ++i) {
            // Names the compartment in the message by its denomination's key, or by its bare index
            // when the index is no valid denomination.
            const std::string key =
                Denominations::Valid(static_cast<int>(i)) ? Denominations::Key(static_cast<int>(i)) : std::to_string(i);
            qm::SpriteRenderer* sr = main->target[i].get();
            // The target list holds the picture inside a compartment, while TakeMoney sits on that
            // picture's parent. An empty entry, a picture without a parent and a parent without
            // TakeMoney all end in the same lack.
            qm::GameObject* compartment = sr ? sr->gameObject()->transform().parent() : nullptr;
            TakeMoney* slot = compartment ? compartment->GetComponent<TakeMoney>() : nullptr;
            if (slot)
                compartments.push_back(slot);
            else
                lack("TakeMoney of compartment " + key);
        }
    if (!missing.empty()) {
        qm::Log::Error("the game scene lacks controllers: " + missing);
        throw std::logic_error("the game scene lacks controllers: " + missing);
    }
    // The values are matched to Crew's members by position, so this order must follow the
    // struct's. MainBtn and HomeBtn each fill two neighbouring places. The Instance pointers can
    // be dereferenced only because a null one has thrown above.
    const Crew crew{*Save::Instance,       *DataManager::Instance, *Localization::Instance, *AudioManager::Instance,
                    *GameCamera::Instance, *MainManager::Instance, *Money::Instance,        *WarehouseBtn::Instance,
                    *MainBtn::Instance,    *MainBtn::Instance,     *HomeBtn::Instance,      *HomeBtn::Instance,
                    *SignIn::Instance};
    crew.data.Join(crew.save, crew.language);
    crew.camera.Join(crew);
    crew.main.Join(crew);
    crew.storage.Join(crew);
    crew.counter.Join(crew);
    crew.signIn.Join(crew);
    crew.home.Join(crew);
    // CountingHint is not a member of the crew, so Money receives it as a second argument.
    CountingHint& hint = *CountingHint::Instance;
    hint.Join(crew);
    crew.money.Join(crew, hint);
    panel->Join(crew);
    for (TakeMoney* slot : compartments) slot->Join(crew);
    JoinParts(world, crew);
    pan->Join(crew);
    // Click needs the pan besides the crew, which is why JoinParts leaves it out. Empty entries
    // and articles without a Click are passed over.
    for (const auto& t : crew.data.oldArticle)
        if (auto* click = t ? t->GetComponent<Click>() : nullptr) click->Join(crew, *pan);
}

}  // namespace SceneBuilder
