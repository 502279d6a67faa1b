// A panel shown in the middle of a frame is laid out for the language in that same frame: it must
// not show one frame the way it stood when last hidden.
#include <gtest/gtest.h>

#include "home/HomeBtn.h"
#include "platform/World.h"
#include "shell/RtlMirror.h"
#include "support/Harness.h"

namespace {

TEST(OnEnableGame, APanelShownAfterASwitchToArabicIsMirroredAtOnce) {
    Harness h;
    h.Boot();
    qm::GameObject* popups = h.world().FindByName("Popups");
    ASSERT_TRUE(popups);
    // A hidden pop-up that mirrors its layout, with an element off its middle.
    qm::GameObject* panel = nullptr;
    qm::GameObject* part = nullptr;
    for (auto& c : popups->transform().children()) {
        if (c->activeSelf() || !c->GetComponent<RtlMirror>()) continue;
        for (auto& k : c->transform().children())
            if (k->transform().localPosition().x > 1) part = k.get();
        if (part) {
            panel = c.get();
            break;
        }
    }
    ASSERT_TRUE(panel) << "no hidden pop-up with RtlMirror";
    const float x = part->transform().localPosition().x;
    panel->SetActive(true);  // seen once in English: it has woken
    h.Frame();
    panel->SetActive(false);
    HomeBtn::Instance->LanguageBtn();  // English to Arabic
    h.Frame();
    ASSERT_EQ(part->transform().localPosition().x, x) << "a hidden panel follows when shown";
    // Shown by a step later in the frame than the panel's own: what is drawn next is mirrored.
    panel->SetActive(true);
    EXPECT_TRUE(panel->GetComponent<RtlMirror>()->mirrored()) << panel->name;
    EXPECT_EQ(part->transform().localPosition().x, -x) << panel->name << "/" << part->name;
}

}  // namespace
