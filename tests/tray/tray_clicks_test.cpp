// SPDX-License-Identifier: GPL-3.0-or-later
// The tray click logic as a table of click sequences, the way each kind of
// tray host reports them, and the notifications a window must get from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/tray/tray_clicks.h"

namespace rt::tray {
namespace {

// Double-click interval in milliseconds, given to every TrayClicks below. The SNI cases at
// kInterval and kInterval + 1 fix its end as inclusive: a second click exactly 400 ms after the
// first is still a double click, and at 401 ms it is not.
constexpr int kInterval = 400;

// One host report. `kind` decides whether `activated` or `released` is called, and that call reads
// only its own fields, so the others keep their defaults.
struct Step {
  enum Kind { Activated, Released } kind;
  std::int64_t at_ms;
  Activation reason = Activation::Trigger;
  // Button state sent with an activation. The press helpers set the held button, while the
  // finished-click helpers leave both false; the held state is what sets a press-time report apart
  // from a finished click.
  bool left_held = false;
  bool right_held = false;
  MouseButton button = MouseButton::Left;
  // Read only by `released`. False stands for a press dragged off the icon before release, which
  // must give no notification.
  bool over_icon = true;
};

// Steps in the host's words.
Step press_trigger(std::int64_t t) { return {Step::Activated, t, Activation::Trigger, true, false}; }
// How an XEmbed host reports the second press of a double click: a DoubleClick activation with the
// left button still down.
Step press_double(std::int64_t t) { return {Step::Activated, t, Activation::DoubleClick, true, false}; }
Step press_context(std::int64_t t) { return {Step::Activated, t, Activation::Context, false, true}; }
Step release_left(std::int64_t t, bool over = true) {
  // `reason` is filled only because the aggregate is positional; `released` never reads it.
  return {Step::Released, t, Activation::Trigger, false, false, MouseButton::Left, over};
}
Step release_right(std::int64_t t) {
  return {Step::Released, t, Activation::Trigger, false, false, MouseButton::Right, true};
}
// A finished click as a StatusNotifierItem host reports it, with no button held.
Step clicked(std::int64_t t) { return {Step::Activated, t, Activation::Trigger}; }
Step double_clicked(std::int64_t t) { return {Step::Activated, t, Activation::DoubleClick}; }
Step context_menu(std::int64_t t) { return {Step::Activated, t, Activation::Context}; }
// A middle click gives no notification at all.
Step middle(std::int64_t t) { return {Step::Activated, t, Activation::MiddleClick}; }

constexpr TrayMouse Up = TrayMouse::LeftButtonUp;
constexpr TrayMouse Double = TrayMouse::LeftButtonDoubleClick;
constexpr TrayMouse RightUp = TrayMouse::RightButtonUp;
constexpr TrayMouse Menu = TrayMouse::ContextMenu;

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<TrayMouse> expected;
};

TEST(TrayClicks, ReportsOfEveryHostGiveTheWindowsNotifications) {
  // A double click gives three notifications for two clicks: Up on the first release, Double at
  // the second press, Up on its release. A release seen twice at the same time gives only one Up.
  // A trigger report on the same press as a double-click report adds nothing.
  const std::vector<Case> cases{
      // XEmbed: Qt reports on the press; the release finishes the click.
      {"xembed click", {press_trigger(0), release_left(60)}, {Up}},
      {"xembed press alone gives nothing yet", {press_trigger(0)}, {}},
      {"xembed double click",
       {press_trigger(0), release_left(60), press_double(150), release_left(210)},
       {Up, Double, Up}},
      {"xembed double click with a trigger on the second press",
       {press_trigger(0), release_left(60), press_trigger(150), press_double(150), release_left(210)},
       {Up, Double, Up}},
      {"xembed triple click",
       {press_trigger(0), release_left(60), press_double(150), release_left(210), press_trigger(300),
        release_left(360)},
       {Up, Double, Up, Up}},
      {"xembed release seen by window and widget", {press_trigger(0), release_left(60), release_left(60)}, {Up}},
      {"xembed two slow clicks", {press_trigger(0), release_left(60), press_trigger(1000), release_left(1060)},
       {Up, Up}},
      {"xembed press dragged off the icon", {press_trigger(0), release_left(300, false)}, {}},
      {"xembed right click", {press_context(0), release_right(80)}, {RightUp}},
      {"release without a press of the icon", {release_left(10), release_right(20)}, {}},
      // StatusNotifierItem: finished clicks, no double clicks reported.
      {"sni click", {clicked(0)}, {Up}},
      {"sni double click", {clicked(0), clicked(200)}, {Up, Double, Up}},
      {"sni double click at the interval's end", {clicked(0), clicked(kInterval)}, {Up, Double, Up}},
      {"sni two slow clicks", {clicked(0), clicked(kInterval + 1)}, {Up, Up}},
      {"sni triple click", {clicked(0), clicked(100), clicked(200)}, {Up, Double, Up, Up}},
      {"sni context menu", {context_menu(0)}, {Menu}},
      {"middle click", {middle(0)}, {}},
      // A host reporting a double click after two finished clicks: not twice.
      {"finished clicks then double click", {clicked(0), clicked(200), double_clicked(200)}, {Up, Double, Up}},
      {"double click alone", {double_clicked(0)}, {Double}},
  };
  // A fresh TrayClicks for each case, so no click time from one case can pair with a click in the
  // next.
  for (const Case& c : cases) {
    TrayClicks clicks(kInterval);
    std::vector<TrayMouse> got;
    for (const Step& s : c.steps) {
      const std::vector<TrayMouse> out =
          s.kind == Step::Activated ? clicks.activated(s.reason, s.at_ms, s.left_held, s.right_held)
                                    : clicks.released(s.button, s.at_ms, s.over_icon);
      // Outputs of all steps are joined before they are compared. A case fixes the whole sequence,
      // not which step gave each notification.
      got.insert(got.end(), out.begin(), out.end());
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace rt::tray
