/*
 * Runs a child process over two pipes and exchanges length-prefixed JSON messages with it. Read is
 * the one place that takes bytes from the child; Await builds on it and sets aside in messages_
 * what its caller did not want, where a later Await or Next finds it. Events are also copied to
 * events_, which is never emptied.
 */
#include "DapClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace merrow::test {

using Clock = std::chrono::steady_clock;

DapClient::DapClient(const std::vector<std::string>& argv, const std::string& directory,
                     const std::vector<std::string>& environment) {
  int in[2], out[2];
  // Close-on-exec leaves the child only its copies at 0 and 1. If it kept the write end of its own
  // input, CloseInput could not give it an end of file.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipes");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    // The directory changes before execv, so a relative program path is resolved there. Status 126
    // means this step failed, 127 that execv did.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  ::signal(SIGPIPE, SIG_IGN);
}

DapClient::~DapClient() {
  CloseInput();
  if (from_child_ >= 0) ::close(from_child_);
  // A set status_ means Exit has already reaped the child, and its pid may by now belong to
  // another process.
  if (!status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void DapClient::SendBytes(const std::string& bytes) {
  size_t put = 0;
  while (put < bytes.size()) {
    ssize_t n = ::write(to_child_, bytes.data() + put, bytes.size() - put);
    // With SIGPIPE ignored, writing to an ended child fails here instead of killing the test, and
    // the remaining bytes are dropped.
    if (n <= 0) return;
    put += static_cast<size_t>(n);
  }
}

int DapClient::Send(const std::string& command, const json& arguments) {
  json request = {
      {"seq", ++seq_}, {"type", "request"}, {"command", command}, {"arguments", arguments}};
  std::string body = request.dump();
  SendBytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  return seq_;
}

void DapClient::CloseInput() {
  if (to_child_ >= 0) ::close(to_child_);
  to_child_ = -1;
}

std::optional<DapClient::json> DapClient::Read(std::chrono::milliseconds wait) {
  auto deadline = Clock::now() + wait;
  for (;;) {
    size_t end = buffer_.find("\r\n\r\n");
    if (end != std::string::npos) {
      // Takes the number after the first colon, so Content-Length must be the first field; stoul
      // stops at the carriage return. For length 2 the header ends at 17 and the message is whole
      // at 23 bytes.
      size_t length = std::stoul(buffer_.substr(buffer_.find(':') + 1, end));
      if (buffer_.size() >= end + 4 + length) {
        json message = json::parse(buffer_.substr(end + 4, length));
        buffer_.erase(0, end + 4 + length);
        if (message["type"] == "event") events_.push_back(message);
        return message;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd = {from_child_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline check above ends the
    // wait.
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    ssize_t got = ::read(from_child_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

DapClient::json DapClient::Next(std::chrono::milliseconds wait) {
  if (!messages_.empty()) {
    json message = messages_.front();
    messages_.erase(messages_.begin());
    return message;
  }
  return Read(wait).value_or(json());
}

DapClient::json DapClient::Await(const std::function<bool(const json&)>& wanted,
                                 std::chrono::milliseconds wait) {
  // Messages set aside earlier are searched first, oldest first, so equal events are handed out in
  // order of arrival.
  for (auto it = messages_.begin(); it != messages_.end(); ++it) {
    if (!wanted(*it)) continue;
    json found = *it;
    messages_.erase(it);
    return found;
  }
  auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    // Each Read gets only the time left, so unwanted messages do not prolong the wait.
    std::optional<json> message =
        Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    if (!message) break;
    if (wanted(*message)) return *message;
    messages_.push_back(*message);
  }
  return json();
}

DapClient::json DapClient::Response(int seq, std::chrono::milliseconds wait) {
  // The type is tested first because events carry no request_seq, and indexing a const json by a
  // missing key is undefined.
  return Await([&](const json& m) { return m["type"] == "response" && m["request_seq"] == seq; },
               wait);
}

DapClient::json DapClient::Ask(const std::string& command, const json& arguments) {
  return Response(Send(command, arguments));
}

DapClient::json DapClient::Event(const std::string& event, std::chrono::milliseconds wait) {
  return Await([&](const json& m) { return m["type"] == "event" && m["event"] == event; }, wait);
}

std::vector<DapClient::json> DapClient::EventsSoFar(const std::string& event) const {
  std::vector<json> found;
  for (const json& message : events_)
    if (message["event"] == event) found.push_back(message);
  return found;
}

std::optional<int> DapClient::Exit(std::chrono::milliseconds wait) {
  if (status_) return status_;
  auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Death by a signal becomes 128 plus its number, so SIGKILL (9) gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    // Read on, so that the child never waits on a full pipe.
    Read(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

}  // namespace merrow::test
