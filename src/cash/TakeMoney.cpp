#include "cash/TakeMoney.h"


void TakeMoney::Start() {}
void TakeMoney::OnMouseDown() {}
void TakeMoney::OnMouseDrag() {}
void TakeMoney::OnMouseUp() {}
void TakeMoney::GiveChange() {}
void TakeMoney::ChangeMoney() {}
void TakeMoney::Sort() {}
void TakeMoney::Instantiate(float, int) {}
void TakeMoney::Instantiation(float, int) {}
void TakeMoney::Dib() {}
bool TakeMoney::Active() const { return false; }
qm::Task TakeMoney::DibTask() { co_return; }
