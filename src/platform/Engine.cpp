/*
 * Points at the current set of services; a Scope swaps in its own, so nested scopes must end in
 * reverse order.
 */
#include "platform/Engine.h"

namespace qm {

namespace {
Engine g_default;
Engine* g_current = &g_default;
}  // namespace

Engine& Engine::Get() { return *g_current; }

Engine::Scope::Scope() : current_(std::make_unique<Engine>()), previous_(g_current) { g_current = current_.get(); }
Engine::Scope::~Scope() { g_current = previous_; }

}  // namespace qm
