// Random play through the in-process game's real input path: taps and drags anywhere, presses of
// any shown control, taps of the counter's and warehouse's targets, and waits. After every event
// the frame checks and, after every completed deal, its bookkeeping must hold, and the game must have
// logged no error line (a control reaching for a part of the scene that is not there, for one).
//
//   quill_monkey [--events N] [--seed S] [--trace N] [--every-screen yes|no]
//
// A full run must also reach every screen (--every-screen yes); a short one need not.
//
// Same seed, same events. Refused commands (a control that is not shown...) do not end the run.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "data/Denominations.h"
#include "harness/DealBot.h"
#include "harness/GameChecks.h"
#include "harness/HarnessArgs.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/UIElement.h"
#include "platform/World.h"
#include "platform/ads/SimAdNetwork.h"
#include "shell/MainManager.h"

namespace fs = std::filesystem;

namespace {

bool Shown(const qm::GameObject* g) { return g && g->activeInHierarchy() && !g->isDestroyed(); }

// Where the player is: a screen, or the pop-up open over it.
std::string Place(GameSession& s) {
    if (s.world().activeSceneIndex() != 1 || !HomeBtn::Instance) return "loading";
    HomeBtn* h = HomeBtn::Instance;
    if (MainManager* mm = MainManager::Instance) {
        const std::pair<const char*, qm::Ref<qm::GameObject>*> popups[] = {
            {"pop-up: settings", &mm->set},       {"pop-up: sign-in", &mm->sign},
            {"pop-up: coin offer", &mm->watchAd}, {"pop-up: daily summary", &mm->daily},
            {"warehouse card", &mm->sellOut},     {"pop-up: expansion", &mm->expansion},
            {"pop-up: repair", &mm->repair},      {"pop-up: arrest", &mm->arrest},
            {"pop-up: day-7 gift", &mm->signGet}, {"pop-up: information", &mm->information},
        };
        // A closed panel may stay active off the canvas: only one on it counts.
        for (const auto& [name, ref] : popups)
            if (qm::GameObject* g = ref->get(); Shown(g)) {
                auto* ui = g->GetComponent<qm::UIElement>();
                float x0, y0, x1, y1;
                if (!ui) return name;
                ui->CanvasRect(x0, y0, x1, y1);
                if ((y0 + y1) / 2 > -960 && (y0 + y1) / 2 < 960 && (x0 + x1) / 2 > -540 && (x0 + x1) / 2 < 540)
                    return name;
            }
    }
    if (h->warehouse && h->warehouse->activeSelf()) return "warehouse";
    if (h->home && h->home->activeSelf()) return "home";
    return "counter";
}

}  // namespace

