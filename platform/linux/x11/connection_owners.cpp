// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/connection_owners.h"

#include <unistd.h>
#include <xcb/res.h>

#include <cstdlib>
#include <memory>

namespace platform::x11 {
namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// The first process number in an answer, if the server gave one.
std::optional<std::uint32_t> process_in(const xcb_res_query_client_ids_reply_t* reply) {
  if (!reply) return std::nullopt;
  for (xcb_res_client_id_value_iterator_t it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
       xcb_res_client_id_value_next(&it)) {
    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) == 0) continue;
    if (xcb_res_client_id_value_value_length(it.data) < 1) continue;
    return *xcb_res_client_id_value_value(it.data);
  }
  return std::nullopt;
}

xcb_res_query_client_ids_cookie_t send_question(xcb_connection_t* connection, std::uint32_t resource) {
  // Any resource number of a client names that client, whether or not the
  // resource exists: the server looks only at the client's part of it.
  const xcb_res_client_id_spec_t spec{resource, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  return xcb_res_query_client_ids(connection, 1, &spec);
}

}  // namespace

bool ConnectionOwners::usable() {
  if (usable_) return *usable_;
  usable_ = false;
  // Sending a request of an extension the server lacks would close the
  // connection, so the server is asked first (one round trip, remembered by
  // the connection).
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_res_id);
  if (!extension || !extension->present) return false;
  std::unique_ptr<xcb_res_query_version_reply_t, FreeDeleter> version(
      xcb_res_query_version_reply(connection_, xcb_res_query_version(connection_, 1, 2), nullptr));
  if (!version || version->server_major < 1 || (version->server_major == 1 && version->server_minor < 2)) {
    return false;
  }
  // A fresh resource number is one of this connection's own: the server's
  // answer for it is the number it knows this program by.
  const std::uint32_t own = xcb_generate_id(connection_);
  std::unique_ptr<xcb_res_query_client_ids_reply_t, FreeDeleter> reply(
      xcb_res_query_client_ids_reply(connection_, send_question(connection_, own), nullptr));
  const std::optional<std::uint32_t> own_process = process_in(reply.get());
  usable_ = own_process && *own_process == static_cast<std::uint32_t>(getpid());
  return *usable_;
}

ConnectionOwners::Question ConnectionOwners::ask(xcb_window_t window) {
  if (window == 0 || !usable()) return {};
  return {true, send_question(connection_, window).sequence};
}

std::optional<std::uint32_t> ConnectionOwners::answer(Question question) {
  if (!question.asked) return std::nullopt;
  std::unique_ptr<xcb_res_query_client_ids_reply_t, FreeDeleter> reply(
      xcb_res_query_client_ids_reply(connection_, {question.sequence}, nullptr));
  const std::optional<std::uint32_t> process = process_in(reply.get());
  if (process && *process == 0) return std::nullopt;
  return process;
}

}  // namespace platform::x11
