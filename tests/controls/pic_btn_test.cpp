// SPDX-License-Identifier: GPL-3.0-or-later
// The picture button's states and pictures, and when it clicks.
#include <QTest>

#include "runtime/controls/pic_btn_widget.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::PicBtnWidget;

// Tests the picture button with a solid colour picture for each state, so the colour read from one
// pixel of a grab shows which picture is drawn. SetUp places the button, gives it normal, hover
// and pressed pictures, and counts on_click. It then moves the pointer well away so every test
// starts in the normal state. The tests cover press and release, dragging off and back,
// missing-picture and disabled fallbacks, and picture_from_bytes on bytes that do not decode.
QImage solid(QColor colour) {
  QImage image(119, 28, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

class PicBtnTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    button = new PicBtnWidget(window.get());
    button->setGeometry(40, 40, 119, 28);
    button->set_picture(PicBtnWidget::kNormalPicture, solid(Qt::darkYellow));
    button->set_picture(PicBtnWidget::kHoverPicture, solid(Qt::red));
    button->set_picture(PicBtnWidget::kPressedPicture, solid(Qt::gray));
    button->on_click = [this] { ++clicks; };
    show_window();
    // (300, 250) lies outside the button's 40..158 by 40..67 area, so no hover state carries into
    // a test.
    QTest::mouseMove(window.get(), QPoint(300, 250));
  }

  // grab() renders the button as it is now, and (10, 10) lies inside every 119 by 28 picture.
  QColor shown_colour() const { return button->grab().toImage().pixelColor(10, 10); }
  const QPoint centre{60, 14};
  // Button coordinates: y 80 is below the 28-pixel height.
  const QPoint off_button{60, 80};

  PicBtnWidget* button = nullptr;
  int clicks = 0;
};

TEST_F(PicBtnTest, PointerOverAndPressedShowTheirPictures) {
  EXPECT_EQ(button->drawn_picture(), PicBtnWidget::kNormalPicture);
  EXPECT_EQ(shown_colour(), QColor(Qt::darkYellow));
  QTest::mouseMove(button, centre);
  EXPECT_EQ(button->state(), PicBtnWidget::kHover);
  EXPECT_EQ(shown_colour(), QColor(Qt::red));
  QTest::mousePress(button, Qt::LeftButton, {}, centre);
  EXPECT_EQ(button->state(), PicBtnWidget::kPressed);
  EXPECT_EQ(shown_colour(), QColor(Qt::gray));
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->state(), PicBtnWidget::kNormal);
}

TEST_F(PicBtnTest, APressDraggedOffAndReleasedOutsideClicksNothing) {
  QTest::mouseMove(button, centre);
  QTest::mousePress(button, Qt::LeftButton, {}, centre);
  QTest::mouseMove(button, off_button);
  // Leaving the button while still held drops it back to normal at once, before any release.
  EXPECT_EQ(button->state(), PicBtnWidget::kNormal);
  EXPECT_EQ(shown_colour(), QColor(Qt::darkYellow));
  QTest::mouseRelease(button, Qt::LeftButton, {}, off_button);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->state(), PicBtnWidget::kNormal);
}

TEST_F(PicBtnTest, DraggedBackOverTheButtonItIsPressedAgainAndClicks) {
  QTest::mousePress(button, Qt::LeftButton, {}, centre);
  QTest::mouseMove(button, off_button);
  QTest::mouseMove(button, centre);
  EXPECT_EQ(button->state(), PicBtnWidget::kPressed);
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PicBtnTest, AMissingPictureFallsBackToTheFirst) {
  // A null image counts as no picture for that state.
  button->set_picture(PicBtnWidget::kHoverPicture, QImage());
  QTest::mouseMove(button, centre);
  EXPECT_EQ(button->state(), PicBtnWidget::kHover);
  EXPECT_EQ(button->drawn_picture(), PicBtnWidget::kNormalPicture);
  EXPECT_EQ(shown_colour(), QColor(Qt::darkYellow));
}

TEST_F(PicBtnTest, ADisabledButtonShowsItsDisabledPictureOrTheFirstAndNeverClicks) {
  button->setEnabled(false);
  // No disabled picture is set yet, so the normal picture is drawn.
  EXPECT_EQ(button->drawn_picture(), PicBtnWidget::kNormalPicture);
  button->set_picture(PicBtnWidget::kDisabledPicture, solid(Qt::blue));
  EXPECT_EQ(shown_colour(), QColor(Qt::blue));
  QTest::mouseClick(button, Qt::LeftButton, {}, centre);
  EXPECT_EQ(clicks, 0);
}

TEST(PicBtnPictures, StoredBytesThatAreNoPictureGiveNoImage) {
  ensure_app();
  const std::uint8_t junk[] = {'B', 'M', 1, 2, 3};
  // An empty span gives a null image as well.
  EXPECT_TRUE(rt::controls::picture_from_bytes({}).isNull());
  EXPECT_TRUE(rt::controls::picture_from_bytes(junk).isNull());
}

}  // namespace
}  // namespace controls_test
