// What the canvas pass puts on screen: Chinese text (wrapped, aligned, cached), a missing font's
// placeholder, nine-slice and filled images, group alpha, mask clipping and canvas order.

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/SheetPages.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace qt::test {
namespace {

// The tests build a small canvas, draw it into an Image and read pixels back. Two coordinate
// systems meet here: At takes canvas units from the screen's centre with y upwards, while InkOf
// and GetPixel take pixel columns and rows from the top left. Sizes and probe points in the tests
// count one canvas unit as one pixel.
class DrawTest : public UiFixture {
protected:
    /// The bounding box (pixels, rows from the top) and count of non-black pixels in a region.
    struct Ink {
        // The limits start reversed, so the first pixel found sets all four. With a count of 0
        // they stay reversed and width() and height() mean nothing, so check the count first.
        // Columns 10 to 19 give a width of 10, both ends included.
        int count = 0, left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    // x1 and y1 lie just outside the region, so the defaults cover the whole screen.
    static Ink InkOf(const Image& image, int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = image.GetPixel(x, y);
                // Near-black pixels are left out, so the faintest edges of smoothed glyphs do not
                // widen the box: (19, 19, 19) sums to 57 and is skipped, (20, 20, 20) sums to 60
                // and counts. Alpha is not looked at.
                if (p.r + p.g + p.b < 60) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }

    // The box is centred on its parent, or on the canvas root when none is given. The font size is
    // fixed at 40, and the line heights expected by the tests below are built on that number.
    Text* MakeText(const std::string& content, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft,
                   Transform* parent = nullptr) {
        auto* text = Box("Text", parent ? parent : root(), {0, 0}, size)->gameObject()->AddComponent<Text>();
        text->text = content;
        text->fontSize = 40;
        text->alignment = alignment;
        return text;
    }

    /// A 30 x 30 sprite with 10-pixel borders: red corners, blue edges, green centre.
    static std::shared_ptr<Sprite> NineSlice() {
        Image image(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Each bracket is 1 inside a border strip, so the sum tells the part: (5, 5) gives
                // 2, a corner; (15, 5) gives 1, an edge; (15, 15) gives 0, the centre.
                const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
                image.SetPixel(x, y, edges == 2 ? Pixel{255, 0, 0, 255} : edges == 1 ? Pixel{0, 0, 255, 255} : Pixel{0, 255, 0, 255});
            }
        // The borders match the painted 10-pixel strips. If one changes without the other, the
        // colours no longer mark the slices and the probes below lose their meaning.
        return Sprite::Create(std::make_shared<Texture>("nine", std::move(image)), Rect{0, 0, 30, 30}, {0.5f, 0.5f}, 100,
                              SpriteBorder{10, 10, 10, 10});
    }

    static constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
        kWhite{255, 255, 255, 255};
};

TEST_F(DrawTest, ChineseTextDrawsGlyphsInItsRectangle) {
    MakeText("关卡 金币不足", {600, 100}, TextAnchor::MiddleCenter);
    const Ink ink = InkOf(Draw());
    // The lower limit tells real glyphs from an empty box or a few stray pixels. The centring
    // checks leave some units of play because glyphs do not fill their cells evenly.
    EXPECT_GT(ink.count, 400);
    // Centred in the 600 x 100 box around the screen centre, one line of 40-unit glyphs.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 6);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kHeight / 2.0, 8);
    // A second line would add about another 40 units, so this limit also proves that the text
    // stayed on one line.
    EXPECT_LE(ink.height(), 45);
    EXPECT_LT(ink.width(), 600);
}

TEST_F(DrawTest, TextWrapsAtTheWidthAndAtLineBreaks) {
    struct WrapCase {
        // `lines` is the number of lines the text must take at this width. At 200 units about five
        // Chinese glyphs of 40 fit on a line: the ten in the long sentence fill two lines, and its
        // digits and signs push it into a third.
        const char* text;
        float width;
        int lines;
    };
    const WrapCase cases[] = {
        {"用{0}金币来使用这个道具?", 700, 1},
        {"用{0}金币来使用这个道具?", 200, 3}, // CJK breaks between any two characters
        {"关卡\n金币不足", 700, 2},
        {"tap to play again", 200, 2}, // at spaces
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case hangs under a holder of its own that is discarded at the end, so the ink
        // measured belongs to this text alone.
        RectTransform* holder = Holder();
        Text* text = MakeText(c.text, {c.width, 400}, TextAnchor::UpperLeft, holder->transform());
        const Ink ink = InkOf(Draw());
        EXPECT_LE(ink.width(), c.width);
        // Dividing by the expected number of lines exposes a wrong break: three lines of 50 give
        // 150 / 3 = 50, but if the text took only two, 100 / 3 is about 33 and falls below 40.
        const float lineHeight = text->preferredHeight() / c.lines;
        EXPECT_GT(lineHeight, 40);
        EXPECT_LT(lineHeight, 60);
        // The ink must agree with the layout: three lines have to cover more than 80 and less than
        // 180 rows. This catches text that is measured as wrapped but drawn on one line.
        EXPECT_GT(ink.height(), (c.lines - 1) * 40);
        EXPECT_LT(ink.height(), c.lines * 60);
        Discard(holder);
    }
}

TEST_F(DrawTest, TextIsRenderedOnceUntilItChanges) {
    Text* text = MakeText("关卡 1", {600, 100});
    for (int i = 0; i < 3; ++i) Draw();
    text->SetAlpha(0.5f); // fades cost no render
    Draw();
    // Three still frames and a fade share the first render.
    EXPECT_EQ(text->renderCount(), 1);
    text->text = "关卡 2";
    Draw();
    // Unlike the alpha above, a new colour does cost a render: one for the first text, one for the
    // new words and one for the colour make 3.
    text->SetColor(Color::Hex(0xffcc00));
    Draw();
    EXPECT_EQ(text->renderCount(), 3);
}

TEST_F(DrawTest, MissingFontLogsTheFileAndDrawsThePlaceholder) {
    // Must exist before the font is loaded, as it collects only lines written during its life.
    LogCapture log;
    Text* text = MakeText("金币不足", {200, 100});
    text->font = Font::Load("/nonexistent/missing-font.ttf");
    const Image shot = Draw();
    EXPECT_TRUE(log.Contains("/nonexistent/missing-font.ttf"));
    // The box holds 200 x 100 = 20000 pixels, so the placeholder has to light more than a
    // twentieth of it.
    EXPECT_GT(InkOf(shot).count, 1000); // the checker shows where the text should be
}

TEST_F(DrawTest, SlicedImageKeepsItsCornersSharp) {
    // The frame spans -100 to 100 across and -50 to 50 upwards, so a 10-unit corner ends at x =
    // -90 and y = 40 on the upper left.
    auto* image = Box("Frame", root(), {0, 0}, {200, 100})->gameObject()->AddComponent<UIImage>();
    image->sprite = NineSlice();
    image->type = ImageType::Sliced;
    const Image shot = Draw();
    // Corners 10 x 10 at each corner, edges stretched between, centre filling the middle.
    EXPECT_EQ(At(shot, {-95, 45}), kRed);
    // Only one unit inside the corner's inner side, so a corner drawn too small shows here.
    EXPECT_EQ(At(shot, {-91, -49}), kRed);
    EXPECT_EQ(At(shot, {99 - 5, -45}), kRed);
    EXPECT_EQ(At(shot, {0, 45}), kBlue);
    EXPECT_EQ(At(shot, {-95, 0}), kBlue);
    // This point tells slicing from plain stretching. Stretched as a whole, the 30-pixel sprite
    // would have corners about 67 x 33 units large, and a point 20 units in from both sides would
    // be red.
    EXPECT_EQ(At(shot, {-80, 30}), kGreen);
    EXPECT_EQ(At(shot, {0, 0}), kGreen);
    EXPECT_EQ(At(shot, {0, 60}), kBlack);
}

TEST_F(DrawTest, FilledImageShowsItsFraction) {
    struct FillCase {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty;
    };
    // The panel spans -100 to 100 both ways. A quarter from the right fills x from 50 to 100, so
    // 90 is white and 40 black; 0.3 from the bottom fills up to y = -40. The radial fills start at
    // the top and run clockwise: a quarter covers the upper right, three quarters leave only the
    // upper left empty.
    const FillCase cases[] = {
        {"left half", FillMethod::Horizontal, 0, 0.5f, {-50, 0}, {50, 0}},
        {"right quarter", FillMethod::Horizontal, 1, 0.25f, {90, 0}, {40, 0}},
        {"bottom third", FillMethod::Vertical, 0, 0.3f, {0, -80}, {0, 0}},
        {"radial from the top, clockwise", FillMethod::Radial360, 2, 0.25f, {50, 50}, {-50, 50}},
        {"radial three quarters", FillMethod::Radial360, 2, 0.75f, {-50, -50}, {-50, 50}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* holder = Holder();
        UIImage* image = Panel("Bar", holder->transform(), {0, 0}, {200, 200}, Color::white());
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const Image shot = Draw();
        EXPECT_EQ(At(shot, c.filled), kWhite);
        EXPECT_EQ(At(shot, c.empty), kBlack);
        Discard(holder);
    }
}

TEST_F(DrawTest, ImagesOfAPagedSheetShowTheSheetFromItsPage) {
    // A neighbour of other colours on the page, so a slice reaching past its sheet would show it.
    SheetPages pages;
    // White does not occur in the nine-slice sheet, so a neighbour's pixel bleeding into a slice
    // changes the picture.
    Image neighbour(12, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 12; ++x) neighbour.SetPixel(x, y, kWhite);
    ASSERT_TRUE(pages.Add(Texture("neighbour", std::move(neighbour))));
    const std::shared_ptr<Sprite> own = NineSlice();
    const std::optional<PagePlace> place = pages.Add(*own->texture());
    ASSERT_TRUE(place);
    // The paged sprite is the original one moved to the place its sheet was given on the page.
    // Both must then draw alike in each image type below.
    const std::shared_ptr<Sprite> paged = Sprite::OnPage(*own, place->page, place->x, place->y);

    struct PageCase {
        const char* name;
        ImageType type;
        FillMethod method;
        float amount;
        Vector2 size;
        bool preserveAspect;
    };
    // Each type cuts the sheet differently, and so puts its own source rectangles on the page. The
    // 0.45 fill ends inside a pixel, at 0.45 x 30 = 13.5 pixels of the sheet.
    const PageCase cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 1, {200, 100}, false},
        {"simple, aspect kept", ImageType::Simple, FillMethod::Horizontal, 1, {200, 100}, true},
        {"sliced", ImageType::Sliced, FillMethod::Horizontal, 1, {200, 100}, false},
        {"filled across", ImageType::Filled, FillMethod::Horizontal, 0.45f, {200, 100}, false},
        {"filled upwards", ImageType::Filled, FillMethod::Vertical, 0.3f, {200, 100}, false},
        {"filled round", ImageType::Filled, FillMethod::Radial360, 0.6f, {200, 200}, false},
    };
    // Both sprites go through the same steps, so a difference between two shots can come only from
    // where the pixels are read.
    auto shoot = [&](const PageCase& c, const std::shared_ptr<Sprite>& sprite) {
        RectTransform* holder = Holder();
        auto* image = Box("Image", holder->transform(), {0, 0}, c.size)->gameObject()->AddComponent<UIImage>();
        image->sprite = sprite;
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        image->preserveAspect = c.preserveAspect;
        Image shot = Draw();
        Discard(holder);
        return shot;
    };
    std::vector<Image> wanted;
    // The reference shots are taken here, before the sheet is painted over below; in the other
    // order they would show the new colour.
    for (const PageCase& c : cases) wanted.push_back(shoot(c, own));
    // Only the page is drawn from: the sheet's own pixels no longer matter.
    Image& sheet = own->texture()->pixels();
    // Magenta is neither in the sheet nor on the page, so a sprite that still reads its old sheet
    // gives itself away.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.SetPixel(x, y, {255, 0, 255, 255});
    own->texture()->Apply();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Image shot = shoot(cases[i], paged);
        int differ = 0;
        // Differing pixels are counted and checked once, so a wrong picture gives one failure and
        // not one for each pixel.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differ += !(shot.GetPixel(x, y) == wanted[i].GetPixel(x, y));
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(DrawTest, GroupsMasksAndCanvasOrderShapeWhatShows) {
    // Group alpha halves a white panel; a mask cuts its child; a later-sorted canvas covers.
    UIImage* faded = Panel("Faded", root(), {-200, 0}, {100, 100}, Color::white());
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    // The view itself is clear, so whatever shows at its place comes from the child. It is 100
    // wide around x = 100 and lets through x from 50 to 150.
    UIImage* view = Panel("View", root(), {100, 300}, {100, 100}, Color::clear());
    view->gameObject()->AddComponent<RectMask2D>();
    Panel("Inside", view->transform(), {0, 0}, {300, 50}, Color::white());

    Canvas* front = Canvas::Create("Front", 1);
    Panel("Back", root(), {200, -300}, {100, 100}, Color::white());
    Panel("Cover", front->transform(), {200, -300}, {100, 100}, Color(1, 0, 0));

    const Image shot = Draw();
    const Pixel half = At(shot, {-200, 0});
    // Half of white over black is 255 x 0.5, about 128; the margin of 3 allows for rounding.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(At(shot, {100, 300}), kWhite);
    // The child is 300 wide and reaches x = 250, so without the mask this point at 220 would be
    // white.
    EXPECT_EQ(At(shot, {100 + 120, 300}), kBlack); // the child's part outside the mask
    EXPECT_EQ(At(shot, {200, -300}), kRed);
}

TEST_F(DrawTest, GroupAlphaComesFromTheGroupsOnAndAboveTheGraphic) {
    // A white panel under a half-alpha parent group, with a group of its own on the same object.
    struct GroupCase {
        const char* name;
        bool ownGroupFirst; // the group added before the graphic on the object
        bool ownGroupEnabled;
        bool ignoreParentGroups;
        // The red expected from white over black: both groups give 255 x 0.5 x 0.5, about 64, and
        // one group alone gives about 128. With no group applied it would be 255.
        int red;
    };
    const GroupCase cases[] = {
        {"own group after the graphic multiplies in", false, true, false, 64},
        {"own group before the graphic multiplies in", true, true, false, 64},
        {"a disabled own group counts for nothing", false, false, false, 128},
        {"ignoring the parent's group", false, true, true, 128},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* holder = Holder();
        holder->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        RectTransform* box = Box("Panel", holder->transform(), {0, 0}, {100, 100});
        // Called before or after the image is added, since the order of components on an object
        // must not decide whether its group counts.
        auto addGroup = [&] {
            auto* group = box->gameObject()->AddComponent<CanvasGroup>();
            group->SetAlpha(0.5f);
            group->ignoreParentGroups = c.ignoreParentGroups;
            group->SetEnabled(c.ownGroupEnabled);
        };
        if (c.ownGroupFirst) addGroup();
        box->gameObject()->AddComponent<UIImage>();
        if (!c.ownGroupFirst) addGroup();
        EXPECT_NEAR(At(Draw(), {0, 0}).r, c.red, 3);
        Discard(holder);
    }
}

TEST_F(DrawTest, ChangesShowOnACanvasThatHadBeenStill) {
    // A white panel with a red one over it, in a holder with a group and a parent box. The canvas
    // is drawn on one renderer a few times unchanged, then one change must show at the probe.
    struct Scene {
        // Handles to the objects of one case, so that a change can reach what it alters after the
        // still frames have been drawn.
        CanvasGroup* group;
        RectTransform* parent;
        UIImage *white, *red;
        Text* text;
    };
    struct ChangeCase {
        const char* name;
        std::function<void(Scene&)> change;
        Vector2 probe;
        Pixel shows;
        // Set only where the change must add ink to the text band. The other cases must not add
        // any there, though they may take some away, as the group's zero alpha does.
        bool longerText = false;
    };
    // The text's box lies 370 to 430 units above the centre, while the panels reach only 100 above
    // it, so counting the top rows separates the two.
    constexpr int kTextRows = 400; // the text's band at the top, clear of the panels
    auto green = [] {
        Image image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.SetPixel(x, y, kGreen);
        return Sprite::Create(std::make_shared<Texture>("green", std::move(image)), Rect{0, 0, 4, 4});
    }();
    // Each probe is chosen so that the old picture would give another colour, except where the
    // change must restore it. Moved by 300, the parent covers x from 200 to 400 and frees the
    // centre; resized to 20 x 20 it reaches only to 10, so x = 40 turns black.
    const ChangeCase cases[] = {
        {"sibling order changed", [](Scene& s) { s.red->transform()->SetSiblingIndex(0); }, {0, 0}, kWhite},
        {"object deactivated", [](Scene& s) { s.red->gameObject()->SetActive(false); }, {0, 0}, kWhite},
        {"object activated again",
         [](Scene& s) {
             s.red->gameObject()->SetActive(false);
             s.red->gameObject()->SetActive(true);
         },
         {0, 0}, kRed},
        {"graphic disabled", [](Scene& s) { s.red->SetEnabled(false); }, {0, 0}, kWhite},
        {"image sprite swapped", [&](Scene& s) { s.red->sprite = green; }, {0, 0}, kBlack}, // red tint on green
        {"fill amount",
         [](Scene& s) {
             s.red->type = ImageType::Filled;
             s.red->fillAmount = 0.25f;
         },
         {20, 0}, kWhite},
        {"group alpha", [](Scene& s) { s.group->SetAlpha(0); }, {0, 0}, kBlack},
        {"parent rect moved", [](Scene& s) { s.parent->SetAnchoredPosition({300, 0}); }, {0, 0}, kBlack},
        {"parent rect resized", [](Scene& s) { s.parent->SetSizeDelta({20, 20}); }, {40, 0}, kBlack},
        {"text changed", [](Scene& s) { s.text->text = "关卡关卡关卡"; }, {0, 0}, kRed, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* holder = Holder();
        Scene scene;
        scene.group = holder->gameObject()->AddComponent<CanvasGroup>();
        scene.parent = Box("Parent", holder->transform(), {0, 0}, {200, 200});
        // Both panels stretch over the parent, so resizing it resizes them without moving them.
        scene.white = Box("White", scene.parent->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1})->gameObject()->AddComponent<UIImage>();
        scene.red = Box("Red", scene.parent->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1})->gameObject()->AddComponent<UIImage>();
        scene.red->SetColor(Color(1, 0, 0));
        scene.text = MakeText("关", {300, 60}, TextAnchor::UpperLeft, holder->transform());
        scene.text->rectTransform()->SetAnchoredPosition({0, 400});
        // One surface and renderer serve every shot of a case, so whatever is kept for a still
        // canvas on this renderer is in place when the change comes.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        auto shoot = [&] {
            DrawOn(renderer);
            // Converting makes a copy, so a shot keeps its pixels when the next frame is drawn on
            // the same surface.
            return Image::Adopt(SDL_ConvertSurface(surface, surface->format, 0));
        };
        for (int i = 0; i < 3; ++i) shoot();
        // One more still frame gives the text's ink before the change, to compare with afterwards.
        const int textInk = InkOf(shoot(), 0, 0, kWidth, kTextRows).count;
        c.change(scene);
        const Image shot = shoot();
        // The order matters: what the frame renderer holds for this renderer goes first, then the
        // renderer, and last the surface, which the software renderer draws into.
        FrameRenderer::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EXPECT_EQ(At(shot, c.probe), c.shows);
        EXPECT_EQ(InkOf(shot, 0, 0, kWidth, kTextRows).count > textInk, c.longerText);
        Discard(holder);
    }
}

TEST_F(DrawTest, PixelsRedrawnInATextureShowOnACanvasThatHadBeenStill) {
    // Nothing of the canvas changes but the pixels of the texture its image draws from.
    Image image(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, kWhite);
    auto texture = std::make_shared<Texture>("paint", std::move(image));
    auto* panel = Box("Panel", root(), {0, 0}, {100, 100})->gameObject()->AddComponent<UIImage>();
    // The sprite shares the texture object kept by the test, so repainting it below reaches the
    // image without a new sprite being set.
    panel->sprite = Sprite::Create(texture, Rect{0, 0, 4, 4});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto shoot = [&] {
        DrawOn(renderer);
        return Image::Adopt(SDL_ConvertSurface(surface, surface->format, 0));
    };
    // The checks make sure that the white picture was really drawn and repeated before the pixels
    // change.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(shoot(), {0, 0}), kWhite);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->pixels().SetPixel(x, y, kGreen);
    // Setting pixels alters only the image in memory; Apply marks the end of the repainting, so it
    // comes after the last SetPixel and before the next shot.
    texture->Apply();
    EXPECT_EQ(At(shoot(), {0, 0}), kGreen);
    FrameRenderer::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(DrawTest, WhatLiesWhollyOffScreenIsLeftOutAndWhatReachesInIsDrawn) {
    // A 100 x 100 green image placed about the screen's edges, upright or turned.
    struct PlaceCase {
        const char* name;
        Vector2 position;
        float angle;
        // How many draw calls the whole frame may take: 0 shows that the image was skipped and not
        // merely drawn where nobody sees it.
        long long draws;
        Vector2 probe; // a point inside the screen it must cover, when drawn
    };
    constexpr float kRight = kWidth / 2.0f, kTop = kHeight / 2.0f;
    // Upright, the image reaches 50 from its centre, so at kRight + 60 it starts 10 outside.
    // Turned by 45 degrees it reaches about 70.7: from kRight + 60 a corner comes about 10.7
    // inside and covers the probe at kRight - 3, but from kRight + 80 it stays about 9.3 outside.
    // A test by the unturned size would wrongly drop the fourth case.
    const PlaceCase cases[] = {
        {"wholly off to the right", {kRight + 60, 0}, 0, 0, {}},
        {"wholly below", {0, -kTop - 60}, 0, 0, {}},
        {"half over the left edge", {-kRight, 0}, 0, 1, {-kRight + 10, 0}},
        {"turned, only a corner in", {kRight + 60, 0}, 45, 1, {kRight - 3, 0}},
        {"turned, wholly off", {kRight + 80, 0}, 45, 0, {}},
    };
    Image image(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, kGreen);
    const auto green = Sprite::Create(std::make_shared<Texture>("green", std::move(image)), Rect{0, 0, 4, 4});
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* holder = Holder();
        RectTransform* box = Box("Image", holder->transform(), c.position, {100, 100});
        box->transform()->SetLocalAngle(c.angle);
        box->gameObject()->AddComponent<UIImage>()->sprite = green;
        // Reset right before the draw, so calls from earlier cases are not counted.
        DrawCalls::Reset();
        const Image shot = Draw();
        EXPECT_EQ(DrawCalls::count(), c.draws);
        // A skipped image has no point to probe; its count of 0 is the whole check.
        if (c.draws > 0) {
            EXPECT_EQ(At(shot, c.probe), kGreen);
        }
        Discard(holder);
    }
}

TEST_F(DrawTest, FrameRendererDrawsTheCanvasOverTheWorld) {
    Panel("Panel", root(), {0, 0}, {100, 100}, Color(1, 0, 0));
    HeadlessBackend backend;
    backend.Draw(w.world());
    // The shot goes through a file in the test's own data folder, so the picture checked is the
    // one a saved screenshot holds.
    const std::string path = (w.dataDir() / "frame.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Image shot = Image::Load(path);
    EXPECT_EQ(At(shot, {0, 0}), kRed);
    // The panel ends 50 units above the centre, so 60 lies just outside it.
    EXPECT_EQ(At(shot, {0, 60}), kBlack);
}

TEST_F(DrawTest, CanvasWithACameraDrawsAmongTheSprites) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    // Makes a plain 40 x 40 sprite in the world. Only red and blue are taken from the colour and
    // green stays 0, so green in a later probe must come from something drawn over it.
    auto sprite = [](const char* name, Color color, Vector2 position, int order) {
        Image image(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) image.SetPixel(x, y, {static_cast<std::uint8_t>(color.r * 255), 0, static_cast<std::uint8_t>(color.b * 255), 255});
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::Create(std::make_shared<Texture>(name, std::move(image))));
        renderer->SetSortingOrder(order);
    };
    sprite("Below", Color(1, 0, 0), {-2, 0}, 0);
    sprite("Above", Color(0, 0, 1), {2, 0}, 10);
    // A darkening backdrop sorted between the two, and an overlay on top of everything.
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // 5 lies between the sprites' orders 0 and 10, so the backdrop must cover the first and leave
    // the second alone.
    canvas->sortingOrder = 5;
    Panel("Backdrop", root(), {0, 0}, {750, 1334}, Color(1, 1, 1, 0.5f));
    Panel("Badge", Canvas::Create("Overlay")->transform(), {0, 300}, {100, 100}, Color(0, 1, 0));
    // A frame runs after the canvas is given its camera and before anything is drawn; the loop
    // below does the same after each change of mode.
    w.Frames(1);

    HeadlessBackend backend;
    backend.Draw(w.world());
    const std::string path = (w.dataDir() / "layers.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Image shot = Image::Load(path);
    const auto pixel = [&](Vector2 world) {
        const Vector2 s = camera->WorldToScreenPoint(world);
        // The camera counts y from the bottom and the image counts rows from the top, so the row
        // is flipped: y = 0 becomes the last row, kHeight - 1.
        return shot.GetPixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    };
    EXPECT_NEAR(pixel({-2, 0}).r, 255, 3); // red under half-white stays red, now brighter in g and b
    // Half-white over red (255, 0, 0) leaves red at 255 and lifts green to about 128, which proves
    // that the backdrop was drawn over this sprite.
    EXPECT_NEAR(pixel({-2, 0}).g, 128, 3);
    // Exact blue means that nothing was blended over it; under the backdrop it would be about
    // (128, 128, 255).
    EXPECT_EQ(pixel({2, 0}), kBlue);
    EXPECT_EQ(At(shot, {0, 300}), kGreen);
    // Neither a sprite nor the badge is here, only the half-white backdrop over the black
    // background.
    EXPECT_NEAR(At(shot, {0, -400}).r, 128, 3);

    // Back to an overlay the backdrop lies over both sprites; in the world again, between them.
    for (const RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        // The same canvas and backend go on being used, so a drawing order kept from the previous
        // mode would show up as a wrong colour.
        canvas->renderMode = mode;
        w.Frames(1);
        backend.Draw(w.world());
        ASSERT_TRUE(backend.SaveScreenshot(path));
        const Image again = Image::Load(path);
        const Vector2 above = camera->WorldToScreenPoint({2, 0});
        const Pixel blue = again.GetPixel(static_cast<int>(above.x), kHeight - 1 - static_cast<int>(above.y));
        // Two truths are compared: the sprite must be pure blue in camera mode and must not be in
        // overlay mode, where the backdrop tints it.
        EXPECT_EQ(blue == kBlue, mode == RenderMode::ScreenSpaceCamera) << "the blue sprite under the backdrop or over it";
    }
}

} // namespace
} // namespace qt::test
