// SPDX-License-Identifier: GPL-3.0-or-later
// The window unit: background, flags and placement from its block, closing by
// the user or by Esc, dragging by the background, and tray notifications.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "runtime/api.h"
#include "runtime/host/window.h"
#include "runtime/host/window_unit.h"
#include "tests/host/host_fixture.h"

namespace host_test {
namespace {

using rt::format::WindowBlock;

// Identifiers the window template is stored and loaded under (kWin) and the window record inside
// it is built with (kWinUnit). Every test that calls load uses both.
constexpr std::uint32_t kWin = 0x52010001, kWinUnit = 0x06010000;

// Encodes a solid green square as BMP bytes, the form a block's background_picture takes. At size
// 4 on a 20 x 20 window the picture covers only part of the window in most modes, so the
// background colour stays visible elsewhere.
std::vector<std::uint8_t> green_bmp(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(QColor(0, 255, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return {bytes.begin(), bytes.end()};
}

// Builds one window from a block through the program model and starts the runtime, so each test
// sees the window exactly as the runtime loads it.
class WindowUnitTest : public HostTest {
 protected:
  // Loads one 20 x 20 window with the block; its event 1 answers `close_answer`.
  rt::Window& load(WindowBlock block, std::optional<std::int64_t> close_answer = std::nullopt) {
    // Event 1 is the closing event these tests drive. Its handler logs "event 1" and returns
    // close_answer; the tests that pass 0 use this to refuse the close.
    const auto closing = program.logging_handler("event 1", close_answer);
    // Event 9 carries tray notifications. The tray test compares the entries this handler logs for
    // each operation.
    const auto tray = program.logging_handler("tray");
    auto record = window_record(kWinUnit, block, {{1, closing}, {9, tray}});
    // With a 20 x 20 window, the points the tests sample (1 to 18 on each axis) all fall inside
    // it.
    record.width = 20;
    record.height = 20;
    program.windows.push_back(window_template(kWin, {record}));
    start(program);
    // Clears whatever start() logged, so the tests compare only entries raised after loading.
    log().clear();
    EXPECT_TRUE(rt::Runtime::instance().load_window(kWin));
    // load_window reported success just above, which the dereference here depends on.
    return *rt::Runtime::instance().loaded_window(kWin);
  }
  // Grabs the widget's rendering, so the check is on what was painted rather than on a stored
  // colour.
  static QColor pixel(rt::Window& window, int x, int y) { return window.widget()->grab().toImage().pixelColor(x, y); }
  // A window counts as closed once the runtime no longer returns it as loaded.
  static bool loaded() { return rt::Runtime::instance().loaded_window(kWin) != nullptr; }
};

TEST_F(WindowUnitTest, BackgroundColourIsAWindowsColourValue) {
  WindowBlock block = plain_window_block();
  block.background_colour = 0x000000FF;  // red, written 0x00BBGGRR
  rt::Window& window = load(block);
  // Red comes out as (255, 0, 0) only if the low byte of the value is read as red.
  EXPECT_EQ(pixel(window, 10, 10), QColor(255, 0, 0));
}

TEST_F(WindowUnitTest, BackgroundPictureModes) {
  const QColor green(0, 255, 0), blue(0, 0, 255);
  // The background is 0x00FF0000, which is blue in this layout, behind a 4 x 4 green picture.
  // Top-left covers 0 to 3, so (1,1) is green and (10,10) is blue. Tiles repeat every 4 pixels, so
  // (18,18) is green. Centred places the picture at 8 to 11, so (9,9) is green and (1,1) is blue.
  // Stretched fills the window, so (18,1) is green.
  const struct {
    rt::format::PictureMode mode;
    QPoint point;
    QColor expected;
  } cases[] = {
      {rt::format::PictureMode::kTopLeft, {1, 1}, green},    {rt::format::PictureMode::kTopLeft, {10, 10}, blue},
      {rt::format::PictureMode::kTiled, {18, 18}, green},    {rt::format::PictureMode::kCentred, {9, 9}, green},
      {rt::format::PictureMode::kCentred, {1, 1}, blue},     {rt::format::PictureMode::kStretched, {18, 1}, green},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh runtime. load appends to program.windows, so program is emptied as
    // well; otherwise a second template with the same kWin would pile up.
    SetUp();
    program = {};
    WindowBlock block = plain_window_block();
    block.background_colour = 0x00FF0000;
    block.background_picture = green_bmp(4);
    block.picture_mode = c.mode;
    rt::Window& window = load(block);
    EXPECT_EQ(pixel(window, c.point.x(), c.point.y()), c.expected)
        << "mode " << static_cast<int>(c.mode) << " at " << c.point.x() << "," << c.point.y();
    TearDown();
  }
}

TEST_F(WindowUnitTest, ATiledPictureLargerThanTheWindowShowsItsTopLeftPart) {
  // As on the start window: a picture one column wider than the window.
  QImage picture(21, 23, QImage::Format_RGB32);
  // Every pixel in the 20 x 20 region gets its own colour, so any shift or scaling changes the
  // compared image. At most x = 20 and y = 22, the blue channel is still 255 - 100 - 110 = 45.
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(10 * x, 10 * y, 255 - 5 * x - 5 * y));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  WindowBlock block = plain_window_block();
  block.background_picture = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  block.picture_mode = rt::format::PictureMode::kTiled;
  rt::Window& window = load(block);
  // Converts to the picture's format so the QImage comparison is between images of one format.
  const QImage shown = window.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(20, 20));
  EXPECT_EQ(shown, picture.copy(0, 0, 20, 20));
}

TEST_F(WindowUnitTest, BrokenPictureGivesAWindowWithoutOne) {
  WindowBlock block = plain_window_block();
  block.background_colour = 0x000000FF;
  // The bytes start like a BMP but stop short, so the picture fails to load. The window still
  // loads and shows its red background colour.
  block.background_picture = {'B', 'M', 1, 2, 3};
  rt::Window& window = load(block);
  EXPECT_EQ(pixel(window, 1, 1), QColor(255, 0, 0));
}

// A window without a title is named by its nearest owner that has one, so
// taskbars show the program's name; its Title property stays its own.
TEST_F(WindowUnitTest, AnUntitledWindowShowsItsOwnersTitle) {
  constexpr std::uint32_t kOwned = 0x52010002, kOwnedUnit = 0x06010001;
  // kInner is owned by kOwned, which is owned by the titled kWin. kInner therefore has to reach
  // two levels up to find a title.
  constexpr std::uint32_t kInner = 0x52010003, kInnerUnit = 0x06010002;
  WindowBlock titled = plain_window_block();
  titled.title = "游戏修改器";
  WindowBlock untitled = plain_window_block();
  untitled.title = "";
  program.windows.push_back(window_template(kWin, {window_record(kWinUnit, titled)}));
  program.windows.push_back(window_template(kOwned, {window_record(kOwnedUnit, untitled)}));
  program.windows.push_back(window_template(kInner, {window_record(kInnerUnit, untitled)}));
  start(program);
  rt::Runtime& runtime = rt::Runtime::instance();
  ASSERT_TRUE(runtime.load_window(kWin));
  // The second argument to load_window names the owner.
  ASSERT_TRUE(runtime.load_window(kOwned, runtime.loaded_window(kWin)));
  ASSERT_TRUE(runtime.load_window(kInner, runtime.loaded_window(kOwned)));
  EXPECT_EQ(runtime.loaded_window(kOwned)->widget()->windowTitle(), QStringLiteral("游戏修改器"));
  // kInner's direct owner has no title either, so the lookup goes past it to kWin.
  EXPECT_EQ(runtime.loaded_window(kInner)->widget()->windowTitle(), QStringLiteral("游戏修改器"));
  EXPECT_EQ(rt::get_control_property(kOwned, 0, rt::kWindowTitle).as_text(), "");

  // A title of its own, set later, is shown; emptied again, the owner's is back.
  rt::set_control_property(kOwned, 0, rt::kWindowTitle, rt::Value::text("说明"));
  EXPECT_EQ(runtime.loaded_window(kOwned)->widget()->windowTitle(), QStringLiteral("说明"));
  EXPECT_EQ(rt::get_control_property(kOwned, 0, rt::kWindowTitle).as_text(), "说明");
  rt::set_control_property(kOwned, 0, rt::kWindowTitle, rt::Value::text(""));
  EXPECT_EQ(runtime.loaded_window(kOwned)->widget()->windowTitle(), QStringLiteral("游戏修改器"));

  // Without an owner there is nobody to take a title from.
  runtime.destroy_window(*runtime.loaded_window(kInner), true);
  // Loaded again with no owner argument, so no title can be taken from anywhere.
  ASSERT_TRUE(runtime.load_window(kInner));
  EXPECT_EQ(runtime.loaded_window(kInner)->widget()->windowTitle(), QString());
}

TEST_F(WindowUnitTest, FlagsFollowTheBlock) {
  WindowBlock block = plain_window_block();
  block.show_in_taskbar = false;
  block.always_on_top = true;
  rt::Window& window = load(block);
  const Qt::WindowFlags flags = window.widget()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  // With show_in_taskbar false the window type is Qt::Tool, with every other flag masked away.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window.widget()->windowTitle(), "test window");
}

TEST_F(WindowUnitTest, CentredOnTheScreenAtCreation) {
  WindowBlock block = plain_window_block();
  block.start_position = rt::format::StartPosition::kCentred;
  rt::Window& window = load(block);
  const QRect area = window.widget()->screen()->availableGeometry();
  // Allows one pixel either way, since halving an odd difference in size rounds.
  EXPECT_LE(std::abs(window.widget()->geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(window.widget()->geometry().center().y() - area.center().y()), 1);
}

TEST_F(WindowUnitTest, EscClosesOnlyWhenTheWindowSaysSo) {
  WindowBlock block = plain_window_block();
  block.esc_closes = false;
  rt::Window& window = load(block);
  QTest::keyClick(window.widget(), Qt::Key_Escape);
  EXPECT_TRUE(loaded());
  // Resets the runtime before the second case, so the same block can be loaded again with Esc
  // turned on.
  TearDown();

  SetUp();
  program = {};
  block.esc_closes = true;
  rt::Window& closing = load(block);
  QTest::keyClick(closing.widget(), Qt::Key_Escape);
  EXPECT_FALSE(loaded());
  // Esc goes through the closing event: event 1 is logged, and with no answer given the window is
  // destroyed.
  EXPECT_EQ(joined_log(), "event 1");
}

TEST_F(WindowUnitTest, EventOneAnsweringZeroKeepsTheWindowOpen) {
  rt::Window& window = load(plain_window_block(), 0);
  // Event 1 answers 0 here. The close request is refused, and the window stays loaded and visible.
  window.widget()->close();
  EXPECT_TRUE(loaded());
  EXPECT_TRUE(window.widget()->isVisible());
  EXPECT_EQ(joined_log(), "event 1");
}

TEST_F(WindowUnitTest, DraggingTheBackgroundMovesTheWindow) {
  for (bool drag_anywhere : {true, false}) {
    SetUp();
    program = {};
    WindowBlock block = plain_window_block();
    block.drag_anywhere = drag_anywhere;
    rt::Window& window = load(block);
    QWidget* w = window.widget();
    const QPoint before = w->pos();
    const QPoint grip(5, 5);
    QTest::mousePress(w, Qt::LeftButton, {}, grip);
    // The move is built by hand so that its buttons carry LeftButton, which marks it as a drag
    // while the button is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 40)), QPointF(w->mapToGlobal(grip) + QPoint(30, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, grip + QPoint(30, 40));
    // With drag_anywhere set, the window moves by exactly the pointer's offset of (30, 40).
    // Otherwise it stays where it was.
    EXPECT_EQ(w->pos(), drag_anywhere ? before + QPoint(30, 40) : before) << drag_anywhere;
    TearDown();
  }
}

TEST_F(WindowUnitTest, TrayNotificationsRaiseEventNineWithTheOperation) {
  rt::Window& window = load(plain_window_block());
  const struct {
    std::int64_t mouse_message;
    const char* logged;
  } cases[] = {{rt::kLeftButtonUp, "tray 1"},  {rt::kLeftButtonDoubleClick, "tray 2"},
               {rt::kRightButtonUp, "tray 3"}, {rt::kContextMenu, "tray 3"},
               {0x0200, nullptr},              {0x0201, nullptr}};
  for (const auto& c : cases) {
    log().clear();
    // The mouse message travels as the last argument. Each case starts from an empty log, so an
    // empty joined log means event 9 was not raised.
    window.window_unit().private_message(rt::kTrayNotification, 100, c.mouse_message);
    EXPECT_EQ(joined_log(), c.logged ? c.logged : "") << c.mouse_message;
  }
}

TEST_F(WindowUnitTest, CloseRequestDestroysWithoutEventOne) {
  rt::Window& window = load(plain_window_block(), 0);
  // Even though event 1 would answer 0, the close request destroys the window without asking it:
  // nothing is logged.
  window.window_unit().private_message(rt::kCloseRequest, 0, 0);
  EXPECT_FALSE(loaded());
  EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace host_test
