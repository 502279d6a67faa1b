// Cached world transforms read exactly what walking the parent chain gives, through every kind of
// change: local and world placement, new parents, sibling order, copies, destruction, mirroring.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "platform/EngineTestKit.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::kFrame;

// The chain walked every time, as the engine did before it cached anything.
Affine ChainWorld(const GameObject* g) {
    const Transform& t = g->transform();
    Affine local = Affine::TRS(t.localPosition(), t.localEulerAngles(), t.localScale());
    GameObject* p = t.parent();
    // The parent's matrix stands on the left because a point goes through the local transform
    // first.
    return p ? ChainWorld(p) * local : local;
}
// Euler angles are summed axis by axis, not composed as rotations: a parent at (0, 180, 0) and a
// child at (0, 0, 90) read (0, 180, 90).
Vec3 ChainEuler(const GameObject* g) {
    GameObject* p = g->transform().parent();
    return p ? ChainEuler(p) + g->transform().localEulerAngles() : g->transform().localEulerAngles();
}
// Multiplies component by component and takes no account of rotation, so a parent scale of 2 over
// a child's 0.5 reads 1.
Vec3 ChainScale(const GameObject* g) {
    GameObject* p = g->transform().parent();
    Vec3 ps = p ? ChainScale(p) : Vec3::One();
    Vec3 s = g->transform().localScale();
    return {ps.x * s.x, ps.y * s.y, ps.z * s.z};
}
// Only the parents' matrices act on the position; the object's own turn and scale play no part. A
// root returns its stored value untouched, with no arithmetic that could change a bit.
Vec3 ChainPosition(const GameObject* g) {
    GameObject* p = g->transform().parent();
    return p ? ChainWorld(p).Apply(g->transform().localPosition()) : g->transform().localPosition();
}

// Stricter than ==: 0 and -0 count as different, while a NaN equals one with the same bits. The
// chain helpers must therefore do their arithmetic in the same order as the engine; a regrouped
// formula can fail here through rounding alone.
bool Bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Bits(Vec3 a, Vec3 b) { return Bits(a.x, b.x) && Bits(a.y, b.y) && Bits(a.z, b.z); }
bool Bits(const Affine& a, const Affine& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!Bits(a.m[i][j], b.m[i][j])) return false;
    return Bits(a.t, b.t);
}

void ExpectMatchesChain(const GameObject* g, const std::string& step) {
    const Transform& t = g->transform();
    EXPECT_TRUE(Bits(t.LocalToWorld(), ChainWorld(g))) << g->name << " after " << step;
    EXPECT_TRUE(Bits(t.position(), ChainPosition(g))) << g->name << " after " << step;
    EXPECT_TRUE(Bits(t.eulerAngles(), ChainEuler(g))) << g->name << " after " << step;
    EXPECT_TRUE(Bits(t.lossyScale(), ChainScale(g))) << g->name << " after " << step;
    EXPECT_TRUE(Bits(t.WorldToLocal(), ChainWorld(g).Inverse())) << g->name << " after " << step;
    EXPECT_EQ(t.IsMirrored(), ChainWorld(g).m[0][0] < 0) << g->name << " after " << step;
}

class TransformCache : public ::testing::TestWithParam<unsigned> {};

