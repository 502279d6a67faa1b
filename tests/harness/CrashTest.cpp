// Kills the game with SIGKILL while it plays real deals, at random instants and right after a file
// replacement, restarts it on the same folder and checks that the store and the stock file on disk
// are those of a frame the game completed, and that the restarted game is sound.
//
//   quill_crashtest [--kills N] [--seed S] [--max-ms M] [--every-deal yes|no]
//
// Same seed, same kills. A child waiting for a file replacement that does not come within 8 x M ms
// is killed at that instant instead. The child reports, for every frame, a hash of what the frame's commit is
// about to write and when that commit is done, so the parent knows the two states the disk may hold.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "app/Books.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "data/BaseUtils.h"
#include "data/Ledger.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "harness/DealBot.h"
#include "harness/GameChecks.h"
#include "harness/HarnessArgs.h"
#include "platform/AtomicFile.h"
#include "platform/FileFaults.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/ads/SimAdNetwork.h"

namespace fs = std::filesystem;

namespace {

uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string StockFile(const std::string& dir) { return dir + "/game_SaveData/Quillmart.text"; }

std::string ReadOr(const std::string& path) {
    std::string bytes;
    qm::ReadFile(path, bytes);
    return bytes;
}

// What a fresh start would find: the store (after finishing an interrupted file replacement) and
// the stock file.
bool DiskHash(const std::string& dir, uint64_t& out, std::string& err) {
    auto store = qm::SqliteStore::Open(dir, &err);
    if (!store) return false;
    const std::string entries = GameChecks::StoreEntries(*store);
    out = Hash(GameChecks::Digest(entries, ReadOr(StockFile(dir))));
    return true;
}

void Send(int fd, const std::string& line) {
    const std::string l = line + "\n";
    size_t off = 0;
    while (off < l.size()) {
        const ssize_t n = ::write(fd, l.data() + off, l.size() - off);
        if (n <= 0) _exit(4);
        off += static_cast<size_t>(n);
    }
}

enum class Kill { RandomInstant, AfterReplacement };

// The stages a kill is aimed at, in turn, besides instants at random and right after file replacements.
const char* const kAims[] = {
    "purchase: offer",
    "purchase: drawer coming",
    "purchase: paying",
    "purchase: booking",
    "purchase: walk-out",
    "sale: offer",
    "sale: choosing",
    "sale: sell-out panel",
    "sale: cash arriving",
    "sale: cash-in",
    "sale: change",
    "sale: booking",
    "sale: walk-out",
    "special offer: offer",
    "special offer: offer video",
    "stolen goods: offer",
    "stolen goods: paying",
    "robber: offer",
    "robber: cannot pay",
    "robber: walk-out",
    "robber: police video",
    "police: officer walking in",
    "police: arrest walk-out",
    "police: report",
    "day's end: summary",
    "storage",
};

[[noreturn]] void Child(const std::string& dir, uint64_t seed, Kill kill, const std::string& aim, int fd) {
    // An error the game logs is a fault like any other: a kill leaves nothing it should complain of.
    qm::Log::SetSink([fd](qm::Log::Level level, std::string_view line) {
        if (level == qm::Log::Level::Error) Send(fd, "V the game logged an error: " + std::string(line));
    });
    if (kill == Kill::AfterReplacement)
        qm::FileFaults::Install([](qm::FileOp op, const std::string& path) {
            if (op == qm::FileOp::Replaced && path.find("Quillmart.text") != std::string::npos) raise(SIGKILL);
            return 0;
        });
    std::string err;
    auto session = GameSession::Create(GameChecks::Config(dir, seed), &err);
    if (!session) {
        Send(fd, "V cannot start: " + err);
        _exit(5);
    }
    auto* sql = dynamic_cast<qm::SqliteStore*>(&session->store());
    const std::string file = StockFile(dir);
    std::string onDisk = ReadOr(file);
    GameChecks::DealWatch deals;
    GameChecks::DealKinds kinds;
    bool booted = false;
    std::string stage;
    std::mt19937_64 rng(seed);
    int inStage = 0, killAt = 0;
    auto step = [&] {
        session->Advance(ScriptDriver::kFrame);
        if (booted) {
            const int purchases = deals.completedPurchases, sales = deals.completedSales;
            if (std::string f = deals.Step(); !f.empty()) Send(fd, "V deal: " + f);
            // A deal completed in this frame counts once the frame's commit is known to have landed.
            if (deals.completedPurchases > purchases) Send(fd, "D purchase");
            if (deals.completedSales > sales) Send(fd, "D sale");
        }
        const std::string now = GameChecks::Stage(session->ads().showing() != nullptr);
        if (booted)
            for (const std::string& k : kinds.Step(now))
                if (k.rfind("refused", 0) != 0) Send(fd, "D " + k);
        if (now != stage) {
            // An aimed kill not yet made when its stage ends is made now, before this frame commits:
            // the disk then holds the stage's last frame.
            if (booted && !aim.empty() && stage == aim) raise(SIGKILL);
            stage = now;
            Send(fd, "S " + stage);
            inStage = 0;
            killAt = std::uniform_int_distribution<int>(0, 40)(rng);
        }
        // Aimed: a random frame into the stage, before its commit or during its first file write.
        if (booted && !aim.empty() && stage == aim && inStage++ == killAt) {
            if (killAt % 2 == 0) raise(SIGKILL);
            qm::FileFaults::Install([](qm::FileOp, const std::string&) -> int {
                raise(SIGKILL);
                return 0;
            });
        }
        const std::string* pending = sql->PendingFile(file);
        const std::string stock = pending ? *pending : onDisk;
        Send(fd, "P " + std::to_string(Hash(GameChecks::Digest(GameChecks::StoreEntries(session->store()), stock))));
        session->Commit();
        Ledger::EndFrame(session->engine());
        if (pending && !sql->PendingFile(file)) onDisk = stock;
        Send(fd, "C");
    };
    std::ostringstream sink;
    ScriptDriver driver(*session, step, nullptr, sink);
    for (int i = 0; i < 600 && session->world().activeSceneIndex() != 1; ++i) step();
    step();
    // After a restart no payment is left half done.
    if (Prefs::HasKey("Dib") || Prefs::HasKey("Total")) Send(fd, "V \"Dib\" or \"Total\" after a restart");
    if (std::string f = GameChecks::FrameFaults(); !f.empty()) Send(fd, "V after a restart: " + f);
    // A new game starts with the drawer holding the balance; no kill may part them.
    if (const Books::Audit b = Books::Take(); b.imbalance != 0)
        Send(fd, "V after a restart the drawer and \"Coin\" " + std::to_string(Prefs::GetInt("Coin")) + " are " +
                     std::to_string(b.imbalance) + " cents apart");
    DealBot bot(driver, seed);
    // The guests are cast for the stage aimed at (a robber to be paid for its walk-out, one reported for
    // the police's stages); kills at random meet any of the five.
    const std::string kind = aim.substr(0, aim.find(':'));
    const Guest cast = kind == "purchase"                     ? Guest::Seller
                       : kind == "sale"                       ? Guest::Buyer
                       : kind == "special offer"              ? Guest::SpecialOffer
                       : kind == "stolen goods"               ? Guest::Thief
                       : kind == "robber" || kind == "police" ? Guest::Robber
                                                              : static_cast<Guest>(rng() % 5);
    bot.payRobbers = aim == "robber: walk-out" || aim == "robber: cannot pay" ? 100
                     : kind == "robber" || kind == "police"                   ? 0
                                                                              : 50;
    booted = true;
    for (;;) {
        if (MainBtn* mb = MainBtn::Instance; mb && !mb->nextFigure)
            DealBot::Cast(aim.empty() ? static_cast<Guest>(rng() % 5) : cast, rng());
        bot.Act();
        if (std::string f = GameChecks::FrameFaults(); !f.empty()) Send(fd, "V " + f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    long kills = 1000, maxMs = 400;
    bool requireDeals = false;
    uint64_t seed = 1;
    HarnessArgs args("quill_crashtest",
                     "usage: quill_crashtest [--kills N] [--seed S] [--max-ms M] [--every-deal yes|no]\n"
                     "Kills the game N times (default 1000) while it deals, at random instants up to M ms\n"
                     "(default 400) into a run and right after file replacements, and checks every restart.\n"
                     "S (default 1) picks the run; --every-deal yes also fails a run in which a kind of deal\n"
                     "never completed. Exit 0 when every restart held, 1 when one did not.\n");
    args.Count("--kills", kills);
    args.Seed("--seed", seed);
    args.Count("--max-ms", maxMs);
    args.YesNo("--every-deal", requireDeals);
    if (const int rc = args.Parse(argc, argv); rc >= 0) return rc;
    std::string pattern = (fs::temp_directory_path() / "quill-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const std::string dir = pattern;
    std::mt19937_64 rng(seed);
    qm::Log::SetSink(qm::Log::Silent());

    uint64_t committed = 0;
    std::string err;
    if (!DiskHash(dir, committed, err)) {
        std::cerr << "crashtest: " << err << "\n";
        return 2;
    }
    long failures = 0, afterReplacement = 0, deals = 0, frames = 0;
    std::map<std::string, long> dealsOf;  // completed deals by kind
    struct Checked {
        long kills = 0, afterReplacement = 0;
    };
    std::map<std::string, Checked> byStage;  // kills by where the deal stood
    const auto started = std::chrono::steady_clock::now();
    for (long k = 0; k < kills; ++k) {
        const Kill mode = k % 2 == 0 ? Kill::RandomInstant : Kill::AfterReplacement;
        int fds[2];
        if (pipe(fds) != 0) return 2;
        const uint64_t childSeed = rng();
        const long delayMs = std::uniform_int_distribution<long>(0, maxMs)(rng);
        // Two kills in three at random instants are aimed at a stage of a deal instead, in turn.
        const std::string aim = mode == Kill::RandomInstant && (k / 2) % 3 != 0
                                    ? kAims[static_cast<size_t>(k / 2 - k / 6 - 1) % std::size(kAims)]
                                    : "";
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Child(dir, childSeed, mode, aim, fds[1]);
        }
        close(fds[1]);
        // Follow the child's reports until it dies; kill it at its instant: a random one, or one soon
        // after the deal reaches the stage aimed at (or at the latest 8 x M ms in).
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::milliseconds(mode == Kill::RandomInstant && aim.empty() ? delayMs : 8 * maxMs);
        bool pendingSet = false, killed = false;
        uint64_t pending = 0;
        std::string buf, violation, stage = "starting";
        std::vector<std::string> frameDeals;  // completed in the frame whose commit is under way
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            if (!killed && now >= deadline) {
                kill(pid, SIGKILL);
                killed = true;
            }
            pollfd p{fds[0], POLLIN, 0};
            const int wait =
                killed
                    ? 1000
                    : static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) +
                          1;
            if (poll(&p, 1, wait) <= 0) continue;
            char chunk[65536];
            const ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0) break;  // the child is gone
            buf.append(chunk, static_cast<size_t>(n));
            size_t nl;
            while ((nl = buf.find('\n')) != std::string::npos) {
                const std::string line = buf.substr(0, nl);
                buf.erase(0, nl + 1);
                if (line[0] == 'P') {
                    pending = std::stoull(line.substr(2));
                    pendingSet = true;
                } else if (line[0] == 'C') {
                    committed = pending;
                    pendingSet = false;
                    ++frames;
                    for (const std::string& d : frameDeals) ++dealsOf[d];
                    frameDeals.clear();
                } else if (line[0] == 'D') {
                    frameDeals.push_back(line.substr(2));
                } else if (line[0] == 'S') {
                    stage = line.substr(2);
                } else if (line[0] == 'V' && violation.empty()) {
                    violation = line.substr(2);
                }
            }
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!killed && mode == Kill::AfterReplacement) ++afterReplacement;
        uint64_t disk = 0;
        if (!DiskHash(dir, disk, err))
            violation = "cannot open the folder after the kill: " + err;
        else if (disk != committed && !(pendingSet && disk == pending))
            violation = "the disk holds a state no completed frame had";
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            if (violation.empty()) violation = "the child ended by itself, status " + std::to_string(status);
        if (!violation.empty()) {
            ++failures;
            if (failures <= 10) std::cerr << "crashtest: kill " << k << " (seed " << seed << "): " << violation << "\n";
        }
        if (disk != committed && pendingSet && disk == pending) {
            committed = pending;
            for (const std::string& d : frameDeals) ++dealsOf[d];
        }
        Checked& c = byStage[stage];
        ++c.kills;
        if (!killed && mode == Kill::AfterReplacement) ++c.afterReplacement;
    }
    for (const auto& [kind, n] : dealsOf) deals += n;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::printf(
        "crashtest: seed %llu, %ld kills (%ld right after a file replacement), %ld frames committed, %ld deals "
        "completed, %ld failures, %.1f s\n",
        static_cast<unsigned long long>(seed), kills, afterReplacement, frames, deals, failures, secs);
    std::string kinds;
    for (const auto& [kind, n] : dealsOf) kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(n);
    std::printf("crashtest: deals completed by kind: %s\n", kinds.empty() ? "none" : kinds.c_str());
    std::printf("crashtest: kills checked by where the deal stood (right after a file replacement):\n");
    for (const auto& [where, c] : byStage)
        std::printf("  %-34s %5ld (%ld)\n", where.c_str(), c.kills, c.afterReplacement);
    bool everyDeal = true;
    for (const char* k : {"purchase", "sale", "robber paid", "arrest", "special offer taken"})
        if (!dealsOf.count(k)) {
            everyDeal = false;
            std::fprintf(stderr, "crashtest: no %s was completed\n", k);
        }
    return failures == 0 && (everyDeal || !requireDeals) ? 0 : 1;
}
