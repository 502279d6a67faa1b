#include "data/Ledger.h"

#include "platform/Engine.h"

std::string Ledger::RecentPostings() {
    std::string out;
    for (const auto& l : qm::Engine::Get().journal) {
        out += "frame " + std::to_string(l.frame) + ": " + l.text + "\n";
    }
    return out;
}

void Ledger::EndFrame() {
    qm::Engine& e = qm::Engine::Get();
    ++e.journalFrame;
    while (!e.journal.empty() && e.journal.front().frame + kJournalFrames <= e.journalFrame) e.journal.pop_front();
}

void Ledger::Journal(const std::string& line) {
    qm::Engine& e = qm::Engine::Get();
    e.journal.push_back({e.journalFrame, line});
}
