/*
 * Runs the settings framework against a real file in a temporary folder and checks what is stored,
 * announced and reported. The fixture starts an application on that folder; the tests then change
 * a record through `sound()` or `music()`, or plant a file of their own, and compare the values in
 * memory with the file as `stored()` reads it afresh. Starting again on the same folder stands for
 * the next run of the game. The stored form is a list of records in the order of the configured
 * types, sound first and music second.
 */
#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/events/ValueEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/settings/ISettingsStorageModel.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "kiv/support/TestApplication.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"

#include <fstream>
#include <gmock/gmock.h>

namespace kiv {
namespace {

using testing::ElementsAre;

Value record(double volume, bool muted) {
    return ValueMap{{"volume", volume}, {"muted", muted}};
}

class SettingsTest : public testing::Test {
protected:
    // The folder outlives the application, so the new one finds whatever the last one stored.
    void restart() {
        app.reset();
        app.emplace(Value(), HarnessOptions{.storeFolder = folder.path()});
    }

    // `json` goes into the file as raw text, so a case can hold a value of any shape. The old
    // application ends before the file is written, so its shutdown cannot touch the new content.
    // The temporary stream closes at the end of its statement, before `restart()` reads the file.
    void restartWithStored(const std::string& json) {
        app.reset();
        std::ofstream(file) << R"({"settings": )" << json << "}";
        restart();
    }

    /// What is in the file now, whatever the application holds in memory.
    Value stored() const { return LocalStore(file).get("settings"); }

    static auto sound() { return SettingsManager::getSettings<SoundSettings>(); }
    static auto music() { return SettingsManager::getSettings<MusicSettings>(); }

    // Members are destroyed in reverse order, so the application shuts down while its folder still
    // exists. `file` is built from `folder` and has to follow it.
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "profile.json";
    std::optional<TestApplication> app;
};

TEST_F(SettingsTest, NothingIsStoredUntilAChangeWhichTheNextStartFinds) {
    restart();
    EXPECT_TRUE(stored().isNull());

    music()->setMuted(true);
    // A change to one record writes the whole list: sound is stored with its default 0.9 although
    // only music was touched.
    EXPECT_EQ(stored(), Value(ValueArray{record(0.9, false), record(0.2, true)}));
    EXPECT_FALSE(SettingsManager::getDefaultSettings<MusicSettings>()->muted());

    restart();
    EXPECT_TRUE(music()->muted());
    sound()->setVolume(0.5);
    EXPECT_EQ(stored(), Value(ValueArray{record(0.5, false), record(0.2, true)}));
}

TEST_F(SettingsTest, EvenAnEqualValueIsSavedAndThenAnnouncedAndAFailedSaveSaysSo) {
    restart();
    std::vector<std::string> heard;
    const auto listen = [&](EventDispatcher& source, auto type, const char* text) {
        return source.subscribe(type, [&heard, text](auto&) { heard.emplace_back(text); });
    };
    const auto storage = ModelManager::getModel<ISettingsStorageModel>();
    const Subscription subscriptions[] = {
        listen(*sound(), ValueEvent::VALUE_CHANGED, "record"),
        listen(SettingsManager::events(), ValueEvent::VALUE_CHANGED, "manager"),
        listen(*storage, DataEvent::DATA_SAVED, "saved"),
        listen(*storage, DataErrorEvent::DATA_SAVE_ERROR, "failed"),
    };

    // Sound is unmuted by default, so this sets the value it already has.
    sound()->setMuted(false);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("saved", "manager", "record"));

