/*
 * Hands out sequence frames from per-class slots under one mutex. Allocate takes the class's last
 * freed slot if there is one and otherwise cuts the next slot from that class's newest block; Free
 * puts the slot back on the list. Sizes outside the pooled range go to the heap in both calls. In
 * address sanitizer builds, memory that is not handed out is kept poisoned.
 */
#include "platform/engine/FramePool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BW_FRAME_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_FRAME_POOL_ASAN 1
#endif
#endif

#ifdef BW_FRAME_POOL_ASAN
#include <sanitizer/asan_interface.h>
// A frame used after it was freed is still caught by the address sanitizer.
#define BW_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define BW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define BW_POISON(p, n) ((void)(p), (void)(n))
#define BW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace bw {

namespace {

// The link is stored inside the freed slot itself, so the free list needs no memory of its own.
struct FreeFrame {
    FreeFrame* next;
};

struct SizeClass {
    FreeFrame* free = nullptr;
    std::byte* next = nullptr;  // the unused rest of the newest block
    std::byte* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, FramePool::kClasses> classes;
    std::vector<std::byte*> blocks;  // all of them, for the life of the process
};

Pool& ThePool() {
    // Never destroyed: frames of sequences still alive at exit are freed after
    // every static has gone.
    static Pool& pool = *new Pool;
    return pool;
}

// Zero must be kept out: ClassOf subtracts one and would wrap around.
bool IsPooled(std::size_t size) { return size > 0 && size <= FramePool::kGrain * FramePool::kClasses; }
// Sizes 1 to 64 give class 0, 65 gives class 1 (a 128-byte slot) and 1024 gives class 15.
std::size_t ClassOf(std::size_t size) { return (size - 1) / FramePool::kGrain; }
std::size_t SlotBytes(std::size_t sizeClass) { return (sizeClass + 1) * FramePool::kGrain; }

std::byte* CutFromBlock(Pool& pool, SizeClass& c, std::size_t bytes) {
    // A rest too small for one slot is abandoned: 192-byte slots fill 65472 bytes of a block and
    // leave 64.
    if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < bytes) {
        // Room is made first, so that push_back cannot throw and lose the new block.
        pool.blocks.reserve(pool.blocks.size() + 1);
        auto* block = static_cast<std::byte*>(
            ::operator new (FramePool::kBlockBytes, std::align_val_t{FramePool::kGrain}));
        pool.blocks.push_back(block);
        BW_POISON(block, FramePool::kBlockBytes);
        c.next = block;
        c.end = block + FramePool::kBlockBytes;
    }
    std::byte* slot = c.next;
    c.next += bytes;
    return slot;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    if (!IsPooled(size)) return ::operator new(size);
    std::size_t sizeClass = ClassOf(size);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[sizeClass];
    std::byte* slot = nullptr;
    if (c.free) {
        slot = reinterpret_cast<std::byte*>(c.free);
        // The link has to be readable before the list head can move past this slot.
        BW_UNPOISON(slot, sizeof(FreeFrame));
        c.free = c.free->next;
    } else {
        slot = CutFromBlock(pool, c, SlotBytes(sizeClass));
    }
    BW_UNPOISON(slot, size);
    return slot;
}

// The size alone decides between heap and pool and picks the class, so a different one would put
// the slot on the wrong list.
void FramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!IsPooled(size)) {
        ::operator delete(frame);  // unsized: clang leaves sized deallocation off by default
        return;
    }
    std::size_t sizeClass = ClassOf(size);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[sizeClass];
    auto* slot = static_cast<std::byte*>(frame);
    BW_POISON(slot, SlotBytes(sizeClass));
    BW_UNPOISON(slot, sizeof(FreeFrame));
    c.free = new (slot) FreeFrame{c.free};
    BW_POISON(slot, sizeof(FreeFrame));
}

}  // namespace bw
