/*
 * Checks how `ResourceManager` and its providers load, share and find graphics, sounds and texts,
 * and when they announce that they are ready. Some tests go through a whole application configured
 * with `providers`; others ask a provider directly and need just a `Harness` with an asset folder.
 * Temporary folders supply the files for special cases, and they are declared before the
 * application or harness that reads them, so they outlive it.
 */
#include "kiv/resources/ResourceManager.h"

#include "kiv/resources/GraphicClassResourceProvider.h"
#include "kiv/resources/ObjectTextResourceProvider.h"
#include "kiv/resources/SoundClassResourceProvider.h"
#include "kiv/settings/LanguageSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/support/TestApplication.h"
#include "platform/audio/Sound.h"
#include "platform/display/Bitmap.h"
#include "platform/system/DataFiles.h"
#include "support/Errors.h"

#include <fstream>
#include <gmock/gmock.h>

namespace kiv {
namespace {

// Wraps the entries in the nesting that the application's configuration expects; an empty map
// gives a section without providers.
Value providers(ValueMap entries) {
    return ValueMap{{"resources", ValueMap{{"providers", std::move(entries)}}}};
}

// Its `load` merely notes the object, so loading stays open until the test finishes it. `waiting`
// does not own the provider and is valid just while the application that made it lives.
struct SlowProvider : ClassResourceProvider {
    static inline SlowProvider* waiting = nullptr;
    void load() override { waiting = this; }
};

TEST(ResourceManager, IsReadyOnceWhenTheLastProviderIs) {
    int announcements = 0;
    // Subscribes before the application is built, because with nothing slow to load the event is
    // sent during construction.
    const auto listen = [&] {
        announcements = 0;
        return ResourceManager::events().subscribe(Event::INIT, [&](Event&) { ++announcements; });
    };
    for (const Value& sections : {Value(), providers({})}) {
        const auto subscription = listen();
        TestApplication app(sections);
        EXPECT_EQ(announcements, 1);
    }

    const auto subscription = listen();
    TestApplication app(
        providers({{"graphics", typeOf<SlowProvider>()}, {"sounds", typeOf<SoundClassResourceProvider>()}}));
    EXPECT_EQ(announcements, 0);
    // The qualified call goes past the override to the real loading; as the last provider is now
    // ready, the event follows.
    SlowProvider::waiting->ClassResourceProvider::load();
    EXPECT_EQ(announcements, 1);
}

TEST(ResourceManager, SharesSoundsAndTypesButNotGraphics) {
    TestApplication app;
    EXPECT_EQ(ResourceManager::getSound("test.sounds.Bee"), ResourceManager::getSound("test.sounds.Bee"));

    const auto type = ResourceManager::getGraphicType("test.graphics.Bee");
    const auto bee = ResourceManager::getGraphic("test.graphics.Bee");
    EXPECT_EQ(type, ResourceManager::getGraphicType("test.graphics.Bee"));
    // Each request builds a new graphic, since a display object can have just one parent, while
    // the type is shared.
    EXPECT_NE(bee, ResourceManager::getGraphic("test.graphics.Bee"));
    EXPECT_TRUE(type->isInstance(*bee));
    EXPECT_FALSE(type->isInstance(*ResourceManager::getGraphic("test.graphics.Beehive")));

    // A missing graphic is null, but a missing type or sound throws.
    EXPECT_EQ(ResourceManager::getGraphic("test.graphics.Yeti"), nullptr);
    EXPECT_EQ(errorOf([] { ResourceManager::getGraphicType("test.graphics.Yeti"); }),
              "Graphic type not found: test.graphics.Yeti");
    EXPECT_EQ(errorOf([] { ResourceManager::getSound("test.sounds.Yeti"); }),
              "Sound not found: test.sounds.Yeti");
}

TEST(GraphicClassResourceProvider, GivesImagesAndClipsInEitherForm) {
    const TemporaryFolder assets;
    const auto folder = assets.path() / "graphics";
    std::filesystem::create_directory(folder);
    BitmapData(3, 2, true, 0xFF112233).savePng(folder / "ProvidedImage.png");
    std::ofstream(folder / "ProvidedClip.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4">)"
        << R"(<g id="art"><rect width="8" height="4" fill="#f00"/></g></svg>)";
    Harness harness({.assetFolder = assets.path()});

    GraphicClassResourceProvider provider;
    const auto pixelsOf = [&](const char* id) {
        return provider.getResource(id, ResourceKind::BitmapData).object<BitmapData>();
    };
    const auto image = provider.getResource("test.graphics.ProvidedImage", ResourceKind::DisplayObject);
    ASSERT_TRUE(image.object<Bitmap>());
    EXPECT_EQ(image.object<Bitmap>()->width(), 3);
    ASSERT_TRUE(pixelsOf("test.graphics.ProvidedImage"));
    // `getPixel` leaves out the alpha of 0xFF112233, while `getPixel32` below includes it. (2, 1)
    // is the last pixel of the 3 by 2 image, and (4, 2) the middle of the red 8 by 4 clip.
    EXPECT_EQ(pixelsOf("test.graphics.ProvidedImage")->getPixel(2, 1), 0x112233u);
    ASSERT_TRUE(pixelsOf("test.graphics.ProvidedClip"));
    EXPECT_EQ(pixelsOf("test.graphics.ProvidedClip")->getPixel32(4, 2), 0xFFFF0000u);
}

TEST(ClassResourceProvider, ABrokenAssetFailsEachTimeItIsAskedFor) {
    const TemporaryFolder assets;
    std::filesystem::create_directory(assets.path() / "graphics");
    std::ofstream(assets.path() / "graphics" / "Broken.svg") << "<svg";
    Harness harness({.assetFolder = assets.path()});

    ClassResourceProvider provider;
    // Asking twice shows that the failure is not remembered as an empty result. An asset that does
    // not exist gives null instead of an error.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_THAT(errorOf([&] { provider.getResource("test.graphics.Broken", ResourceKind::AssetType); }),
                    testing::HasSubstr("Broken.svg"));
    EXPECT_TRUE(provider.getResource("test.graphics.Missing", ResourceKind::AssetType).isNull());
}

TEST(SoundClassResourceProvider, PrefersNamedBytesWhichHaveNoType) {
    const TemporaryFolder assets;
    std::filesystem::create_directory(assets.path() / "sounds");
    TestApplication app({}, {.assetFolder = assets.path()});
    // The bytes of another sound are stored under the name of `Bee`, so equal lengths prove that
    // they were preferred to the sound of that name. They are copied after the start, so they are
    // looked for on request.
    std::filesystem::copy(*findAsset("test.sounds.WoodStep01", ".ogg"), assets.path() / "sounds/Bee.bytes");

    EXPECT_EQ(ResourceManager::getSound("test.sounds.Bee")->length(),
              ResourceManager::getSound("test.sounds.WoodStep01")->length());
    EXPECT_EQ(
        errorOf([] { SoundClassResourceProvider().getResource("test.sounds.Bee", ResourceKind::AssetType); }),
        "Unable to get class of sound: test.sounds.Bee");
}

TEST(ResourceManager, TextsFollowTheLanguageSettingAndFallBackToTheDefault) {
    const ValueMap texts{{"en", ValueMap{{"play", "Play"}, {"quit", "Quit"}}},
                         {"fr", ValueMap{{"play", "Jouer"}}}};
    const Value sections =
        providers({{"text", ValueMap{{"type", typeOf<ObjectTextResourceProvider>()}, {"resources", texts}}}});
    {
        // Without language settings no language is chosen, so even an existing text is not found.
        TestApplication withoutLanguage(sections);
        EXPECT_EQ(ResourceManager::getText("play"), std::nullopt);
    }

    const Value english =
        ValueMap{{"type", typeOf<LanguageSettings>()}, {"defaults", ValueMap{{"language", "en"}}}};
    sections.set("settings", ValueMap{{"types", ValueArray{english}}});
    TestApplication app(sections);
    EXPECT_THAT(ResourceManager::getAvailableLanguages(), testing::ElementsAre("en", "fr"));
    EXPECT_EQ(ResourceManager::getText("play"), "Play");
    // A known language given by name does not fall back: "fr" has no "quit", and the English text
    // is not used.
    EXPECT_EQ(ResourceManager::getText("quit", "fr"), std::nullopt);

    SettingsManager::getSettings<LanguageSettings>()->setLanguage("fr");
    // Clearing the setting keeps the last language, so "play" stays French.
    SettingsManager::getSettings<LanguageSettings>()->setLanguage(std::nullopt);
    EXPECT_EQ(ResourceManager::getText("play"), "Jouer");
    // Without a language in the call, a text missing in French comes from the default, English.
    // The unknown "de" also leads to the default and not to the current French.
    EXPECT_EQ(ResourceManager::getText("quit"), "Quit");
    EXPECT_EQ(ResourceManager::getText("play", "de"), "Play");
    EXPECT_EQ(ResourceManager::getText("shop"), std::nullopt);
}

} // namespace
} // namespace kiv
