// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game "Kov3.exe": lays out the memory the trainer edits, prints
// "ready pid=<pid>" and then answers the line protocol of game/commands.h on
// standard input (and, with --socket PATH, on a local socket), until "quit"
// or the end of standard input ("exec" turns the process into another
// program instead). With --no-access other processes without
// CAP_SYS_PTRACE cannot read or write its memory. With --window it shows an X
// window that names its process, as the game's window under Wine does.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/window.h"
#include "game/world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
  int fd;
  std::string pending;  // bytes after the last complete line
};

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads what is there and answers every complete line; false when the other
// side has closed.
bool serve(game::Session& session, Connection& connection, int answer_fd) {
  char buffer[4096];
  const ssize_t n = read(connection.fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  connection.pending.append(buffer, static_cast<std::size_t>(n));
  std::size_t end;
  while (!session.quit && (end = connection.pending.find('\n')) != std::string::npos) {
    const std::string line = connection.pending.substr(0, end);
    connection.pending.erase(0, end + 1);
    if (!write_all(answer_fd, game::run_command(session, line) + "\n")) return false;
  }
  return true;
}

int listen_on(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  unlink(path);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  const char* socket_path = nullptr;
  int drift_ms = 0;
  bool refuse_access = false;
  bool with_window = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--socket" && i + 1 < argc) {
      socket_path = argv[++i];
    } else if (option == "--no-access") {
      refuse_access = true;
    } else if (option == "--window") {
      with_window = true;
    } else if (option == "--drift" && i + 1 < argc) {
      drift_ms = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--socket PATH] [--drift MILLISECONDS] [--no-access] [--window]\n", argv[0]);
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  // A process that is not dumpable refuses other processes' access to its
  // memory unless they hold CAP_SYS_PTRACE, as another user's game would:
  // for tests of a trainer that is refused.
  if (refuse_access && prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
    std::fprintf(stderr, "cannot refuse access: %s\n", std::strerror(errno));
    return 1;
  }

  int exit_status = 0;
  try {
    game::World world;
    game::Session session{world};
    session.drift_interval_ms = drift_ms;
    std::unique_ptr<game::GameWindow> window;
    if (with_window) {
      std::string error;
      window = game::GameWindow::open(error);
      if (!window) {
        std::fprintf(stderr, "Kov3.exe: %s\n", error.c_str());
        return 1;
      }
      session.window = window.get();
    }

    const int listener = socket_path != nullptr ? listen_on(socket_path) : -1;
    if (socket_path != nullptr && listener < 0) {
      std::fprintf(stderr, "cannot listen on %s: %s\n", socket_path, std::strerror(errno));
      return 1;
    }
    Connection input{STDIN_FILENO, {}};
    std::vector<Connection> clients;
    std::printf("ready pid=%d\n", static_cast<int>(getpid()));
    std::fflush(stdout);

    Clock::time_point next_drift = Clock::now();
    while (!session.quit) {
      std::vector<pollfd> watched;
      watched.push_back({input.fd, POLLIN, 0});
      if (listener >= 0) watched.push_back({listener, POLLIN, 0});
      // The window's events are taken as they come, so that the server never
      // waits on a game that is busy answering commands.
      if (window) {
        if (!window->handle_events()) break;
        watched.push_back({window->fd(), POLLIN, 0});
      }
      for (const Connection& client : clients) watched.push_back({client.fd, POLLIN, 0});

      int timeout = -1;
      if (session.drift_interval_ms > 0) {
        const auto now = Clock::now();
        if (next_drift <= now) {
          world.drift();
          next_drift = now + std::chrono::milliseconds(session.drift_interval_ms);
        }
        timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next_drift - now).count());
      }
      if (poll(watched.data(), watched.size(), timeout) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      std::size_t index = 0;
      if (watched[index++].revents != 0 && !serve(session, input, STDOUT_FILENO)) break;  // end of input: quit
      if (listener >= 0 && watched[index++].revents != 0) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) clients.push_back({client, {}});
      }
      if (window) ++index;  // its events are taken at the top of the loop
      for (std::size_t c = 0; c < clients.size() && !session.quit; ++index) {
        if (index < watched.size() && watched[index].revents != 0 && !serve(session, clients[c], clients[c].fd)) {
          close(clients[c].fd);
          clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(c));
        } else {
          ++c;
        }
      }
    }
    for (const Connection& client : clients) close(client.fd);
    if (listener >= 0) {
      close(listener);
      unlink(socket_path);
    }
    exit_status = session.exit_status;
    if (!session.exec_path.empty()) {
      // Another program in this process: the world's memory goes with the
      // exec, the standard streams stay.
      std::fflush(stdout);
      char* const program_argv[] = {session.exec_path.data(), nullptr};
      execv(program_argv[0], program_argv);
      std::fprintf(stderr, "Kov3.exe: cannot exec %s: %s\n", program_argv[0], std::strerror(errno));
      return 127;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Kov3.exe: %s\n", error.what());
    return 1;
  }
  return exit_status;
}
