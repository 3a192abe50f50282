#include "platform/os/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#endif

namespace bw {

void StorageSync::Request() {
#ifdef __EMSCRIPTEN__
    // The page's file system and IndexedDB belong to the browser's main thread; the
    // page gathers requests that come while a copy is under way into one more copy.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.requestStorageSync) Module.requestStorageSync();
    });
#endif
}

}  // namespace bw
