// The save store: the exact stored strings, loading (absent, empty, old or unreadable records), deleting
// every subsystem's keys, and a store that fails on save, load or delete without ending the game.
#include "tests/game/core/CoreFixture.h"

#include "engine/io/Base64.h"

#include <numeric>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using testing::CoreScene;
using testing::CoreSceneOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = SaveDataManager::SaveDataTypes;

// Base64 of the default records' JSON text, worked out by hand:
// {"inputMethod":0,"inputsSize":1,"isInputHandRight":true,"firstRatingPrompt":false,
//  "firstRatingPromptAnswer":false,"secondRatingPrompt":false}
constexpr const char* kDefaultSettings =
    "eyJpbnB1dE1ldGhvZCI6MCwiaW5wdXRzU2l6ZSI6MSwiaXNJbnB1dEhhbmRSaWdodCI6dHJ1ZSwiZmlyc3RSYXRpbmdQcm9tcHQiOmZh"
    "bHNlLCJmaXJzdFJhdGluZ1Byb21wdEFuc3dlciI6ZmFsc2UsInNlY29uZFJhdGluZ1Byb21wdCI6ZmFsc2V9";
// {"totalLevels":20,"totalCash":0,"unlockedCars":[true,false x 15],"levelsStars":[]}
constexpr const char* kDefaultProgress =
    "eyJ0b3RhbExldmVscyI6MjAsInRvdGFsQ2FzaCI6MCwidW5sb2NrZWRDYXJzIjpbdHJ1ZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxm"
    "YWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZV0sImxldmVsc1N0YXJz"
    "IjpbXX0=";

// Comparing the encoded text covers all saved fields at once, and it also fails when a default, a
// field name or the field order changes. The overload for ProgressData works the same way.
bool IsDefault(const SettingsData& s) {
    return SaveDataManager::EncodeData(s) == kDefaultSettings;
}
bool IsDefault(const ProgressData& p) {
    return SaveDataManager::EncodeData(p) == kDefaultProgress;
}

TEST(SaveDataManagerTest, AFreshInstallLoadsTheDefaultsAndTheFirstSaveWritesBothKeys) {
    CoreScene core;
    ASSERT_EQ(SaveDataManager::Instance.Get(), core.store);
    EXPECT_TRUE(IsDefault(core.store->settings));
    EXPECT_TRUE(IsDefault(core.store->progress));
    EXPECT_TRUE(core.prefs->Keys().empty()) << "loading writes nothing";

    core.store->SaveData();
    EXPECT_EQ(core.prefs->inner.GetString("SettingsData"), kDefaultSettings);
    EXPECT_EQ(core.prefs->inner.GetString("ProgressData"), kDefaultProgress);
    // ElementsAre checks order and count, so this also rules out a third key.
    EXPECT_THAT(core.prefs->Keys(), ElementsAre("ProgressData", "SettingsData"));
}

TEST(SaveDataManagerTest, TheStoredTextIsBase64OfTheCompactJsonInDeclarationOrder) {
    ProgressData progress;
    // Encoding takes the values as they are: a negative amount is neither refused nor clamped
    // here.
    progress.totalCash = -250;
    progress.levelsStars = {3, 0, 1};
    // Two entries stay two; the list is not padded to the 16 of a default record.
    progress.unlockedCars = {true, true};
    EXPECT_EQ(engine::Base64Decode(SaveDataManager::EncodeData(progress)),
              R"({"totalLevels":20,"totalCash":-250,"unlockedCars":[true,true],"levelsStars":[3,0,1]})");
    SettingsData settings;
    // Enums are stored by number, Tilt as 2 and Large as 2, so reordering the enumerators would
    // change the meaning of existing saves.
    settings.inputMethod = SettingsData::InputMethod::Tilt;
    settings.inputsSize = SettingsData::InputSize::Large;
    settings.firstRatingPrompt = true;
    EXPECT_EQ(engine::Base64Decode(SaveDataManager::EncodeData(settings)),
              R"({"inputMethod":2,"inputsSize":2,"isInputHandRight":true,"firstRatingPrompt":true,)"
              R"("firstRatingPromptAnswer":false,"secondRatingPrompt":false})");

    // And back: every field survives, the default record is only used for the empty text.
    const ProgressData read =
        SaveDataManager::DecodeData(SaveDataManager::EncodeData(progress), ProgressData{});
    // The record returns with -250 and two cars, so the clamping of negative cash happens when the
    // store loads, not in DecodeData.
    EXPECT_EQ(SaveDataManager::EncodeData(read), SaveDataManager::EncodeData(progress));
    // The -250 comes from the record passed as the default; a fresh ProgressData would give 0.
    EXPECT_EQ(SaveDataManager::DecodeData("", progress).totalCash, -250);
}

