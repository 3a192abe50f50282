// Driver commands that act like a player's finger: every press goes through the
// input system and the UI event system, so a covered or disabled control does
// not fire, exactly as on a phone.
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/App.h"
#include "app/Driver.h"
#include "app/DriverPath.h"
#include "app/Extensions.h"
#include "app/Presentation.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bw {

namespace {

using Json = Driver::Json;

// Throws when the app has no Presentation, so callers can use the reference without a null check.
InputSystem& Input(Driver& d) {
    Presentation* p = Presentation::Of(d.app());
    if (!p) throw DriverError("there is no input in this run");
    return p->input();
}

// Pointer positions beyond the screen are allowed (a drag may leave it), up to here.
constexpr double kFarOffScreen = 1e6;

// Reads a pair such as "from": [120, 640]. The shape is checked before the numbers, and both
// numbers must pass the same range test.
Vec2 Point(const nlohmann::json& c, const char* field) {
    const auto& v = Driver::Require(c, field);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw DriverError(std::string("\"") + field + "\" must be [x, y] in screen pixels");
    auto coordinate = [&](const nlohmann::json& n) {
        // The test is written as a negation so that NaN, for which both comparisons are false, is
        // refused as well. The range is checked on the double, before the narrowing to float.
        double value = n.get<double>();
        if (!(value >= -kFarOffScreen && value <= kFarOffScreen))
            throw DriverError(std::string("\"") + field + "\" must hold screen pixels (within a million)");
        return static_cast<float>(value);
    };
    return {coordinate(v[0]), coordinate(v[1])};
}

// The same limits as Point, for commands that carry "x" and "y" as separate fields. Both are
// required.
Vec2 XY(const nlohmann::json& c) {
    return {static_cast<float>(Driver::RequireNumber(c, "x", -kFarOffScreen, kFarOffScreen)),
            static_cast<float>(Driver::RequireNumber(c, "y", -kFarOffScreen, kFarOffScreen))};
}

// `def` applies when the field is absent. 0 is valid and runs no frame at all, so a caller that
// divides by the result must raise it first, as Swipe does.
int Frames(const nlohmann::json& c, int def, int max = 600) {
    int64_t n = Driver::OptionalInt(c, "frames", def);
    if (n < 0 || n > max) throw DriverError("\"frames\" must be 0.." + std::to_string(max));
    return static_cast<int>(n);
}

// Defaults to finger 0, the one Tap uses when none is given. The range is checked on the 64-bit
// value, so a huge number cannot wrap into 0..9 in the cast.
int Finger(const nlohmann::json& c) {
    int64_t f = Driver::OptionalInt(c, "finger", 0);
    if (f < 0 || f > 9) throw DriverError("\"finger\" must be 0..9");
    return static_cast<int>(f);
}

// The point is echoed as given, while "overUi" and "pressed" are read at the time of the call.
// Callers therefore run their frames first, so the answer shows the state the input led to.
// "pressed" is null when nothing is held.
Json Where(Driver& d, Vec2 p) {
    Json out;
    out["x"] = p.x;
    out["y"] = p.y;
    out["overUi"] = Input(d).eventSystem().IsPointerOverGameObject();
    GameObject* pressed = Input(d).pressedObject();
    out["pressed"] = pressed ? Json(DriverPath::Of(*pressed)) : Json();
    return out;
}

// Press and release each get a frame of their own. Sent together, both would fall into the same
// frame and the game would never run a frame with the finger down.
void Tap(Driver& d, Vec2 p, int finger = 0) {
    InputSystem& input = Input(d);
    input.PointerDown(finger, p);
    d.app().RunFrames(1);
    input.PointerUp(finger, p);
    d.app().RunFrames(1);
}

// A missing object and an inactive one give different errors, so a script can tell a wrong path
// from a closed screen. The reference is only good while the object lives, and the frames run
// later may destroy it.
GameObject& FindActive(Driver& d, const std::string& path) {
    GameObject* o = DriverPath::Find(d.app().engine().world(), path);
    if (!o) throw DriverError("no object \"" + path + "\"");
    if (!o->activeInHierarchy()) throw DriverError("\"" + path + "\" is not active");
    return *o;
}

// The screen centre of a control, after checking the press would reach it.
Vec2 Reachable(Driver& d, GameObject& target) {
    auto* rt = target.transformAs<RectTransform>();
    if (!rt) throw DriverError("\"" + DriverPath::Of(target) + "\" is not a UI element");
    // Brings the canvases up to date before the centre is measured, since a layout change may
    // still be waiting for the next frame.
    Canvas::UpdateCanvases(d.app().engine().world());
    Vec2 centre = rt->WorldCenter().xy();
    EventSystem& events = Input(d).eventSystem();
    auto hits = events.RaycastAll(centre);
    if (hits.empty())
        throw DriverError("\"" + DriverPath::Of(target) +
                          "\" does not catch the pointer (off screen or not a raycast target)");
    // The topmost hit need not be what takes the press: a label drawn on a button can be hit first
    // while the button is the taker. So the taker decides whether the target is reachable, and the
    // first hit only names the cover in the error.
    GameObject* taker = events.PressTargetAt(centre);
    if (taker != &target) {
        std::string cover = DriverPath::Of(*hits.front().gameObject);
        throw DriverError("\"" + DriverPath::Of(target) + "\" is covered by \"" + cover + "\"");
    }
    // Targets without a Selectable pass here, because being the press target is enough for them.
    if (auto* s = target.GetComponent<Selectable>(); s && !s->IsInteractable())
        throw DriverError("\"" + DriverPath::Of(target) + "\" is not interactable");
    return centre;
}

// Sends a single phase, so a drag is built from several calls with the same finger: down, any
// number of moves, then up. The finger stays down between calls until "up" is sent.
Json Pointer(Driver& d, const nlohmann::json& c) {
    std::string phase = Driver::RequireString(c, "phase");
    Vec2 p = XY(c);
    int finger = Finger(c);
    InputSystem& input = Input(d);
    if (phase == "down")
        input.PointerDown(finger, p);
    else if (phase == "move")
        input.PointerMove(finger, p);
    else if (phase == "up")
        input.PointerUp(finger, p);
    else
        throw DriverError("\"phase\" must be down, move or up");
    d.app().RunFrames(Frames(c, 1));
    return Where(d, p);
}

Json Swipe(Driver& d, const nlohmann::json& c) {
    Vec2 from = Point(c, "from"), to = Point(c, "to");
    // At least one move is made, so "frames": 0 acts as 1 and the division below never has a zero
    // divisor. With the default of 10 the swipe takes 12 frames: one for the press, ten for the
    // moves and one for the release.
    int steps = std::max(1, Frames(c, 10));
    int finger = Finger(c);
    InputSystem& input = Input(d);
    input.PointerDown(finger, from);
    d.app().RunFrames(1);
    // Counting from 1 to `steps` makes the last move land on `to`, where the finger is then
    // lifted. From x 0 to x 100 in 4 steps, the moves go to 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        input.PointerMove(finger, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        d.app().RunFrames(1);
    }
    input.PointerUp(finger, to);
    d.app().RunFrames(1);
    return Where(d, to);
}

