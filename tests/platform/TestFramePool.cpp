/*
 * Fills, checks, frees and re-requests frames of one size at a time, to show that live frames
 * never overlap and that freed ones are handed out again. A size's frames are all freed before the
 * next size starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/engine/FramePool.h"

namespace bw {
namespace {

bool HoldsPattern(const std::byte* frame, size_t size, int pattern) {
    return std::all_of(frame, frame + size,
                       [&](std::byte b) { return b == static_cast<std::byte>(pattern); });
}

TEST(FramePool, FramesOfEverySizeAreAlignedApartAndReusedOnceFreed) {
    // Class edges, and a count that spans several blocks of each class.
    constexpr int kFrames = 200;
    for (size_t size :
         {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{1024}, size_t{1025}, size_t{9000}}) {
        SCOPED_TRACE(size);
        std::vector<std::byte*> frames;
        for (int i = 0; i < kFrames; ++i) {
            auto* frame = static_cast<std::byte*>(FramePool::Allocate(size));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(frame) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            // With 200 frames below 256, each gets its own byte value. Checking starts only after
            // the last fill, so a frame overlapping an earlier one would have spoiled its pattern.
            std::memset(frame, i & 0xff, size);
            frames.push_back(frame);
        }
        for (int i = 0; i < kFrames; ++i)
            EXPECT_TRUE(HoldsPattern(frames[i], size, i & 0xff)) << "frame " << i;

        std::set<std::byte*> freed(frames.begin(), frames.end());
        for (std::byte* frame : frames) FramePool::Free(frame, size);
        if (size > FramePool::kGrain * FramePool::kClasses) continue;  // those go back to the heap
        for (int i = 0; i < kFrames; ++i) {
            void* again = FramePool::Allocate(size);
            // Holds because all 200 frames were freed first, enough for the 200 requests.
            EXPECT_TRUE(freed.contains(static_cast<std::byte*>(again))) << "the pool grew instead of reusing";
            frames[i] = static_cast<std::byte*>(again);
        }
        for (std::byte* frame : frames) FramePool::Free(frame, size);
    }
}

}  // namespace
}  // namespace bw
