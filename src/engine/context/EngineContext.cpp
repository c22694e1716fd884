/*
 * Keeps one process-wide pointer to the current context and falls back to an idle context, built
 * on first use, while it is null.
 */
#include "engine/context/EngineContext.h"

namespace engine {
namespace {

EngineContext& Idle() {
    static EngineContext idle;
    return idle;
}

EngineContext* g_current = nullptr;

}  // namespace

EngineContext& EngineContext::Current() {
    return g_current ? *g_current : Idle();
}

EngineContext* EngineContext::MakeCurrent(EngineContext* context) {
    EngineContext* previous = g_current;
    g_current = context;
    return previous;
}

}  // namespace engine
