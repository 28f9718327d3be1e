// SPDX-License-Identifier: GPL-3.0-or-later
// Each unit type as a program names it: its type code, as stored in a control
// record of the window-template segment and as part of a unit's reference,
// and the number of each of its properties in a property access. Qt-free:
// the format, the runtime's unit types, the window descriptions and the
// trainer's logic all name types and properties through this one header.
#pragma once

#include <cstdint>

namespace rt::unit_type_code {

inline constexpr std::uint32_t kWindow = 0x00010001;
// A type whose units keep a single handler for every event instead of a
// table of events (the dispatch then ignores the event's number).
inline constexpr std::uint32_t kSingleEvent = 0x00010003;
inline constexpr std::uint32_t kEditBox = 0x00010005;
inline constexpr std::uint32_t kGroupBox = 0x00010009;
inline constexpr std::uint32_t kLabel = 0x0001000A;
inline constexpr std::uint32_t kButton = 0x0001000B;
inline constexpr std::uint32_t kCheckBox = 0x0001000C;
inline constexpr std::uint32_t kComboBox = 0x0001000E;
inline constexpr std::uint32_t kTimer = 0x00010020;
inline constexpr std::uint32_t kPicBtn = 0x0001002D;
inline constexpr std::uint32_t kTransLabel = 0x00020005;
inline constexpr std::uint32_t kPageControl = 0x00030002;
inline constexpr std::uint32_t kSuperBtn = 0x00040001;

}  // namespace rt::unit_type_code

namespace rt::unit_message {

// The private message that raises a Label's feedback event with its two
// values: how a hot key's press reaches the program.
inline constexpr std::uint32_t kLabelFeedback = 0x8075;

}  // namespace rt::unit_message

