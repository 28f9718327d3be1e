// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game and its client: the protocol's answers, drift, the
// socket, and the refusal to start beside another Kov3.exe.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "game/client/stand_in_game.h"

namespace {

TEST(StandInGame, AnswersItsProtocol) {
  game::StandInGame game;
  EXPECT_EQ(game.command("pid"), std::to_string(game.pid()));
  EXPECT_EQ(game.get("money"), 12345);
  // 0x7FFFFFFF, the largest 32-bit signed value, comes back unchanged from a set followed by a
  // get.
  game.set("10 experience", 0x7FFFFFFF);
  EXPECT_EQ(game.get("10 experience"), 0x7FFFFFFF);
  // A raw command takes the hexadecimal 0xFFFFFFFF, and get reads it back as -1, so values are
  // 32-bit two's complement.
  game.command("set 0 element 0xFFFFFFFF");
  EXPECT_EQ(game.get("0 element"), -1);
  EXPECT_EQ(game.address_of("root"), 0x640D80u);
  // Checks that member objects lie below 2 GB, so a 32-bit pointer can reach them.
  EXPECT_LT(game.address_of("member3"), 0x80000000u) << "objects lie where a 32-bit pointer reaches";
  // Every member differs from every other.
  const auto values = game.report();
  // There are 6 separate values plus 14 fields for each of the 11 members, 160 entries in all,
  // keyed like "s2.stamina".
  EXPECT_EQ(values.size(), 6u + 11u * 14u);
  for (int a = 0; a < 11; ++a) {
    for (int b = a + 1; b < 11; ++b) {
      EXPECT_NE(values.at("s" + std::to_string(a) + ".stamina_max"), values.at("s" + std::to_string(b) + ".stamina_max"));
    }
  }
  // Each of these is malformed or out of range, for example member 11 where only 0 to 10 exist,
  // and each must throw rather than answer.
  for (const char* wrong : {"get", "get 11 stamina", "get 0 luck", "set money x", "fly", "move 12", "protect nothing none",
                            "move 1 0x1001", "drift on 0"}) {
    EXPECT_THROW(game.command(wrong), std::runtime_error) << wrong;
  }
  // After member 2 is made unreadable, get throws and the report shows "?" in its place instead of
  // a number.
  game.command("protect member2 none");
  EXPECT_THROW(game.get("2 stamina"), std::runtime_error) << "an unreadable value is reported, not read";
  EXPECT_EQ(game.report().at("s2.stamina"), "?");
}

TEST(StandInGame, DriftLowersStaminaAndCountsEncounters) {
  game::StandInGame game;
  const std::int32_t stamina = game.get("0 stamina");
  const std::int32_t encounter = game.get("0 encounter");
  game.command("drift on 1");
  // Wait until the game has drifted a few steps (bounded: a broken drift fails here).
  int asked = 0;
  // Polls until three encounters have passed, giving up after a million gets so that a drift that
  // never moves ends the test.
  while (game.get("0 encounter") < encounter + 3 && ++asked < 1'000'000) {
  }
  // Drift is stopped first, so the encounter count and the stamina below are read from the same
  // unchanging state.
  game.command("drift off");
  const std::int32_t steps = game.get("0 encounter") - encounter;
  ASSERT_GE(steps, 3);
  // Each drift step lowers stamina by exactly one, so three steps from 100 must leave 97.
  EXPECT_EQ(game.get("0 stamina"), stamina - steps);
}

TEST(StandInGame, AnswersOnItsSocketToo) {
  // The process id in the socket path keeps concurrent test runs from sharing a socket.
  const std::string path = "/tmp/kov3-test-" + std::to_string(getpid()) + ".sock";
  game::StandInGame game({.arguments = {"--socket", path}});
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A missing answer ends the read below instead of holding the test.
  const timeval limit{.tv_sec = 20, .tv_usec = 0};
  ASSERT_EQ(setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit), 0);
  // Both commands go in one write, and the game must answer each in order on its own line.
  const std::string question = "set money 55\nget money\n";
  ASSERT_EQ(write(fd, question.data(), question.size()), static_cast<ssize_t>(question.size()));
  std::string answer;
  char buffer[256];
  // A stream read may return part of the answers, so reading continues until the 9 expected bytes
  // have arrived.
  while (answer.size() < std::string("ok\nok 55\n").size()) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Read returns 0 when the game closes the socket and -1 when the 20 s receive limit expires;
    // either way the test fails here.
    ASSERT_GT(n, 0) << "still waiting for the game's two answers after 20 s; got [" << answer << "]";
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  EXPECT_EQ(answer, "ok\nok 55\n");
  EXPECT_EQ(game.get("money"), 55);
}

TEST(StandInGame, RefusesToStartBesideAnotherKov3) {
  game::StandInGame first;
  try {
    game::StandInGame second;
    FAIL() << "started beside process " << first.pid();
  } catch (const std::runtime_error& error) {
    // The refusal message must name the first game's process id.
    EXPECT_NE(std::string(error.what()).find("another Kov3.exe is already running (process " + std::to_string(first.pid())),
              std::string::npos)
        << error.what();
  }
  // The failed second start must leave only the first game running.
  EXPECT_EQ(game::running_games(), std::vector<std::uint32_t>{first.pid()}) << "nothing was left running";
}

}  // namespace
