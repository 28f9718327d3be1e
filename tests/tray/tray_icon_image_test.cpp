// SPDX-License-Identifier: GPL-3.0-or-later
// Tray icon pictures from icon-file bytes, and the tip as shown.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <vector>

#include "runtime/qt/tray_icon.h"
#include "runtime/qt/tray_icon_image.h"

namespace rt::tray {
namespace {

// Writes a solid size×size square in .ico form with Qt's writer. A failed write is recorded as a
// test failure, and whatever bytes the buffer holds are still returned.
std::vector<std::uint8_t> ico_bytes(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(QColor(200, 30, 30));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "ico");
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  const QByteArray& data = buffer.data();
  return {data.begin(), data.end()};
}

// icon_from_bytes needs a GUI application. One is made for the suite and never deleted. argc and
// argv are static because Qt keeps referring to them while the application lives.
class TrayIconImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "tray_icon_image_test";
    static char* argv[] = {name, nullptr};
    // Made only when none exists yet, since an earlier suite in the same process may have made
    // one.
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
};

TEST_F(TrayIconImage, AnIconFileGivesItsPicture) {
  const QIcon icon = icon_from_bytes(ico_bytes(32));
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

TEST_F(TrayIconImage, ACursorFileGivesItsPicture) {
  // A cursor file is an icon file whose header says 2 instead of 1.
  std::vector<std::uint8_t> cursor = ico_bytes(16);
  // The type field is byte 2 of the 6-byte header, so the file must be longer than that.
  ASSERT_GT(cursor.size(), 6u);
  cursor[2] = 2;
  EXPECT_FALSE(icon_from_bytes(cursor).isNull());
}

TEST_F(TrayIconImage, BytesThatAreNoIconGiveNone) {
  std::vector<std::uint8_t> truncated = ico_bytes(32);
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> header_only = ico_bytes(32);
  // 22 bytes is the 6-byte header plus one 16-byte directory entry, with none of the image data
  // the entry points to.
  header_only.resize(22);
  const std::vector<std::vector<std::uint8_t>> cases{
      {},
      {0, 0, 1, 0},
      {'B', 'M', 0, 0, 0, 0},
      std::vector<std::uint8_t>(200, 0xFF),
      truncated,
      header_only,
  };
  // The index tells which case failed.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(icon_from_bytes(cases[i]).isNull()) << i;
}

// The cut counts characters, not bytes or UTF-16 units. 62 ASCII characters are 62 bytes, 62
// three-byte characters are 186 bytes, and 62 four-byte characters are 248 bytes. Cutting at 62
// UTF-16 units would keep only 31 of the last kind.
TEST(TrayTip, IsCutToItsFirst62Characters) {
  const std::string ascii70(70, 'x');
  std::string chinese70;
  for (int i = 0; i < 70; ++i) chinese70 += "修";
  std::string beyond_bmp70;  // characters outside the basic plane: two UTF-16 units each
  for (int i = 0; i < 70; ++i) beyond_bmp70 += "\xF0\x9F\x8E\xAE";
  struct Case {
    std::string tip;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"", ""},
      {"Veldaran3多功能修改器", "Veldaran3多功能修改器"},
      {ascii70, ascii70.substr(0, 62)},
      {chinese70, chinese70.substr(0, 62 * 3)},
      {beyond_bmp70, beyond_bmp70.substr(0, 62 * 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(tray_tip(c.tip).toStdString(), c.shown) << c.tip;
}

}  // namespace
}  // namespace rt::tray
