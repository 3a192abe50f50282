/*
 * Reads JSON text in two passes and checks numbers taken from the result. Parse first streams the
 * text through DepthCheck, which builds nothing and records why the text was refused; only text
 * that passes is parsed into a document. The number readers work on such a document later and
 * throw on a bad value, unlike Parse, which reports through its error argument. ValidUtf8 stands
 * apart and repairs plain text byte by byte.
 */
#include "platform/os/SafeJson.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace bw {

namespace {

using Json = nlohmann::json;

// Walks the document without building it, to refuse one nested too deep before the
// recursive parts of the library ever see it, and to learn the kind of any fault.
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheck(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Id 406 is the library's error for a number too large for a double, such as 1e999.
        _error.reason = e.id == 406 ? "number out of range" : "syntax error";
        _error.byte = position;
        return false;
    }

    SafeJson::Error Fault() const {
        // Tested first, because a stop for depth comes from Enter returning false and not through
        // parse_error, so `_error` is still empty then.
        if (_tooDeep) return {"nested deeper than " + std::to_string(_maxDepth) + " levels", std::nullopt};
        return _error.reason.empty() ? SafeJson::Error{"syntax error", std::nullopt} : _error;
    }

private:
    bool Enter() {
        // The limit itself is allowed: with a limit of 2, `[[1]]` passes and the third bracket of
        // `[[[` stops the parse.
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }
    bool Leave() {
        --_depth;
        return true;
    }

    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
    SafeJson::Error _error;
};

// Length of the valid UTF-8 sequence at `text[i]`, or 0 when the byte starts none.
size_t SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // C0, C1 and F5 to FF get 0, as they could only begin overlong forms or code points above
    // U+10FFFF.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // The size test must come before the loop below, which would otherwise read past the end when
    // a sequence is cut short.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    // Overlong forms, UTF-16 surrogates and code points above U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

}  // namespace

namespace {
std::runtime_error OutOfRange(const std::string& what, double lo, double hi, const char* kind) {
    std::ostringstream text;
    text << what << " must be " << kind << " between " << lo << " and " << hi;
    return std::runtime_error(text.str());
}
}  // namespace

int SafeJson::Int(const Json& object, const char* key, int def, int lo, int hi) {
    auto it = object.find(key);
    if (it == object.end()) return def;
    // A value that is not a number becomes one just below the range, so the test below rejects it
    // too.
    const double value = it->is_number() ? it->get<double>() : lo - 1.0;
    // Range comes first, so the cast to int64_t cannot overflow; 3.0 is accepted as 3, while 2.5
    // truncates to 2, differs and throws.
    if (!(value >= lo && value <= hi) || value != static_cast<double>(static_cast<int64_t>(value)))
        throw OutOfRange(std::string("\"") + key + "\"", lo, hi, "an integer");
    return static_cast<int>(value);
}

float SafeJson::Float(const Json& object, const char* key, float def, float lo, float hi) {
    auto it = object.find(key);
    return it == object.end() ? def : FloatValue(*it, std::string("\"") + key + "\"", lo, hi);
}

float SafeJson::FloatValue(const Json& value, const std::string& what, float lo, float hi) {
    const double number = value.is_number() ? value.get<double>() : lo - 1.0;
    // Compared as doubles, so a number slightly above `hi` cannot round down to it first.
    if (!(number >= lo && number <= hi)) throw OutOfRange(what, lo, hi, "a number");
    return static_cast<float>(number);
}

std::string SafeJson::Error::Describe() const {
    return byte ? reason + " at byte " + std::to_string(*byte) : reason;
}

std::optional<Json> SafeJson::Parse(std::string_view text, Error& error, int maxDepth) {
    DepthCheck check(maxDepth);
    bool sound = false;
    try {
        sound = Json::sax_parse(text, &check);
    } catch (const Json::exception&) {
        sound = false;
    }
    if (!sound) {
        error = check.Fault();
        return std::nullopt;
    }
    try {
        Json value = Json::parse(text, nullptr, false);
        if (!value.is_discarded()) return value;
    } catch (const Json::exception&) {
    }
    error = {"syntax error", std::nullopt};
    return std::nullopt;
}

std::string SafeJson::ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0) {
            // One replacement per bad byte, then a fresh try at the next: E2 82 41 gives two
            // U+FFFD and then `A`.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace bw
