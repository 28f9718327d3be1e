// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/player_list.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/sound/sound_counters.h"

namespace rt::sound {
namespace {

struct PlayerList {
  std::mutex lock;
  std::condition_variable emptied;
  std::vector<Player*> players;
  Player* simple = nullptr;
};

// Never destroyed: a detached feeder thread may take itself off the list
// while the process is exiting.
PlayerList& list() {
  static auto* players = new PlayerList;
  return *players;
}

void take_off_list(Player* player) {
  PlayerList& l = list();
  std::lock_guard lock(l.lock);
  std::erase(l.players, player);
  if (l.simple == player) l.simple = nullptr;
  if (l.players.empty()) l.emptied.notify_all();
}

void run_feeder(Player* player) {
  player->feed();
  counters().players_ended++;
  take_off_list(player);
  delete player;
}

}  // namespace

AtomicCounters& counters() {
  static auto* all = new AtomicCounters;
  return *all;
}

bool start_player(std::unique_ptr<Player> player, PlayerKind kind) {
  PlayerList& l = list();
  Player* raw = player.get();
  {
    std::lock_guard lock(l.lock);
    if (kind == PlayerKind::simple) {
      if (l.simple) l.simple->request_stop();
      l.simple = raw;
    }
    l.players.push_back(raw);
  }
  counters().players_started++;
  try {
    std::thread(run_feeder, raw).detach();
  } catch (const std::system_error& error) {
    take_off_list(raw);
    counters().players_started--;
    // Said once: the clips after it are as silent, for the same reason.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
      std::fprintf(stderr, "no sound: a sound could not be played, as no thread could be started for it (%s)\n",
                   error.what());
    }
    return false;  // the unique_ptr still owns the player and frees it
  }
  player.release();  // the feeder thread owns it now
  return true;
}

void stop_simple_player() {
  PlayerList& l = list();
  std::lock_guard lock(l.lock);
  if (l.simple) l.simple->request_stop();
}

void stop_every_player(bool wait) {
  PlayerList& l = list();
  std::unique_lock lock(l.lock);
  for (Player* player : l.players) player->request_stop();
  if (wait) l.emptied.wait(lock, [&] { return l.players.empty(); });
}

std::size_t listed_players() {
  PlayerList& l = list();
  std::lock_guard lock(l.lock);
  return l.players.size();
}

bool wait_for_empty_list(std::chrono::milliseconds limit) {
  PlayerList& l = list();
  std::unique_lock lock(l.lock);
  return l.emptied.wait_for(lock, limit, [&] { return l.players.empty(); });
}

}  // namespace rt::sound
