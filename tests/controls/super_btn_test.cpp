// SPDX-License-Identifier: GPL-3.0-or-later
// The super button: hover colour and clip once per entry, the click clip
// before the click event, the toggle variant, and no reaction while disabled.
#include <vector>

#include <QTest>

#include "runtime/controls/simple_sound.h"
#include "runtime/controls/super_btn_widget.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::SuperBtnWidget;

// Tests the super button's sounds, colours and clicks without real audio. SetUp swaps the
// simple-sound player for a recorder that appends each clip to `played`. It gives the button its
// colours, an enter clip and a click clip, and makes on_click note how many clips had played so
// far. The tests count clips and bright red caption pixels to check one enter clip per entry, the
// hover colour, the click clip coming before the event, cancelling by dragging off, the toggle
// variant and a disabled button. TearDown removes the recorder, whose lambda points back into this
// fixture.
const std::vector<std::uint8_t> kEnterClip{'e', 'n', 't', 'e', 'r'};
const std::vector<std::uint8_t> kClickClip{'c', 'l', 'i', 'c', 'k'};

class SuperBtnTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    rt::controls::set_simple_sound_player([this](std::span<const std::uint8_t> clip) {
      played.emplace_back(clip.begin(), clip.end());
    });
    button = new SuperBtnWidget(window.get());
    button->setGeometry(40, 40, 80, 24);
    button->setText(QStringLiteral("读取数据"));
    // The trainer's look: face RGB(241, 241, 224); caption RGB(128, 0, 0), RGB(255, 0, 0) when hovered.
    button->set_colours(SuperBtnWidget::kNormal, {0x000080, 0xE0F1F1});
    // Red sits in the lowest byte, as the numbers in the comment above show, so 0x0000FF is red
    // 255: the only caption colour bright_red_pixels counts.
    button->set_colours(SuperBtnWidget::kHover, {0x0000FF, 0xE0F1F1});
    button->set_colours(SuperBtnWidget::kPressed, {0x000080, 0xE0F1F1});
    button->set_enter_clip(kEnterClip);
    button->set_click_clip(kClickClip);
    button->on_click = [this] {
      // Storing played.size() at the moment of the click shows which clips started before the
      // event.
      clicks_seen_with_clips.push_back(played.size());
    };
    show_window();
  }
  void TearDown() override {
    rt::controls::set_simple_sound_player({});
    WidgetTest::TearDown();
  }

  int count(const std::vector<std::uint8_t>& clip) const {
    int n = 0;
    for (const auto& p : played) n += p == clip ? 1 : 0;
    return n;
  }
  void move_to(QPoint window_point) {
    QTest::mouseMove(window.get(), window_point);
    // Enter and leave events from the move are handled before the test checks anything.
    QCoreApplication::processEvents();
  }
  // Window coordinates: the centre is near x 79, and dx up to 20 either way stays inside the
  // 80-wide button.
  QPoint inside(int dx = 0) const { return button->geometry().center() + QPoint(dx, 0); }
  static QPoint outside() { return {300, 250}; }

  int bright_red_pixels() const {
    const QImage image = button->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Only a strong red passes: the normal caption's red of 128 fails, and so does the face,
        // whose green is 241.
        n += (qRed(p) > 220 && qGreen(p) < 60 && qBlue(p) < 60) ? 1 : 0;
      }
    }
    return n;
  }

  SuperBtnWidget* button = nullptr;
  std::vector<std::vector<std::uint8_t>> played;
  std::vector<std::size_t> clicks_seen_with_clips;
};

TEST_F(SuperBtnTest, TheHoverClipPlaysOncePerEntry) {
  move_to(outside());
  // Five moves all inside after one outside make a single entry.
  for (int dx : {-20, -10, 0, 10, 20}) move_to(inside(dx));
  EXPECT_TRUE(button->is_hovered());
  EXPECT_EQ(count(kEnterClip), 1);

  move_to(outside());
  EXPECT_FALSE(button->is_hovered());
  move_to(inside());
  // A second move inside after re-entering adds no clip, so the count shows exactly two entries.
  move_to(inside(5));
  EXPECT_EQ(count(kEnterClip), 2);
}

TEST_F(SuperBtnTest, TheCaptionTakesTheHoverColourOnlyWhileThePointerIsOver) {
  move_to(outside());
  EXPECT_EQ(button->drawn_state(), SuperBtnWidget::kNormal);
  EXPECT_EQ(bright_red_pixels(), 0);
  move_to(inside());
  EXPECT_EQ(button->drawn_state(), SuperBtnWidget::kHover);
  EXPECT_GT(bright_red_pixels(), 0);
  move_to(outside());
  EXPECT_EQ(bright_red_pixels(), 0);
}

TEST_F(SuperBtnTest, AClickPlaysTheClickClipBeforeItsEvent) {
  move_to(inside());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(clicks_seen_with_clips.size(), 1u);
  EXPECT_EQ(count(kClickClip), 1);
  // When the event came, the enter clip and the click clip had both started.
  EXPECT_EQ(clicks_seen_with_clips[0], 2u);
  EXPECT_EQ(played.back(), kClickClip);
}

TEST_F(SuperBtnTest, APressDraggedOffTheButtonClicksNothing) {
  move_to(inside());
  QTest::mousePress(button, Qt::LeftButton);
  // (-30, -30) is in button coordinates, above and left of the button.
  QTest::mouseMove(button, QPoint(-30, -30));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, -30));
  EXPECT_TRUE(clicks_seen_with_clips.empty());
  EXPECT_EQ(count(kClickClip), 0);
}

TEST_F(SuperBtnTest, AToggleButtonFlipsBetweenPressedAndReleased) {
  button->set_toggle(true);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(button->is_toggled_down());
  EXPECT_EQ(button->drawn_state(), SuperBtnWidget::kPressed);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(button->is_toggled_down());
  // Both the press and the release of the toggle fire on_click.
  EXPECT_EQ(clicks_seen_with_clips.size(), 2u);
}

TEST_F(SuperBtnTest, ADisabledButtonTakesNoPointerAndNoClick) {
  button->setEnabled(false);
  move_to(outside());
  move_to(inside());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(button->is_hovered());
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(clicks_seen_with_clips.empty());
  EXPECT_EQ(bright_red_pixels(), 0);
}

}  // namespace
}  // namespace controls_test
