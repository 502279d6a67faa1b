#include "encounter/MainBtn.h"

MainBtn* MainBtn::Instance = nullptr;

void MainBtn::Awake() { Instance = this; }
void MainBtn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void MainBtn::Begin() {}
void MainBtn::NextGuest() {}
void MainBtn::Status() {}
void MainBtn::Item() {}
void MainBtn::ShowBtn() {}
void MainBtn::ShowHead() {}
void MainBtn::Refuse() {}
void MainBtn::RefuseAni() {}
void MainBtn::SelectItems() {}
void MainBtn::UpdateInformation() {}
void MainBtn::Left() {}
void MainBtn::Right() {}
void MainBtn::Return() {}
void MainBtn::BanknoteMove() {}
void MainBtn::SpecieMove(std::vector<qm::Ref<qm::GameObject>>) {}
void MainBtn::Buy() {}
void MainBtn::Accept() {}
void MainBtn::GiveChangeAni() {}
void MainBtn::Warehouse() {}
void MainBtn::GiveMoney() {}
void MainBtn::CloseDaily() {}
void MainBtn::DrawItem() {}
void MainBtn::LayItem() {}
void MainBtn::RegisterFields() {}
void MainBtn::ChooseFigure() {}
qm::Task MainBtn::NextGuestTask() { co_return; }
qm::Task MainBtn::RefuseAniTask() { co_return; }
qm::Task MainBtn::GiveChangeAniTask() { co_return; }
qm::Task MainBtn::MoveList(std::vector<qm::Ref<qm::GameObject>>, bool) { co_return; }
