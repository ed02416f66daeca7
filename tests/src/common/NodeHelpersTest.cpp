/*
 * Tests the helpers that build sprites, labels, layers, menus, buttons and scroll views in one
 * call. One table-driven test holds the contract they share: tag, position and anchor are applied,
 * and the node joins a parent only if one is given. The tests after it look at what is particular
 * to each kind, such as sizes, fallbacks for missing pictures and default colours. Pictures come
 * from frames made in memory and one small file written in SetUp, and a tap is sent through the
 * director to check a menu item from touch to callback.
 */
#include "HelpersFixture.h"
#include "common/NodeHelpers.h"
#include "common/ViewHelpers.h"

#include "engine/event/EventTouch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTag = 7;
// Position and anchor have different x and y values, so a helper that swapped the two or left a
// default in place would fail the comparisons.
const eng::Vec2 kPosition(10, 20);
const eng::Vec2 kAnchor(0.25f, 0.75f);

class NodeHelpersTest : public test::HelpersFixture {
protected:
    void SetUp() override {
        HelpersFixture::SetUp();
        addFrame("btn_on", 40, 30);
        addFrame("btn_off", 40, 30);
        // An image file for the helpers that load one by path.
        m_imageFile = (m_dataDir / "picture.png").string();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // file.
        ASSERT_TRUE(picture(6, 4).savePng(m_imageFile));
    }

    std::string m_imageFile;
};

// One row of the shared contract test. `create` is called with a null parent as well as a real one
// and must cope with both; `takesAnchor` is false for helpers that have no anchor parameter, whose
// anchor is then not checked.
struct CreateCase {
    const char* name;
    std::function<eng::Node*(eng::Node* parent, const std::string& imageFile)> create;
    bool takesAnchor;
};

// Every create helper: the node comes back with its tag, position and anchor whether or not
// a parent is given, and only a given parent receives it.
TEST_F(NodeHelpersTest, CreateHelpersAddToTheParentOnlyWhenGiven) {
    const CreateCase cases[] = {
        {"CreateSprite",
         [](eng::Node* p, const std::string&) { return CreateSprite(p, kTag, kPosition, kAnchor, 2.f); },
         true},
        {"CreateSpriteWithTexture",
         [](eng::Node* p, const std::string& file) {
             // The one row that uses the file path; the others ignore that argument.
             return CreateSpriteWithTexture(p, kTag, file, kPosition, kAnchor, 2.f);
         },
         true},
        {"CreateSpriteFrame",
         [](eng::Node* p, const std::string&) {
             return CreateSpriteFrame(p, kTag, "btn_on", kPosition, kAnchor, 2.f);
         },
         true},
        {"CreateLabelWithBMFont",
         [](eng::Node* p, const std::string&) {
             return CreateLabelWithBMFont(p, kTag, "fonts/cmn_num.fnt", kPosition, kAnchor,
                                          eng::TextHAlignment::RIGHT, eng::Color3B(1, 2, 3), "123");
         },
         true},
        {"CreateLabelWithDefaultTTF",
         [](eng::Node* p, const std::string&) {
             return CreateLabelWithDefaultTTF(p, kTag, kPosition, kAnchor, 30, eng::Color4B(1, 2, 3, 4),
                                              "ゾンビ", 0);
         },
         true},
        {"CreateNode", [](eng::Node* p, const std::string&) { return CreateNode(p, kTag, kPosition); },
         false},
        {"CreateLayer",
         [](eng::Node* p, const std::string&) {
             return CreateLayer(p, kTag, kPosition, kAnchor, eng::Size::ZERO);
         },
         true},
        {"CreateLayerColor",
         [](eng::Node* p, const std::string&) {
             return CreateLayerColor(p, kTag, eng::Color4B(9, 8, 7, 128), kPosition, kAnchor,
                                     eng::Size::ZERO);
         },
         true},
        {"CreateMenu(items)",
         [](eng::Node* p, const std::string&) {
             // The typed empty vector picks the overload that takes a list, which has to accept a
             // list without items.
             return CreateMenu(p, std::vector<eng::MenuItem*>{}, kTag, kPosition);
         },
         false},
        {"CreateMenu(item)",
         [](eng::Node* p, const std::string&) {
             return CreateMenu(p, eng::MenuItem::create(), kTag, kPosition);
         },
         false},
        {"CreateMenu(empty)", [](eng::Node* p, const std::string&) { return CreateMenu(p, kTag, kPosition); },
         false},
        {"CreatePageView",
         [](eng::Node* p, const std::string&) {
             return CreatePageView(p, kTag, eng::Size(300, 200), kPosition, kAnchor);
         },
         true},
        {"CreateListView",
         [](eng::Node* p, const std::string&) {
             return CreateListView(p, kTag, eng::Size(300, 200), kPosition, kAnchor,
                                   eng::ui::ScrollView::Direction::HORIZONTAL);
         },
         true},
        {"CreateScrollView",
         [](eng::Node* p, const std::string&) {
             return CreateScrollView(p, kTag, eng::Size(300, 200), kPosition, kAnchor,
                                     eng::ui::ScrollView::Direction::BOTH);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent for each row, so the child count can be compared with exactly 0 and then 1.
        eng::RefPtr<eng::Node> parent = eng::Node::create();

        // Built without a parent first: the untouched parent shows that the helper attaches the
        // node nowhere by itself.
        eng::Node* alone = c.create(nullptr, m_imageFile);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(alone->getParent(), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), 0u);

        eng::Node* added = c.create(parent.get(), m_imageFile);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->getParent(), parent.get());
        EXPECT_EQ(parent->getChildByTag(kTag), added);
        EXPECT_EQ(parent->getChildrenCount(), 1u);

        // Both nodes get the same checks, since a helper could set properties only on the path
        // that has a parent.
        for (eng::Node* node : {alone, added}) {
            EXPECT_EQ(node->getTag(), kTag);
            EXPECT_EQ(node->getPosition(), kPosition);
            if (c.takesAnchor) {
                EXPECT_EQ(node->getAnchorPoint(), kAnchor);
            }
        }
    }
}

