/*
 * Turns colour text into float RGBA and keeps the results in a name-to-colour list. Load feeds
 * each member of the JSON object through Parse, which leaves the hex pairs to HexByte. Bad text
 * travels up as nullopt, and Load turns it into an exception, so a palette is returned only when
 * every entry parsed.
 */
#include "engine/scenedata/Palette.h"

#include "engine/io/JsonReader.h"
#include "engine/io/RecordError.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Both characters must be consumed: "1g" stops after the 1 and gives nullopt. "80" is 128, so it
// yields 128/255, about 0.502.
std::optional<float> HexByte(std::string_view two) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

std::optional<glm::vec4> Palette::Parse(std::string_view text) {
    if (text.size() < 7 || text[0] != '#') return std::nullopt;
    glm::vec4 colour{1.0f};
    for (int i = 0; i < 3; ++i) {
        const auto channel = HexByte(text.substr(1 + 2 * static_cast<std::size_t>(i), 2));
        if (!channel) return std::nullopt;
        colour[i] = *channel;
    }
    // For "#FF8000 50%" the rest is " 50%"; cutting the space and the percent sign leaves "50", so
    // alpha becomes 0.5.
    std::string_view rest = text.substr(7);
    if (rest.empty()) return colour;
    // " NN%": the opacity in percent, 0 to 100.
    if (rest.size() < 3 || rest.front() != ' ' || rest.back() != '%') return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    double percent = -1.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), percent);
    // Written as a negated range test so that a NaN, which from_chars accepts, is refused too.
    // Fractions such as "12.5" pass.
    if (error != std::errc() || end != rest.data() + rest.size() || !(percent >= 0.0 && percent <= 100.0))
        return std::nullopt;
    colour.a = static_cast<float>(percent / 100.0);
    return colour;
}

Palette Palette::Load(const std::filesystem::path& file) {
    Palette palette;
    std::error_code exists;
    if (!std::filesystem::exists(file, exists)) return palette;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw RecordError("", file.string() + ": cannot be read");
    // The lambda runs at once, so parse errors can be rethrown with the file's name in front.
    JsonDocument document = [&] {
        try {
            return JsonDocument::Parse(text.str(), /*allowComments=*/true);
        } catch (const RecordError& error) {
            throw RecordError("", file.string() + ": " + error.what());
        }
    }();
    const JsonView root = document.Root();
    if (!root.IsObject()) throw RecordError("", file.string() + ": expected an object of colours");
    root.ForEachMember([&](std::string_view name, const JsonView& value) {
        const std::optional<std::string_view> written = value.AsString();
        const std::optional<glm::vec4> colour = written ? Parse(*written) : std::nullopt;
        if (!colour) {
            throw RecordError("", file.string() + ": '" + std::string(name) +
                                      "': expected \"#RRGGBB\" or \"#RRGGBB NN%\", found " +
                                      (written ? "\"" + std::string(*written) + "\"" : value.Describe()));
        }
        palette.colours_.emplace_back(name, *colour);
    });
    return palette;
}

// A linear search by exact, case-sensitive name; the first match wins.
std::optional<glm::vec4> Palette::Find(std::string_view name) const {
    for (const auto& [key, colour] : colours_) {
        if (key == name) return colour;
    }
    return std::nullopt;
}

std::string Palette::Names() const {
    std::string names;
    for (const auto& entry : colours_) {
        if (!names.empty()) names += ", ";
        names += entry.first;
    }
    return names;
}

}  // namespace engine