TEST(SaveDataManagerTest, StoredRecordsLoadByFieldNameWithAbsentFieldsAtTheirDefaults) {
    struct Case {
        const char* name;
        std::string stored;  // what "ProgressData" holds; nullopt-like "<absent>" for no key
        int totalLevels;
        int totalCash;
        std::size_t cars;
    };
    // A field missing from the text takes its own default: the third case stores only two fields,
    // so it keeps 35 levels and 900 cash but gets the 16 default cars.
    const Case cases[] = {
        {"absent key", "<absent>", 20, 0, 16},
        {"empty string", "", 20, 0, 16},
        {"another build's level count", engine::Base64Encode(R"({"totalLevels":35,"totalCash":900})"), 35,
         900, 16},
        {"unknown and reordered fields",
         // A longer vehicle list than this build's (17 entries) is kept whole.
         engine::Base64Encode(R"({"bonus":1,"unlockedCars":[true,true,true,true,true,true,true,true,true,)"
                              R"(true,true,true,true,true,true,true,true],"totalCash":5})"),
         20, 5, 17},
    };
    for (const Case& c : cases) {
        // The seed fills the preferences before the store wakes, so the checks below see what
        // loading at creation produced, with no call to LoadData.
        CoreScene core({.seed = [&](engine::Preferences& p) {
            if (c.stored != "<absent>") p.SetString("ProgressData", c.stored);
        }});
        EXPECT_EQ(core.store->progress.totalLevels, c.totalLevels) << c.name;
        EXPECT_EQ(core.store->progress.totalCash, c.totalCash) << c.name;
        EXPECT_EQ(core.store->progress.unlockedCars.size(), c.cars) << c.name;
        // A missing key, an empty text and the unknown field "bonus" are normal input and must not
        // log an error.
        EXPECT_THAT(CoreScene::TakeErrors(), ::testing::IsEmpty()) << c.name;
    }
}

TEST(SaveDataManagerTest, DeleteSavedDataWipesEverySubsystemsKeysAndSavesTheDefaults) {
    // Besides the progress record, these are keys that SaveData does not write, so their removal
    // shows that the wipe reaches beyond the store's own two.
    const auto seed = [](engine::Preferences& p) {
        p.SetString("ProgressData", engine::Base64Encode(R"({"totalCash":4000,"levelsStars":[3,2]})"));
        p.SetInt("personalisation_granted", 1);
        p.SetString("DUZAdvertData", "cache");
        p.SetString("firebase_user_id", "1234");
    };
    {
        // The inner scope ends this scene before the next one is built, so two stores are not
        // alive at the same time.
        CoreScene core({.seed = seed});
        // Proves that the seed was loaded; otherwise the default check after the delete would pass
        // without any effect of the delete.
        ASSERT_EQ(core.store->progress.totalCash, 4000);

        core.store->DeleteSavedData();
        EXPECT_TRUE(IsDefault(core.store->progress));
        // The wipe comes first and the save of the defaults second, which leaves exactly the two
        // record keys.
        EXPECT_THAT(core.prefs->Keys(), ElementsAre("ProgressData", "SettingsData"));
        EXPECT_EQ(core.prefs->inner.GetString("ProgressData"), kDefaultProgress);
    }
    // ClearSavedData does the same at creation.
    CoreScene cleared({.seed = seed, .clearSavedData = true});
    EXPECT_TRUE(IsDefault(cleared.store->progress));
    EXPECT_THAT(cleared.prefs->Keys(), ElementsAre("ProgressData", "SettingsData"));
}

