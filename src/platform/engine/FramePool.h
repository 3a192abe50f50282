#pragma once

#include <cstddef>

namespace bw {

// Memory for the frames of timed sequences. Frames of one size class are cut
// side by side from large blocks in the order they are made, so a frame step
// that resumes thousands of sequences walks memory in order instead of hopping
// across the heap. Frames larger than the biggest class come from the heap.
//
// Blocks are kept for the life of the process and freed frames are reused, so
// the pool holds the most frames ever alive at once. Safe from any thread.
class FramePool {
public:
    static constexpr std::size_t kGrain = 64;    // bytes; one cache line
    static constexpr std::size_t kClasses = 16;  // so frames up to 1 KiB are pooled
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    static void* Allocate(std::size_t size);
    // `size` is the one given to Allocate.
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace bw
