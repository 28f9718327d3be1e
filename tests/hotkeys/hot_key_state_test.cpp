// SPDX-License-Identifier: GPL-3.0-or-later
// The hot-key bookkeeping against a fake key layer: identifiers, the count,
// the target Label, listening, and the modifier codes; and the names keys are
// told by in messages.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "runtime/hotkeys/hot_key_state.h"
#include "runtime/hotkeys/key_names.h"

namespace rt::hotkeys {
namespace {

// Records every request made to the key layer. Registration fails with a fixed reason for any vk
// in refused_keys, and otherwise adds the id to held. taken always answers false.
class FakeKeys : public KeyPlatform {
 public:
  void start_listening(std::int32_t window) override { listens.push_back(window); }
  void stop_listening() override { ++stops; }
  KeyRegistration register_key(std::int32_t window, std::int32_t id, std::uint32_t modifiers,
                               std::uint32_t vk) override {
    asked.emplace_back(window, id, modifiers, vk);
    if (refused_keys.count(vk)) return {false, "held by another program"};
    held.insert(id);
    return {true, {}};
  }
  // erase returns how many were removed, so a second release of the same id reports false.
  bool unregister_key(std::int32_t, std::int32_t id) override { return held.erase(id) == 1; }
  void release_all() override { held.clear(); }
  bool taken(std::int32_t) const override { return false; }

  std::set<std::uint32_t> refused_keys;
  std::set<std::int32_t> held;
  std::vector<std::tuple<std::int32_t, std::int32_t, std::uint32_t, std::uint32_t>> asked;
  std::vector<std::int32_t> listens;
  int stops = 0;
};

constexpr std::int32_t kStartWindow = 0x10010;
constexpr std::int32_t kLabel = 0x10020;

TEST(HotKeyState, TheSixKeysOfTheMainWindowGetConsecutiveIdentifiersFrom33001) {
  FakeKeys keys;
  HotKeyState state;
  std::vector<std::int32_t> ids;
  for (std::int32_t vk : {0x70, 0x71, 0x44, 0x41, 0x57, 0x53}) {
    ids.push_back(state.register_hot_key(keys, kStartWindow, kLabel, 0, vk));
  }
  EXPECT_EQ(ids, (std::vector<std::int32_t>{33001, 33002, 33003, 33004, 33005, 33006}));
  EXPECT_EQ(state.last_identifier(), 33006);
  EXPECT_EQ(state.registration_count(), 6);
  // The key layer was asked with the very identifiers handed out.
  ASSERT_EQ(keys.asked.size(), 6u);
  // The third request carries the window, the identifier 33003, modifiers 0 and vk 0x44 unchanged.
  EXPECT_EQ(keys.asked[2], std::make_tuple(kStartWindow, 33003, 0u, 0x44u));
}

TEST(HotKeyState, ARefusedKeyReturns0ButUsesUpItsIdentifierAndCounts) {
  FakeKeys keys;
  keys.refused_keys = {0x71};
  HotKeyState state;
  std::string reason;
  EXPECT_EQ(state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x70), 33001);
  // The refusal's reason is passed back through the optional out-parameter.
  EXPECT_EQ(state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x71, &reason), 0);
  EXPECT_EQ(reason, "held by another program");
  EXPECT_EQ(state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x44), 33003);
  // The refused key still used up 33002, so the next key gets 33003. The count includes the
  // refusal: 3.
  EXPECT_EQ(state.registration_count(), 3);
  EXPECT_EQ(state.last_identifier(), 33003);
}

TEST(HotKeyState, PressesReachTheLatestTargetOnlyForIdentifiersHandedOut) {
  FakeKeys keys;
  HotKeyState state;
  EXPECT_EQ(state.label_for_press(33001), std::nullopt);  // nothing handed out yet
  state.register_hot_key(keys, kStartWindow, 0x111, 0, 0x70);
  state.register_hot_key(keys, kStartWindow, 0x222, 0, 0x71);
  // The target is the Label of the latest registration.
  EXPECT_EQ(state.target(), 0x222);
  const std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>> cases{
      {33000, std::nullopt}, {33001, 0x222}, {33002, 0x222}, {33003, std::nullopt}, {0, std::nullopt},
      {-33001, std::nullopt}};
  for (const auto& [id, label] : cases) EXPECT_EQ(state.label_for_press(id), label) << id;
}