TEST(SaveDataManagerTest, ASecondStoreRemovesItselfAndTheFirstStaysTheInstance) {
    CoreScene core;
    core.scene.CreateObject("Second").AddComponent<SaveDataManager>();
    EXPECT_EQ(SaveDataManager::Instance.Get(), core.store);
    // The surplus store is still there until a frame has run.
    core.scene.RunFrame();
    EXPECT_EQ(core.scene.FindObjectOfType<SaveDataManager>(), core.store);
    // Only the component goes; its object "Second" stays in the scene.
    EXPECT_EQ(core.scene.Find("Second")->GetComponent<SaveDataManager>(), nullptr);
}

TEST(SaveDataManagerTest, AFailedSaveIsReportedKeepsTheRecordsAndTheNextSaveTriesAgain) {
    CoreScene core;
    core.prefs->failWrites = true;
    // Changing the cash saves by itself: the failure below is recorded without a call to SaveData.
    core.store->progress.ChangeCashAmount(950);

    EXPECT_EQ(core.store->progress.totalCash, 950) << "the record stays in memory";
    EXPECT_THAT(core.failures, ElementsAre("disk full"));
    EXPECT_EQ(core.store->lastSaveError(), "disk full");
    EXPECT_THAT(CoreScene::TakeErrors(), ElementsAre("saving the preferences failed: disk full"));
    EXPECT_THAT(core.cashTexts, ElementsAre("950")) << "the labels follow the data even so";
    EXPECT_FALSE(core.prefs->inner.HasKey("ProgressData"));

    core.store->SaveStringToPrefs(Type::SettingsData, "text");
    // The count goes from 1 to 2, one entry for each failed write.
    EXPECT_EQ(core.failures.size(), 2u) << "a direct write is reported the same way";

    core.prefs->failWrites = false;
    // The whole record is written from memory, so the 950 that failed to save earlier reaches the
    // disk now without being added again.
    core.store->SaveData();
    // A successful save clears the last error.
    EXPECT_EQ(core.store->lastSaveError(), "");
    EXPECT_EQ(
        SaveDataManager::DecodeData(core.prefs->inner.GetString("ProgressData"), ProgressData{}).totalCash,
        950);
    // Still 2: success adds no entry.
    EXPECT_EQ(core.failures.size(), 2u);
}

TEST(SaveDataManagerTest, AStoreThatFailsOnLoadOrDeleteLeavesTheRecordsAsTheyWere) {
    CoreScene core;
    // Set directly, so nothing is saved and 300 exists only in memory. A load that went through
    // would find no key and put the cash back to 0.
    core.store->progress.totalCash = 300;
    core.prefs->failReads = true;
    core.store->LoadData();
    EXPECT_EQ(core.store->progress.totalCash, 300);
    EXPECT_THAT(CoreScene::TakeErrors(), ElementsAre("loading the preferences failed: disk full"));

    core.prefs->failReads = false;
    // Planted through inner, past the failing wrapper, to show afterwards that nothing was
    // deleted.
    core.prefs->inner.SetString("firebase_user_id", "1234");
    core.prefs->failDeleteAll = true;
    core.store->DeleteSavedData();
    // The defaults may replace the records only once the delete has succeeded; otherwise memory
    // and disk would disagree.
    EXPECT_EQ(core.store->progress.totalCash, 300) << "the saved data is still there";
    EXPECT_TRUE(core.prefs->inner.HasKey("firebase_user_id"));
    // One entry although two operations failed: the failed load was logged but not recorded here,
    // while the failed delete was both.
    EXPECT_THAT(core.failures, ElementsAre("disk full"));
    EXPECT_THAT(CoreScene::TakeErrors(), ElementsAre("deleting the saved data failed: disk full"));
}

