// SPDX-License-Identifier: GPL-3.0-or-later
// The whole trainer under full load for a long time: all ten member pages
// locked, both encounter switches on, a clip every second through the
// trainer's own handlers, and a game that keeps changing the locked values.
// What the test process holds must stay flat: its resident memory, its open
// files and its threads; at the end every clip has played and ended, the
// locks still hold and the game saw no stray write.
//
// The run takes TRAINER_SOAK_SECONDS seconds (60 by default and for anything
// under 30). The first third of it, at most a minute, is warm-up: caches
// fill, the allocator finds its size, the sound device opens. The figures at
// its end are the reference.
//
// The sound device is OpenAL's default one on its file writer. Its output is
// not read back: the device pauses while no clip plays, and OpenAL Soft 1.19's
// file writer starts writing over its own header after a pause. The runtime's
// counters say instead that every clip reached the device and was played to
// its last buffer.
//
// Open files and threads are compared at quiet moments only, when no clip is
// playing: a playing clip has a feeder thread of its own and keeps the sound
// device's mixing thread running (the device is paused while no player uses
// it), so between quiet moments the count rises by two per overlapping clip
// and falls back again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>

#include <QTest>
#include <QThreadPool>

#include "core/features/control_access.h"
#include "core/features/hot_keys.h"
#include "platform/linux/process/process_name_cache.h"
#include "runtime/controls/label.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/host/window.h"
#include "runtime/sound/riff.h"
#include "runtime/sound/sound.h"
#include "runtime/sound/wave_format.h"
#include "tests/sound/wave_output.h"
#include "tests/soak/process_figures.h"
#include "tests/soak/watchdog.h"
#include "tests/support/trainer_fixture.h"
#include "tests/trainer_e2e/game_fields.h"

namespace trainer_test {
namespace {

using namespace std::chrono_literals;
using soak_test::ProcessFigures;
using Clock = std::chrono::steady_clock;
using trainer::HotKey;

// AddressSanitizer holds freed memory back in its quarantine on purpose, so
// under a sanitizer the resident memory grows by design: the figures are
// printed, and only the open files, threads, clips and locks are judged.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentMemoryIsJudged = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kResidentMemoryIsJudged = false;
#else
constexpr bool kResidentMemoryIsJudged = true;
#endif
#else
constexpr bool kResidentMemoryIsJudged = true;
#endif

// The game search keeps files of other processes open, as many as it reads on
// every listing, never more than this; they come and go with the processes
// on the machine and are judged against this limit, not the reference.
constexpr std::size_t kMostKeptProcessFiles = platform::linux_os::ProcessNameCache::kMostKeptFiles;

std::chrono::seconds soak_length() {
  const char* asked = std::getenv("TRAINER_SOAK_SECONDS");
  const int seconds = asked != nullptr ? std::atoi(asked) : 0;
  return std::chrono::seconds(seconds >= 30 ? seconds : 60);
}

std::chrono::seconds warm_up_of(std::chrono::seconds length) { return std::min<std::chrono::seconds>(60s, length / 3); }

// Lets the trainer's timers run until the moment comes.
void let_timers_run_until(Clock::time_point moment) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - Clock::now());
  if (left.count() > 0) QTest::qWait(static_cast<int>(left.count()));
}

// Offscreen there is no key grab, so the test hands the keys identifiers of
// its own and delivers a press as the key layer does: the private message
// with the identifier, sent to the status label the window binds to the
// hot-key handler.
constexpr HotKey kHotKeys[] = {HotKey::maze_switch, HotKey::end_battle};
std::int32_t identifier_of(HotKey key) { return 0x4000 + static_cast<std::int32_t>(key); }

void press(HotKey key) {
  rt::Window* window = rt::Runtime::instance().loaded_window(ui::ids::kMainWindow);
  ASSERT_NE(window, nullptr);
  rt::Unit* label = window->unit(ui::ids::kGameStatusLabel);
  ASSERT_NE(label, nullptr);
  label->private_message(rt::controls::kFeedbackMessage, identifier_of(key), 0);
}

// The sound requests the handlers made, as the runtime answered them, and
// the buffers the accepted clips fill when played to their end.
struct SoundTally {
  std::uint64_t asked = 0;
  std::uint64_t started = 0;
  std::uint64_t buffers = 0;
};