TEST(HotKeyState, ListensFromTheFirstRegistrationUntilTheCountFallsTo0) {
  FakeKeys keys;
  HotKeyState state;
  const std::int32_t a = state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x70);
  const std::int32_t b = state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x71);
  // Listening starts once, at the first registration, for that registration's window.
  EXPECT_EQ(keys.listens, std::vector<std::int32_t>{kStartWindow});
  EXPECT_TRUE(state.listening());

  EXPECT_EQ(state.unregister_hot_key(keys, kStartWindow, a), 1);
  EXPECT_TRUE(state.listening());
  EXPECT_EQ(keys.stops, 0);
  EXPECT_EQ(state.unregister_hot_key(keys, kStartWindow, b), 1);
  EXPECT_FALSE(state.listening());
  EXPECT_EQ(keys.stops, 1);

  // Identifiers keep growing after releases; listening starts again.
  EXPECT_EQ(state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x70), 33003);
  // The third registration starts listening again, so the key layer has been asked to listen
  // twice.
  EXPECT_EQ(keys.listens.size(), 2u);
}

TEST(HotKeyState, AnUnbalancedReleaseReportsFailureAndNeverDrivesTheCountBelow0) {
  FakeKeys keys;
  HotKeyState state;
  const std::int32_t a = state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x70);
  EXPECT_EQ(state.unregister_hot_key(keys, kStartWindow, a), 1);
  // Releasing a again fails and leaves the count at 0 rather than -1.
  EXPECT_EQ(state.unregister_hot_key(keys, kStartWindow, a), 0);
  EXPECT_EQ(state.registration_count(), 0);
  // One registration and one release must still stop listening afterwards.
  const std::int32_t b = state.register_hot_key(keys, kStartWindow, kLabel, 0, 0x71);
  EXPECT_TRUE(state.listening());
  // Had the count gone to -1, registering b would bring it only to 0, and this release to -1, so
  // listening would never stop.
  state.unregister_hot_key(keys, kStartWindow, b);
  EXPECT_FALSE(state.listening());
}

TEST(HotKeyState, ModifierCodesBecomePlatformModifiers) {
  constexpr std::uint32_t alt = 1, ctrl = 2, shift = 4;
  const std::vector<std::pair<std::int32_t, std::uint32_t>> table{
      {0, 0},           {1, ctrl},       {2, shift}, {3, ctrl | shift}, {4, alt},
      {5, ctrl | alt},  {6, shift | alt},
      // Other codes pass unchanged.
      {7, 7},           {8, 8},          {0x4002, 0x4002}};
  for (const auto& [code, modifiers] : table) {
    EXPECT_EQ(platform_modifiers(code), modifiers) << code;
    FakeKeys keys;
    HotKeyState state;
    state.register_hot_key(keys, kStartWindow, kLabel, code, 0x41);
    ASSERT_EQ(keys.asked.size(), 1u);
    // register_hot_key hands the key layer the converted modifiers, not the raw code.
    EXPECT_EQ(std::get<2>(keys.asked[0]), modifiers) << code;
  }
}

}  // namespace
}  // namespace rt::hotkeys

namespace rt::hotkeys {
namespace {

// Messages name keys as the player knows them, never by their codes.
TEST(KeyNames, NameKeysAsThePlayerKnowsThem) {
  struct Case {
    std::int32_t modifiers;
    std::int32_t virtual_key;
    const char* name;
  };
  const Case cases[] = {
      {0, 0x70, "F1"},           {0, 0x71, "F2"},      {0, 0x87, "F24"},       {0, 0x57, "W"},
      {0, 0x44, "D"},            {0, 0x30, "0"},       {0, 0x65, "Num 5"},     {0, 0x20, "Space"},
      {0, 0x1B, "Esc"},          {3, 0x57, "Ctrl+Shift+W"}, {6, 0x41, "Shift+Alt+A"},
      {0, 0xFF, "key 0xFF"},     {9, 0x70, "(modifiers 9)+F1"},
  };
  for (const Case& c : cases) EXPECT_EQ(key_name(c.modifiers, c.virtual_key), c.name) << c.name;
}

}  // namespace
}  // namespace rt::hotkeys
