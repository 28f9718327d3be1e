// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/trainer_fixture.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/features/access_help.h"
#include "core/features/control_access.h"
#include "core/game/process_search.h"
#include "core/program/program.h"
#include "runtime/api.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "tests/support/fake_program.h"
#include "runtime/sound/sound.h"

namespace trainer_test {
namespace {

using ui::ids::kMainWindow;

void ensure_app() {
  if (QApplication::instance() != nullptr) return;
  // Set before anything starts: offscreen windows, no sound device (OpenAL's
  // null back end, so no ALSA complaints), and fatal errors echoed to
  // standard error instead of a box nobody can close.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("TRAINER_ERROR_BOX_ECHO", "1", 0);
  static int argc = 1;
  static char name[] = "trainer_e2e";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
}

// A click on the child that lies under `point` of `widget` (the tabs of a
// page control are a child of their own), at that point.
void click_at(QWidget* widget, QPoint point) {
  QWidget* target = widget->childAt(point);
  if (target == nullptr) target = widget;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, point));
}

void select_tab(QWidget* widget, int index) {
  auto* pages = dynamic_cast<rt::controls::PageControlWidget*>(widget);
  ASSERT_NE(pages, nullptr) << "not a page control";
  const std::vector<QRect> tabs = pages->tab_rects();
  ASSERT_LT(static_cast<std::size_t>(index), tabs.size());
  if (pages->current() == index) return;
  click_at(pages, tabs[static_cast<std::size_t>(index)].center());
  ASSERT_EQ(pages->current(), index) << "the click on tab " << index << " did not show its page";
}

QLineEdit* edit_box(QWidget* widget) {
  auto* box = dynamic_cast<QLineEdit*>(widget);
  EXPECT_NE(box, nullptr) << "not an edit box";
  return box;
}

// Tests that start a game hold a lock in CTest, but a game started outside
// this run (another suite run by hand, a demo) may still be about; the
// trainer would attach to it, so the test waits for it to end.
::testing::AssertionResult wait_for_no_other_game() {
  if (QTest::qWaitFor([] { return game::running_games().empty(); }, 60000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "another Kov3.exe keeps running (process " << game::running_games().front()
                                       << "); the trainer would attach to it";
}

}  // namespace

std::string slot_key(int slot, std::string_view field) {
  return "s" + std::to_string(slot) + "." + std::string(field);
}

std::vector<std::string> differences(const Report& before, const Report& after) {
  std::vector<std::string> changed;
  for (const auto& [name, value] : after) {
    const auto old = before.find(name);
    const std::string was = old == before.end() ? "(none)" : old->second;
    if (was != value) changed.push_back(name + ": " + was + " -> " + value);
  }
  for (const auto& [name, value] : before) {
    if (!after.contains(name)) changed.push_back(name + ": " + value + " -> (none)");
  }
  return changed;
}

void TrainerFixture::SetUp() {
  ensure_app();
  prompt_answerer_ = std::make_shared<QTimer>();
  prompt_answerer_->setInterval(20);
  QObject::connect(prompt_answerer_.get(), &QTimer::timeout, [prompts = prompts_, while_open = while_prompt_open_] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    prompts->push_back(box->text().toStdString());
    if (*while_open) {
      // Taken first: the checks process events, and this timer fires again.
      const std::function<void()> checks = std::exchange(*while_open, nullptr);
      checks();
    }
    if (QAbstractButton* escape = box->escapeButton()) {
      escape->click();
    } else {
      box->reject();
    }
  });
  prompt_answerer_->start();
  trainer::forget_access_explanations();
  test_support::start_runtime(trainer::program_header());
  rt::Runtime& runtime = rt::Runtime::instance();
  auto clips = clips_;
  rt::sound::set_sound_observer([clips](const rt::sound::SoundRequest& request) {
    if (request.channel == rt::sound::Channel::wave_player) clips->push_back(request.clip.size());
  });
  ASSERT_TRUE(runtime.load_window(ui::ids::kStartWindow));
  ASSERT_NO_FATAL_FAILURE(click(ui::ids::kStartEnterButton, ui::ids::kStartWindow));
  ASSERT_TRUE(wait_for([&runtime] { return runtime.loaded_window(kMainWindow) != nullptr; }))
      << "进入修改 did not open the main window";
  // The main window is the active one, as it is for a player, so that a
  // click into a box gives it the focus and a click elsewhere takes it away.
  QWidget* main_window = runtime.loaded_window(kMainWindow)->widget();
  main_window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_window));
  // A game left attached by an earlier test in this process is forgotten on
  // the first tick of the game search that does not find it; the status line
  // may show "not running" before that, as its first caption.
  ASSERT_TRUE(wait_for_no_other_game());
  ASSERT_TRUE(wait_for([] { return trainer::game_process_id() == 0; }));
  ASSERT_TRUE(wait_for([this] { return status_caption() == " 游戏尚未运行，不能修改。"; }))
      << "status line: \"" << status_caption() << "\" (is another Kov3.exe running?)";
  clear_clips();
}

