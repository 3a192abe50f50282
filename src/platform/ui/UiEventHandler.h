#pragma once

#include <string_view>

#include "platform/ui/PointerEventData.h"

namespace bw {

// Keys the UI reacts to while an element is selected (text fields).
enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

// Mixed into a UI component that reacts to the pointer or the keyboard. The
// event system sends a press to the nearest object, from the one hit upward,
// with a handler that ReceivesPress, and a drag to the nearest that
// ReceivesDrag. All calls come from the input step of the frame.
class UiEventHandler {
public:
    virtual ~UiEventHandler() = default;

    virtual bool ReceivesPress() const { return false; }
    virtual bool ReceivesDrag() const { return false; }
    virtual bool ReceivesScroll() const { return false; }
    // While selected, the runner turns on text input (and the IME).
    virtual bool WantsText() const { return false; }

    virtual void OnUiPointerDown(PointerEventData&) {}
    virtual void OnUiPointerUp(PointerEventData&) {}
    // Released over the pressed element without a drag in between.
    virtual void OnUiPointerClick(PointerEventData&) {}
    virtual void OnUiBeginDrag(PointerEventData&) {}
    virtual void OnUiDrag(PointerEventData&) {}
    virtual void OnUiEndDrag(PointerEventData&) {}
    virtual void OnUiScroll(PointerEventData&) {}

    // Selection (focus) moves on every press; keyboard input goes to the selected.
    virtual void OnUiSelect() {}
    virtual void OnUiDeselect() {}
    virtual void OnUiTextInput(std::string_view /*utf8*/) {}
    // IME composition not yet committed; empty when it ends.
    virtual void OnUiComposition(std::string_view /*utf8*/) {}
    virtual void OnUiKey(UiKey) {}
};

}  // namespace bw
