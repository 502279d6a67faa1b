#pragma once
// The panel by the drawer while money is counted: the price, what has been handed out or taken in
// so far, and what is still owed or the change due. It reads the deal's state every frame, so it
// follows every piece (its texts are rewritten only when a figure changes), and shows only while
// the counter's amount line is in use.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "shell/Crew.h"

class MoneyPanel : public qm::ComponentOf<MoneyPanel> {
public:
    static MoneyPanel* Instance;
    qm::Ref<qm::GameObject> body;  // hidden while nothing is counted
    std::array<qm::Ref<qm::Text>, 3> captions, values;
    // Shown except while counting: the balance, which would lie on the counter's money on wider screens.
    std::vector<qm::Ref<qm::GameObject>> hideWhileCounting;

    // What the panel reads, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        Screens& screens;
        Encounter& encounter;
        DataManager& data;
        Money& money;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.main, crew.screens, crew.encounter, crew.data, crew.money}); }

    enum class Phase { None, PayOut, TakeIn, Change };
    // What is being counted, read from the controllers a joined behaviour was handed.
    static Phase Of(MainManager& mm, Screens& hb, Encounter& mb);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::optional<Uses> uses_;
    // What the texts show now; they are written again only when it changes.
    Phase shownPhase_ = Phase::None;
    std::array<int32_t, 3> shownAmounts_{};
    std::string shownLanguage_;
};