TEST_F(NodeHelpersTest, SpritesShowTheirPictureAtTheGivenScale) {
    eng::Sprite* fromFrame = CreateSpriteFrame(nullptr, kTag, "btn_on", kPosition, kAnchor, 2.5f);
    // The content size stays that of the picture; the scale is held apart from it, so 40×30 at 2.5
    // still reports 40×30.
    EXPECT_EQ(fromFrame->getContentSize(), eng::Size(40, 30));
    EXPECT_EQ(fromFrame->getScaleX(), 2.5f);
    EXPECT_EQ(fromFrame->getScaleY(), 2.5f);
    EXPECT_TRUE(
        fromFrame->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_on")));

    eng::Sprite* fromFile = CreateSpriteWithTexture(nullptr, kTag, m_imageFile, kPosition, kAnchor, 0.5f);
    EXPECT_EQ(fromFile->getContentSize(), eng::Size(6, 4));
    EXPECT_EQ(fromFile->getScaleY(), 0.5f);

    // A plain sprite has no picture, so it has no size either, whatever its scale.
    EXPECT_EQ(CreateSprite(nullptr, kTag, kPosition, kAnchor, 3.f)->getContentSize(), eng::Size::ZERO);
}

// Callers may use the returned sprite without a null check: a missing frame or file gives a sprite
// of size zero or without a texture. addSpriteFrameWithTexture differs, as it returns null for a
// missing file.
TEST_F(NodeHelpersTest, MissingPicturesGiveEmptySpritesNotNull) {
    eng::Sprite* noFrame = CreateSpriteFrame(nullptr, kTag, "no_such_frame", kPosition, kAnchor, 1.f);
    ASSERT_NE(noFrame, nullptr);
    EXPECT_EQ(noFrame->getContentSize(), eng::Size::ZERO);
    eng::Sprite* noFile = CreateSpriteWithTexture(nullptr, kTag, "img/no_such.png", kPosition, kAnchor, 1.f);
    ASSERT_NE(noFile, nullptr);
    EXPECT_EQ(noFile->getTexture(), nullptr);
}

TEST_F(NodeHelpersTest, AddSpriteFrameWithTextureCoversTheWholePictureAndPrefersTheCache) {
    eng::SpriteFrame* made = addSpriteFrameWithTexture(m_imageFile, "whole_picture");
    // The helper puts the frame in the shared cache without the fixture knowing, so the name is
    // listed here for TearDown to remove. addFrame does this by itself.
    m_frames.push_back("whole_picture");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRect(), eng::Rect(0, 0, 6, 4));
    EXPECT_EQ(made->getOriginalSize(), eng::Size(6, 4));
    EXPECT_FALSE(made->isRotated());
    EXPECT_EQ(made->getOffset(), eng::Vec2::ZERO);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("whole_picture"), made);

    // A cached name answers its frame, whatever picture is asked for.
    eng::SpriteFrame* cached = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_on");
    // The cached frame is 40×30 and the file 6×4, so getting the cached pointer back shows that
    // the name wins over the path.
    EXPECT_EQ(addSpriteFrameWithTexture(m_imageFile, "btn_on"), cached);

    // A failed load must also leave no entry in the cache, or a later lookup of the name would
    // find a broken frame.
    EXPECT_EQ(addSpriteFrameWithTexture("img/no_such.png", "never_made"), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("never_made"), nullptr);
}

