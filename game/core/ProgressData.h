#pragma once
// The player's progress as stored: the levels opened with their best stars, the cash balance and the
// unlocked vehicles. A plain record; callers change SaveDataManager::Instance->progress, and its
// operations refresh the screen manager's labels.

#include "engine/io/RecordFields.h"

#include <cstdint>
#include <vector>

namespace game {

struct ProgressData {
    // Vehicles the roster may hold; vehicle 0 is unlocked from the start.
    static constexpr int kDefaultCarSlots = 16;

    // Levels the game offers, stored with the record: a save keeps the count it was written with.
    std::int32_t totalLevels = 20;
    // No lower bound here: callers check that the player can afford a purchase.
    std::int32_t totalCash = 0;
    // Entry i: whether the vehicle with id i is unlocked.
    std::vector<bool> unlockedCars = DefaultUnlockedCars();
    // Entry i: the best star count (0 to 3) of level i + 1. No gaps, so its length is the number of
    // levels opened; a skipped level is opened with 0 stars.
    std::vector<std::int32_t> levelsStars;

    static std::vector<bool> DefaultUnlockedCars();

    // Derived on each call.
    int TotalStars() const;
    int LevelsOpened() const;
    // Levels with at least one star.
    int LevelsCompleted() const;

    // The stars of a level (ids from 1); 0 for a level not opened yet. An id below 1 is logged and gives 0.
    int GetLevelStars(int levelId) const;
    // Opens the level with starCount when it is not opened yet (appended: the list has no gaps), else
    // keeps the better of the stored and the new count; then refreshes the completion labels. Does not
    // save. An id below 1 is logged and ignored.
    void SetLevelStar(int leveId, int starCount);
    // Adds amount (negative to spend), saves both records and refreshes the cash labels. A change that
    // would overflow the balance is logged and ignored (nothing saved): then it returns false.
    bool ChangeCashAmount(int amount);

    // For a record just read from the store: stars outside 0 to 3, negative cash and a level count
    // below 1 are brought into range, and a vehicle list shorter than the roster's capacity is filled
    // with locked vehicles, the starter owned; each change is logged.
    void ClampLoaded();
};

// The stored order: a save keeps these fields in this order.
CD_RECORD(ProgressData, totalLevels, totalCash, unlockedCars, levelsStars)

}  // namespace game