TEST(SaveDataManagerTest, AnUnreadableRecordIsCopiedAsideBeforeTheDefaultsReplaceIt) {
    const std::string goodProgress = engine::Base64Encode(R"({"totalCash":777})");
    struct Case {
        const char* name;
        std::string stored;
        const char* reason;
        std::optional<int> number = std::nullopt;  // stored as a number instead of the text
    };
    const Case cases[] = {
        {"not Base64", "not base64!", "Base64"},
        {"not JSON", engine::Base64Encode("hello"), "invalid JSON"},
        {"not an object", engine::Base64Encode("[1,2]"), "expected an object"},
        // The store reads a number as no text at all: the next save must not take it unseen.
        {"a number where the text belongs", "", "it holds a number, not text", 5},
    };
    // Looks for the copy in the type it was stored in. In the number case stored is empty, so
    // comparing texts would prove nothing; there the fallback -1 tells a missing copy from the
    // kept 5.
    const auto keptAside = [](CoreScene& core, const Case& c) {
        const engine::Preferences& p = core.prefs->inner;
        return c.number ? p.GetInt("SettingsData.unreadable", -1) == *c.number
                        : p.GetString("SettingsData.unreadable") == c.stored;
    };
    for (const Case& c : cases) {
        CoreScene core({.seed = [&](engine::Preferences& p) {
            if (c.number) {
                p.SetInt("SettingsData", *c.number);
            } else {
                p.SetString("SettingsData", c.stored);
            }
            p.SetString("ProgressData", goodProgress);
        }});
        EXPECT_TRUE(IsDefault(core.store->settings)) << c.name;
        // The two records are read independently, so bad settings do not cost the player the
        // progress.
        EXPECT_EQ(core.store->progress.totalCash, 777) << c.name << ": the other record still loads";
        EXPECT_TRUE(keptAside(core, c)) << c.name;
        const auto errors = CoreScene::TakeErrors();
        // Exactly one line: the readable record must not add another.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_THAT(errors[0], HasSubstr("Preference \"SettingsData\" cannot be read")) << c.name;
        EXPECT_THAT(errors[0], HasSubstr(c.reason)) << c.name;
        EXPECT_THAT(errors[0], HasSubstr("kept under \"SettingsData.unreadable\"")) << c.name;

        // This save overwrites the unreadable original with the defaults, so from here on the copy
        // is the last trace of it.
        core.store->SaveData();
        EXPECT_EQ(core.prefs->inner.GetString("SettingsData"), kDefaultSettings) << c.name;
        EXPECT_TRUE(keptAside(core, c)) << c.name;
    }
}

TEST(SaveDataManagerTest, AFieldThatDoesNotReadTakesItsDefaultAloneAndTheTextIsCopiedAside) {
    struct Case {
        const char* bad;
        const char* field;
        const char* reason;
    };
    // The numbers sit just past what fits: 2147483648 is one more than the largest 32-bit integer,
    // and 1e999 is beyond a double. In the last case one bad element rejects the whole list, and
    // the reason names its index, 0.
    const Case cases[] = {
        {R"("totalCash":"lots")", "totalCash", "expected an integer, found a string"},
        {R"("totalCash":10.5)", "totalCash", "found a floating-point number"},
        {R"("totalCash":2147483648)", "totalCash", "integer out of range for 32 bits"},
        {R"("totalCash":1e999)", "totalCash", "number 1e999 is out of range"},
        {R"("unlockedCars":[1,0])", "unlockedCars", "unlockedCars[0]: expected a boolean, found an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        ProgressData good;
        good.totalCash = 28000;
        good.levelsStars = {3, 2, 1};
        // Makes the good list differ from the default one, so that a kept list and a defaulted
        // list can be told apart below.
        good.unlockedCars[3] = true;
        std::string json = engine::ToJson(good);
        // The bad field replaces the good one in place; the others stay as saved.
        const std::string name = std::string("\"") + c.field + "\":";
        const std::size_t at = json.find(name);
        // The replaced span runs from the field's name to the end of its value. The car list
        // contains commas itself, so it ends after its closing bracket; totalCash ends at the next
        // comma, which stays. "totalCash":28000 thus becomes "totalCash":"lots" with the JSON
        // around it intact.
        const std::size_t end = c.field == std::string("unlockedCars") ? json.find(']', at) + 1 : json.find(',', at);
        json.replace(at, end - at, c.bad);
        const std::string stored = engine::Base64Encode(json);
        CoreScene core({.seed = [&](engine::Preferences& p) { p.SetString("ProgressData", stored); }});

        const ProgressData& read = core.store->progress;
        EXPECT_EQ(read.levelsStars, good.levelsStars);
        if (c.field == std::string("totalCash")) {
            EXPECT_EQ(read.totalCash, 0);
            EXPECT_EQ(read.unlockedCars, good.unlockedCars);
        } else {
            EXPECT_EQ(read.totalCash, 28000);
            // The list falls back as a whole to the default cars, not to an empty list or to the
            // elements that could be read.
            EXPECT_EQ(read.unlockedCars, ProgressData::DefaultUnlockedCars());
        }
        // The copy is the complete stored text, including the fields that did load.
        EXPECT_EQ(core.prefs->inner.GetString("ProgressData.unreadable"), stored);
        const auto errors = CoreScene::TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(std::string("Preference \"ProgressData\": field \"") + c.field +
                                         "\" cannot be read"));
        EXPECT_THAT(errors[0], HasSubstr(c.reason));
        EXPECT_THAT(errors[0], HasSubstr("kept under \"ProgressData.unreadable\""));

        core.store->SaveData();  // the next save keeps what was read
        // Decoding what was just saved shows that the bad text has been replaced by a readable
        // record with the stars still in it.
        const ProgressData saved = SaveDataManager::DecodeData(core.prefs->inner.GetString("ProgressData"), ProgressData{});
        EXPECT_EQ(saved.levelsStars, good.levelsStars);
        EXPECT_EQ(core.prefs->inner.GetString("ProgressData.unreadable"), stored);
    }
}

