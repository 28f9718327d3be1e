// SPDX-License-Identifier: GPL-3.0-or-later
// The two web pages the start window's link buttons offer, and the browser
// that shows them.
#pragma once

#include <string>
#include <string_view>

namespace trainer {

// Starts the system's web browser on the address; false only when the browser
// program cannot be found.
bool open_web_page(std::string_view address);

// The two pages the start window's adverts lead to: the download and the
// community sections of the trainer's own guide, beside the running program.
std::string author_page_address();
std::string forum_page_address();

// Each asks first, and opens its page on 是.
void prompt_author_page();
void prompt_forum_page();

}  // namespace trainer
