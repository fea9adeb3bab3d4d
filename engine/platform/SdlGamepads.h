#pragma once
// Game controllers through SDL's GameController API: opens pads as they are plugged in, feeds the
// first one's buttons, sticks and triggers into the InputMap, and rumbles it on the game's request.
// An SDL mapping file (gamecontrollerdb.txt) in the config directory adds controllers SDL lacks.

#include <filesystem>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputMap;

class SdlGamepads {
  public:
    // Initialises SDL's controller subsystem; mappingFile is read when it exists.
    SdlGamepads(InputMap& controls, const std::filesystem::path& mappingFile);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Handles controller events; false for events of other kinds.
    bool Handle(const SDL_Event& event);
    bool connected() const { return pad_ != nullptr; }

  private:
    void OpenFirst();
    void Close();

    InputMap& controls_;
    _SDL_GameController* pad_ = nullptr;
    int instance_ = -1;
    bool ready_ = false;
};

}  // namespace engine
