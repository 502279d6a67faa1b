/*
 * Compares the facade's state with the note every frame and switches the note only on a
 * difference; with no facade the note is hidden.
 */
#include "ads/VideoLoadingNote.h"

#include "ads/AdMiddleware.h"
#include "platform/Registry.h"
#include "platform/World.h"

void VideoLoadingNote::Awake() {
    gameObject()->world().registry().Add("VideoLoadingNote.note", weak_from_this(), &note);
}

void VideoLoadingNote::Update() {
    qm::GameObject* g = note.get();
    if (!g) return;
    AdMiddleware* ads = AdMiddleware::_adMiddleware;
    const bool loading = ads && ads->RewardedVideo() == VideoState::Loading;
    if (g->activeSelf() != loading) g->SetActive(loading);
}