std::uint64_t buffers_of(std::span<const std::uint8_t> clip) {
  const auto chunks = rt::sound::walk_wave_chunks(clip);
  if (!chunks) return 0;
  const auto format = rt::sound::read_stream_format(chunks->format);
  if (!format) return 0;
  const std::size_t playable = rt::sound::playable_bytes(*format, chunks->samples.size());
  return (playable + format->piece_bytes - 1) / format->piece_bytes;
}

// What the game did to the locked values and the trainer put back.
struct PutBack {
  int member_values = 0;
  int switch_values = 0;
};

class Soak : public AttachedTrainer {
 protected:
  void SetUp() override {
    // The sound device is OpenAL's default one, on its file writer: the
    // mixing runs as for a sound card, in real time. Set before anything
    // opens the device.
    sound_test::use_wave_output({.frequency = 22050});
    rt::sound::testing::set_device_name("");
    AttachedTrainer::SetUp();
    for (HotKey key : kHotKeys) trainer::store_hot_key_identifier(key, identifier_of(key));
  }

  void TearDown() override {
    for (HotKey key : kHotKeys) trainer::store_hot_key_identifier(key, 0);
    AttachedTrainer::TearDown();
  }

  // Reads every member page, fills it to the maxima and locks it; turns on
  // the world-map switch (its check box) and the maze switch (F1).
  void reach_full_load() {
    for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
      SCOPED_TRACE("member page " + std::to_string(page));
      const ui::ids::MemberPageIds ids = ui::ids::member_page(page);
      ASSERT_NO_FATAL_FAILURE(show_member_page(page));
      click(ids.read_button);
      ASSERT_TRUE(wait_for([&] { return text(ids.status_label) == "提示：数据成功读取。"; }));
      click(ids.max_button);
      click(ids.lock_box);
      click(ids.write_button);
      ASSERT_NE(number(ids.lock_timer, trainer::controls::kTimerInterval), 0) << "the page did not lock";
      for (std::size_t i = 0; i < kStatistics.size(); ++i) {
        ASSERT_TRUE(wait_for_game_value(field_of(slot_of_page(page), kStatistics[i]), kMaxima[i])) << kStatistics[i];
      }
    }
    ASSERT_NO_FATAL_FAILURE(show_extras_page());
    click(ui::ids::kWorldMapSwitch);
    ASSERT_NE(number(ui::ids::kWorldMapTimer, trainer::controls::kTimerInterval), 0);
    ASSERT_NO_FATAL_FAILURE(press(HotKey::maze_switch));
    ASSERT_NE(number(ui::ids::kMazeTimer, trainer::controls::kTimerInterval), 0);
    ASSERT_TRUE(wait_for_game_value("0 encounter", 0));
    ASSERT_TRUE(wait_for_game_value("battle", 1));
  }

  // One clip through a handler: mostly the extras page's read-money button
  // (a short clip, money read from the game), every tenth second F2, which
  // ends the battle with a clip of almost two seconds that overlaps the next.
  void play_a_clip(int second) {
    const std::uint64_t asked = tally_.asked;
    if (second % 10 == 9) {
      ASSERT_NO_FATAL_FAILURE(press(HotKey::end_battle));
    } else {
      game().set("money", 1000 + second);
      click(ui::ids::kReadMoneyButton);
      EXPECT_EQ(text(ui::ids::kMoneyEditBox), std::to_string(1000 + second)) << "at " << second << " s";
    }
    EXPECT_EQ(tally_.asked, asked + 1) << "no clip at " << second << " s";
  }

  // The game changes one locked statistic of one page, and every other time
  // both encounter fields; each must come back.
  void game_changes_locked_values(int round) {
    const int page = round % ui::ids::kMemberPageCount + 1;
    const std::size_t statistic = static_cast<std::size_t>(round * 7) % kStatistics.size();
    const std::string field = field_of(slot_of_page(page), kStatistics[statistic]);
    game().set(field, 3);
    if (wait_for_game_value(field, kMaxima[statistic])) {
      ++put_back_.member_values;
    } else {
      ADD_FAILURE() << field << " was not put back to " << kMaxima[statistic];
    }
    if (round % 2 == 1) {
      game().set("0 encounter", 40);
      game().set("battle", 0);
      const bool back = wait_for_game_value("0 encounter", 0) && wait_for_game_value("battle", 1);
      EXPECT_TRUE(back) << "an encounter switch let go";
      if (back) put_back_.switch_values += 2;
    }
  }

  // At the end, with the game's drift stopped: every locked value changed at
  // once, and every one put back.
  void every_lock_still_holds() {
    for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
      for (std::string_view statistic : kStatistics) game().set(field_of(slot_of_page(page), statistic), 3);
    }
    game().set("0 encounter", 40);
    game().set("battle", 0);
    for (int page = 1; page <= ui::ids::kMemberPageCount; ++page) {
      for (std::size_t i = 0; i < kStatistics.size(); ++i) {
        const std::string field = field_of(slot_of_page(page), kStatistics[i]);
        if (wait_for_game_value(field, kMaxima[i])) {
          ++put_back_.member_values;
        } else {
          ADD_FAILURE() << field << " is " << game().get(field) << ", locked at " << kMaxima[i];
        }
      }
    }
    EXPECT_TRUE(wait_for_game_value("0 encounter", 0));
    EXPECT_TRUE(wait_for_game_value("battle", 1));
  }

  // The figures at a quiet moment: no player left, so the device is paused
  // and its mixing thread gone. A feeder thread leaves the player list just
  // before it returns, so the count is given until the deadline to come down
  // to the reference; one that never does is a thread that stayed.
  ProcessFigures quiet_figures(const ProcessFigures& reference) {
    EXPECT_TRUE(wait_for([] { return rt::sound::live_players() == 0; }, 10s)) << "a clip does not end";
    ProcessFigures now = soak_test::process_figures();
    wait_for(
        [&] {
          now = soak_test::process_figures();
          return now.threads <= reference.threads && now.open_files <= reference.open_files;
        },
        3s);
    return now;
  }

  void start_tally() {
    tally_ = {};
    rt::sound::set_sound_observer([this](const rt::sound::SoundRequest& request) {
      ++tally_.asked;
      if (!request.started) return;
      ++tally_.started;
      tally_.buffers += buffers_of(request.clip);
    });
  }

  SoundTally tally_;
  PutBack put_back_;
};

