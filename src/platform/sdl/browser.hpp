#pragma once
// The desktop's way to an external link: the default browser, started by xdg-open with the
// address as its one argument (never through a shell); the engine lets through only the
// configured http(s) links.

#include <string>

#include "platform/core/services.hpp"

namespace desktop {

class SystemBrowser : public eng::LinkOpener {
 public:
  // program: what opens the address, looked up on PATH.
  explicit SystemBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  void open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace desktop