// Refusals come from FindActive and Reachable before any input is sent, so a refused click leaves
// the game without a press. The answer gives the point that was tapped.
Json Click(Driver& d, const nlohmann::json& c) {
    GameObject& target = FindActive(d, Driver::RequireString(c, "path"));
    Vec2 centre = Reachable(d, target);
    // The click may close the screen that holds the target.
    const std::string path = DriverPath::Of(target);
    Tap(d, centre);
    Json out;
    out["path"] = path;
    out["x"] = centre.x;
    out["y"] = centre.y;
    return out;
}

Json Type(Driver& d, const nlohmann::json& c) {
    GameObject& target = FindActive(d, Driver::RequireString(c, "path"));
    auto* field = target.GetComponent<InputField>();
    if (!field) throw DriverError("\"" + DriverPath::Of(target) + "\" is not a text field");
    std::string text = Driver::RequireString(c, "text");
    // The two arms differ in value category, so the result is a temporary copy even when the field
    // is present. The const reference keeps that copy alive until the function returns.
    const auto& replace = c.contains("replace") ? c["replace"] : nlohmann::json(true);
    const auto& submit = c.contains("submit") ? c["submit"] : nlohmann::json(false);
    if (!replace.is_boolean() || !submit.is_boolean())
        throw DriverError("\"replace\" and \"submit\" must be true or false");
    Vec2 centre = Reachable(d, target);
    Tap(d, centre);
    // TextInput below goes to the input system and names no field, so the text would not reach
    // this one unless the tap had focused it.
    if (!field->isFocused()) throw DriverError("\"" + DriverPath::Of(target) + "\" did not take the focus");
    // Clears the field directly, without key presses. With "replace" false the old text stays and
    // the new text is typed into it.
    if (replace.get<bool>()) field->SetText("");
    Input(d).TextInput(text);
    d.app().RunFrames(1);
    // Enter comes a frame after the text, so the field has handled the typing before it is
    // submitted.
    if (submit.get<bool>()) {
        Input(d).Key(UiKey::Enter);
        d.app().RunFrames(1);
    }
    // The text is read back from the field instead of echoed, so the caller sees what the field
    // holds after the input and any submit.
    Json out;
    out["path"] = DriverPath::Of(target);
    out["text"] = field->text();
    out["focused"] = field->isFocused();
    return out;
}