TEST_F(NodeHelpersTest, DefaultTTFLabelUsesTheGameFontLineHeightAndWrapWidth) {
    const std::string text = "ゾンビになったおじいちゃんをタップしてタマミにけとばしてもらおう";
    // The last argument is the wrap width; 0 means no limit, so the long text stays on one line
    // and serves as the measure for the wrapped label.
    eng::Label* oneLine = CreateLabelWithDefaultTTF(nullptr, kTag, kPosition, kAnchor, 40,
                                                    eng::Color4B(10, 20, 30, 40), text, 0);
    ASSERT_NE(oneLine, nullptr);
    EXPECT_EQ(oneLine->getFontFile(), "fonts/FOT-HummingStd-D.otf");
    EXPECT_FALSE(oneLine->isBitmapFont());
    EXPECT_EQ(oneLine->getFontSize(), 40.f);
    EXPECT_EQ(oneLine->getTextColor(), eng::Color4B(10, 20, 30, 40));
    EXPECT_EQ(oneLine->getHorizontalAlignment(), eng::TextHAlignment::LEFT);
    EXPECT_EQ(oneLine->getVerticalAlignment(), eng::TextVAlignment::TOP);
    EXPECT_EQ(oneLine->getDimensions(), eng::Size::ZERO);
    EXPECT_EQ(oneLine->getLineHeight(), 60.f);
    ASSERT_EQ(oneLine->getStringNumLines(), 1);
    // Precondition for the wrapped half: the text has to be wider than 400 on one line, or a limit
    // of 400 would not break it.
    ASSERT_GT(oneLine->getContentSize().width, 400.f) << "the font must measure the text";

    eng::Label* wrapped = CreateLabelWithDefaultTTF(nullptr, kTag, kPosition, kAnchor, 40,
                                                    eng::Color4B(10, 20, 30, 40), text, 400);
    EXPECT_EQ(wrapped->getMaxLineWidth(), 400.f);
    const int lines = wrapped->getStringNumLines();
    ASSERT_GT(lines, 1);
    EXPECT_LE(wrapped->getContentSize().width, 400.f);
    // Every further line adds 1.5 × the font size.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height - oneLine->getContentSize().height, (lines - 1) * 60.f);
}

TEST_F(NodeHelpersTest, BitmapLabelTakesAlignmentColourAndNoWidthLimit) {
    eng::Label* label =
        CreateLabelWithBMFont(nullptr, kTag, "fonts/cmn_num.fnt", kPosition, kAnchor,
                              eng::TextHAlignment::CENTER, eng::Color3B(250, 120, 0), "1234567890");
    ASSERT_TRUE(label->isBitmapFont());
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::CENTER);
    EXPECT_EQ(label->getColor(), eng::Color3B(250, 120, 0));
    EXPECT_EQ(label->getMaxLineWidth(), 0.f);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getString(), "1234567890");
}

