// The guest's deal as the rest of the game sees it: which buttons the waiting guest gets back when
// the player returns to the counter, and the warehouse shut while money moves.
#include "encounter/EncounterText.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "warehouse/WarehouseBtn.h"

void MainBtn::RestoreGuestButtons() {
    HomeBtn* hb = HomeBtn::Instance;
    qm::GameObject* guest = CounterFigure();
    // Only a guest standing at the counter whose offer is still open: one walking in gets its buttons
    // when it arrives, and a deal already decided or paying never shows Deal and No thanks again.
    if (ControllerKit::Lacks({{"HomeBtn", hb}}) || hb->isDie || !AtCounter() || !deal.Open()) return;
    if (auto* an = animator.get()) an->SetTrigger("idle");
    if (guest->CompareTag("Robber")) {
        ShowGroup(1);
    } else if (guest->CompareTag("Thieves")) {
        ShowGroup(2);
        ShowGroup(3);
    } else if (item == 0 && !article) {
        ShowGroup(0);
    } else if (item == 0 || item == 1 || item == 2) {
        // A special offer once taken is a seller's offer, with the trade buttons it had.
        ShowGroup(3);
    }
}

void MainBtn::RefreshStorageGate() {
    WarehouseBtn* wb = WarehouseBtn::Instance;
    qm::GameObject* note = storageNote.get();
    if (ControllerKit::Lacks({{"WarehouseBtn", wb}, {"MainBtn.storageNote", note}})) return;
    const bool closed = deal.StorageClosed();
    // The way in stays shut; the note is laid out where the button stands.
    if (closed) EncounterText::SetShown(wb->warehouseMain, false);
    if (note->activeSelf() != closed) note->SetActive(closed);
}