TEST(SaveDataManagerTest, StoredValuesOutOfRangeAreClampedWithALogLine) {
    struct Case {
        const char* stored;
        const char* logged;
        std::vector<std::int32_t> stars;
        std::int32_t cash;
        std::int32_t levels;
    };
    // These values all fit 32 bits, so they read without error and are then corrected. Stars are
    // clamped one by one to 0 to 3: [-2147483648,4] becomes {0,3}. Negative cash becomes 0, but a
    // level count below 1 becomes the default 20, not 1.
    const Case cases[] = {
        {R"({"levelsStars":[2147483647,1]})", "gives level 1 2147483647 stars, outside 0 to 3; read as 3", {3, 1}, 0, 20},
        {R"({"levelsStars":[-2147483648,4]})", "gives level 1 -2147483648 stars", {0, 3}, 0, 20},
        {R"({"totalCash":-5})", "field \"totalCash\" is negative (-5); read as 0", {}, 0, 20},
        {R"({"totalLevels":0})", "field \"totalLevels\" is 0, below 1; read as 20", {}, 0, 20},
        {R"({"totalLevels":-3,"totalCash":7})", "field \"totalLevels\" is -3", {}, 7, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CoreScene core({.seed = [&](engine::Preferences& p) { p.SetString("ProgressData", engine::Base64Encode(c.stored)); }});
        const ProgressData& read = core.store->progress;
        EXPECT_EQ(read.levelsStars, c.stars);
        EXPECT_EQ(read.totalCash, c.cash);
        EXPECT_EQ(read.totalLevels, c.levels);
        // The sum uses the clamped stars: the first case gives 3 + 1 = 4, where adding the stored
        // 2147483647 and 1 would overflow 32 bits.
        EXPECT_EQ(read.TotalStars(), std::accumulate(c.stars.begin(), c.stars.end(), 0));
        // Contains, not an exact list: the second case has two entries out of range, and the table
        // names only the first.
        EXPECT_THAT(CoreScene::TakeErrors(), ::testing::Contains(HasSubstr(c.logged)));
    }
}

TEST(SaveDataManagerTest, AnEarlierCopyOfOtherUnreadableTextIsKept) {
    // "first?" is not Base64, as the question mark is outside its alphabet, so loading has to set
    // it aside while the copy key is already taken by a different text.
    CoreScene core({.seed = [](engine::Preferences& p) {
        p.SetString("ProgressData", "first?");
        p.SetString("ProgressData.unreadable", "older");
    }});
    EXPECT_EQ(core.prefs->inner.GetString("ProgressData.unreadable"), "older");
    // The new copy moves on to the next numbered key instead of replacing the older one.
    EXPECT_EQ(core.prefs->inner.GetString("ProgressData.unreadable.2"), "first?");
    // The same text again does not take another key.
    core.prefs->inner.SetString("ProgressData", "first?");
    // This load meets the same bad text again and finds it already kept under ".2". Without that
    // comparison, repeated loads of one damaged record would keep adding keys.
    core.store->LoadData();
    EXPECT_FALSE(core.prefs->inner.HasKey("ProgressData.unreadable.3"));
}

}  // namespace
}  // namespace game
