/*
 * Holds the process-wide output size and side inset, with a counter that readers compare to learn
 * that either has changed.
 */
#include "platform/render/Screen.h"

namespace bw {

namespace {
// The one output of the process: there is a single window (or surface) at a time.
struct ScreenState {
    int width = Screen::kReferenceWidth;
    int height = Screen::kReferenceHeight;
    int sideSafeInset = 0;
    unsigned generation = 0;
};
// Built on the first call, so the reference size can be read before SetSize has run.
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
unsigned Screen::generation() { return State().generation; }
int Screen::sideSafeInset() { return State().sideSafeInset; }

void Screen::SetSideSafeInset(int pixels) {
    ScreenState& s = State();
    pixels = pixels < 0 ? 0 : pixels;
    // An unchanged value leaves the generation alone, so layouts that compare it are not redone
    // for nothing.
    if (s.sideSafeInset == pixels) return;
    s.sideSafeInset = pixels;
    ++s.generation;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    ScreenState& s = State();
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.generation;
}

}  // namespace bw
