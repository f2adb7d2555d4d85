#include "engine/assets/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/assets/AssetFieldError.h"

namespace engine {
namespace {

using json = nlohmann::json;

// nlohmann reports the 1-based count of bytes read when the error struck.
void SetPosition(std::string_view text, std::size_t byte, JsonTextError& error) {
    const std::size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size());
    const std::string_view before = text.substr(0, offset);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    error.column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." keeps only
// the part after the position, which we state ourselves.
std::string Reason(std::string_view message) {
    const auto at = message.find("column ");
    if (at != std::string_view::npos) {
        const auto colon = message.find(": ", at);
        if (colon != std::string_view::npos) return std::string(message.substr(colon + 2));
    }
    return AssetFieldError::StripJsonPrefix(message);
}

// A first pass over the text that knows where it is, so that an error can name the value.
class Checker : public nlohmann::json_sax<json> {
public:
    Checker(std::string_view text, JsonTextError& error) : text_(text), error_(error) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        frames_.back().key = name;
        frames_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        // A number out of range is a value at a place; a syntax error is the text's, not a value's.
        const bool range = dynamic_cast<const nlohmann::detail::out_of_range*>(&e) != nullptr;
        error_.pointer = range ? Pointer() : "";
        error_.reason = Reason(e.what());
        SetPosition(text_, byte, error_);
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        bool hasKey = false;
        std::string key;
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool Open(bool array) {
        if (frames_.size() >= kMaxJsonDepth) {
            error_.pointer = Pointer();
            error_.line = 0;
            error_.reason = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        frames_.push_back({array});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return Value();
    }
    // The pointer of the value being read now.
    [[nodiscard]] std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array) {
                out += "/" + std::to_string(f.index);
            } else if (f.hasKey) {
                out += AssetFieldError("", "").Within(f.key).pointer();
            }
        }
        return out;
    }

    std::string_view text_;
    JsonTextError& error_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string JsonTextError::Describe() const {
    if (line == 0) return reason;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::optional<json> ParseJsonText(std::string_view text, JsonTextError& error) {
    error = {};
    // The checker reads the text first and stops at the first error, naming where it is; only a
    // text it passed is built into a document.
    Checker checker(text, error);
    if (!json::sax_parse(text, &checker)) return std::nullopt;
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        error.reason = Reason(e.what());
    }
    return std::nullopt;
}

std::string RefuseJsonFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "does not exist";
    if (!std::filesystem::is_regular_file(file, ec)) return "is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read";
    if (size > kMaxJsonFileBytes)
        return "is " + std::to_string(size) + " bytes; files over " + std::to_string(kMaxJsonFileBytes) +
               " bytes are refused unread";
    return {};
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, JsonTextError& error) {
    error = {};
    error.line = 0;
    error.reason = RefuseJsonFile(file);
    if (!error.reason.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error.reason = "cannot be read";
        return std::nullopt;
    }
    return ParseJsonText(text.str(), error);
}

}  // namespace engine