    std::filesystem::remove(file);
    // A directory that is not empty now stands where the file was, so the save cannot replace it.
    // The new value still holds in memory, and both change events still follow the failure.
    std::filesystem::create_directories(file / "obstacle");
    sound()->setMuted(true);
    EXPECT_THAT(heard, ElementsAre("failed", "manager", "record"));
    EXPECT_TRUE(sound()->muted());
}

TEST_F(SettingsTest, TheSettingsOfAFilePutInPlaceWhileTheGameRunsAreKeptAsideNotWrittenOver) {
    restart();
    sound()->setVolume(0.5);
    const Value theirs = ValueArray{record(0.1, true), record(0.3, true)};
    std::ofstream(file.string() + ".new") << toJson(ValueMap{{"settings", theirs}, {"deaths", 7}});
    std::filesystem::rename(file.string() + ".new", file);

    // Another save takes in the file first, and then the settings change.
    testing::internal::CaptureStderr();
    const auto profile = LocalStore::open("profile");
    profile->set("games", ValueArray());
    EXPECT_TRUE(profile->flush());
    music()->setMuted(true);
    const std::string said = testing::internal::GetCapturedStderr();

    // The running game's records win the `settings` key, while `deaths`, which only the new file
    // had, is taken over. The records that lost are found in the file set aside, and a single copy
    // of it is made.
    EXPECT_EQ(stored(), Value(ValueArray{record(0.5, false), record(0.2, true)}));
    EXPECT_EQ(LocalStore(file).get("deaths"), 7);
    const auto aside = folder.path() / "profile.json.corrupt";
    EXPECT_EQ(LocalStore(aside).get("settings"), theirs);
    EXPECT_FALSE(std::filesystem::exists(aside.string() + ".2"));
    EXPECT_THAT(said, testing::HasSubstr("\"settings\""));
    EXPECT_THAT(said, testing::HasSubstr("kept as " + aside.string()));
    EXPECT_THAT(said, testing::HasSubstr("put it back as " + file.string()));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("nothing of either is lost")));
}

TEST_F(SettingsTest, AStoredListIsUsedWholeOrNotAtAllAndWhatFailedIsNamed) {
    const std::string good = R"({"volume": 0.5, "muted": false})";
    const std::string record2 = "Settings record 2 of 2 cannot be loaded: ";
    const struct {
        std::string json;
        // 0.9 and 0.2 are the defaults. A bad second record also costs sound its good 0.5, while a
        // surplus third entry is ignored even if it is no record. A list of one leaves music at
        // volume 1, not at its default.
        double soundVolume, musicVolume;
        // The long text shows the cut: 60 characters are kept, with the line break counted as one
        // (8 for the two words and the break, then 52 of the 100 x), and the break is printed as
        // an escape.
        std::string message;
    } cases[] = {
        {"[" + good + "," + good + ", 3]", 0.5, 0.5, ""},
        {"[" + good + "]", 0.5, 1, ""},
        {good, 0.9, 0.2,
         R"(No settings can be loaded: Key "settings": expected a list, found {volume:0.5,muted:false})"},
        {"null", 0.9, 0.2, R"(No settings can be loaded: Key "settings": expected a list, found null)"},
        {"[" + good + ", null]", 0.9, 0.2, record2 + "expected a record, found null"},
        {"[" + good + ", 7]", 0.9, 0.2, record2 + "expected a record, found 7"},
        {"[" + good + R"(, "one\nline)" + std::string(100, 'x') + "\"]", 0.9, 0.2,
         record2 + "expected a record, found one\\nline" + std::string(52, 'x') + "…\n"},
        {"[" + good + R"(, {"volume": "loud", "muted": false}])", 0.9, 0.2,
         record2 + R"(Key "volume": expected a number, found a text)"},
        {"[" + good + R"(, {"volume": 1, "muted": 1}])", 0.9, 0.2,
         record2 + R"(Key "muted": expected a flag, found a number)"},
    };
    for (const auto& [json, soundVolume, musicVolume, message] : cases) {
        testing::internal::CaptureStderr();
        restartWithStored(json);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sound()->volume(), soundVolume) << json;
        EXPECT_EQ(music()->volume(), musicVolume) << json;
        if (message.empty()) {
            EXPECT_EQ(reported, "") << json;
        } else {
            EXPECT_THAT(reported, testing::HasSubstr(message)) << json;
        }
    }
}

} // namespace
} // namespace kiv