TEST_F(Soak, TheTrainerUnderFullLoadHoldsNoMoreMemoryFilesOrThreadsOverTime) {
  const std::chrono::seconds length = soak_length();
  const std::chrono::seconds warm_up = warm_up_of(length);
  // A hung run ends with a message instead of sitting out CTest's time-out,
  // which the long run needs to be generous.
  const soak_test::Watchdog watchdog(length + 180s);

  ASSERT_NO_FATAL_FAILURE(reach_full_load());
  // Qt's own work during the start leaves idle threads in its global pool,
  // which end by themselves half a minute after their last task. They are
  // let go now, so that their end during the run cannot hide a thread that
  // stayed.
  QThreadPool::globalInstance()->waitForDone();
  // Stamina drops and encounter fields count up in the game on its own.
  game().command("drift on 200");

  // The clips of the set-up end first, so the counts below are the soak's.
  ASSERT_TRUE(wait_for([] { return rt::sound::live_players() == 0; }, 10s));
  start_tally();
  const rt::sound::testing::Counters before = rt::sound::testing::counters();

  // During the warm-up the lowest counts seen at quiet moments become the
  // reference (a sample that caught a feeder thread on its way out does not
  // count); at its end the resident memory is taken too.
  ProcessFigures reference{.resident_kb = 0, .open_files = 1 << 30, .threads = 1 << 30};
  bool warmed_up = false;
  std::int64_t highest_rss = 0;
  int highest_files = 0;
  int highest_threads = 0;

  const Clock::time_point start = Clock::now();
  for (int second = 0;; ++second) {
    const Clock::time_point due = start + std::chrono::seconds(second);
    if (due >= start + length) break;
    // Pacing of the load, not a wait for a result: the trainer's timers run meanwhile.
    let_timers_run_until(due);
    ASSERT_NO_FATAL_FAILURE(play_a_clip(second));
    if (second % 3 == 1) game_changes_locked_values(second / 3);
    if (second % 5 != 2) continue;

    const bool warm_up_over = Clock::now() - start >= warm_up;
    const ProcessFigures now = quiet_figures(reference);
    std::cout << "soak: " << second << " s: " << soak_test::describe(now) << "\n";
    if (!warmed_up) {
      reference.open_files = std::min(reference.open_files, now.open_files);
      reference.threads = std::min(reference.threads, now.threads);
      if (warm_up_over) {
        reference.resident_kb = now.resident_kb;
        warmed_up = true;
        std::cout << "soak: warm-up over; reference " << soak_test::describe(reference) << "\n"
                  << soak_test::threads_and_files();
      }
      continue;
    }
    highest_rss = std::max(highest_rss, now.resident_kb);
    highest_files = std::max(highest_files, now.open_files);
    highest_threads = std::max(highest_threads, now.threads);
    EXPECT_TRUE(now.open_files <= reference.open_files && now.threads <= reference.threads)
        << "at " << second << " s: " << soak_test::describe(now) << "\n"
        << soak_test::threads_and_files();
    EXPECT_LE(now.kept_process_files, static_cast<int>(kMostKeptProcessFiles))
        << "at " << second << " s: " << soak_test::describe(now) << "\n"
        << soak_test::threads_and_files();
  }
  ASSERT_TRUE(warmed_up) << "the run ended before its warm-up";

  game().command("drift off");
  every_lock_still_holds();

  // After the last clip every player ends, and every clip really played.
  EXPECT_TRUE(rt::sound::testing::wait_until_all_players_end(15s));
  EXPECT_EQ(rt::sound::live_players(), 0u);
  const ProcessFigures end = quiet_figures(reference);
  const rt::sound::testing::Counters after = rt::sound::testing::counters();
  const std::uint64_t started = after.players_started - before.players_started;
  const std::uint64_t ended = after.players_ended - before.players_ended;
  const std::uint64_t sources = after.sources_started - before.sources_started;
  const std::uint64_t timed_out = after.silence_timeouts - before.silence_timeouts;
  const std::uint64_t buffers = after.buffers_finished - before.buffers_finished;
  rt::sound::set_sound_observer({});

  const std::int64_t growth = end.resident_kb - reference.resident_kb;
  std::cout << "soak: " << length.count() << " s run, warm-up " << warm_up.count() << " s\n"
            << "soak: resident memory " << reference.resident_kb << " kB after the warm-up, " << end.resident_kb
            << " kB at the end, growth " << growth << " kB (highest in between " << highest_rss << " kB)\n"
            << "soak: open files " << reference.open_files << " after the warm-up, " << end.open_files
            << " at the end (highest at a quiet moment " << highest_files << ")\n"
            << "soak: threads " << reference.threads << " after the warm-up, " << end.threads
            << " at the end (highest at a quiet moment " << highest_threads << ")\n"
            << "soak: clips asked " << tally_.asked << ", accepted " << tally_.started << "; players started "
            << started << ", sounding " << sources << ", ended " << ended << ", silence time-outs " << timed_out
            << ", buffers played " << buffers << " of " << tally_.buffers << "\n"
            << "soak: lock writes seen " << put_back_.member_values << " member values, " << put_back_.switch_values
            << " encounter fields\n";

  if (kResidentMemoryIsJudged) {
    EXPECT_LT(growth, 1024) << "resident memory grew by " << growth << " kB";
  } else {
    std::cout << "soak: built with a sanitizer; the resident memory is not judged\n";
  }
  EXPECT_TRUE(end.open_files <= reference.open_files && end.threads <= reference.threads)
      << "at the end: " << soak_test::describe(end) << "\n"
      << soak_test::threads_and_files();
  EXPECT_EQ(tally_.asked, static_cast<std::uint64_t>(length.count())) << "one clip a second";
  EXPECT_EQ(tally_.started, tally_.asked) << "a clip was refused";
  EXPECT_EQ(started, tally_.started);
  EXPECT_EQ(ended, started);
  EXPECT_EQ(sources, started) << "a player never reached the sound device";
  EXPECT_EQ(timed_out, 0u) << "a player ended by the silence time-out instead of playing";
  EXPECT_EQ(buffers, tally_.buffers) << "a clip was not played to its end";
  // The fixture's TearDown asks again; asked here too so the figures above
  // and the verdict on stray writes stand together in the output.
  EXPECT_TRUE(no_stray_write(game()));
}

}  // namespace
}  // namespace trainer_test
