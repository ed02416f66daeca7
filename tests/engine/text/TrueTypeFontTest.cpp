#include "../support/EngineTestFixture.h"

#include "engine/fs/FileUtils.h"
#include "engine/text/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kJapaneseFont = "fonts/FOT-HummingStd-D.otf";
constexpr const char* kLatinFont = "fonts/arial.ttf";

class TrueTypeFontTest : public enginetest::TempResourceTest {
protected:
    [[nodiscard]] std::vector<std::string> laterSearchPaths() const override { return {MIREL_RESOURCES_DIR}; }

    // The line as the library draws it from a face it opens on the file by itself: the pixels
    // our face must give, whatever way it holds the file's bytes.
    static std::vector<uint8_t> drawnByTheLibrary(const std::string& fontFile, int size,
                                                  const std::string& text) {
        const std::string path = eng::FileUtils::getInstance().fullPathForFilename(fontFile);
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
        if (!font) return {};
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        SDL_Surface* rgba = line ? SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(line);
        EXPECT_NE(rgba, nullptr);
        if (!rgba) return {};
        std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        }
        SDL_FreeSurface(rgba);
        return pixels;
    }

    static void expectDrawnAsByTheLibrary(const std::string& fontFile, int size, const std::string& text,
                                          const std::string& reference) {
        const auto face = eng::TrueTypeFont::get(fontFile, size);
        ASSERT_NE(face, nullptr) << fontFile;
        const eng::Image line = face->renderLine(text);
        ASSERT_FALSE(line.isEmpty()) << fontFile << " " << text;
        EXPECT_TRUE(line.getPixels() == drawnByTheLibrary(reference, size, text))
            << fontFile << " " << size << " " << text;
    }
};

// Glyphs from all over each file: kana, kanji, full-width signs, Latin and digits.
TEST_F(TrueTypeFontTest, DrawsTheGamesFontsAsTheLibraryDoesFromTheFile) {
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        const char* font;
        int size;
        const char* text;
    } cases[] = {
        {kJapaneseFont, 32, "フォローしてね！"},
        {kJapaneseFont, 48, "新しい罠を置きましょう、ミレル。"},
        {kJapaneseFont, 20, "LINEで教えて 1208pt"},
        {kLatinFont, 24, "Version 1.0.1 (Agjy@%)"},
        {kLatinFont, 11, "The quick brown fox 0123456789"},
    };
    for (const Case& c : cases) expectDrawnAsByTheLibrary(c.font, c.size, c.text, c.font);
}

// The sizes of one file share its bytes, and keep them when the file is replaced or deleted
// while the game runs: a glyph first drawn afterwards, at a size first asked for afterwards,
// still comes from the file as it was opened.
TEST_F(TrueTypeFontTest, FacesKeepTheirFileWhenItIsReplacedOrDeleted) {
    ASSERT_EQ(TTF_Init(), 0);
    fs::create_directories(m_dir + "fonts");
    fs::copy_file(std::string(MIREL_RESOURCES_DIR) + "/" + kLatinFont, m_dir + "fonts/copy.ttf");
    const auto small = eng::TrueTypeFont::get("fonts/copy.ttf", 20);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->renderLine("Hi").isEmpty());

    writeText("fonts/newer.ttf", "not a font");
    fs::rename(m_dir + "fonts/newer.ttf", m_dir + "fonts/copy.ttf");
    expectDrawnAsByTheLibrary("fonts/copy.ttf", 20, "Quartz Wizard", kLatinFont);
    fs::remove(m_dir + "fonts/copy.ttf");
    expectDrawnAsByTheLibrary("fonts/copy.ttf", 30, "Jumping Vex", kLatinFont);
    EXPECT_TRUE(m_logged.empty()) << m_logged.front();
}

TEST_F(TrueTypeFontTest, DamagedOrEmptyFontsGiveNoFaceAndALogLine) {
    const std::string real = std::string(MIREL_RESOURCES_DIR) + "/" + kJapaneseFont;
    std::string head(4096, '\0');
    std::ifstream(real, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::string cases[] = {
        writeText("fonts/garbage.ttf", std::string(3000, 'x')),
        writeText("fonts/empty.ttf", ""),
        writeText("fonts/cut.otf", head),
    };
    for (const std::string& font : cases) {
        m_logged.clear();
        EXPECT_EQ(eng::TrueTypeFont::get(font, 24), nullptr) << font;
        EXPECT_TRUE(loggedLine("text: " + font + " is not a usable font")) << font;
    }
}

}  // namespace
