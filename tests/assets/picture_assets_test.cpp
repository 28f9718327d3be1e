// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the window templates store them: uncompressed 24-bit
// bottom-up BMP files of exact sizes, with real content.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/assets/byte_reading.h"
#include "ui/assets/assets.h"

namespace {

using asset_test::i32;
using asset_test::u16;
using asset_test::u32;
using ui::assets::Bytes;
using ui::assets::ButtonLook;

struct PictureCase {
    std::string name;
    Bytes bytes;
    int width;
    int height;
    std::size_t file_size;
};

std::vector<PictureCase> all_pictures() {
    // File sizes follow from the stride: 638 * 3 = 1914 padded to 1916, times 467 rows, plus 54
    // header bytes and 2 trailing bytes gives 894828; the launcher buttons give 360 * 28 + 56 =
    // 10136 and the close button 120 * 40 + 56 = 4856.
    std::vector<PictureCase> cases{
        {"start", ui::assets::start_picture(), 638, 467, 894'828},
        {"main", ui::assets::main_picture(), 429, 404, 520'408},
        {"instructions", ui::assets::instructions_picture(), 600, 283, 509'456},
        {"about", ui::assets::about_picture(), 360, 220, 237'656},
    };
    // The names are paired with ButtonLook values 0, 1 and 2 by position through the casts below.
    const char* looks[] = {"normal", "hover", "pressed"};
    for (int button = 1; button <= 4; ++button) {
        for (int look = 0; look < 3; ++look) {
            cases.push_back({"launcher " + std::to_string(button) + " " + looks[look],
                             ui::assets::launcher_button(button, static_cast<ButtonLook>(look)), 119, 28, 10'136});
        }
    }
    for (int look = 0; look < 3; ++look) {
        cases.push_back({std::string("close ") + looks[look],
                         ui::assets::close_button(static_cast<ButtonLook>(look)), 40, 40, 4'856});
    }
    return cases;
}

std::size_t row_stride(int width) {
    // Three bytes per pixel rounded up to a multiple of four: width 119 gives 357 rounded to 360.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

// Pixel (x, y) counted from the top-left, as blue, green, red.
const std::uint8_t* pixel(Bytes bmp, int width, int height, int x, int y) {
    // Positive height stores the bottom row first, so top-left y = 0 is the last stored row; 54
    // skips the file and info headers.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    return bmp.data() + 54 + row * row_stride(width) + static_cast<std::size_t>(x) * 3;
}

TEST(PictureAssets, EveryPictureIsABottomUpTwentyFourBitBmpOfItsStoredSize) {
    for (const PictureCase& c : all_pictures()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), c.file_size);
        EXPECT_EQ(c.bytes[0], 'B');
        EXPECT_EQ(c.bytes[1], 'M');
        EXPECT_EQ(u32(c.bytes, 2), c.file_size) << "bfSize states the real file length";
        EXPECT_EQ(u32(c.bytes, 10), 54u) << "pixels follow the two headers";
        EXPECT_EQ(u32(c.bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(i32(c.bytes, 18), c.width);
        EXPECT_EQ(i32(c.bytes, 22), c.height) << "positive height: rows bottom-up";
        EXPECT_EQ(u16(c.bytes, 26), 1);
        EXPECT_EQ(u16(c.bytes, 28), 24);
        EXPECT_EQ(u32(c.bytes, 30), 0u) << "uncompressed";
        const std::size_t pixels = row_stride(c.width) * static_cast<std::size_t>(c.height);
        // The file is headers, padded rows and exactly two more bytes, which must be zero.
        EXPECT_EQ(54 + pixels + 2, c.file_size) << "rows padded to four bytes, two bytes after them";
        EXPECT_EQ(c.bytes[c.file_size - 2], 0);
        EXPECT_EQ(c.bytes[c.file_size - 1], 0);
    }
}

TEST(PictureAssets, NoPictureIsBlank) {
    for (const PictureCase& c : all_pictures()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), c.file_size);
        double sum = 0;
        double squares = 0;
        const double count = double(c.width) * c.height;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* p = pixel(c.bytes, c.width, c.height, x, y);
                // Weights applied to the bytes in stored order: blue 0.114, green 0.587, red
                // 0.299.
                const double luma = 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
                sum += luma;
                squares += luma * luma;
            }
        }
        const double mean = sum / count;
        // The standard deviation of luma, from the mean of squares minus the squared mean.
        const double spread = std::sqrt(squares / count - mean * mean);
        EXPECT_GT(spread, 8.0) << "a picture with (almost) one colour is a placeholder";
    }
}

// The button's looks must be told apart at a glance: every pair differs in
// many pixels, not in a stray one.
void expect_looks_differ(const std::vector<Bytes>& looks, int width, int height) {
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = pixel(looks[a], width, height, x, y);
                    const std::uint8_t* q = pixel(looks[b], width, height, x, y);
                    // A pixel counts when its summed channel difference exceeds 30, so faint
                    // dithering or noise does not make two looks count as different.
                    differing += (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) > 30;
                }
            }
            // Each pair of looks must differ in more than 40 such pixels.
            EXPECT_GT(differing, 40) << "looks " << a << " and " << b;
        }
    }
}

TEST(PictureAssets, EachButtonsThreeLooksAreVisiblyDifferent) {
    for (int button = 1; button <= 4; ++button) {
        SCOPED_TRACE("launcher button " + std::to_string(button));
        expect_looks_differ({ui::assets::launcher_button(button, ButtonLook::normal),
                             ui::assets::launcher_button(button, ButtonLook::hover),
                             ui::assets::launcher_button(button, ButtonLook::pressed)},
                            119, 28);
    }
    SCOPED_TRACE("close button");
    expect_looks_differ({ui::assets::close_button(ButtonLook::normal), ui::assets::close_button(ButtonLook::hover),
                         ui::assets::close_button(ButtonLook::pressed)},
                        40, 40);
}

TEST(PictureAssets, TheButtonsAreDifferentPictures) {
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            const Bytes first = ui::assets::launcher_button(a, ButtonLook::normal);
            const Bytes second = ui::assets::launcher_button(b, ButtonLook::normal);
            // Only the normal looks are compared, byte for byte.
            EXPECT_FALSE(std::equal(first.begin(), first.end(), second.begin(), second.end()))
                << "buttons " << a << " and " << b << " carry the same image";
        }
    }
}

