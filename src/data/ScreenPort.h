#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameObject;

// What the layers below the screens ask of them: a screen of the screen table
// opened by name, a toast, a screen closed with its motion. The screen manager
// implements it and registers itself when it wakes; every build has one, so
// asking before it is there is an error (logged) and does nothing.
//     if (ScreenPort* screens = ScreenPort::Get()) screens->ShowToast(text);
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual GameObject* LoadHud(std::string_view name) = 0;
    virtual GameObject* LoadDlg(std::string_view name) = 0;
    virtual GameObject* LoadPop(std::string_view name) = 0;
    virtual void ShowToast(std::string_view text) = 0;
    // Closes `screen` as its own close button does; false when it is closing already.
    virtual bool CloseScreen(Component& screen) = 0;

    // The registered screen manager, or null with an error line.
    static ScreenPort* Get();
    // A toast, or the error line when there is no screen manager.
    static void Toast(std::string_view text);

protected:
    static void Register(Component& host, ScreenPort& port);

private:
    static inline Ref<Component> _host;
    static inline ScreenPort* _port = nullptr;
};

}  // namespace bw
