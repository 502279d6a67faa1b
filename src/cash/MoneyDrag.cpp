#include "cash/MoneyDrag.h"


void MoneyDrag::Awake() {}
void MoneyDrag::Start() {}
void MoneyDrag::OnMouseDown() {}
void MoneyDrag::OnMouseDrag() {}
void MoneyDrag::OnMouseUp() {}
void MoneyDrag::CollectMoney() {}