void TrainerFixture::TearDown() {
  if (game_ != nullptr && game_->running()) {
    try {
      EXPECT_TRUE(no_stray_write(*game_)) << "at the end of the test";
    } catch (const std::exception& error) {
      // A game that no longer answers (killed or hung by the test) has nothing to tell.
      std::cerr << "note: the game's guard could not be asked: " << error.what() << "\n";
    }
  }
  game_.reset();
  // The trainer attaches to any Kov3.exe; one started outside this test's
  // lock (a suite run by hand beside CTest) explains odd failures.
  if (const std::vector<std::uint32_t> others = game::running_games(); !others.empty()) {
    std::cerr << "note: another Kov3.exe (process " << others.front()
              << ") ran beside this test; the trainer may have attached to it\n";
  }
  rt::sound::set_sound_observer({});
  prompt_answerer_.reset();
  // Ends the clips still playing and closes the sound device, so no player
  // outlives the test.
  rt::sound::close_device();
  rt::Runtime::instance().reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

::testing::AssertionResult TrainerFixture::no_stray_write(game::StandInGame& game) {
  const std::vector<std::string> strays = game.stray_writes();
  if (strays.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "stray writes into the game (address, before -> after):";
  for (const std::string& stray : strays) failure << "\n  " << stray;
  return failure;
}

void TrainerFixture::start_game() {
  ASSERT_EQ(game_, nullptr);
  ASSERT_TRUE(wait_for_no_other_game());
  game_ = std::make_unique<game::StandInGame>();
  ASSERT_TRUE(wait_for([this] { return status_caption() == " 游戏正在运行，可以修改。"; }))
      << "status line: \"" << status_caption() << "\"";
}

void TrainerFixture::quit_game() {
  ASSERT_NE(game_, nullptr);
  if (game_->running()) {
    EXPECT_TRUE(no_stray_write(*game_)) << "before the game quit";
  }
  game_->quit();
  game_.reset();
  ASSERT_TRUE(wait_for([this] { return status_caption() == " 游戏尚未运行，不能修改。"; }))
      << "status line: \"" << status_caption() << "\"";
}

QWidget* TrainerFixture::widget(std::uint32_t control, std::uint32_t window) const {
  rt::Window* loaded = rt::Runtime::instance().loaded_window(window);
  EXPECT_NE(loaded, nullptr) << std::hex << "window 0x" << window << " is not loaded";
  if (loaded == nullptr) return nullptr;
  rt::Unit* unit = loaded->unit(control);
  EXPECT_NE(unit, nullptr) << std::hex << "no control 0x" << control;
  if (unit == nullptr) return nullptr;
  EXPECT_NE(unit->widget(), nullptr) << std::hex << "control 0x" << control << " has no widget";
  return unit->widget();
}

void TrainerFixture::click(std::uint32_t control, std::uint32_t window) {
  QWidget* target = widget(control, window);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->isVisible()) << std::hex << "control 0x" << control << " is not on screen";
  // A check box takes clicks on its mark and caption only, which need not
  // reach the middle of a wide box: it is clicked on its mark.
  QPoint point = target->rect().center();
  if (auto* box = qobject_cast<QCheckBox*>(target)) {
    QStyleOptionButton option;
    option.initFrom(box);
    point = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

void TrainerFixture::type_into(std::uint32_t box, std::string_view utf8) {
  QLineEdit* line = edit_box(widget(box));
  ASSERT_NE(line, nullptr);
  ASSERT_NO_FATAL_FAILURE(click(box));
  ASSERT_TRUE(line->hasFocus()) << "the click did not give the box the focus";
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  if (utf8.empty()) {
    QTest::keyClick(line, Qt::Key_Delete);
  } else {
    // One key press and release per character, carrying the character as
    // the keyboard layout would (QTest's own helper knows ASCII keys only).
    for (const QChar character : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {
      const char ascii = character.toLatin1();
      if (character.unicode() < 0x80 && ascii != 0) {
        QTest::keyClick(line, ascii);
      } else {
        QTest::sendKeyEvent(QTest::Press, line, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, line, Qt::Key_unknown, QString(character), Qt::NoModifier);
      }
    }
  }
}

void TrainerFixture::paste_into(std::uint32_t box, std::string_view utf8) {
  QLineEdit* line = edit_box(widget(box));
  ASSERT_NE(line, nullptr);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  ASSERT_NO_FATAL_FAILURE(click(box));
  ASSERT_TRUE(line->hasFocus()) << "the click did not give the box the focus";
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
}

void TrainerFixture::press_key(std::uint32_t box, int key) {
  QLineEdit* line = edit_box(widget(box));
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->hasFocus()) << "the key would not reach the box";
  QTest::keyClick(line, static_cast<Qt::Key>(key));
}

void TrainerFixture::choose_item(std::uint32_t combo_box, int index) {
  auto* combo = dynamic_cast<QComboBox*>(widget(combo_box));
  ASSERT_NE(combo, nullptr) << "not a combo box";
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
  ASSERT_EQ(combo->currentIndex(), index);
}

void TrainerFixture::show_member_page(int page) {
  ASSERT_NO_FATAL_FAILURE(select_tab(widget(ui::ids::kPageSelector), 0));
  ASSERT_NO_FATAL_FAILURE(select_tab(widget(ui::ids::kMemberSelector), page - 1));
}

void TrainerFixture::show_extras_page() { ASSERT_NO_FATAL_FAILURE(select_tab(widget(ui::ids::kPageSelector), 1)); }

rt::Value TrainerFixture::property(std::uint32_t control, int index) const {
  return rt::get_control_property(kMainWindow, control, index);
}

std::string TrainerFixture::text(std::uint32_t control, int index) const { return property(control, index).as_text(); }

std::int32_t TrainerFixture::number(std::uint32_t control, int index) const { return property(control, index).as_int(); }

bool TrainerFixture::disabled(std::uint32_t control) const {
  return property(control, trainer::controls::kDisabled).as_logical();
}

std::string TrainerFixture::status_caption() const { return text(ui::ids::kGameStatusLabel); }

std::int32_t TrainerFixture::status_colour() const {
  return number(ui::ids::kGameStatusLabel, trainer::controls::kLabelColour);
}

bool TrainerFixture::wait_for(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

bool TrainerFixture::wait_for_game_value(std::string_view name, std::int32_t expected, std::chrono::milliseconds limit) {
  return wait_for([&] { return game_->get(name) == expected; }, limit);
}

void TrainerFixture::let_timers_run(int ticks) { QTest::qWait(100 * ticks); }

}  // namespace trainer_test
