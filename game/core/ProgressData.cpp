/*
 * Computes star totals, applies star and cash changes, and repairs a record that was just loaded.
 * The length of levelsStars doubles as the count of opened levels, so appending to it is what
 * opens a level. Both changing operations refresh labels, but only a cash change also saves; new
 * stars reach the store with the next save.
 */
#include "game/core/ProgressData.h"

#include "engine/core/Log.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace game {

// The index is the vehicle id. kDefaultCarSlots must stay at least 1, since front() on an empty
// vector is undefined.
std::vector<bool> ProgressData::DefaultUnlockedCars() {
    std::vector<bool> cars(kDefaultCarSlots, false);
    cars.front() = true;
    return cars;
}

int ProgressData::TotalStars() const {
    return std::accumulate(levelsStars.begin(), levelsStars.end(), 0);
}

int ProgressData::LevelsOpened() const {
    return static_cast<int>(levelsStars.size());
}

// Skipped levels hold 0 stars and are left out: stars of 3, 0, 2 give 2 completed, 3 opened and 5
// in total.
int ProgressData::LevelsCompleted() const {
    return static_cast<int>(
        std::count_if(levelsStars.begin(), levelsStars.end(), [](int s) { return s > 0; }));
}

int ProgressData::GetLevelStars(int levelId) const {
    if (levelId < 1) {
        engine::Log::Error("ProgressData.GetLevelStars: level ids start at 1, got {}", levelId);
        return 0;
    }
    // Guards the index below: with 5 levels opened, id 5 reads entry 4 and id 6 gives 0.
    if (levelId > LevelsOpened()) return 0;
    return levelsStars[static_cast<std::size_t>(levelId - 1)];
}

void ProgressData::SetLevelStar(int leveId, int starCount) {
    if (leveId < 1) {
        engine::Log::Error("ProgressData.SetLevelStar: level ids start at 1, got {}; nothing stored", leveId);
        return;
    }
    // With 4 levels opened, level 5 is appended at index 4, the entry GetLevelStars(5) reads.
    if (LevelsOpened() < leveId) {
        levelsStars.push_back(starCount);
    } else {
        std::int32_t& best = levelsStars[static_cast<std::size_t>(leveId - 1)];
        // A worse replay changes nothing: 3 stored and 1 earned stays 3.
        best = std::max(best, starCount);
    }
    UIManager::UpdateCompletedLabels();
}

bool ProgressData::ChangeCashAmount(int amount) {
    std::int32_t balance = 0;
    // The sum goes to a local first, so a refused change leaves totalCash untouched.
    if (__builtin_add_overflow(totalCash, amount, &balance)) {
        engine::Log::Error("ProgressData.ChangeCashAmount: {} more would overflow the balance of {}; ignored",
                           amount, totalCash);
        return false;
    }
    totalCash = balance;
    // The new balance stands in memory even if it cannot be stored. SaveData reports its own
    // failures, so true means the balance changed, not that it was saved.
    if (SaveDataManager* store = SaveDataManager::Instance.Get()) {
        store->SaveData();
    } else {
        engine::Log::Error("ProgressData.ChangeCashAmount: no save store, so the balance of {} is not saved",
                           totalCash);
    }
    UIManager::UpdateCashLabels();
    return true;
}

void ProgressData::ClampLoaded() {
    constexpr std::int32_t kMaxStars = 3;
    for (std::size_t i = 0; i < levelsStars.size(); ++i) {
        std::int32_t& stars = levelsStars[i];
        const std::int32_t clamped = std::clamp(stars, 0, kMaxStars);
        if (clamped == stars) continue;
        engine::Log::Error("Preference \"ProgressData\": field \"levelsStars\" gives level {} {} stars, outside 0 "
                           "to {}; read as {}",
                           i + 1, stars, kMaxStars, clamped);
        stars = clamped;
    }
    if (totalCash < 0) {
        engine::Log::Error("Preference \"ProgressData\": field \"totalCash\" is negative ({}); read as 0",
                           totalCash);
        totalCash = 0;
    }
    if (totalLevels < 1) {
        // Taken from a fresh record, so the fallback follows the default declared in the header.
        const std::int32_t fallback = ProgressData{}.totalLevels;
        engine::Log::Error("Preference \"ProgressData\": field \"totalLevels\" is {}, below 1; read as {}",
                           totalLevels, fallback);
        totalLevels = fallback;
    }
    // Must come before the front() check below, which needs a non-empty list. A list longer than
    // the capacity is kept whole.
    if (unlockedCars.size() < static_cast<std::size_t>(kDefaultCarSlots)) {
        engine::Log::Error("Preference \"ProgressData\": field \"unlockedCars\" has {} entries for the {} "
                           "vehicles the roster may hold; the missing ones are read as locked",
                           unlockedCars.size(), kDefaultCarSlots);
        unlockedCars.resize(kDefaultCarSlots, false);
    }
    if (!unlockedCars.front()) {
        engine::Log::Error("Preference \"ProgressData\": field \"unlockedCars\" has the starter vehicle "
                           "locked; read as owned");
        unlockedCars.front() = true;
    }
}

}  // namespace game
