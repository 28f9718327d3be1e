// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's icon: one icon file of 6,318 bytes with two 256-colour
// images, 50x50 and 32x32, that the toolkit can read.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <set>

#include "tests/assets/byte_reading.h"
#include "ui/assets/assets.h"

namespace {

using asset_test::i32;
using asset_test::u16;
using asset_test::u32;

TEST(IconAsset, HoldsTwoEightBitImagesWithTheirMasks) {
    const ui::assets::Bytes icon = ui::assets::trainer_icon();
    ASSERT_EQ(icon.size(), 6'318u);
    // An icon file starts with a reserved 0, the resource type and the image count, each 16 bits.
    EXPECT_EQ(u16(icon, 0), 0);
    EXPECT_EQ(u16(icon, 2), 1) << "an icon, not a cursor";
    ASSERT_EQ(u16(icon, 4), 2);

    const int sizes[] = {50, 32};
    // The first image follows the 6-byte header and two 16-byte directory entries, at offset 38.
    std::size_t expected_offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        EXPECT_EQ(icon[entry], sizes[i]);
        EXPECT_EQ(icon[entry + 1], sizes[i]);
        EXPECT_EQ(icon[entry + 2], 0) << "256 colours are written as 0";
        // Colour planes 1 and 8 bits per pixel in the directory entry.
        EXPECT_EQ(u16(icon, entry + 4), 1);
        EXPECT_EQ(u16(icon, entry + 6), 8);
        const std::uint32_t length = u32(icon, entry + 8);
        const std::uint32_t offset = u32(icon, entry + 12);
        EXPECT_EQ(offset, expected_offset) << "images follow each other without gaps";

        const std::size_t width = static_cast<std::size_t>(sizes[i]);
        // 8-bit colour rows are padded to four bytes and 1-bit mask rows to 32 bits: for 50 that
        // is 52 * 50 = 2600 and 2 * 4 * 50 = 400; for 32 it is 1024 and 128.
        const std::size_t xor_rows = ((width + 3) & ~std::size_t{3}) * width;
        const std::size_t and_rows = ((width + 31) / 32) * 4 * width;
        // Header 40 plus a 256-entry palette of 4 bytes each: 4064 bytes for the 50-pixel image
        // and 2216 for the 32-pixel one, which with the 38 leading bytes makes 6318.
        EXPECT_EQ(length, 40 + 1024 + xor_rows + and_rows);
        EXPECT_EQ(u32(icon, offset), 40u);
        EXPECT_EQ(i32(icon, offset + 4), sizes[i]);
        // The stored height counts the colour rows and the mask rows, hence twice the width.
        EXPECT_EQ(i32(icon, offset + 8), 2 * sizes[i]) << "colour rows and mask rows";
        EXPECT_EQ(u16(icon, offset + 14), 8);
        EXPECT_EQ(u32(icon, offset + 16), 0u) << "uncompressed";
        expected_offset = offset + length;
    }
    // The last image must end exactly at the end of the file.
    EXPECT_EQ(expected_offset, icon.size());
}

TEST(IconAsset, TheToolkitReadsBothImagesWithTransparentCorners) {
    const ui::assets::Bytes icon = ui::assets::trainer_icon();
    // fromRawData does not copy, so icon must stay alive while the buffer and reader use it.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(icon.data()),
                                              static_cast<qsizetype>(icon.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The explicit "ico" format makes the reader treat the bytes as an icon without guessing.
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 2);
    std::set<int> widths;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        SCOPED_TRACE(image.width());
        EXPECT_EQ(image.width(), image.height());
        widths.insert(image.width());
        // A round badge: the corners are masked out, the middle is drawn.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        // More than 16 distinct pixel values, counting alpha, across the whole image.
        EXPECT_GT(colours.size(), 16u) << "a drawn icon, not a flat square";
    }
    EXPECT_EQ(widths, (std::set<int>{32, 50}));
}

}  // namespace
