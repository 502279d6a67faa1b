// The guest's deal as the rest of the game sees it: which buttons the waiting guest gets back when
// the player returns to the counter, and the warehouse shut while money moves.
#include "encounter/MainBtn.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

void MainBtn::RestoreGuestButtons() {
    Screens& hb = uses_->screens;
    // Only a guest standing at the counter whose offer is still open: one walking in gets its buttons
    // when it arrives, and a deal already decided or paying never shows Deal and No thanks again.
    if (hb.isDie || !AtCounter() || !deal.Open()) return;
    if (auto* an = animator.get()) an->SetTrigger("idle");
    const std::optional<Guest> who = Who();
    if (!who) return;
    switch (*who) {
        case Guest::Robber: ShowGroup(1); return;
        case Guest::Thief:
            ShowGroup(2);
            ShowGroup(3);
            return;
        case Guest::SpecialOffer:
            // A special offer once taken is a seller's offer, with the trade buttons it had.
            ShowGroup(article ? 3 : 0);
            return;
        case Guest::Buyer:
        case Guest::Seller: ShowGroup(3); return;
    }
}

void MainBtn::RefreshStorageGate() {
    WarehouseBtn& wb = uses_->storage;
    qm::GameObject* note = storageNote.get();
    if (ControllerKit::Lacks({{"MainBtn.storageNote", note}})) return;
    const bool closed = deal.StorageClosed();
    // The way in stays shut; the note is laid out where the button stands.
    if (closed) EncounterText::SetShown(wb.warehouseMain, false);
    if (note->activeSelf() != closed) note->SetActive(closed);
}

void MainBtn::ShowStorageButton() {
    if (auto* w = uses_->storage.warehouseMain.get()) w->SetActive(true);
}
