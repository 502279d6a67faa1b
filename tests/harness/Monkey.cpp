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
#include <algorithm>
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
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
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

// The null test comes first, so the result of a lookup that found nothing can be passed straight
// in. An object whose parent is inactive counts as not shown.
bool Shown(const qm::GameObject* g) { return g && g->activeInHierarchy() && !g->isDestroyed(); }

// Where the player is: a screen, or the pop-up open over it.
std::string Place(GameSession& s) {
    if (s.world().activeSceneIndex() != 1 || !HomeBtn::Instance) return "loading";
    if (s.ads().showing()) return "video";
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

// The deals a run must reach, as the monkey counts them.
const char* const kDealKinds[] = {"purchase", "sale to a buyer", "robber paid", "arrest", "special offer taken"};

bool AtCounterOrInStorage(const std::string& place) { return place == "counter" || place.rfind("warehouse", 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
    long events = 1000000, trace = 0, freshAt = 5;
    bool requireScreens = false, requireDeals = false;
    uint64_t seed = 1;
    HarnessArgs args("quill_monkey",
                     "usage: quill_monkey [--events N] [--seed S] [--trace N] [--every-screen yes|no]\n"
                     "                    [--every-deal yes|no] [--fresh-at R]\n"
                     "Plays N random events (default 1000000) through the game's input path and checks its\n"
                     "invariants after each. S (default 1) picks the run; --trace N shows every Nth event on\n"
                     "standard error (0, the default: none); --every-screen yes also fails a run that misses\n"
                     "a screen, --every-deal yes one that misses a kind of deal. Once R robbers (default 5)\n"
                     "were paid or caught in a game, the next gap between guests starts a new game in an\n"
                     "empty folder. Exit 0 when everything held, 1 when something did not.\n");
    args.Count("--events", events);
    args.Seed("--seed", seed);
    args.Count("--trace", trace);  // every Nth event on stderr, 0 for none
    args.YesNo("--every-screen", requireScreens);
    args.YesNo("--every-deal", requireDeals);
    args.Count("--fresh-at", freshAt);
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
    // Deals by kind, told frame by frame: purchases and sales by the deal watch, the others by GameChecks::DealKinds.
    std::map<std::string, long> kinds;
    std::string lastStage;
    GameChecks::DealKinds counter;
    auto frame = [&] {
        session->Step(ScriptDriver::kFrame);
        ++frames;
        const int purchases = deals.completedPurchases, sales = deals.completedSales;
        if (std::string f = deals.Step(); !f.empty() && dealFault.empty()) dealFault = f;
        kinds["purchase"] += deals.completedPurchases - purchases;
        kinds["sale to a buyer"] += deals.completedSales - sales;
        const std::string st = GameChecks::Stage(session->ads().showing() != nullptr);
        for (const std::string& k : counter.Step(st)) ++kinds[k];
        lastStage = st;
    };
    std::ostringstream sink;
    auto driverPtr = std::make_unique<ScriptDriver>(*session, frame, nullptr, sink);
    // The player who means it mostly takes each kind of guest's deal: a robber paid, a thief
    // reported, a special offer taken (the other ways out now and then).
    auto mindful = [](DealBot& bot) {
        bot.payRobbers = 90;
        bot.reportThieves = 95;
        bot.takeOffers = 97;
    };
    auto botPtr = std::make_unique<DealBot>(*driverPtr, seed);
    mindful(*botPtr);
    std::mt19937_64 rng(seed ^ 0x6d6f6e6b6579ull);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    qm::Input* inputPtr = &session->world().input();
    const int w = c.screenW, h = c.screenH;

    std::map<std::string, long> visits;
    long refused = 0, faults = 0, restarts = 0, freshGames = 0, stuckSince = 0, calledOff = 0, otherIncome = 0;
    std::string firstFault, firstStuck, lastLook;
    const char* const kTargets[] = {"drawer", "cash", "given", "small", "big"};
    // Where the player's eye goes among the shown controls: the counter's and the storage's own far more
    // than the top bar's, whose pop-ups lead away from the deals.
    // Weight 1 is for the presses that lead away from a deal: the top bar's pop-ups and a refusal, which
    // ends the deal under way; a side panel (a room, a repair) only delays it.
    auto weight = [](const std::string& op) {
        if (op == "MainBtn.Refuse" || op == "MainBtn.CallOff") return 1;
        if (op == "WarehouseBtn.ExpansionOpen" || op == "WarehouseBtn.RepairOpen") return 2;
        if (op.rfind("MainBtn.", 0) == 0 || op.rfind("WarehouseBtn.", 0) == 0) return 8;
        if (op == "HomeBtn.Set" || op == "HomeBtn.Sign" || op == "HomeBtn.WatchAd" ||
            op.rfind("HomeBtn.Decoration", 0) == 0)
            return 1;
        return 3;
    };
    auto restart = [&](bool fresh) {
        botPtr.reset();
        driverPtr.reset();
        session.reset();
        if (fresh) {
            // A player starting over: the folder emptied, a new game.
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(pattern, ec)) fs::remove_all(entry.path(), ec);
        }
        session = GameSession::Create(c, &err);
        if (!session) {
            std::cerr << "monkey: restart: " << err << "\n";
            std::exit(2);
        }
        driverPtr = std::make_unique<ScriptDriver>(*session, frame, nullptr, sink);
        botPtr = std::make_unique<DealBot>(*driverPtr, rng());
        mindful(*botPtr);
        inputPtr = &session->world().input();
        calledOff += deals.calledOff;
        otherIncome += deals.withOtherIncome;
        deals = GameChecks::DealWatch();
        counter = GameChecks::DealKinds();
    };
    const auto started = std::chrono::steady_clock::now();
    for (long e = 0; e < events; ++e) {
        // Who walks in next is cast (through the game's seams for the figure and the kind): mostly the
        // kind of deal reached least so far, so that every kind comes as often as the others.
        // The figure is taken as the guest sets out, the kind and the wanted type as it arrives: the
        // next guest is cast only once all three are, or the arriving one would take the next's kind.
        MainBtn* mb = MainBtn::Instance;
        if (mb && !mb->nextFigure && !mb->nextKindDraw && !mb->nextTypeDraw) {
            static constexpr Guest kCast[] = {Guest::Seller, Guest::Buyer, Guest::Robber, Guest::Thief,
                                              Guest::SpecialOffer};
            size_t least = static_cast<size_t>(uniform(0, 4));
            if (uniform(0, 99) < 90)
                for (size_t i = 0; i < std::size(kCast); ++i)
                    if (kinds[kDealKinds[i]] < kinds[kDealKinds[least]]) least = i;
            // A buyer asks for a type the storage holds (DealBot::Cast); with an empty storage sellers
            // come instead to stock it.
            if (kCast[least] == Guest::Buyer && Save::Instance && Save::Instance->gameData.smallType.empty() &&
                Save::Instance->gameData.bigType.empty())
                least = 0;
            DealBot::Cast(kCast[least], rng());
        } else if (mb && mb->nextTypeDraw) {
            // The buyer on the way asks for what the storage holds when it arrives, not when it was cast
            // (the deal under way may sell the last of its type meanwhile).
            const std::vector<int32_t> types = DealBot::HeldTypes();
            if (!types.empty() && std::find(types.begin(), types.end(), *mb->nextTypeDraw) == types.end())
                mb->nextTypeDraw = types[static_cast<size_t>(uniform(0, static_cast<int>(types.size()) - 1))];
        }
        std::string line;
        bool settle = false;  // a panel closing takes a press only once it is gone
        // Events are weighted by screen: over a pop-up the player mostly means to get back to the
        // shop, so random play is spent where the deals are, at the counter and in storage.
        const std::string at = Place(*session);
        const bool aside = !AtCounterOrInStorage(at);
        int kind = uniform(0, 99);
        // The game loading is waited for; a video is watched, mostly; a pop-up mostly closed or dealt with.
        if (at == "loading") kind = 99;
        if (at == "video" && kind < 90) kind = -2;
        if (aside && kind < 75) kind = kind < 45 ? -2 : -1;
        if (kind == -1) {
            // The pop-up's way out, as the player who wants back to the shop takes it.
            std::vector<std::string> closes;
            session->world().ForEach(
                [&](qm::GameObject* g) {
                    auto* b = g->GetComponent<qm::Button>();
                    if (b && Shown(g) && b->interactable && b->operation.ends_with("Close"))
                        closes.push_back(b->operation);
                },
                true);
            if (!closes.empty())
                line = "press " + closes[static_cast<size_t>(uniform(0, static_cast<int>(closes.size()) - 1))];
            settle = !closes.empty();
        }
        if (kind == -2 || (kind >= 0 && kind < 64) || (kind == -1 && line.empty())) {
            // A player who means it: one step of the deal under way, or of the shop between deals.
            line = "bot: " + botPtr->Act();
        } else if (kind >= 64 && kind < 78) {
            // Any control that is shown now, the counter's and the storage's preferred.
            std::vector<std::pair<std::string, int>> ops;
            int sum = 0;
            session->world().ForEach(
                [&](qm::GameObject* g) {
                    auto* b = g->GetComponent<qm::Button>();
                    if (b && Shown(g) && b->interactable && !b->operation.empty()) {
                        ops.emplace_back(b->operation, weight(b->operation));
                        sum += ops.back().second;
                    }
                },
                true);
            // The presses that lead away only now and then (during a payment the calendar may be all
            // there is to press; the money is then what the hand goes to).
            if (uniform(0, 99) < 90) {
                std::erase_if(ops, [](const auto& o) { return o.second == 1; });
                sum = 0;
                for (const auto& o : ops) sum += o.second;
                if (ops.empty()) kind = 78;
            }
            for (int pick = sum > 0 ? uniform(0, sum - 1) : -1; const auto& [op, wt] : ops)
                if ((pick -= wt) < 0) {
                    line = "press " + op;
                    break;
                }
        }
        if (kind >= 78 && kind < 86) {
            // Money on its way where it is owed: a piece handed out towards what the drawer owes, or the
            // buyer's cash into its compartment; now and then a piece anywhere on the counter.
            DataManager* dm = DataManager::Instance;
            const int32_t owed = dm && Prefs::HasKey("Dib") ? dm->ReadDibData() : 0;
            auto cash = session->world().registry().FindTarget("cash");
            std::vector<std::string> owedMoves;
            for (size_t i = 0; i < Denominations::kKeys.size(); ++i) {
                const std::string& k = Denominations::kKeys[i];
                if (owed > 0 && Denominations::kCents[i] <= owed && dm->ReadMoneyNumData(k) > 0)
                    owedMoves.push_back(uniform(0, 1) ? "drag drawer:" + k + " zone" : "tap drawer:" + k);
                if (cash && cash(k))
                    owedMoves.push_back(uniform(0, 1) ? "drag cash:" + k + " drawer:" + k : "tap cash:" + k);
            }
            if (!owedMoves.empty() && uniform(0, 99) < 80) {
                line = owedMoves[static_cast<size_t>(uniform(0, static_cast<int>(owedMoves.size()) - 1))];
            } else {
                const std::string kindName = kTargets[uniform(0, 4)];
                const std::string arg = kindName == "small" || kindName == "big"
                                            ? std::to_string(uniform(1, kindName == "small" ? 8 : 4))
                                            : Denominations::kKeys[static_cast<size_t>(uniform(0, 9))];
                line = (uniform(0, 3) == 0 ? "drag " + kindName + ":" + arg +
                                                 " drawer:" + Denominations::kKeys[static_cast<size_t>(uniform(0, 9))]
                                           : "tap " + kindName + ":" + arg);
            }
        } else if (kind >= 86 && kind < 95) {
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
        } else if (kind >= 95) {
            line = at == "loading" ? "wait 0.5" : "wait " + std::to_string(uniform(1, 30) / 60.0);
        }
        if (!line.empty() && line.rfind("bot: ", 0) != 0) {
            std::string why;
            if (!driverPtr->Execute(line, why)) ++refused;
            if (settle) driverPtr->Execute("wait 0.5", why);
        }
        ++visits[Place(*session)];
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
            restart(false);
            stuckSince = e;
        } else if (freshAt > 0 && Prefs::GetInt("RobberNum") >= freshAt && GameChecks::BetweenGuests()) {
            // Each robber asks 50 dollars more than the last: after a few, a new game.
            ++freshGames;
            restart(true);
        }
        if (trace > 0 && e % trace == 0)
            std::fprintf(stderr, "%ld %s | %s | Level %d Coin %d Dib %d Robbers %d | %s\n", e, Place(*session).c_str(),
                         line.c_str(), session->store().GetInt("Level"), session->store().GetInt("Coin"),
                         session->store().GetInt("Dib"), session->store().GetInt("RobberNum"), lastStage.c_str());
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
        "monkey: seed %llu, %ld events, %ld frames, %ld refused, %ld restarts when stuck, %ld new games, %ld faults, "
        "%.1f s; reached %s\n",
        static_cast<unsigned long long>(seed), events, frames, refused, restarts, freshGames, faults, secs,
        places.c_str());
    std::string byKind;
    for (const char* k : kDealKinds)
        byKind += (byKind.empty() ? "" : ", ") + std::string(k) + " " + std::to_string(kinds[k]);
    std::string refusals;
    long sentAway = 0;
    for (const auto& [k, n] : kinds)
        if (k.rfind("refused ", 0) == 0) {
            sentAway += n;
            refusals += (refusals.empty() ? "" : ", ") + k.substr(8) + " " + std::to_string(n);
        }
    refusals = std::to_string(sentAway) + (refusals.empty() ? "" : " (" + refusals + ")");
    long near = 0;
    for (const auto& [name, n] : visits)
        if (AtCounterOrInStorage(name)) near += n;
    std::printf(
        "monkey: deals by kind: %s; besides: refused %s, %ld called off, %ld with other money on the way; %ld of %ld "
        "events at the counter or in storage\n",
        byKind.c_str(), refusals.c_str(), calledOff + deals.calledOff, otherIncome + deals.withOtherIncome, near,
        events);
    if (!firstStuck.empty()) std::fprintf(stderr, "monkey: first stuck from %s\n", firstStuck.substr(0, 4000).c_str());
    if (!firstFault.empty()) std::fprintf(stderr, "monkey: first fault at %s\n", firstFault.c_str());
    const char* const kScreens[] = {"home", "counter", "warehouse", "warehouse card"};
    bool everywhere = true;
    for (const char* s : kScreens) everywhere = everywhere && visits.count(s);
    bool popup = false;
    for (const auto& [name, n] : visits) popup = popup || name.rfind("pop-up", 0) == 0;
    if (!everywhere || !popup) std::fprintf(stderr, "monkey: not every screen was reached\n");
    bool everyDeal = true;
    for (const char* k : kDealKinds)
        if (kinds[k] == 0) {
            everyDeal = false;
            std::fprintf(stderr, "monkey: no %s was reached\n", k);
        }
    if (requireDeals && !everyDeal) return 1;
    return faults == 0 && (!requireScreens || (everywhere && popup)) ? 0 : 1;
}
