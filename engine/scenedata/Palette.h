#pragma once
// The game's colours by name, read from assets/palette.json: a template may name one wherever a colour
// goes ("color": "panel"), so restyling the game is editing that one file.

#include <glm/vec4.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Palette {
  public:
    // The file's colours: an object of names to "#RRGGBB" (opaque) or "#RRGGBB NN%" (NN % opacity);
    // comments allowed. No file is an empty palette. Throws RecordError naming the file (and the name)
    // when it cannot be read or an entry is not such a colour.
    static Palette Load(const std::filesystem::path& file);
    // "#RRGGBB" or "#RRGGBB NN%" as [r, g, b, a] from 0 to 1; nullopt for anything else.
    static std::optional<glm::vec4> Parse(std::string_view text);

    std::optional<glm::vec4> Find(std::string_view name) const;
    // The names in file order, joined with ", ".
    std::string Names() const;

  private:
    std::vector<std::pair<std::string, glm::vec4>> colours_;
};

}  // namespace engine