// The start picture carries the menu captions under the picture buttons, so
// that the column reads as a menu: each button's normal image lies in the
// picture exactly where the button sits (tops 297, 324, 351, 378; each row of
// 28 pixels overlaps the next by one, which the lower button covers).
TEST(PictureAssets, StartPictureCarriesTheMenuColumnUnderTheButtons) {
    const Bytes start = ui::assets::start_picture();
    const int tops[] = {297, 324, 351, 378};
    for (int button = 1; button <= 4; ++button) {
        SCOPED_TRACE("button " + std::to_string(button));
        const Bytes image = ui::assets::launcher_button(button, ButtonLook::normal);
        // Buttons 1 to 3 are compared over 27 rows, because each one's 28th row (e.g. 297 + 27 =
        // 324) lies under the next button's first row.
        const int rows = button < 4 ? 27 : 28;
        int mismatches = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < 119; ++x) {
                // The button column starts at x = 443 in the 638 x 467 start picture.
                const std::uint8_t* p = pixel(start, 638, 467, 443 + x, tops[button - 1] + y);
                const std::uint8_t* q = pixel(image, 119, 28, x, y);
                mismatches += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(PictureAssets, ButtonsOutsideTheLauncherHaveNoImage) {
    EXPECT_TRUE(ui::assets::launcher_button(0, ButtonLook::normal).empty());
    EXPECT_TRUE(ui::assets::launcher_button(5, ButtonLook::hover).empty());
    EXPECT_TRUE(ui::assets::launcher_button(-1, ButtonLook::pressed).empty());
    EXPECT_TRUE(ui::assets::launcher_button(1, static_cast<ButtonLook>(3)).empty());
    EXPECT_TRUE(ui::assets::close_button(static_cast<ButtonLook>(-1)).empty());
    // forum_button must be one of the launcher button numbers, since its image has the launcher
    // button size.
    EXPECT_EQ(ui::assets::launcher_button(ui::assets::forum_button, ButtonLook::pressed).size(), 10'136u);
}

}  // namespace
