#include "app/GameSession.h"

#include <charconv>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "data/BaseUtils.h"
#include "data/Ledger.h"
#include "data/Save.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/DataDir.h"
#include "platform/Input.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "platform/ads/SimAdNetwork.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "scene/SceneBuilder.h"

bool GameSession::ConfigFromOptions(const Options& o, Config& c, std::string* err) {
    auto dir = qm::DataDir::Resolve(o.dataDir, err, &c.createdDataDir);
    if (!dir) return false;
    c.dataDir = *dir;
    c.seed = o.seed ? *o.seed : std::random_device{}();
    c.deviceLanguage = o.lang.empty() ? qm::SystemLanguageName() : o.lang;
    c.now = o.now;
    c.screenW = o.headless ? o.screenW : o.windowW;
    c.screenH = o.headless ? o.screenH : o.windowH;
    c.realAudio = !o.headless;
    // The ad settings shipped beside the assets, then what the command line says over them.
    if (!c.ads.ReadFile(qm::AssetDir() / "ads.json", *err)) return false;
    if (!o.adFill.empty()) qm::ads::ParseFill(o.adFill, c.ads.fill);
    if (o.adConfigHost) c.ads.configHost = *o.adConfigHost;
    if (o.adLength) c.ads.adLength = *o.adLength;
    // A recording waits for the reply too, so the network is chosen in the frame the replay chooses it.
    c.ads.waitForConfigReply = o.headless || !o.record.empty();
    if (!o.record.empty()) {
        if (c.deviceLanguage.find_first_of(" \t") != std::string::npos) {
            *err = "a recording cannot hold the language name '" + c.deviceLanguage + "' (it has a space).";
            return false;
        }
        // The replay must read the same dates: the clock is fixed at start and runs with the game.
        if (!c.now) c.now = qm::Clock().Now();
        c.recordPath = o.record;
    }
    return true;
}

std::string GameSession::ReplayOptions(const Config& c) {
    char len[32];
    auto r = std::to_chars(len, len + sizeof len, c.ads.adLength);
    std::string s = "--seed " + std::to_string(c.seed) + " --now " + (c.now ? *c.now : qm::Clock().Now()).ToIso() +
                    " --lang " + c.deviceLanguage + " --screen " + std::to_string(c.screenW) + "x" +
                    std::to_string(c.screenH) + " --ads " + qm::ads::FillName(c.ads.fill) + " --ad-length " +
                    std::string(len, r.ptr);
    if (!c.ads.configHost.empty()) s += " --ad-config-host " + c.ads.configHost;
    return s;
}

