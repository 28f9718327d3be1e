// SPDX-License-Identifier: GPL-3.0-or-later
// The transparent label draws only its caption over its container's picture,
// and a change of caption or colour leaves no trace of the old caption on
// screen (the screen is read from the window's backing store, not rendered
// afresh).
#include <QPainter>
#include <QTest>

#include "runtime/controls/trans_label_widget.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::TransLabelWidget;

// A container with a picture for a background: diagonal stripes in greens
// and greys, no red anywhere.
class PictureBackground : public QWidget {
 public:
  // Pixels whose (x + y) / 6 is even are green and the rest grey, giving diagonal stripes 6 pixels
  // wide. For example, (0, 0) to (5, 0) are green and (6, 0) is grey. Neither colour passes
  // reddish() or bluish(): the green's red value is 40 and its blue 90, and the grey's green value
  // is 205.
  explicit PictureBackground(QWidget* parent) : QWidget(parent), picture_(400, 300, QImage::Format_RGB32) {
    for (int y = 0; y < picture_.height(); ++y) {
      for (int x = 0; x < picture_.width(); ++x) {
        const bool stripe = ((x + y) / 6) % 2 == 0;
        picture_.setPixel(x, y, stripe ? qRgb(40, 160, 90) : qRgb(200, 205, 190));
      }
    }
  }

 protected:
  // Draws the whole picture on every paint, so whatever the label does not cover shows the
  // picture.
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
};

class TransLabelTest : public WidgetTest {
 protected:
  // The background fills the window from (0, 0), so the label's geometry is also its place in the
  // window's pixels. The window is shown before any test reads the screen.
  void SetUp() override {
    WidgetTest::SetUp();
    background = new PictureBackground(window.get());
    background->setGeometry(0, 0, 400, 300);
    label = new TransLabelWidget(background);
    label->setGeometry(20, 20, 200, 30);
    show_window();
  }

  // A copy of the label's rectangle from the backing store, so any pixels left behind by an old
  // caption show up.
  QImage label_area() { return screen_pixels().copy(label->geometry()); }

  // Waits until the label's area on screen is no longer `before`.
  QImage changed_from(const QImage& before) {
    // Polls until the grab differs from `before`. On timeout it records a failure and still
    // returns the last grab, so the test goes on.
    QImage now;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      now = label_area();
      return now != before;
    }));
    return now;
  }

  // Counts the pixels for which `test` is true.
  static int pixels_where(const QImage& image, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
  }
  // The thresholds leave out both background colours (see PictureBackground), so any match must
  // come from the caption.
  static bool reddish(QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; }
  static bool bluish(QRgb p) { return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80; }

  PictureBackground* background = nullptr;
  TransLabelWidget* label = nullptr;
};

// A black caption is set and then cleared; the area must then equal, pixel for pixel, the grab
// taken before any caption.
TEST_F(TransLabelTest, AnEmptyCaptionShowsThePictureAndClearingOneRestoresIt) {
  const QImage picture_only = label_area();
  label->set_text_colour(0x000000);
  label->set_caption(QStringLiteral("写入数据 WWWW"));
  changed_from(picture_only);
  label->set_caption(QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return label_area() == picture_only; })) << "the old caption stays on screen";
}

// Short, long, then short again: the last grab must equal the first short one, so no pixel of the
// long caption may remain.
TEST_F(TransLabelTest, ANewCaptionLeavesNoTraceOfTheOldOne) {
  const QImage picture_only = label_area();
  label->set_text_colour(0x0060C0);
  label->set_caption(QStringLiteral("x"));
  const QImage short_caption = changed_from(picture_only);
  label->set_caption(QStringLiteral("提示：数据尚未读取。WWW"));
  changed_from(short_caption);
  label->set_caption(QStringLiteral("x"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return label_area() == short_caption; })) << "the long caption left a trace";
}

// Only the colour changes between the two grabs, so a red pixel left in the blue grab can only be
// the old caption showing through.
TEST_F(TransLabelTest, ChangingTheColourRepaintsThePictureUnderTheCaption) {
  const QImage picture_only = label_area();
  label->set_caption(QStringLiteral("状态：已关闭"));
  label->set_text_colour(0x0000FF);  // red, as 0x00BBGGRR
  const QImage red = changed_from(picture_only);
  EXPECT_GT(pixels_where(red, reddish), 0);
  EXPECT_EQ(pixels_where(red, bluish), 0);

  label->set_text_colour(0xFF0000);  // blue
  const QImage blue = changed_from(red);
  EXPECT_EQ(pixels_where(blue, reddish), 0) << "the red caption shows through";
  EXPECT_GT(pixels_where(blue, bluish), 0);
}

TEST_F(TransLabelTest, AlignmentAndEffectAreClamped) {
  struct Case {
    std::int32_t stored;
    std::int32_t alignment;  // 0..2
    std::int32_t effect;     // 0..3
  };
  // Below 0 clamps to 0. Alignment is capped at 2 and effect at 3, so a stored 3 gives alignment 2
  // but effect 3, and 99 gives 2 and 3.
  for (const Case c : {Case{-4, 0, 0}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 2, 3}, Case{99, 2, 3}}) {
    label->set_horizontal_alignment(c.stored);
    label->set_vertical_alignment(c.stored);
    label->set_effect(c.stored);
    EXPECT_EQ(label->horizontal_alignment(), c.alignment) << c.stored;
    EXPECT_EQ(label->vertical_alignment(), c.alignment) << c.stored;
    EXPECT_EQ(label->effect(), c.effect) << c.stored;
  }
}

TEST_F(TransLabelTest, RightAlignedCaptionsEndAtTheRightEdge) {
  const QImage picture_only = label_area();
  label->set_text_colour(0x0000FF);
  label->set_caption(QStringLiteral("体力"));
  label->set_horizontal_alignment(2);
  const QImage right = changed_from(picture_only);
  // Scans column by column from the left and returns the first column holding any reddish pixel,
  // or -1 when there is none.
  auto leftmost_red = [](const QImage& image) {
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (reddish(image.pixel(x, y))) return x;
      }
    }
    return -1;
  };
  // The label is 200 wide, so the right-aligned caption must start past x 100; the left-aligned
  // one must start between 0 and 49.
  EXPECT_GT(leftmost_red(right), label->width() / 2);
  label->set_horizontal_alignment(0);
  const QImage left = changed_from(right);
  EXPECT_GE(leftmost_red(left), 0);
  EXPECT_LT(leftmost_red(left), label->width() / 4);
}

}  // namespace
}  // namespace controls_test
