/*
 * Answers game code's questions about the pointer, touches and back key from the state the current
 * InputSystem keeps, and gives zero, false or a default Touch when there is none.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace bw {

Vec3 Input::mousePosition() {
    InputSystem* input = InputSystem::current();
    return input ? Vec3(input->pointerPosition()) : Vec3{};
}

bool Input::GetMouseButton(int button) {
    InputSystem* input = InputSystem::current();
    // Buttons other than 0 always read as not pressed.
    return button == 0 && input && input->pointerHeld();
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* input = InputSystem::current();
    return button == 0 && input && input->pointerPressedThisFrame();
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* input = InputSystem::current();
    return button == 0 && input && input->pointerReleasedThisFrame();
}

int Input::touchCount() {
    InputSystem* input = InputSystem::current();
    return input ? static_cast<int>(input->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* input = InputSystem::current();
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index.
    if (!input || index < 0 || index >= static_cast<int>(input->touches().size())) return {};
    return input->touches()[static_cast<size_t>(index)];
}

bool Input::GetBackDown() {
    InputSystem* input = InputSystem::current();
    return input && input->backPressedThisFrame();
}

}  // namespace bw
