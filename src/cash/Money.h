#pragma once
// The cash a buyer hands over, laid out on the counter as banknote and coin objects.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cash/PieceLayout.h"
#include "data/Denominations.h"
#include "platform/GameObject.h"
#include "shell/Crew.h"

class CountingHint;

class Money : public qm::ComponentOf<Money> {
public:
    static Money* Instance;

    // What the cash works with, taken from the crew once the scene is built: the drawer's
    // compartments and the hand-over zone that scripts aim at. It hands its piece templates what
    // the pieces made from them work with.
    struct Uses {
        MainManager& main;
    };
    // The counting hint is no member of the crew; the pieces show it which compartment was right.
    void Join(const Crew& crew, CountingHint& hint);

    qm::Ref<qm::GameObject> moneyBackpack;
    int32_t money = 0;
    int32_t index = 0;
    int32_t newMoney = 0;
    int32_t finallyMoney = 0;
    int32_t num = 0;
    int32_t moneyNum = 0;
    qm::Ref<qm::GameObject> coin;
    float distance = 0;
    std::array<int32_t, Denominations::kCount> arr = Denominations::CentsArray();
    std::vector<qm::Ref<qm::GameObject>> moneyTemplate;
    std::vector<qm::Ref<qm::GameObject>> banknote, specie1, specie2, specie3, specie4, specie5;

    void Awake() override;
    void OnDestroy() override;

    void GenerateMoney();
    void Sort(int index, int sub, int count);
    // A banknote, or a coin, placed at a world point; the placement steps of GenerateMoney.
    void Instantiate(qm::Vec3 at, int subscript, int count);
    void Instantiation(qm::Vec3 at, int subscript, int sub);

    // Every piece laid out by the last GenerateMoney, banknotes first.
    std::vector<qm::GameObject*> Pieces() const;

private:
    std::optional<Uses> uses_;
    PieceLayout::Mat mat_;  // where the last payment's values lie on the mat
    void RegisterFields();
    void RegisterTargets();
    qm::GameObject* Place(int d, qm::Vec3 worldPos, int order);
    // The list a piece of denomination `d` (valid) goes to: banknote or specie1 ... specie5.
    std::vector<qm::Ref<qm::GameObject>>& Pile(int d);
};