int main(int argc, char** argv) {
    long events = 1000000, trace = 0;
    bool requireScreens = false;
    uint64_t seed = 1;
    HarnessArgs args("quill_monkey",
                     "usage: quill_monkey [--events N] [--seed S] [--trace N] [--every-screen yes|no]\n"
                     "Plays N random events (default 1000000) through the game's input path and checks its\n"
                     "invariants after each. S (default 1) picks the run; --trace N shows every Nth event on\n"
                     "standard error (0, the default: none); --every-screen yes also fails a run that misses\n"
                     "a screen. Exit 0 when everything held, 1 when something did not.\n");
    args.Count("--events", events);
    args.Seed("--seed", seed);
    args.Count("--trace", trace);  // every Nth event on stderr, 0 for none
    args.YesNo("--every-screen", requireScreens);
    if (const int rc = args.Parse(argc, argv); rc >= 0) return rc;
    static std::vector<std::string> errorLines;  // outlives the sink, which stays to the end
    qm::Log::SetSink([](qm::Log::Level level, std::string_view line) {
        if (level == qm::Log::Level::Error) errorLines.emplace_back(line);
    });
    std::string pattern = (fs::temp_directory_path() / "quill-monkey-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const GameSession::Config c = GameChecks::Config(pattern, seed);
    std::string err;
    auto session = GameSession::Create(c, &err);
    if (!session) {
        std::cerr << "monkey: " << err << "\n";
        return 2;
    }
    long frames = 0;
    GameChecks::DealWatch deals;
    std::string dealFault;
    auto frame = [&] {
        session->Step(ScriptDriver::kFrame);
        ++frames;
        if (std::string f = deals.Step(); !f.empty() && dealFault.empty()) dealFault = f;
    };
    std::ostringstream sink;
    auto driverPtr = std::make_unique<ScriptDriver>(*session, frame, nullptr, sink);
    auto botPtr = std::make_unique<DealBot>(*driverPtr);
    std::mt19937_64 rng(seed ^ 0x6d6f6e6b6579ull);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    qm::Input* inputPtr = &session->world().input();
    const int w = c.screenW, h = c.screenH;

    std::map<std::string, long> visits, kinds;
    std::string lastStage;
    long refused = 0, faults = 0, restarts = 0, stuckSince = 0, purchases = 0, sales = 0, calledOff = 0,
         otherIncome = 0;
    std::string firstFault, firstStuck, lastLook;
    const char* const kTargets[] = {"drawer", "cash", "given", "small", "big"};
    const auto started = std::chrono::steady_clock::now();
    for (long e = 0; e < events; ++e) {
        std::string line;
        bool settle = false;  // a panel closing takes a press only once it is gone
        // Events are weighted by screen: over a pop-up the player mostly means to get back to the
        // shop, so random play is spent where the deals are, at the counter and in storage.
        const std::string at = Place(*session);
        const bool aside = at.rfind("pop-up", 0) == 0 || at == "home" || at == "loading";
        const int kind = aside && uniform(0, 99) < 85 ? -1 : uniform(0, 99);
        if (kind < 0) {
            // The pop-up's way out, as the player who wants back to the shop takes it.
            std::vector<std::string> closes;
            session->world().ForEach(
                [&](qm::GameObject* g) {
                    auto* b = g->GetComponent<qm::Button>();
                    if (b && Shown(g) && b->interactable && b->operation.ends_with("Close"))
                        closes.push_back(b->operation);
                },
                true);
            line = closes.empty()
                       ? "bot: " + botPtr->Act()
                       : "press " + closes[static_cast<size_t>(uniform(0, static_cast<int>(closes.size()) - 1))];
            settle = !closes.empty();
        } else if (kind < 15) {
            // Now and then a player who means it, so deals get completed among the random events.
            line = "bot: " + botPtr->Act();
        } else if (kind < 50) {
            // Any control that is shown now.
            std::vector<std::string> ops;
            session->world().ForEach(
                [&](qm::GameObject* g) {
                    auto* b = g->GetComponent<qm::Button>();
                    if (b && Shown(g) && b->interactable && !b->operation.empty()) ops.push_back(b->operation);
                },
                true);
            if (!ops.empty()) line = "press " + ops[static_cast<size_t>(uniform(0, static_cast<int>(ops.size()) - 1))];
        } else if (kind < 65) {
            const std::string kindName = kTargets[uniform(0, 4)];
            const std::string arg = kindName == "small" || kindName == "big"
                                        ? std::to_string(uniform(1, kindName == "small" ? 8 : 4))
                                        : Denominations::kKeys[static_cast<size_t>(uniform(0, 9))];
            line = (uniform(0, 3) == 0 ? "drag " + kindName + ":" + arg +
                                             " drawer:" + Denominations::kKeys[static_cast<size_t>(uniform(0, 9))]
                                       : "tap " + kindName + ":" + arg);
        } else if (kind < 82) {
            // A tap or drag anywhere.
            const qm::Vec2 a{static_cast<float>(uniform(0, w - 1)), static_cast<float>(uniform(0, h - 1))};
            inputPtr->QueuePress(a);
            frame();
            if (uniform(0, 2) == 0) {
                const qm::Vec2 b{static_cast<float>(uniform(0, w - 1)), static_cast<float>(uniform(0, h - 1))};
                for (int i = 1; i <= 6; ++i) {
                    inputPtr->QueueMove(a + (b - a) * (static_cast<float>(i) / 6));
                    frame();
                }
                inputPtr->QueueRelease(b);
            } else {
                inputPtr->QueueRelease(a);
            }
            frame();
        } else {
            line = "wait " + std::to_string(uniform(1, 30) / 60.0);
        }
        if (!line.empty() && line.rfind("bot: ", 0) != 0) {
            std::string why;
            if (!driverPtr->Execute(line, why)) ++refused;
            if (settle) driverPtr->Execute("wait 0.5", why);
        }
        ++visits[Place(*session)];
        // Deals without a payment, told by how the stage moved: a robber paid, an arrest, a refusal.
        if (std::string st = GameChecks::Stage(session->ads().showing() != nullptr); st != lastStage) {
            const auto colon = lastStage.find(": offer");
            if (colon != std::string::npos && st == lastStage.substr(0, colon) + ": walk-out")
                ++kinds[lastStage.rfind("robber", 0) == 0 ? "robber paid" : "refusal"];
            if (st == "police: report" && lastStage != "police: reward video") ++kinds["police"];
            lastStage = st;
        }
        // A game in which nothing has moved for a long while is stuck (the player has no control
        // left that does anything): the player's way out is to close the game and start it again.
        std::string look = Place(*session);
        for (const char* k : {"Level", "Coin", "Dib", "Total", "Earn"})
            look += "," + std::to_string(session->store().GetInt(k));
        if (look != lastLook) stuckSince = e;
        lastLook = look;
        if (e - stuckSince > 4000) {
            if (firstStuck.empty())
                firstStuck =
                    "event " + std::to_string(stuckSince) + " at " + Place(*session) + ": " + driverPtr->Dump();
            ++restarts;
            botPtr.reset();
            driverPtr.reset();
            session.reset();
            session = GameSession::Create(c, &err);
            if (!session) {
                std::cerr << "monkey: restart: " << err << "\n";
                return 2;
            }
            driverPtr = std::make_unique<ScriptDriver>(*session, frame, nullptr, sink);
            botPtr = std::make_unique<DealBot>(*driverPtr);
            inputPtr = &session->world().input();
            purchases += deals.completedPurchases;
            sales += deals.completedSales;
            calledOff += deals.calledOff;
            otherIncome += deals.withOtherIncome;
            deals = GameChecks::DealWatch();
            stuckSince = e;
        }
        if (trace > 0 && e % trace == 0)
            std::fprintf(stderr, "%ld %s | %s | Level %d Coin %d Dib %d\n", e, Place(*session).c_str(), line.c_str(),
                         session->store().GetInt("Level"), session->store().GetInt("Coin"),
                         session->store().GetInt("Dib"));
        std::string fault = GameChecks::FrameFaults();
        if (fault.empty()) fault = dealFault;
        dealFault.clear();
        if (fault.empty() && !errorLines.empty()) fault = "error line: " + errorLines.front();
        errorLines.clear();
        if (!fault.empty()) {
            ++faults;
            if (firstFault.empty())
                firstFault = "event " + std::to_string(e) + " (" + line + "): " + fault +
                             "\n  state: " + driverPtr->Dump().substr(0, 6000);
        }
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (trace > 0) {
        std::map<std::string, int> names;
        long objects = 0;
        session->world().ForEach(
            [&](qm::GameObject* g) {
                ++objects;
                ++names[g->name];
            },
            true);
        std::fprintf(stderr, "objects: %ld;", objects);
        for (const auto& [n, k] : names)
            if (k > 20) std::fprintf(stderr, " %s x%d", n.c_str(), k);
        std::fprintf(stderr, "\n%s\ncontrols:", driverPtr->Dump().c_str());
        session->world().ForEach(
            [&](qm::GameObject* g) {
                auto* b = g->GetComponent<qm::Button>();
                if (!b || !Shown(g)) return;
                std::fprintf(stderr, " %s%s", b->operation.c_str(), b->interactable ? "" : "(off)");
                if (auto* ui = g->GetComponent<qm::UIElement>()) {
                    float x0, y0, x1, y1;
                    ui->CanvasRect(x0, y0, x1, y1);
                    qm::GameObject* hit = qm::Input::PointerTarget(
                        inputPtr->RaycastUI(inputPtr->CanvasToScreen({(x0 + x1) / 2, (y0 + y1) / 2})));
                    if (hit != g) std::fprintf(stderr, "(covered by %s)", hit ? hit->name.c_str() : "nothing");
                }
            },
            true);
        for (const char* op : {"MainBtn.Refuse", "MainBtn.Accept"}) {
            std::string why;
            std::fprintf(stderr, "\npress %s: %s", op,
                         driverPtr->Execute(std::string("press ") + op, why) ? "done" : why.c_str());
        }
        std::fprintf(stderr, "\n%s\n", driverPtr->Dump().c_str());
    }
    session.reset();
    if (!errorLines.empty()) {
        ++faults;
        if (firstFault.empty()) firstFault = "the end of the run: error line: " + errorLines.front();
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
    std::string places;
    for (const auto& [name, n] : visits) places += (places.empty() ? "" : ", ") + name + " " + std::to_string(n);
    std::printf(
        "monkey: seed %llu, %ld events, %ld frames, %ld refused, %ld purchases, %ld sales, %ld called off, %ld with "
        "other money on the way, %ld restarts when stuck, %ld faults, %.1f s; reached %s\n",
        static_cast<unsigned long long>(seed), events, frames, refused, purchases + deals.completedPurchases,
        sales + deals.completedSales, calledOff + deals.calledOff, otherIncome + deals.withOtherIncome, restarts,
        faults, secs, places.c_str());
    kinds["purchase"] = purchases + deals.completedPurchases;
    kinds["sale to a buyer"] = sales + deals.completedSales;
    std::string byKind;
    for (const auto& [k, n] : kinds) byKind += (byKind.empty() ? "" : ", ") + k + " " + std::to_string(n);
    long near = 0;
    for (const auto& [name, n] : visits)
        if (name == "counter" || name.rfind("warehouse", 0) == 0) near += n;
    std::printf("monkey: deals by kind: %s; %ld of %ld events at the counter or in storage\n", byKind.c_str(), near,
                events);
    if (!firstStuck.empty()) std::fprintf(stderr, "monkey: first stuck from %s\n", firstStuck.substr(0, 4000).c_str());
    if (!firstFault.empty()) std::fprintf(stderr, "monkey: first fault at %s\n", firstFault.c_str());
    const char* const kScreens[] = {"home", "counter", "warehouse", "warehouse card"};
    bool everywhere = true;
    for (const char* s : kScreens) everywhere = everywhere && visits.count(s);
    bool popup = false;
    for (const auto& [name, n] : visits) popup = popup || name.rfind("pop-up", 0) == 0;
    if (!everywhere || !popup) std::fprintf(stderr, "monkey: not every screen was reached\n");
    return faults == 0 && (!requireScreens || (everywhere && popup)) ? 0 : 1;
}