// Runs no frame and sends no input. The UI hits and the collider are looked up separately, so a
// collider is reported even where UI elements lie over it.
Json Raycast(Driver& d, const nlohmann::json& c) {
    Json hits = Json::array();
    for (auto& hit : Input(d).eventSystem().RaycastAll(XY(c))) hits.push_back(DriverPath::Of(*hit.gameObject));
    Json out;
    out["hits"] = std::move(hits);
    GameObject* collider = InputSystem::ColliderAt(d.app().engine().world(), XY(c));
    out["collider"] = collider ? Json(DriverPath::Of(*collider)) : Json();
    return out;
}

Json Screenshot(Driver& d, const nlohmann::json& c) {
    std::filesystem::path file = Driver::RequireString(c, "file");
    // Only PNG files into an existing folder: the driver must not become a way to
    // overwrite arbitrary files.
    if (file.extension() != ".png") throw DriverError("\"file\" must end in .png");
    std::error_code ec;
    // A bare name such as "shot.png" has an empty parent path, which is not a directory, so the
    // current folder stands in for it.
    auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The error_code overload returns false instead of throwing, so a folder that cannot be
    // examined is refused like a missing one.
    if (!std::filesystem::is_directory(folder, ec))
        throw DriverError("the folder " + folder.string() + " does not exist");
    // An existing regular file is accepted and may be replaced. A folder that happens to be named
    // "x.png" is refused.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw DriverError(file.string() + " is not a file");
    if (!WriteScreenshot(d.app(), file.c_str()))
        throw DriverError("the screenshot could not be written (see the log)");
    Json out;
    out["file"] = file.string();
    return out;
}

Json Key(Driver& d, const nlohmann::json& c) {
    static const std::map<std::string, UiKey, std::less<>> keys = {
        {"escape", UiKey::Escape}, {"enter", UiKey::Enter}, {"backspace", UiKey::Backspace},
        {"delete", UiKey::Delete}, {"left", UiKey::Left},   {"right", UiKey::Right},
        {"home", UiKey::Home},     {"end", UiKey::End}};
    std::string name = Driver::RequireString(c, "key");
    auto it = keys.find(name);
    // "back" is not in the table, so it must be recognised before the failed lookup is reported.
    // That also means `it` is a real entry whenever the else branch below uses it.
    const bool back = name == "escape" || name == "back";
    if (!back && it == keys.end())
        throw DriverError("\"key\" must be escape, back, enter, backspace, delete, left, right, home or end");
    // Esc and the phone's back key, as the window hands them on: while a text
    // field is being typed into, the key only closes the field.
    if (back) {
        if (Input(d).WantsTextInput())
            Input(d).Key(UiKey::Escape);
        else
            Input(d).Back();
    } else {
        Input(d).Key(it->second);
    }
    d.app().RunFrames(1);
    return Json{{"key", name}};
}

