#include "engine/graphics/ImageDecode.h"
#include "engine/graphics/TextureStore.h"
#include "engine/ui/DrawOrder.h"
#include "tests/engine/graphics/ImageEncode.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

class RuntimeSpriteTest : public test::UiFixture {
  protected:
    // The image the UI would draw for graphic this frame, as the renderer finds it by its sprite name.
    const TextureStore::Entry* DrawnTexture(const Graphic& graphic) {
        std::vector<DrawItem> items;
        for (Canvas* c : CanvasesInDrawOrder(scene)) AppendDrawList(*c, items);
        for (const DrawItem& item : items) {
            if (item.graphic != &graphic) continue;
            return TextureStore::Of(scene).Find(static_cast<const Image&>(graphic).sprite());
        }
        ADD_FAILURE() << "the image is not in the draw list";
        return nullptr;
    }
};

TEST_F(RuntimeSpriteTest, DownloadedPictureShownByAnImageReachesTheRenderersStore) {
    const test::Encoded png = test::EncodePng(test::PngLayout::Rgba8, test::Pattern(24, 12));
    const std::string body(png.bytes.begin(), png.bytes.end());  // as a web response carries it
    auto decoded = DecodeImage(body);
    ASSERT_TRUE(std::holds_alternative<RgbaImage>(decoded));
    Image& view = *Panel("Advert", 100, 100, 240, 120).gameObject().GetComponent<Image>();
    TextureStore& store = TextureStore::Of(scene);

    RuntimeSprite sprite = store.AddRuntime("DUZ_1a.png", std::move(std::get<RgbaImage>(decoded)));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.width(), 24);
    EXPECT_EQ(sprite.height(), 12);
    view.SetSprite(sprite.name());
    scene.RunFrame();
    const TextureStore::Entry* drawn = DrawnTexture(view);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->image->width, 24);
    EXPECT_EQ(drawn->image->height, 12);
    EXPECT_EQ(drawn->image->pixels, png.expected.pixels);

    // A second picture with the same label is a sprite of its own; a copy keeps the first alive.
    RuntimeSprite other = store.AddRuntime("DUZ_1a.png", RgbaImage::Filled(2, 2, 9, 9, 9));
    EXPECT_NE(other.name(), sprite.name());
    RuntimeSprite copy = sprite;
    sprite = RuntimeSprite();
    EXPECT_NE(store.Find(copy.name()), nullptr);
    copy = RuntimeSprite();
    EXPECT_EQ(store.Find(view.sprite()), nullptr);
    EXPECT_NE(store.Find(other.name()), nullptr);
}

TEST(RuntimeSpriteStoreTest, BadImagesGiveEmptyHandlesAndAHandleMayOutliveItsStore) {
    auto store = std::make_unique<TextureStore>();
    RgbaImage shortPixels = RgbaImage::Filled(4, 4, 1, 2, 3);
    shortPixels.pixels.resize(10);
    EXPECT_FALSE(store->AddRuntime("empty", RgbaImage{}));
    EXPECT_FALSE(store->AddRuntime("short", std::move(shortPixels)));
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(RuntimeSprite().name(), "");

    RuntimeSprite kept = store->AddRuntime("icon", RgbaImage::Filled(3, 3, 1, 2, 3));
    // Someone else's Set of the same name is not taken away when the handle goes.
    RuntimeSprite replaced = store->AddRuntime("again", RgbaImage::Filled(1, 1, 0, 0, 0));
    const std::string name = replaced.name();
    store->Set(name, RgbaImage::Filled(1, 1, 5, 5, 5));
    replaced = RuntimeSprite();
    EXPECT_NE(store->Find(name), nullptr);

    store.reset();
    kept = RuntimeSprite();  // must not touch the freed store
}

}  // namespace
}  // namespace engine