// Size::ZERO stands for "no size given" and leaves the layer as large as the design resolution set
// by the fixture, 1242×2208.
TEST_F(NodeHelpersTest, LayersKeepTheScreenSizeUnlessASizeIsGiven) {
    const eng::Size screen(1242, 2208);
    EXPECT_EQ(CreateLayer(nullptr, kTag, kPosition, kAnchor, eng::Size::ZERO)->getContentSize(), screen);
    EXPECT_EQ(CreateLayer(nullptr, kTag, kPosition, kAnchor, eng::Size(300, 200))->getContentSize(),
              eng::Size(300, 200));

    eng::LayerColor* full =
        CreateLayerColor(nullptr, kTag, eng::Color4B(9, 8, 7, 128), kPosition, kAnchor, eng::Size::ZERO);
    EXPECT_EQ(full->getContentSize(), screen);
    EXPECT_EQ(full->getColor(), eng::Color3B(9, 8, 7));
    EXPECT_EQ(full->getOpacity(), 128);
    // A width of 0 with a height of 50 counts as a given size and is taken literally, so a layer
    // can have no width.
    EXPECT_EQ(CreateLayerColor(nullptr, kTag, eng::Color4B::BLACK, kPosition, kAnchor, eng::Size(0, 50))
                  ->getContentSize(),
              eng::Size(0, 50))
        << "only a size of zero both ways keeps the default";
}

TEST_F(NodeHelpersTest, MenusHoldTheirItems) {
    std::vector<eng::MenuItem*> items{eng::MenuItem::create(), eng::MenuItem::create()};
    eng::Menu* two = CreateMenu(nullptr, items, kTag, kPosition);
    // The items become children in the order of the list.
    ASSERT_EQ(two->getChildrenCount(), 2u);
    EXPECT_EQ(two->getChildren()[0], items[0]);
    EXPECT_EQ(two->getChildren()[1], items[1]);

    eng::MenuItem* item = eng::MenuItem::create();
    eng::Menu* one = CreateMenu(nullptr, item, kTag, kPosition);
    ASSERT_EQ(one->getChildrenCount(), 1u);
    EXPECT_EQ(item->getParent(), one);

    EXPECT_EQ(CreateMenu(nullptr, kTag, kPosition)->getChildrenCount(), 0u);
}

TEST_F(NodeHelpersTest, FrameLabelItemIsTheFramesSizeAndATapCallsBackWithTheItem) {
    auto* scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    // The menu sits at the origin, so the item's position can be read as scene coordinates when
    // the tap is aimed.
    eng::Menu* menu = CreateMenu(scene, 1, eng::Vec2::ZERO);

    int userData = 0;
    std::vector<eng::Ref*> tapped;
    eng::MenuItemLabel* item = CreateMenuItemLabelWithSpriteFrame(
        menu, kTag, "btn_on", [&tapped](eng::Ref* sender) { tapped.push_back(sender); }, eng::Vec2(500, 600),
        eng::Vec2::ANCHOR_BOTTOM_LEFT, &userData, "start");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), menu);
    EXPECT_EQ(menu->getChildByName("start"), item);
    EXPECT_EQ(item->getUserData(), &userData);
    EXPECT_EQ(item->getTag(), kTag);
    // The item takes the size of its frame. Its content is anchored bottom left at the item's
    // origin, so the picture and the area that takes touches coincide.
    EXPECT_EQ(item->getContentSize(), eng::Size(40, 30));
    eng::Node* content = item->getLabel();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getAnchorPoint(), eng::Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(content->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(content->getScaleX(), 1.f);

    // A real tap in the item's area, through the director.
    frame();
    // The item spans x 500 to 540 and y 600 to 630, so (520, 615) is its centre. Touches are
    // queued in screen coordinates, hence the conversion.
    const eng::Vec2 inside =
        eng::Director::getInstance().getOpenGLView()->convertToScreen(eng::Vec2(520, 615));
    // Both events carry touch id 0, which makes them one tap. They are only queued here; the next
    // frame delivers them, and exactly one callback is expected.
    eng::Director::getInstance().queueTouches(eng::EventTouch::EventCode::BEGAN, {{0, inside}});
    eng::Director::getInstance().queueTouches(eng::EventTouch::EventCode::ENDED, {{0, inside}});
    frame();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], item);

    // Without a name or a menu: no name and no parent.
    eng::MenuItemLabel* plain =
        CreateMenuItemLabelWithSpriteFrame(nullptr, kTag, "btn_on", nullptr, kPosition, kAnchor, nullptr, "");
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(plain->getName(), "");
}