// What a window resize or a phone's rotation does: the screen gets the new size and
// the next frame lays every canvas out again.
Json Resize(Driver& d, const nlohmann::json& c) {
    // The limits apply to each side separately, so 120 by 8192 is accepted.
    int width = Driver::RequireInt32(c, "width", 120, 8192);
    int height = Driver::RequireInt32(c, "height", 120, 8192);
    Screen::SetSize(width, height);
    // The renderer is told after the new size is set and before the frame runs. Without a
    // Presentation the command still works and changes only the screen size.
    if (Presentation* p = Presentation::Of(d.app())) p->renderer().Invalidate();
    d.app().RunFrames(1);
    return Json{{"width", Screen::width()}, {"height", Screen::height()}};
}

// Runs no frame. Without a Presentation there is no audio to pause, but going to the background
// still flushes the preferences.
Json Background(Driver& d, const nlohmann::json& c) {
    const auto& value = Driver::Require(c, "background");
    if (!value.is_boolean()) throw DriverError("\"background\" must be true or false");
    Presentation* p = Presentation::Of(d.app());
    Presentation::OnBackground(d.app().engine(), p, value.get<bool>());
    return Json{{"background", value.get<bool>()}};
}

}  // namespace

// The handlers keep a plain pointer to the driver they are registered with, so they must not be
// called once it is gone.
void RegisterPresentationCommands(Driver& driver) {
    Driver* d = &driver;
    driver.Register("pointer",
                    "{phase: down|move|up, x, y, finger?, frames?=1}: one pointer event, then frames",
                    [d](const nlohmann::json& c) { return Pointer(*d, c); });
    driver.Register("tap", "{x, y, finger?}: press and release (two frames)", [d](const nlohmann::json& c) {
        Vec2 p = XY(c);
        // Where is called after both frames, so its answer describes the state after the release,
        // not during the press.
        Tap(*d, p, Finger(c));
        return Where(*d, p);
    });
    driver.Register("swipe",
                    "{from: [x, y], to: [x, y], frames?=10, finger?}: press, move over n frames, release",
                    [d](const nlohmann::json& c) { return Swipe(*d, c); });
    driver.Register("click", "{path}: tap the centre of a control, refused when covered or not interactable",
                    [d](const nlohmann::json& c) { return Click(*d, c); });
    driver.Register("type", "{path, text, replace?=true, submit?=false}: focus a text field and type",
                    [d](const nlohmann::json& c) { return Type(*d, c); });
    driver.Register("raycast", "{x, y}: UI elements (topmost first) and the collider at a screen point",
                    [d](const nlohmann::json& c) { return Raycast(*d, c); });
    driver.Register("screenshot", "{file}: draw the current frame offscreen into a PNG",
                    [d](const nlohmann::json& c) { return Screenshot(*d, c); });
    driver.Register("key", "{key: escape|back|enter|backspace|delete|left|right|home|end}: one key, one frame",
                    [d](const nlohmann::json& c) { return Key(*d, c); });
    driver.Register("screen.resize", "{width, height}: the window or the phone's screen changes size",
                    [d](const nlohmann::json& c) { return Resize(*d, c); });
    driver.Register("app.background",
                    "{background: true|false}: focus lost or back, as the window reports it",
                    [d](const nlohmann::json& c) { return Background(*d, c); });
}

}  // namespace bw