TEST_P(TransformCache, EveryChangeReadsAsTheWalkedChain) {
    std::mt19937 rng(GetParam());
    // Gives 0 to n - 1, so n must be positive. The seed fixes the sequence, and one added or
    // removed call shifts every later choice of a run.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Multiples of 0.75 from -6 to 6, which floats hold exactly.
    auto coord = [&] { return static_cast<float>(pick(17) - 8) * 0.75f; };
    const float angles[] = {0, 30, 90, 180, -45, 270};
    const float scales[] = {1, 2, 0.5f, -1, 1.5f};

    World w;
    // Objects get destroyed during the run and entries are not removed, so these are Refs whose
    // get() is tested for null before use.
    std::vector<Ref<GameObject>> objs;
    for (int i = 0; i < 14; ++i) {
        // The parent comes from the objects made before this one, so the first tree has no loops;
        // about a quarter become roots.
        GameObject* parent = i > 0 && pick(4) != 0 ? objs[static_cast<size_t>(pick(i))].get() : nullptr;
        GameObject* g = w.CreateObject("n" + std::to_string(i), parent);
        g->transform().SetLocalPosition({coord(), coord(), 0});
        objs.push_back(g->ref());
    }
    // Gives up after 20 draws, so null can come back even while a few objects still live. Callers
    // have to handle that.
    auto any = [&]() -> GameObject* {
        for (int tries = 0; tries < 20; ++tries)
            if (GameObject* g = objs[static_cast<size_t>(pick(static_cast<int>(objs.size())))].get()) return g;
        return nullptr;
    };
    auto checkAll = [&](const std::string& step) {
        w.ForEach([&](GameObject* g) { ExpectMatchesChain(g, step); }, true);
    };

    // Ends at the first failing operation, so the step named in the message is the one that broke
    // the match.
    for (int op = 0; op < 400 && !HasFailure(); ++op) {
        GameObject* g = any();
        if (!g) break;
        std::string step = "op " + std::to_string(op);
        switch (pick(10)) {
            case 0: g->transform().SetLocalPosition({coord(), coord(), 0}); break;
            case 1: g->transform().SetLocalEulerAngles({0, pick(3) == 0 ? 180.0f : 0.0f, angles[pick(6)]}); break;
            case 2: g->transform().SetLocalScale({scales[pick(5)], scales[pick(5)], 1}); break;
            case 3: g->transform().SetPosition({coord(), coord(), 0}); break;
            case 4: g->transform().SetEulerAngles({0, pick(2) == 0 ? 180.0f : 0.0f, angles[pick(6)]}); break;
            // any() can return g itself or something below it, so SetParent is also asked for
            // parents that would close a loop.
            case 5: g->transform().SetParent(pick(4) == 0 ? nullptr : any(), pick(2) == 0); break;
            case 6: g->transform().SetSiblingIndex(pick(4)); break;
            case 7:
                if (pick(3) == 0) {
                    w.Destroy(g);
                    w.Step(kFrame);
                }
                break;
            case 8: {
                GameObject* copy = w.Instantiate(g, pick(2) == 0 ? any() : nullptr, {coord(), coord(), 0}, {0, 0, 90});
                // Only the copy's root joins the list; its children are still reached by checkAll,
                // which walks the world.
                objs.push_back(copy->ref());
                break;
            }
            default: g->SetActive(!g->activeSelf()); break;
        }
        // Reading only some of the tree leaves parts of it stale across later changes.
        if (pick(3) == 0)
            checkAll(step);
        else if (GameObject* one = any())
            ExpectMatchesChain(one, step);
    }
    checkAll("the end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransformCache, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// A copy placed under a mirrored parent keeps the template's own turn on top of the parent's.
TEST(TransformCacheTest, CopyUnderAMovedMirroredParentFollowsItsParent) {
    World w;
    GameObject* tpl = w.CreateTemplate("Figure");
    w.CreateObject("Hand", tpl)->transform().SetLocalPosition({1, 0, 0});
    GameObject* street = w.CreateObject("Street");
    GameObject* copy = w.Instantiate(tpl, street, {2, 0, 0}, {0, 180, 0});
    GameObject* hand = copy->transform().Find("Hand");
    EXPECT_TRUE(copy->transform().IsMirrored());
    // The hand's offset of 1 is flipped by the half turn: 2 - 1 = 1.
    EXPECT_FLOAT_EQ(hand->transform().position().x, 1.0f);  // mirrored: one to the left
    street->transform().SetPosition({0, 5, 0});
    EXPECT_FLOAT_EQ(hand->transform().position().y, 5.0f);
    street->transform().SetLocalScale({2, 2, 1});
    // The street's scale doubles both the copy's place and the hand's offset: 4 - 2 = 2.
    EXPECT_FLOAT_EQ(hand->transform().position().x, 2.0f);
    // Still positive: the mirroring comes from the turn, which lossyScale leaves out.
    EXPECT_FLOAT_EQ(hand->transform().lossyScale().x, 2.0f);
    copy->transform().SetParent(nullptr);  // keeps its world position and turn, not the parent's scale
    EXPECT_FLOAT_EQ(copy->transform().position().x, 4.0f);
    // Without the street's scale the offset is 1 again: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(hand->transform().position().x, 3.0f);
    street->transform().SetPosition({9, 9, 0});
    // The street has moved to y = 9, but the copy no longer hangs under it.
    EXPECT_FLOAT_EQ(hand->transform().position().y, 5.0f);
}

}  // namespace
}  // namespace qm