TEST_F(NodeHelpersTest, TextItemIsAppendedToTheListWhenGiven) {
    int userData = 0;
    std::vector<eng::MenuItem*> items;
    // The item goes into a list for a later CreateMenu call and is not attached to a menu here.
    // The list holds plain pointers.
    eng::MenuItemLabel* item = CreateMenuItemLabel(&items, kTag, "はい", nullptr, eng::Color3B(200, 10, 10),
                                                   kPosition, kAnchor, &userData);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], item);
    EXPECT_EQ(item->getTag(), kTag);
    EXPECT_EQ(item->getAnchorPoint(), kAnchor);
    EXPECT_EQ(item->getPosition(), kPosition);
    EXPECT_EQ(item->getUserData(), &userData);
    EXPECT_EQ(item->getColor(), eng::Color3B(200, 10, 10));
    auto* text = dynamic_cast<eng::Label*>(item->getLabel());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "はい");

    // Without a list the item is still created, and the list used earlier keeps its single entry.
    EXPECT_NE(CreateMenuItemLabel(nullptr, kTag, "いいえ", nullptr, eng::Color3B::WHITE, kPosition, kAnchor),
              nullptr);
    EXPECT_EQ(items.size(), 1u);
}

// Expected tint of the disabled picture for each value of the grey flag; white means the picture
// is drawn in its own colours.
struct ButtonCase {
    const char* name;
    bool greyDisabled;
    eng::Color3B disabledColour;
};

TEST_F(NodeHelpersTest, ButtonGreysOnlyTheDisabledPictureWhenAsked) {
    const ButtonCase cases[] = {
        {"grey", true, eng::Color3B(126, 126, 126)},
        {"as drawn", false, eng::Color3B::WHITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::MenuItem*> items;
        eng::MenuItemSprite* button =
            CreateMenuButtonWithSpriteFrame(&items, kTag, "buy", "btn_on", "btn_on", "btn_off", nullptr,
                                            kPosition, kAnchor, nullptr, c.greyDisabled);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0], button);
        ASSERT_NE(button->getDisabledImage(), nullptr);
        EXPECT_EQ(button->getDisabledImage()->getColor(), c.disabledColour);
        // Normal and selected use the same frame name, yet neither may pick up the grey: the tint
        // belongs to the disabled sprite, not to the frame.
        EXPECT_EQ(button->getNormalImage()->getColor(), eng::Color3B::WHITE);
        EXPECT_EQ(button->getSelectedImage()->getColor(), eng::Color3B::WHITE);

        // The grey shows on the drawn button once it is disabled.
        button->setEnabled(false);
        EXPECT_TRUE(button->getDisabledImage()->isVisible());
        EXPECT_FALSE(button->getNormalImage()->isVisible());
        EXPECT_EQ(button->getDisabledImage()->getDisplayedColor(), c.disabledColour);
    }
}

TEST_F(NodeHelpersTest, ButtonLeavesOutPicturesWithoutAFrameName) {
    int userData = 0;
    int calls = 0;
    // Empty frame names leave the selected and disabled pictures null, even with the grey flag
    // set, so there must be no attempt to tint a missing disabled picture. The size then comes
    // from the normal picture alone.
    eng::MenuItemSprite* button = CreateMenuButtonWithSpriteFrame(
        nullptr, kTag, "", "btn_on", "", "", [&calls](eng::Ref*) { ++calls; }, kPosition, kAnchor, &userData,
        true);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getNormalImage(), nullptr);
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getDisabledImage(), nullptr);
    EXPECT_EQ(button->getName(), "");
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(button->getContentSize(), eng::Size(40, 30));
    EXPECT_EQ(button->getTag(), kTag);
    EXPECT_EQ(button->getAnchorPoint(), kAnchor);
    EXPECT_EQ(button->getPosition(), kPosition);
    EXPECT_EQ(button->getUserData(), &userData);
    // Called directly, so the callback can be checked on a button that has neither a menu nor a
    // scene.
    button->activate();
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(
        CreateMenuButtonWithSpriteFrame(nullptr, kTag, "named", "btn_on", "", "", nullptr, kPosition, kAnchor)
            ->getName(),
        "named");
}

}  // namespace
