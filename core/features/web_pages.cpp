// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/web_pages.h"

#include <cstdint>
#include <string>

#include "core/external_functions.h"
#include "core/features/guide_page.h"
#include "core/features/prompts.h"
#include "runtime/api.h"

namespace trainer {
namespace {

constexpr std::uint32_t kWarningStyle = 0x30;  // OK button, warning icon

// A browser that could not be started (none installed, or the system out of
// processes) is said in a box that names the page, so that the player can
// open it by hand.
void open_web_page_or_say_so(const std::string& address) {
  if (open_web_page(address)) return;
  show_prompt("无法打开网页，可以在浏览器中打开：\n" + address, kWarningStyle, "无法打开网页");
}

}  // namespace

bool open_web_page(std::string_view address) {
  const std::string operation = "open";
  const std::string browser = "iexplore.exe";
  // Texts cross the system's ANSI interface as GBK.
  const std::string parameters = rt::to_ansi_text(address);
  const std::string directory;
  const auto address_of = [](const std::string& ansi) { return reinterpret_cast<rt::Word>(ansi.c_str()); };
  const rt::Word result = call_external(ExternalFunction::ShellExecuteA,
                                        {0, address_of(operation), address_of(browser), address_of(parameters),
                                         address_of(directory), 1});
  // The system's convention: above 32 the page was handed to the browser.
  return result > 32;
}

std::string author_page_address() { return guide_page_address(kDownloadSection); }

std::string forum_page_address() { return guide_page_address(kCommunitySection); }

void prompt_author_page() {
  if (show_prompt("我的网盘存有大量原创修改器，如果你需要修改器，就进来看看吧。点击‘是’按钮立即访问我的网盘。",
                  kYesNoStyle, "Tavisk：") == kAnswerYes) {
    open_web_page_or_say_so(author_page_address());
  }
}

void prompt_forum_page() {
  if (show_prompt("修改器论坛是游戏修改交流平台，是有关游戏修改的一切一切，喜欢修改的朋友一定要进来看看喔。"
                  "点击‘是’按钮立即访问论坛。",
                  kYesNoStyle, "修改器论坛：") == kAnswerYes) {
    open_web_page_or_say_so(forum_page_address());
  }
}

}  // namespace trainer
