/*
 * Edits an SVG as text: the root's opening tag is parsed and rebuilt, and the bytes before and
 * after it are copied unchanged. RootTag::Find cuts the tag into name and value views, CanvasOf
 * turns them into a checked box, and both rewriting calls format new size attributes that WithRoot
 * puts in place of the old ones. A tag that does not parse gives nullopt, and no state is kept
 * between calls.
 */
#include "platform/render/SvgWindow.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bw {

namespace {

// Both views point into the text given to Find and are valid only while it lives.
struct Attribute {
    std::string_view name, value;
};

// The root element's opening tag ("<svg ... >") and its attributes, read the
// plain way the game's art writes them: name="value" pairs.
struct RootTag {
    size_t begin = 0, end = 0;  // [begin, end) of the whole tag
    std::vector<Attribute> attributes;

    static std::optional<RootTag> Find(std::string_view svg) {
        RootTag tag;
        tag.begin = svg.find("<svg");
        if (tag.begin == std::string_view::npos) return std::nullopt;
        size_t at = tag.begin + 4;
        // Each round starts at a name or at the tag's end. A '>' inside a quoted value does not
        // end the tag, because the scan jumps past the closing quote.
        for (;;) {
            while (at < svg.size() && std::isspace(static_cast<unsigned char>(svg[at]))) ++at;
            if (at >= svg.size()) return std::nullopt;
            if (svg[at] == '>') break;
            if (svg[at] == '/') return std::nullopt;  // an empty picture
            size_t equals = svg.find('=', at);
            if (equals == std::string_view::npos || equals + 1 >= svg.size()) return std::nullopt;
            char quote = svg[equals + 1];
            // The quote must directly follow the equals sign; a space between them gives nullopt.
            if (quote != '"' && quote != '\'') return std::nullopt;
            size_t close = svg.find(quote, equals + 2);
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view name = svg.substr(at, equals - at);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
                name.remove_suffix(1);
            tag.attributes.push_back({name, svg.substr(equals + 2, close - equals - 2)});
            at = close + 1;
        }
        tag.end = at + 1;
        return tag;
    }

    std::optional<std::string_view> Get(std::string_view name) const {
        for (const Attribute& a : attributes)
            if (a.name == name) return a.value;
        return std::nullopt;
    }
};

// Numbers separated by spaces or commas, all of the text; a length may end in "px".
std::optional<std::vector<float>> Numbers(std::string_view text, bool lengths) {
    std::string copy(text);
    std::vector<float> out;
    const char* at = copy.c_str();
    for (;;) {
        while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n') ++at;
        if (!*at) return out;
        char* end = nullptr;
        float v = std::strtof(at, &end);
        // Trailing junk is refused here a round later: "10%" yields 10, then strtof can read
        // nothing at '%'. "nan" and "inf" parse but are not finite.
        if (end == at || !std::isfinite(v)) return std::nullopt;
        at = end;
        if (lengths && at[0] == 'p' && at[1] == 'x') at += 2;
        out.push_back(v);
    }
}

std::optional<float> Length(const RootTag& tag, std::string_view name) {
    auto value = tag.Get(name);
    if (!value) return std::nullopt;
    auto n = Numbers(*value, true);
    if (!n || n->size() != 1) return std::nullopt;
    return n->front();
}

}  // namespace

std::optional<SvgWindow::Box> SvgWindow::CanvasOf(std::string_view svg) {
    auto tag = RootTag::Find(svg);
    if (!tag) return std::nullopt;
    auto viewBox = tag->Get("viewBox");
    // Refusing preserveAspectRatio also lets Stretched append its own without writing the
    // attribute twice.
    if (!viewBox || tag->Get("preserveAspectRatio")) return std::nullopt;
    auto box = Numbers(*viewBox, false);
    if (!box || box->size() != 4 || (*box)[2] <= 0 || (*box)[3] <= 0) return std::nullopt;
    Box canvas{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    auto same = [](std::optional<float> length, float size) { return std::fabs(*length - size) < 1e-3f; };
    auto width = Length(*tag, "width"), height = Length(*tag, "height");
    // Length is empty for a missing and an unreadable value alike, so Get tells them apart, and
    // same dereferences only after the check. With viewBox "0 0 200 100", width="200px" passes,
    // while "400" or "100%" gives nullopt.
    if ((tag->Get("width") && (!width || !same(width, canvas.width))) ||
        (tag->Get("height") && (!height || !same(height, canvas.height))))
        return std::nullopt;
    return canvas;
}

namespace {

// `svg` with the root's size and canvas attributes replaced by `attributes`
// (which end the tag); nothing when the root cannot be rewritten.
std::optional<std::string> WithRoot(std::string_view svg, const char* attributes) {
    auto tag = RootTag::Find(svg);
    if (!tag) return std::nullopt;
    std::string out(svg.substr(0, tag->begin));
    out += "<svg";
    for (const Attribute& a : tag->attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox") continue;
        // Values are written back in double quotes, so one holding a double quote would end early.
        if (a.value.find('"') != std::string_view::npos) return std::nullopt;
        out += ' ';
        out += a.name;
        out += "=\"";
        out += a.value;
        out += '"';
    }
    // This text brings its own '>', since tag->end lies past the original one.
    out += attributes;
    out += svg.substr(tag->end);
    return out;
}

}  // namespace

std::optional<std::string> SvgWindow::Narrowed(std::string_view svg, const Box& window) {
    if (window.width <= 0 || window.height <= 0) return std::nullopt;
    char size[192];
    std::snprintf(size, sizeof size, " width=\"%.4f\" height=\"%.4f\" viewBox=\"%.4f %.4f %.4f %.4f\">",
                  window.width, window.height, window.x, window.y, window.width, window.height);
    return WithRoot(svg, size);
}

std::optional<std::string> SvgWindow::Stretched(std::string_view svg, int width, int height) {
    auto canvas = CanvasOf(svg);
    if (!canvas || width <= 0 || height <= 0) return std::nullopt;
    char size[224];
    // A 200 x 100 canvas onto 300 x 300 pixels scales x by 1.5 and y by 3; without "none" the
    // picture would keep its proportions.
    std::snprintf(size, sizeof size,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.4f %.4f %.4f %.4f\" preserveAspectRatio=\"none\">", width,
                  height, canvas->x, canvas->y, canvas->width, canvas->height);
    return WithRoot(svg, size);
}

}  // namespace bw
