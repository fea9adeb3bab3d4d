#pragma once
// Turns a level number into a running level and a finished level into stored progress. It loads the
// level's template (Levels/Level-<id>) and the map it names (Maps/<map>, kept while the next level
// names the same map), places the selected vehicle at the start, runs the clock and the score, stores
// stars and cash on completion, and carries out the player's choices afterwards: collect (optionally
// tripled through a rewarded advert), next level, restart, skip, exit.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace game {

class LevelHandler;

class LevelManager : public engine::Component {
  public:
    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<LevelManager> Instance;

    // Seconds of the loading routine's fixed waits, and the bound of its wait for an interstitial.
    static constexpr float kLoadingPause = 1.5f;
    static constexpr float kInterstitialWaitMax = 3.0f;
    static constexpr float kAfterAdvertPause = 0.5f;
    // Score of a coin.
    static constexpr int kCoinScore = 250;

    // The level being loaded or played (from 1).
    int selectedLevelId = 0;
    // The clock runs and the level can be completed.
    bool isLevelInProgress = false;
    // The loaded level's configuration; set by the level template's LevelHandler as it is created.
    engine::Weak<LevelHandler> currentLevelHandler;
    // During play the coin score; after CollectReward the final score.
    int currentScore = 0;
    // Play time of the current attempt: scaled seconds, counted in physics steps.
    float currentTime = 0.0f;
    // Levels completed since the app started.
    int currentSessionLevelCompleted = 0;
    // Countdown to the next refresh of the on-screen clock.
    float cooldownTimerUpdate = 1.0f;
    // Time spent waiting for an interstitial during loading.
    float InterstitialWaitTime = 0.0f;
    // The cash of the level just completed was tripled.
    bool isTriple = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // ClearLevel, then loads level selectedLevel.
    void SetLevel(int selectedLevel, bool showInterstitial);
    // Loads selectedLevelId.
    void LoadLevel(bool showInterstitial);
    // The same level again, with full hit points.
    void RestartLevel(bool showInterstitial);
    // The next level, or the garage after the last one.
    void NextLevel(bool showInterstitial);
    // Leaves the level for the menus: the map goes and the in-game camera is switched off.
    void ExitLevel();
    // Puts the driven vehicle away and destroys the level object.
    void ClearLevel();
    // The finish zone's call: stars and cash stored, star-priced vehicles unlocked, the results shown.
    void LevelComplete();
    // The final score and the results' statistics; may open the rating prompt.
    void CollectReward();
    void TripleCash();
    void TripleCashRewarded();
    void SkipLevel();
    void SkipLevelRewarded();
    void CoinCollected();

    // A load is under way; a second one is refused until it ends.
    bool loading() const { return _loading; }
    bool isFirstTimeCompleted() const { return _isFirstTimeCompleted; }
    engine::GameObject* currentLevel() const { return _currentLevel.Get(); }
    engine::GameObject* currentMap() const { return _currentMap.Get(); }
    // "Levels/Level-3", "Maps/Hills".
    static std::string LevelPath(int levelId);
    static std::string MapPath(const std::string& map);

  private:
    // The loading routine of the level selectedLevelId.
    engine::Routine Loading(bool showInterstitial);
    void StartLoading(bool showInterstitial);
    // Instantiates the level and, unless it is already loaded, its map; false (with the player told)
    // when the content is missing or broken.
    bool BuildLevel();
    // Whether the level file's level can be played (game/gameplay/LevelValidator.h); if not, logs every
    // problem and leaves it as LoadFailed does.
    bool LevelIsPlayable(const engine::GameObject& level, const std::string& path);
    void PlaceVehicle();
    // Leaves a level that cannot be loaded for the garage, telling the player.
    void LoadFailed(const std::string& what);
    // The final score of CollectReward.
    int FinalScore(int starsEarned) const;

    bool _isFirstTimeCompleted = true;
    bool _loading = false;
    engine::Weak<engine::GameObject> _currentLevel;
    engine::Weak<engine::GameObject> _currentMap;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelManager>& type);
    CD_FIELDS(LevelManager, selectedLevelId, isLevelInProgress, currentLevelHandler, currentScore,
              currentTime, currentSessionLevelCompleted, cooldownTimerUpdate, InterstitialWaitTime, isTriple,
              _isFirstTimeCompleted, _loading, _currentLevel, _currentMap)
};

}  // namespace game