std::unique_ptr<GameSession> GameSession::Create(const Config& c, std::string* err) {
    std::unique_ptr<GameSession> s(new GameSession());
    s->dataDir_ = c.dataDir;
    // A start that fails leaves the folder as it found it.
    const std::string storePath = c.dataDir + "/" + qm::SqliteStore::kFileName;
    std::vector<std::string> fresh;
    for (const std::string& p : {storePath, storePath + "-wal", storePath + "-shm"}) {
        std::error_code ec;
        if (std::filesystem::symlink_status(p, ec).type() == std::filesystem::file_type::not_found) fresh.push_back(p);
    }
    // `whole`: the cause is a sentence of its own, not about the folder.
    auto fail = [&](const std::string& cause, bool whole = false) -> std::unique_ptr<GameSession> {
        s.reset();
        std::error_code ec;
        for (const std::string& p : fresh) std::filesystem::remove(p, ec);
        if (!c.createdDataDir.empty()) {
            for (std::filesystem::path p = c.dataDir; !p.empty(); p = p.parent_path()) {
                std::filesystem::remove(p, ec);  // only empty folders go
                if (p == c.createdDataDir || ec) break;
            }
        }
        if (err) *err = whole ? cause : "the save folder " + c.dataDir + " cannot be used: " + cause + ".";
        return nullptr;
    };
    std::string why;
    // Texts first: a broken table is the shipped game's fault, and the save folder is left alone.
    qm::LocalizationPackage& texts = s->engine().localization;
    if (!texts.Load(c.textsFile.empty() ? qm::AssetDir() / "texts.tsv" : std::filesystem::path(c.textsFile), &why))
        return fail(why, true);
    if (std::string missing = SceneBuilder::MissingTexts(texts); !missing.empty()) return fail(missing, true);
    if (!c.recordPath.empty() && !(s->recorder_ = Recorder::Open(c.recordPath, ReplayOptions(c), &why)))
        return fail(why, true);
    if (c.memoryStore) {
        s->store_ = std::make_unique<qm::MemoryStore>();
    } else {
        auto store = qm::SqliteStore::Open(c.dataDir, &why);
        if (!store) return fail(why);
        s->store_ = std::move(store);
    }
    BaseUtils::SetDataDirectory(s->engine(), c.dataDir);
    if (!c.memoryStore && !BaseUtils::Preload(s->engine(), &why)) return fail(why);
    s->WatchStock();
    if (c.realAudio) s->audio_ = qm::SdlAudioDevice::OpenLater();
    if (!s->audio_) s->audio_ = std::make_unique<qm::SilentAudioDevice>();
    s->haptics_ = std::make_unique<qm::Haptics>();
    s->world_ = std::make_unique<qm::World>(s->engine());
    s->adSettings_ = c.ads;
    s->ads_ = std::make_unique<qm::ads::SimAdNetwork>(s->adSettings_);
    s->ads_->SetViewBuilder(SceneBuilder::BuildAdView);
    if (c.checkBooks) s->books_ = std::make_unique<Books>();

    qm::Engine& e = s->engine();
    e.world = s->world_.get();
    e.store = s->store_.get();
    e.audio = s->audio_.get();
    e.haptics = s->haptics_.get();
    e.random.Seed(c.seed);
    s->world_->tweener().SetSeed(c.seed ^ 0x5eedull);
    if (c.now) e.clock.Fix(*c.now);
    e.deviceLanguage = c.deviceLanguage;
    e.dataDir = c.dataDir;
    e.admob = &s->ads_->admob();
    e.pangle = &s->ads_->pangle();
    e.adSettings = &s->adSettings_;

    s->world_->input().SetScreenSize(c.screenW, c.screenH);
    if (s->recorder_)
        s->world_->input().SetListener([r = s->recorder_.get()](const qm::Input::Entry& e) { r->Note(e); });
    SceneBuilder::RegisterScenes(*s->world_);
    s->world_->LoadScene(0);
    return s;
}

GameSession::~GameSession() {
    // Controllers say goodbye while the services still exist; what they write still lands.
    world_.reset();
    // The store is null when Create failed before one was opened.
    if (store_) store_->Commit();
}

void GameSession::Step(float dt) {
    if (recorder_) recorder_->Frame(dt);
    Advance(dt);
    Commit();
    Ledger::EndFrame(engine());
}

void GameSession::Advance(float dt) {
    if (books_) books_->BeginFrame();
    world_->Step(dt);
    engine().clock.SetElapsed(world_->time().unscaledTime);
    if (audio_) audio_->Update(dt);
    if (books_)
        if (std::string fault = books_->EndFrame(engine()); !fault.empty()) {
            qm::Log::Error(fault);
            if (booksFault_.empty()) booksFault_ = fault;
        }
}

void GameSession::Rest(double seconds) {
    if (recorder_) recorder_->Rest(seconds);
    world_->Rest(seconds);
    engine().clock.SetElapsed(world_->time().unscaledTime);
    if (audio_) audio_->Update(static_cast<float>(seconds));
}

void GameSession::Commit() {
    // Taken again once the game scene has loaded the record, so that a file set aside as damaged
    // on loading is not taken for one removed; one that went before is still written again then.
    if (!stockLoaded_ && Save::Instance) {
        WatchStock();
        stockLoaded_ = true;
    }
    store_->Commit();
}

void GameSession::WatchStock() {
    // Written again, the stock file holds the record as the game has it now.
    store_->WatchFile(BaseUtils::gameDataTotalPath(engine()), [] {
        if (!Save::Instance) return false;
        Save::Instance->SaveData();
        return true;
    });
}
