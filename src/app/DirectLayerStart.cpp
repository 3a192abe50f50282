/*
 * Waits, one frame at a time, for the start-up sequence to settle and then starts the chosen
 * layer, logging the outcome either way.
 */
#include "app/DirectLayerStart.h"

#include <stdexcept>

#include "app/GameStart.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "round/RoundDebug.h"

namespace bw {

void DirectLayerStart::Start() { StartCoroutine(StartWhenReady(), "StartWhenReady"); }

Coroutine DirectLayerStart::StartWhenReady() {
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        auto* startup = gameObject().world().FindObjectOfType<GameStart>();
        // The wait ends when there is no start-up object, when it has finished, or when it names a
        // failed part. In each case, and after kMaxWaitFrames, the layer is still tried.
        if (!startup || startup->Started() || !startup->FailedPart().empty()) break;
        co_await Wait::Frame();
    }
    try {
        RoundDebug::StartLayer(layer);
        Debug::Log("layer " + std::to_string(layer) + " started from the command line");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("--layer: ") + e.what());
    }
}

void DirectLayerStart::Inspect(FieldList& out) const { out.Field("layer", layer); }

}  // namespace bw