namespace rt::property {

// Every unit's first eight.
inline constexpr int kLeft = 0;
inline constexpr int kTop = 1;
inline constexpr int kWidth = 2;
inline constexpr int kHeight = 3;
inline constexpr int kTag = 4;
inline constexpr int kVisible = 5;
inline constexpr int kDisabled = 6;
inline constexpr int kMousePointer = 7;
// A type's own properties follow them.
inline constexpr int kFirstOwn = 8;

namespace window {
inline constexpr int kTitle = 8;
inline constexpr int kBorder = 9;
inline constexpr int kBackgroundColour = 10;
inline constexpr int kBackgroundPicture = 11;
inline constexpr int kPictureMode = 12;
inline constexpr int kMusic = 13;
inline constexpr int kMusicRepeat = 14;
inline constexpr int kControlBox = 15;
inline constexpr int kMaximizeBox = 16;
inline constexpr int kMinimizeBox = 17;
inline constexpr int kStartPosition = 18;
inline constexpr int kMovable = 19;
inline constexpr int kIcon = 20;
inline constexpr int kEnterMovesFocus = 21;
inline constexpr int kEscCloses = 22;
inline constexpr int kF1Help = 23;
inline constexpr int kHelpFile = 24;
inline constexpr int kHelpContext = 25;
inline constexpr int kShowInTaskbar = 26;
inline constexpr int kDragAnywhere = 27;
inline constexpr int kShape = 28;
inline constexpr int kAlwaysOnTop = 29;
inline constexpr int kKeepTitleActive = 30;
inline constexpr int kClassName = 31;  // fixed once the window exists
}  // namespace window

namespace edit_box {
inline constexpr int kContent = 8;
inline constexpr int kBorder = 9;
inline constexpr int kTextColour = 10;
inline constexpr int kBackgroundColour = 11;
inline constexpr int kFont = 12;
inline constexpr int kHideSelection = 13;
inline constexpr int kMaximumLength = 14;
inline constexpr int kMultiLine = 15;
inline constexpr int kScrollBars = 16;
inline constexpr int kAlignment = 17;
inline constexpr int kInputStyle = 18;
inline constexpr int kPasswordChar = 19;
inline constexpr int kCaseConversion = 20;
inline constexpr int kSpinButton = 21;
inline constexpr int kSpinLowerBound = 22;
inline constexpr int kSpinUpperBound = 23;
inline constexpr int kSelectionStart = 24;
inline constexpr int kSelectionLength = 25;
inline constexpr int kSelectedText = 26;
inline constexpr int kDataSource = 27;
inline constexpr int kDataColumn = 28;
}  // namespace edit_box

namespace group_box {
inline constexpr int kCaption = 8;
inline constexpr int kLook = 9;
inline constexpr int kCaptionColour = 10;
inline constexpr int kBackgroundColour = 11;
inline constexpr int kFont = 12;
}  // namespace group_box

namespace label {
inline constexpr int kCaption = 8;
inline constexpr int kEffect = 9;
inline constexpr int kBorder = 10;
inline constexpr int kAlignment = 11;
inline constexpr int kLightEdgeColour = 12;
inline constexpr int kHighlightColour = 13;
inline constexpr int kDarkEdgeColour = 14;
inline constexpr int kFont = 15;
inline constexpr int kCaptionColour = 16;
inline constexpr int kBackgroundColour = 17;
inline constexpr int kPicture = 18;
inline constexpr int kPictureMode = 19;
inline constexpr int kVerticalAlignment = 20;
inline constexpr int kGradientStartColour = 21;
inline constexpr int kGradientMiddleColour = 22;
inline constexpr int kGradientEndColour = 23;
inline constexpr int kWordWrap = 24;
inline constexpr int kTransparent = 25;
inline constexpr int kGradient = 26;
inline constexpr int kDataSource = 27;
inline constexpr int kDataColumn = 28;
}  // namespace label

namespace button {
inline constexpr int kCaption = 8;
inline constexpr int kPicture = 9;
inline constexpr int kHorizontalAlignment = 10;
inline constexpr int kVerticalAlignment = 11;
inline constexpr int kDefault = 12;
inline constexpr int kFont = 13;
}  // namespace button

namespace check_box {
inline constexpr int kStyle = 8;
inline constexpr int kAlignment = 9;
inline constexpr int kTextOnLeft = 10;
inline constexpr int kCaption = 11;
inline constexpr int kFlat = 12;
inline constexpr int kTransparent = 13;
inline constexpr int kFont = 14;
inline constexpr int kCaptionColour = 15;
inline constexpr int kBackgroundColour = 16;
inline constexpr int kPicture = 17;
inline constexpr int kTicked = 18;
inline constexpr int kDataSource = 19;
inline constexpr int kDataColumn = 20;
}  // namespace check_box

namespace combo_box {
inline constexpr int kContent = 8;
inline constexpr int kStyle = 9;
inline constexpr int kMaximumLength = 10;
inline constexpr int kSorted = 11;
inline constexpr int kIntegralHeight = 12;
inline constexpr int kReadOnly = 13;
inline constexpr int kVisibleItems = 14;
inline constexpr int kTextColour = 15;
inline constexpr int kBackgroundColour = 16;
inline constexpr int kFont = 17;
inline constexpr int kItemData = 18;
inline constexpr int kSelectedIndex = 19;  // -1: no selection
inline constexpr int kItems = 20;          // the items as one text, one per line
inline constexpr int kItemCount = 21;
inline constexpr int kDataSource = 22;
inline constexpr int kDataColumn = 23;
inline constexpr int kAutoSelect = 24;
}  // namespace combo_box

namespace timer {
inline constexpr int kPeriod = 8;  // milliseconds; 0 stops
}  // namespace timer

namespace pic_btn {
inline constexpr int kKind = 8;
inline constexpr int kToggled = 9;
inline constexpr int kTransparentColour = 10;
inline constexpr int kNormalPicture = 11;
inline constexpr int kHoverPicture = 12;
inline constexpr int kPressedPicture = 13;
inline constexpr int kDisabledPicture = 14;
}  // namespace pic_btn

namespace trans_label {
inline constexpr int kCaption = 8;
inline constexpr int kEffect = 9;
inline constexpr int kFont = 10;
inline constexpr int kTextColour = 11;
inline constexpr int kHorizontalAlignment = 12;
inline constexpr int kWraps = 13;
inline constexpr int kVerticalAlignment = 14;
}  // namespace trans_label

namespace page_control {
inline constexpr int kTabsAtBottom = 8;
inline constexpr int kMultiLine = 9;
inline constexpr int kCurrentPage = 10;
inline constexpr int kTabStyle = 11;
inline constexpr int kTabFont = 12;
inline constexpr int kPageCount = 13;
inline constexpr int kPageCaptions = 14;  // one caption per line
// The tab settings of the stored block, four bytes each, then per-page looks
// the runtime only keeps.
inline constexpr int kFirstTabSetting = 15;
inline constexpr int kTabSettingCount = 34;
inline constexpr int kFirstPageSetting = kFirstTabSetting + kTabSettingCount;
inline constexpr int kPageSettingCount = 14;
}  // namespace page_control

namespace super_btn {
inline constexpr int kStyle = 8;
inline constexpr int kToggle = 9;
inline constexpr int kToggledDown = 10;
inline constexpr int kAlignment = 11;
inline constexpr int kBorder = 12;
inline constexpr int kFlat = 13;
inline constexpr int kFocusRect = 14;
inline constexpr int kBorderColour = 15;
inline constexpr int kFocusColour = 16;
inline constexpr int kPictureLayout = 17;
inline constexpr int kUseBuiltInSound = 18;
inline constexpr int kHoverEffect = 19;
inline constexpr int kTextColour = 20;
inline constexpr int kFaceColour = 21;
inline constexpr int kCaption = 22;
inline constexpr int kHoverTextColour = 23;
inline constexpr int kHoverFaceColour = 24;
inline constexpr int kPressedTextColour = 25;
inline constexpr int kPressedFaceColour = 26;
inline constexpr int kPicture = 27;
inline constexpr int kHoverPicture = 28;
inline constexpr int kFont = 29;
inline constexpr int kEnterSound = 30;
inline constexpr int kClickSound = 31;
inline constexpr int kComment = 32;
inline constexpr int kShadowColour = 33;
inline constexpr int kDisabledPicture = 34;
}  // namespace super_btn

}  // namespace rt::property
