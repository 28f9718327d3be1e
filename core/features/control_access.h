// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and setting the trainer's controls by id and property number, in the
// words the handlers use. Every call goes through the runtime's property
// access; a control that does not exist is the runtime's fatal error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/unit_types.h"
#include "runtime/values/value.h"
#include "ui/pages/page_colours.h"

namespace trainer::controls {

// Property numbers of the trainer's control types.
inline constexpr int kVisible = rt::property::kVisible;    // window
inline constexpr int kDisabled = rt::property::kDisabled;  // any control
inline constexpr int kText = rt::property::edit_box::kContent;  // EditBox content, Label / TransLabel caption
static_assert(kText == rt::property::label::kCaption && kText == rt::property::trans_label::kCaption);
inline constexpr int kTimerInterval = rt::property::timer::kPeriod;  // milliseconds, 0 = stopped
inline constexpr int kCheckBoxCaption = rt::property::check_box::kCaption;
inline constexpr int kTransLabelColour = rt::property::trans_label::kTextColour;
inline constexpr int kTransLabelEffect = rt::property::trans_label::kEffect;  // 1: white shadow
inline constexpr int kCheckBoxColour = rt::property::check_box::kCaptionColour;
inline constexpr int kLabelColour = rt::property::label::kCaptionColour;
inline constexpr int kTicked = rt::property::check_box::kTicked;
inline constexpr int kSelectedIndex = rt::property::combo_box::kSelectedIndex;  // -1 for none
inline constexpr int kSuperBtnCaption = rt::property::super_btn::kCaption;

// Colours as the windows store them (0x00BBGGRR).
using ui::pages::kBlue;
using ui::pages::kGreen;
using ui::pages::kRed;

std::string text(std::uint32_t control, int property = kText);
void set_text(std::uint32_t control, std::string_view text, int property = kText);
std::int32_t number(std::uint32_t control, int property);
void set_number(std::uint32_t control, int property, std::int32_t value);
bool ticked(std::uint32_t check_box);
void set_disabled(std::uint32_t control, bool disabled);
std::int32_t timer_interval(std::uint32_t timer);
void set_timer_interval(std::uint32_t timer, std::int32_t interval);

// A whole window: {window id, its own unit id, the window type}.
rt::ControlRef window_ref(std::uint32_t window_id);
void set_window_visible(std::uint32_t window_id, bool visible);

// Plays one of the program's clips (constant data, never copied), once.
void play_clip(std::span<const std::uint8_t> clip);

}  // namespace trainer::controls
